#include "platform/PeerViewClient.h"

namespace platform {

PeerViewClient::~PeerViewClient() = default;

} // namespace platform
