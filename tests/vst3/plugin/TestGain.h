#pragma once

// The test plug-in: a stereo or mono gain effect made with the layer, loaded by the tests as a
// bundle. Shared by the bundle's source and the tests (ids and names only).

#include "vst3/FUnknown.h"

namespace testgain {

constexpr Steinberg::uint32 kClassWords[4] = {0x5A1E0C3B, 0x7D2F4A61, 0x9B8C0D1E, 0x2F3A4B5C};
constexpr Steinberg::uint32 kGainId = 100;
constexpr double kMaxGain = 2.0;
constexpr double kDefaultGain = 1.0;
constexpr const char* kName = "Test Gain";
constexpr const char* kVendor = "Vantor Tests";
constexpr Steinberg::uint32 kStateVersion = 1;

} // namespace testgain
