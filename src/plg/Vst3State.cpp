/*
 * Stores and restores the plug-in's state as a little-endian stream: a 32-bit value count, the
 * values as doubles, a 32-bit chunk size and the chunk's bytes. Two values and a 3-byte chunk take
 * 4 + 16 + 4 + 3 = 27 bytes. The reader checks both sizes against limits and fills the caller's
 * state only after a complete read, while the writer emits the same layout in one pass.
 */
#include "plg/Vst3State.h"

#include <algorithm>
#include <cmath>

#include "util/Log.h"
#include "vst3/IBStreamer.h"

namespace plg {

namespace {

// Returns false so that a caller can log and fail in one statement.
bool refuse(const char* reason)
{
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: " << reason << ".";
    return false;
}

} // namespace

bool readVst3State(Steinberg::IBStream* stream, uint32_t keepCount, Vst3State& state)
{
    if (stream == nullptr) {
        return refuse("No stream");
    }
    Steinberg::IBStreamer streamer(stream, Steinberg::kLittleEndian);
    uint32_t count = 0;
    if (!streamer.readInt32u(count)) {
        return refuse("The stream ends before the parameter count");
    }
    if (count > Vst3State::MAX_VALUE_COUNT) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: Too many parameter values (" << count << ").";
        return false;
    }
    Vst3State read;
    read.values.reserve(std::min(count, keepCount));
    for (uint32_t i = 0; i < count; ++i) {
        double value = 0.0;
        if (!streamer.readDouble(value)) {
            return refuse("The stream ends inside the parameter values");
        }
        if (std::isnan(value)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: Parameter value " << i << " is not a number.";
            return false;
        }
        // Values beyond keepCount are still read, because the chunk size follows them: with 10
        // stored and 8 kept, the last two are dropped.
        if (i < keepCount) {
            read.values.push_back(value);
        }
    }
    uint32_t chunkSize = 0;
    if (!streamer.readInt32u(chunkSize)) {
        return refuse("The stream ends before the chunk size");
    }
    // Checked before the resize, so that a damaged size cannot demand a huge allocation.
    if (chunkSize > Vst3State::MAX_CHUNK_SIZE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: Chunk too large (" << chunkSize << " bytes).";
        return false;
    }
    read.chunk.resize(chunkSize);
    if (chunkSize > 0 && streamer.readRaw(read.chunk.data(), chunkSize) != static_cast<Steinberg::TSize>(chunkSize)) {
        return refuse("The stream ends inside the chunk");
    }
    state = std::move(read);
    return true;
}

bool writeVst3State(Steinberg::IBStream* stream, const double* values, uint32_t count, const void* chunk,
                    uint32_t chunkSize)
{
    // A null chunk is accepted only with size 0.
    if (stream == nullptr || (chunkSize > 0 && chunk == nullptr)) {
        return false;
    }
    Steinberg::IBStreamer streamer(stream, Steinberg::kLittleEndian);
    if (!streamer.writeInt32u(count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!streamer.writeDouble(values[i])) {
            return false;
        }
    }
    if (!streamer.writeInt32u(chunkSize)) {
        return false;
    }
    return chunkSize == 0 || streamer.writeRaw(chunk, chunkSize) == static_cast<Steinberg::TSize>(chunkSize);
}

} // namespace plg
