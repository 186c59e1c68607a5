/*
 * Reads and writes fixed-size numbers in a chosen byte order over a stream that may move fewer
 * bytes than asked. The typed calls go through writeOrdered and readOrdered, which reverse the
 * bytes when stream and machine differ in order; these in turn use writeRaw and readRaw, which
 * repeat partial transfers. A failure shows as false, or as a short count from the raw calls.
 */
#include "vst3/IBStreamer.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Steinberg {

// The bytes are swapped when exactly one of stream and machine is big-endian: kBigEndian on a
// little-endian machine gives true != false.
IBStreamer::IBStreamer(IBStream* stream, int16 byteOrder)
    : m_stream(stream), m_swap((byteOrder == kBigEndian) != (std::endian::native == std::endian::big))
{
}

bool IBStreamer::writeInt32u(uint32 value)
{
    return writeOrdered(&value, sizeof(value));
}

bool IBStreamer::readInt32u(uint32& value)
{
    // A local takes the bytes, so a failed read leaves the caller's value as it was.
    uint32 read = 0;
    if (!readOrdered(&read, sizeof(read))) {
        return false;
    }
    value = read;
    return true;
}

bool IBStreamer::writeDouble(double value)
{
    return writeOrdered(&value, sizeof(value));
}

bool IBStreamer::readDouble(double& value)
{
    double read = 0.;
    if (!readOrdered(&read, sizeof(read))) {
        return false;
    }
    value = read;
    return true;
}

bool IBStreamer::writeOrdered(const void* bytes, int32 size)
{
    // Eight bytes fit the largest value passed in, a double; a wider type needs a larger buffer
    // here and in readOrdered.
    unsigned char ordered[8];
    std::memcpy(ordered, bytes, static_cast<size_t>(size));
    if (m_swap) {
        std::reverse(ordered, ordered + size);
    }
    return writeRaw(ordered, size) == size;
}

bool IBStreamer::readOrdered(void* bytes, int32 size)
{
    unsigned char ordered[8];
    if (readRaw(ordered, size) != size) {
        return false;
    }
    if (m_swap) {
        std::reverse(ordered, ordered + size);
    }
    std::memcpy(bytes, ordered, static_cast<size_t>(size));
    return true;
}

TSize IBStreamer::writeRaw(const void* buffer, TSize size)
{
    if (m_stream == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(const_cast<void*>(buffer));
    TSize done = 0;
    while (done < size) {
        const int32 ask = static_cast<int32>(std::min<TSize>(size - done, std::numeric_limits<int32>::max()));
        int32 written = 0;
        // A call that moves nothing has to end the loop, which would otherwise spin, and a count
        // above ask would carry done past size.
        if (m_stream->write(bytes + done, ask, &written) != kResultOk || written <= 0 || written > ask) {
            break;
        }
        done += written;
    }
    return done;
}

TSize IBStreamer::readRaw(void* buffer, TSize size)
{
    if (m_stream == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    TSize done = 0;
    while (done < size) {
        const int32 ask = static_cast<int32>(std::min<TSize>(size - done, std::numeric_limits<int32>::max()));
        int32 read = 0;
        if (m_stream->read(bytes + done, ask, &read) != kResultOk || read <= 0 || read > ask) {
            break;
        }
        done += read;
    }
    return done;
}

bool IBStreamer::seek(int64 pos, int32 mode, int64* result)
{
    return m_stream != nullptr && m_stream->seek(pos, mode, result) == kResultOk;
}

int64 IBStreamer::tell()
{
    // A missing stream and a failed call both give -1.
    int64 pos = -1;
    if (m_stream == nullptr || m_stream->tell(&pos) != kResultOk) {
        return -1;
    }
    return pos;
}

} // namespace Steinberg
