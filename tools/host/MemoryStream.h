#pragma once

#include <cstdint>
#include <vector>

#include "vst3/FObject.h"
#include "vst3/IBStream.h"

namespace vst3host {

using namespace Steinberg;

// An IBStream over a byte vector. It can deliver short reads (at most a given number of bytes per
// call, as some hosts' streams do) and refuse writes beyond a capacity.
class MemoryStream : public FObject, public IBStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes);

    // At most this many bytes per read call; 0 for no limit.
    void setMaxReadSize(int32 bytes) { m_maxReadSize = bytes; }
    // Writes stop at this size (a partial write, then kResultFalse).
    void setCapacity(int64 bytes) { m_capacity = bytes; }
    const std::vector<uint8_t>& getData() const { return m_data; }
    // Replaces the contents and rewinds.
    void setData(std::vector<uint8_t> bytes);
    int64 getPosition() const { return m_position; }
    // Number of read calls so far.
    int32 getReadCount() const { return m_readCount; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 pos, int32 mode, int64* result) override;
    tresult tell(int64* pos) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    std::vector<uint8_t> m_data;
    int64 m_position = 0;
    int64 m_capacity = 1 << 30;
    int32 m_maxReadSize = 0;
    int32 m_readCount = 0;
};

} // namespace vst3host
