/*
 * Keeps a byte vector and one position shared by reading, writing and seeking. Reads and writes
 * move the position by the bytes really transferred and report that number, which may be less than
 * requested. The position may lie beyond the end: reads then find nothing, and a write extends the
 * data.
 */
#include "MemoryStream.h"

#include <algorithm>

namespace vst3host {

MemoryStream::MemoryStream(std::vector<uint8_t> bytes) : m_data(std::move(bytes)) {}

void MemoryStream::setData(std::vector<uint8_t> bytes)
{
    m_data = std::move(bytes);
    m_position = 0;
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    // Counts every call, including those refused below.
    ++m_readCount;
    if (numBytesRead != nullptr) {
        *numBytesRead = 0;
    }
    if (buffer == nullptr || numBytes < 0) {
        return kInvalidArgument;
    }
    // After a seek beyond the end the difference is negative; size 10 and position 12 count as 0
    // bytes.
    const int64 available = std::max<int64>(0, static_cast<int64>(m_data.size()) - m_position);
    int64 count = std::min<int64>(numBytes, available);
    if (m_maxReadSize > 0) {
        // A request for 8 bytes with 5 available and a limit of 4 copies 4.
        count = std::min<int64>(count, m_maxReadSize);
    }
    if (count > 0) {
        std::memcpy(buffer, m_data.data() + m_position, static_cast<size_t>(count));
        m_position += count;
    }
    if (numBytesRead != nullptr) {
        *numBytesRead = static_cast<int32>(count);
    }
    // Short reads and the end of the data also return success, so callers must look at the number
    // of bytes read.
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr) {
        *numBytesWritten = 0;
    }
    if (buffer == nullptr || numBytes < 0) {
        return kInvalidArgument;
    }
    // With capacity 10 and position 8, writing 4 bytes stores 2 and succeeds; the next write
    // stores none and fails.
    const int64 count = std::min<int64>(numBytes, std::max<int64>(0, m_capacity - m_position));
    if (count == 0 && numBytes > 0) {
        return kResultFalse;
    }
    if (m_position + count > static_cast<int64>(m_data.size())) {
        // Fills a gap left by seeking with zeros. With size 4 and position 6, writing 2 bytes
        // gives size 8 with bytes 4 and 5 zero.
        m_data.resize(static_cast<size_t>(m_position + count));
    }
    std::memcpy(m_data.data() + m_position, buffer, static_cast<size_t>(count));
    m_position += count;
    if (numBytesWritten != nullptr) {
        *numBytesWritten = static_cast<int32>(count);
    }
    return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode) {
    case kIBSeekSet:
        base = 0;
        break;
    case kIBSeekCur:
        base = m_position;
        break;
    case kIBSeekEnd:
        base = static_cast<int64>(m_data.size());
        break;
    default:
        return kInvalidArgument;
    }
    // A target before the start is refused and the position stays; one beyond the end is accepted.
    if (base + pos < 0) {
        return kInvalidArgument;
    }
    m_position = base + pos;
    if (result != nullptr) {
        *result = m_position;
    }
    return kResultOk;
}

tresult MemoryStream::tell(int64* pos)
{
    if (pos == nullptr) {
        return kInvalidArgument;
    }
    *pos = m_position;
    return kResultOk;
}

tresult MemoryStream::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IBStream>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace vst3host
