#pragma once

#include <cstdint>
#include <vector>

#include "vst3/IBStream.h"

namespace plg {

// The component state stream, little-endian: uint32 N, N float64 plain parameter values,
// uint32 S, S chunk bytes.
struct Vst3State {
    // Bounds on what a stream may claim, checked before anything is read or allocated.
    static constexpr uint32_t MAX_VALUE_COUNT = 4096;
    static constexpr uint32_t MAX_CHUNK_SIZE = 16u << 20;

    // The values of the first indexes the reader keeps, in order (values beyond are dropped).
    std::vector<double> values;
    std::vector<uint8_t> chunk;
};

// Main thread. Reads a whole state, keeping at most keepCount values. False (logged at level 1)
// when the stream is null, ends early, claims more than the bounds or holds a value that is not
// a number; the state is then unchanged.
bool readVst3State(Steinberg::IBStream* stream, uint32_t keepCount, Vst3State& state);

// Main thread. False when the stream is null or refuses a byte.
bool writeVst3State(Steinberg::IBStream* stream, const double* values, uint32_t count, const void* chunk,
                    uint32_t chunkSize);

} // namespace plg
