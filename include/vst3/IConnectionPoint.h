#pragma once

#include "vst3/FUnknown.h"

namespace Steinberg::Vst {

// Only the id: a single-component effect answers no interface for it, so hosts never connect
// a separate controller.
struct IConnectionPoint {
    static constexpr TUID iid = VST3_IID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
};

} // namespace Steinberg::Vst
