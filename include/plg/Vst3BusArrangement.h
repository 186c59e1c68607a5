#pragma once

#include <cstdint>

#include "plg/PluginInfo.h"

namespace plg {

// The arrangements that one input and one output bus get for a host's request.
struct BusArrangementMatch {
    uint64_t input = 0;
    uint64_t output = 0;
    // Both buses got exactly what was asked.
    bool exact = false;
};

// Main thread. Matches a host's request for one input and one output bus against the
// descriptor's channel layouts (logged at level 4): both buses get the input's channel count,
// cut to the maximum channel count, in the last listed layout of that count, or the requested
// arrangement itself when a layout offers it. False when no layout has that count: the buses
// must not change. Without any listed layout both buses get the empty arrangement.
bool matchBusArrangements(const PluginInfo& info, uint64_t desiredInput, uint64_t desiredOutput,
                          BusArrangementMatch& match);

} // namespace plg
