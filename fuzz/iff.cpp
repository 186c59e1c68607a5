// The IFF reader over any file: every chunk's data is asked for and read whole.

#include <cstdint>
#include <cstring>

#include "FuzzFile.h"
#include "util/IffReader.h"

namespace {

int takeChunk(uint32_t, const void* data, uint32_t size, void* user)
{
    if (data == nullptr) {
        return util::IffReader::Action_GetChunkData;
    }
    // Touch every byte, so that a chunk that claims more than it holds is caught.
    uint32_t sum = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < size; ++i) {
        sum += bytes[i];
    }
    *static_cast<uint32_t*>(user) += sum;
    return util::IffReader::Action_Success;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::writeFile("iff", data, size);
    if (path != nullptr) {
        uint32_t sum = 0;
        util::IffReader::parse(path, takeChunk, &sum);
    }
    return 0;
}
