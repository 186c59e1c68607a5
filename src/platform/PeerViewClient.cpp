#include "platform/PeerViewClient.h"

namespace platform {

PeerViewClient::~PeerViewClient() = default;

void PeerViewClient::peerVisibilityChanged(bool) {}

} // namespace platform
