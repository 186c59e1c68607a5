/*
 * Checks how IBStreamer turns 32-bit integers and doubles into bytes on an IBStream and back, with
 * MemoryStream behind it. The tests shape that stream before a transfer, with a cap on the bytes
 * per read, a capacity, a short content or a dishonest answer. A value has to arrive whole: a
 * failed read returns false and leaves the caller's variable as it was. Raw transfers differ, as
 * they return the count of bytes that got through.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "host/MemoryStream.h"
#include "vst3/IBStreamer.h"

using namespace Steinberg;
using vst3host::MemoryStream;

namespace {

// Each int keeps its low eight bits, so callers stay within 0 to 255.
std::vector<uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> result;
    for (int v : values) {
        result.push_back(static_cast<uint8_t>(v));
    }
    return result;
}

// A stream that claims more bytes than it was asked for, or fails.
class LyingStream : public MemoryStream {
public:
    explicit LyingStream(tresult answer) : m_answer(answer) {}
    tresult read(void*, int32 numBytes, int32* numBytesRead) override
    {
        // The buffer is left unwritten. With kResultOk a request for 4 bytes reports 104; with
        // another answer the count looks perfect and the result alone tells of the failure.
        if (numBytesRead != nullptr) {
            *numBytesRead = m_answer == kResultOk ? numBytes + 100 : numBytes;
        }
        return m_answer;
    }

private:
    tresult m_answer;
};

} // namespace

TEST(IBStreamerTest, LittleAndBigEndianLayout)
{
    struct Case {
        int16 order;
        std::vector<uint8_t> expected;
    };
    // 0x01020304, then 1.0 (IEEE 754: 3FF0000000000000).
    const Case cases[] = {
        {kLittleEndian, bytes({4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {kBigEndian, bytes({1, 2, 3, 4, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        auto* stream = new MemoryStream;
        IBStreamer streamer(stream, c.order);
        ASSERT_TRUE(streamer.writeInt32u(0x01020304u));
        ASSERT_TRUE(streamer.writeDouble(1.0));
        EXPECT_EQ(stream->getData(), c.expected);
        // Four bytes for the integer and eight for the double, with no padding between them.
        EXPECT_EQ(streamer.tell(), 12);
        stream->release();
    }
}

TEST(IBStreamerTest, RoundTripsWithShortReads)
{
    const uint32 integers[] = {0u, 1u, 0x01020304u, 0x80000000u, 0xFFFFFFFFu};
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -2.5,
                              4.9e-324, // smallest denormal
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              std::bit_cast<double>(0x7FF8000000000123ull)}; // NaN with payload
    // A cap of 3 splits a double into reads of 3, 3 and 2 bytes, so the reader has to go on until
    // the value is complete. Zero means no cap.
    for (int32 maxRead : {0, 1, 3}) {
        SCOPED_TRACE(maxRead);
        auto* stream = new MemoryStream;
        IBStreamer writer(stream);
        for (uint32 value : integers) {
            ASSERT_TRUE(writer.writeInt32u(value));
        }
        for (double value : doubles) {
            ASSERT_TRUE(writer.writeDouble(value));
        }
        ASSERT_TRUE(writer.seek(0, IBStream::kIBSeekSet));
        stream->setMaxReadSize(maxRead);
        // The writer was built without an order, so this round trip also pins little endian as the
        // default.
        IBStreamer reader(stream, kLittleEndian);
        for (uint32 expected : integers) {
            uint32 value = 0;
            ASSERT_TRUE(reader.readInt32u(value));
            EXPECT_EQ(value, expected);
        }
        for (double expected : doubles) {
            double value = 0.;
            ASSERT_TRUE(reader.readDouble(value));
            // Bits are compared because == would accept 0.0 for -0.0 and would reject a NaN even
            // when it came back intact.
            EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected));
        }
        uint32 extra = 7;
        // All 5 * 4 + 8 * 8 = 84 bytes are used up by now.
        EXPECT_FALSE(reader.readInt32u(extra));
        EXPECT_EQ(extra, 7u);
        stream->release();
    }
}

TEST(IBStreamerTest, TruncatedValuesFailAndLeaveTheTarget)
{
    struct Case {
        size_t available;
        bool isDouble;
    };
    const Case cases[] = {{0, false}, {3, false}, {0, true}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        auto* stream = new MemoryStream(std::vector<uint8_t>(c.available, 0xAB));
        // With 7 bytes the double gets 2, 2, 2 and 1, then nothing. The 0xAB filling would show in
        // the target if those parts were stored.
        stream->setMaxReadSize(2);
        IBStreamer streamer(stream);
        if (c.isDouble) {
            double value = 3.5;
            EXPECT_FALSE(streamer.readDouble(value));
            EXPECT_EQ(value, 3.5);
        } else {
            uint32 value = 9;
            EXPECT_FALSE(streamer.readInt32u(value));
            EXPECT_EQ(value, 9u);
        }
        stream->release();
    }
}

TEST(IBStreamerTest, RawTransfersCountWhatArrived)
{
    std::vector<uint8_t> payload(1000);
    for (size_t i = 0; i < payload.size(); ++i) {
        // The cast wraps at 256. As 7 is odd, the pattern repeats only after 256 bytes, so a lost
        // or doubled block of 64 shows up in the comparison.
        payload[i] = static_cast<uint8_t>(i * 7);
    }
    auto* stream = new MemoryStream(payload);
    stream->setMaxReadSize(64);
    IBStreamer streamer(stream);
    std::vector<uint8_t> read(1200, 0);
    EXPECT_EQ(streamer.readRaw(read.data(), 1200), 1000);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), read.begin()));
    // The integer division gives 15, a lower bound: blocks of 64 need 16 reads, the last one with
    // 40 bytes.
    EXPECT_GE(stream->getReadCount(), 1000 / 64);

    stream->setData({});
    stream->setCapacity(6);
    EXPECT_TRUE(streamer.writeInt32u(1));
    EXPECT_FALSE(streamer.writeInt32u(2)); // only two bytes fit
    EXPECT_EQ(stream->getData().size(), 6u);
    // The failed write above filled the last two bytes, so nothing more fits and the count is 0.
    EXPECT_EQ(streamer.writeRaw(payload.data(), 10), 0);
    stream->release();
}

TEST(IBStreamerTest, FailingStreams)
{
    // Without a stream each operation reports failure, and tell() answers -1 because 0 would be a
    // valid position.
    IBStreamer none(nullptr);
    uint32 integer = 5;
    double real = 1.5;
    EXPECT_FALSE(none.writeInt32u(1));
    EXPECT_FALSE(none.readInt32u(integer));
    EXPECT_FALSE(none.writeDouble(1.));
    EXPECT_FALSE(none.readDouble(real));
    EXPECT_FALSE(none.seek(0, IBStream::kIBSeekSet));
    EXPECT_EQ(none.tell(), -1);
    EXPECT_EQ(integer, 5u);
    EXPECT_EQ(real, 1.5);

    for (tresult answer : {kResultOk, kResultFalse}) {
        auto* stream = new LyingStream(answer);
        // One pass has a good result with an impossible count, the other a bad result with a
        // plausible count. The streamer has to check both.
        IBStreamer streamer(stream);
        EXPECT_FALSE(streamer.readInt32u(integer));
        EXPECT_EQ(integer, 5u);
        stream->release();
    }
}
