/*
 * Lays out the transport state that a host fills in for a block, as one flat record with a fixed
 * binary layout.
 */
#pragma once

// The host's transport and timing state for one block.

#include "vst3/VstTypes.h"

namespace Steinberg::Vst {

struct Chord {
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct FrameRate {
    uint32 framesPerSecond;
    uint32 flags;
};

struct ProcessContext {
    // Bits within state; the lowest bit has no name here. Playing while recording is 2 | 8 = 10.
    enum StatesAndFlags : uint32 {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
    };

    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

// The fields end at byte 108, and the 8-byte alignment of the doubles rounds the size up to 112.
// The same alignment leaves four bytes of padding after state.
static_assert(sizeof(ProcessContext) == 112);
static_assert(offsetof(ProcessContext, sampleRate) == 8);
static_assert(offsetof(ProcessContext, projectTimeSamples) == 16);
static_assert(offsetof(ProcessContext, tempo) == 72);

} // namespace Steinberg::Vst
