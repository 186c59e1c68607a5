#pragma once

namespace plg {

// The host's transport state for one block.
struct TransportInfo {
    // Project time in samples.
    double samplePosition = 0.0;
    bool playing = true;
    // True when the host supplied a process context for this block.
    bool valid = false;
};

} // namespace plg
