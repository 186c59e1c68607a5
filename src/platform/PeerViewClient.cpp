/*
 * Default client: ignores pointer and visibility notices and declines the keyboard focus.
 */
#include "platform/PeerViewClient.h"

namespace platform {

PeerViewClient::~PeerViewClient() = default;

void PeerViewClient::peerPointerLeft() {}

void PeerViewClient::peerVisibilityChanged(bool) {}

bool PeerViewClient::peerWantsKeyboardFocus() { return false; }

} // namespace platform
