/*
 * Gives the audio-effect interfaces their common vocabulary of aliases, enumerations and
 * constants. The aliases create no distinct types: UnitID and ProgramListID are both int32, so the
 * compiler accepts one in place of the other.
 */
#pragma once

// Types and constants shared by the audio-effect interfaces.

#include <bit>

#include "vst3/FUnknown.h"

namespace Steinberg::Vst {

using String128 = TChar[128];
using ParamID = uint32;
using ParamValue = double;
using TSamples = int64;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;
using UnitID = int32;
using ProgramListID = int32;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using TQuarterNotes = double;

// The fixed underlying type lets an enumerator pass where the alias is expected; going back from
// the integer needs a cast.
enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum IoModes : IoMode { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };

// Bits that can be combined: kIoChanged | kLatencyChanged is 2 | 8 = 10.
enum RestartFlags : int32 {
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
};

constexpr UnitID kRootUnitId = 0;
// Minus one means none, since 0 is already the root unit's id.
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr uint32 kNoTail = 0;

namespace SpeakerArr {
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = 0x80000;
constexpr SpeakerArrangement kStereo = 0x3;

// One channel per speaker bit.
constexpr int32 getChannelCount(SpeakerArrangement arrangement)
{
    // Counts set bits whatever their position: kStereo 0x3 gives 2, kMono 0x80000 gives 1 and
    // kEmpty gives 0.
    return std::popcount(arrangement);
}
} // namespace SpeakerArr

} // namespace Steinberg::Vst
