#pragma once

// Reads and writes binary values over an IBStream in a fixed byte order.

#include "vst3/IBStream.h"

namespace Steinberg {

enum ByteOrder : int16 { kLittleEndian = 0, kBigEndian = 1 };

// A value counts as read or written only when all of its bytes were: a stream may deliver fewer
// bytes than asked, so reads and writes go on until complete, the stream fails or it makes no
// progress. Every operation fails on a null stream.
class IBStreamer {
public:
    explicit IBStreamer(IBStream* stream, int16 byteOrder = kLittleEndian);

    bool writeInt32u(uint32 value);
    bool readInt32u(uint32& value);
    bool writeDouble(double value);
    bool readDouble(double& value);
    // Number of bytes written or read (fewer than size on failure).
    TSize writeRaw(const void* buffer, TSize size);
    TSize readRaw(void* buffer, TSize size);

    bool seek(int64 pos, int32 mode, int64* result = nullptr);
    // The stream position, or -1 on failure.
    int64 tell();
    IBStream* getStream() const { return m_stream; }

private:
    bool writeOrdered(const void* bytes, int32 size);
    bool readOrdered(void* bytes, int32 size);

    IBStream* m_stream;
    bool m_swap;
};

} // namespace Steinberg
