#pragma once

#include <cstdint>

namespace util {

// Called once per chunk with data null (the answer decides what happens to the chunk), and once
// more with the chunk's bytes when the first call answered IffReader::Action_GetChunkData.
// Answers one of the IffReader actions.
typedef int (*iffreader_callback)(uint32_t chunkId, const void* data, uint32_t size, void* user);

// Walks the chunks of an IFF "FORM" file of type "LWO2".
class IffReader {
public:
    enum Action : int32_t {
        Action_Fail = 0,
        Action_Success = 1,
        Action_GetChunkData = 2,
        Action_SkipChunk = 3,
    };

    // True when every chunk was walked. Chunk sizes are cut down to the bytes the form and the
    // file still hold, so no size from the file is trusted. Never logs.
    static bool parse(const char* path, iffreader_callback callback, void* user);
};

} // namespace util
