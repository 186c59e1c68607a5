/*
 * Walks the chunks of a big-endian IFF file of form type LWO2 and offers each one to a callback.
 * The callback is first asked without data, and its answer decides whether the chunk is passed
 * over, loaded and offered again, or ends the parse with failure. The file position and the count
 * of bytes remaining in the form advance together, which keeps the walk aligned with the chunk
 * headers.
 */
#include "util/IffReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "util/FileReader.h"

namespace util {

namespace {

constexpr uint32_t FORM = 0x464F524D; // "FORM"
constexpr uint32_t LWO2 = 0x4C574F32; // "LWO2"

} // namespace

bool IffReader::parse(const char* path, iffreader_callback callback, void* user)
{
    if (path == nullptr || callback == nullptr) {
        return false;
    }
    // 1. Open big-endian.
    std::unique_ptr<FileReader> reader(FileReader::open(path, Endianness_Big));
    if (!reader || !reader->seek(0, FileBase::SeekOrigin_End)) {
        return false;
    }
    const int64_t fileSize = reader->getPosition();
    if (fileSize < 0 || !reader->seek(0, FileBase::SeekOrigin_Beginning)) {
        return false;
    }

    // 2. Form header and type.
    uint32_t id = 0;
    uint32_t formSize = 0;
    uint32_t type = 0;
    // The form size includes the 4 bytes of the type, so a smaller value cannot be valid.
    if (reader->readFields("%4%4", &id, &formSize) != 2 || id != FORM || formSize < 4) {
        return false;
    }
    if (reader->readFields("%4", &type) != 1 || type != LWO2) {
        return false;
    }

    // 3. Chunks, each bounded by what the form declares and what the file still holds.
    int64_t remaining = int64_t(formSize) - 4;
    // A chunk header takes 8 bytes; a shorter rest at the end of the form is ignored.
    while (remaining >= 8) {
        uint32_t chunkId = 0;
        uint32_t declared = 0;
        if (reader->readFields("%4%4", &chunkId, &declared) != 2) {
            return false;
        }
        remaining -= 8;
        const int64_t fileLeft = fileSize - reader->getPosition();
        // A chunk that claims too much is shortened: with 100 declared, 60 left in the form and 40
        // in the file, the callback is told 40.
        const int64_t bounded = std::min({int64_t(declared), remaining, fileLeft});
        const uint32_t size = static_cast<uint32_t>(std::max<int64_t>(0, bounded));

        const int action = callback(chunkId, nullptr, size, user);
        if (action == Action_Success || action == Action_SkipChunk) {
            if (!reader->seek(static_cast<long>(size), FileBase::SeekOrigin_Current)) {
                return false;
            }
        } else if (action == Action_GetChunkData) {
            // readBytes takes an int count, so a larger chunk cannot be loaded, though it can
            // still be skipped.
            if (size > static_cast<uint32_t>(INT_MAX)) {
                return false;
            }
            // Asks for at least one byte, because malloc(0) may return null, which would look like
            // a failure for an empty chunk.
            std::unique_ptr<unsigned char, decltype(&std::free)> data(
                static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1)), &std::free);
            if (!data || reader->readBytes(static_cast<int>(size), data.get()) != static_cast<int>(size)) {
                return false;
            }
            // On this second call only Action_Fail matters; any other answer continues with the
            // next chunk.
            if (callback(chunkId, data.get(), size, user) == Action_Fail) {
                return false;
            }
        } else {
            return false;
        }

        // 4. The pad byte of an odd chunk, when the form still holds it.
        int64_t used = size;
        // Chunks start at even offsets, so one of 5 bytes takes up 6.
        if ((size & 1u) != 0 && remaining > used) {
            if (!reader->seek(1, FileBase::SeekOrigin_Current)) {
                return false;
            }
            ++used;
        }
        // 5.
        remaining -= used;
    }
    return true;
}

} // namespace util
