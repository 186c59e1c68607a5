#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dsp/Flush.h"
#include "VectorLevels.h"

namespace {

// Every kind of value the copies meet (those too large to square and sum count as 0, like
// non-finite ones; the flushed copy also zeroes those below the limit), at every place of the
// vector groups, for the strides of mono and stereo buffers and an odd one; the input is exactly
// as long as the samples it holds, so that a read past the last one is caught by the address
// sanitizer.
void checkCopyTakesUsableValues(bool flushed)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double kinds[] = {0.25, -0.5, 0.0, -0.0, std::nan(""), inf, -inf, 1e-31, -1e-31, dsp::FLUSH_LIMIT,
        -dsp::FLUSH_LIMIT, std::nextafter(dsp::FLUSH_LIMIT, 0.0), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(), 1e-29, -3.0, dsp::METER_LIMIT, -1e155,
        std::nextafter(dsp::METER_LIMIT, 0.0), -std::nextafter(dsp::METER_LIMIT, 0.0)};
    const uint32_t kindCount = std::size(kinds);
    for (const size_t stride : {size_t{1}, size_t{2}, size_t{3}}) {
        for (uint32_t count = 0; count <= 40; ++count) {
            std::vector<double> in(count == 0 ? 0 : (count - 1) * stride + 1, 7.0);
            std::vector<double> expected(count);
            for (uint32_t i = 0; i < count; ++i) {
                const double x = kinds[(i * 5 + count) % kindCount];
                in[i * stride] = x;
                const double smallest = flushed ? dsp::FLUSH_LIMIT : 0.0;
                expected[i] = std::fabs(x) >= smallest && std::fabs(x) < dsp::METER_LIMIT ? x : 0.0;
            }
            std::vector<double> out(count, -1.0);
            if (flushed) {
                dsp::copyFiniteFlushed(in.data(), stride, out.data(), count);
            } else {
                dsp::copyMeterable(in.data(), stride, out.data(), count);
            }
            for (uint32_t i = 0; i < count; ++i) {
                // To the bit: zeros are +0.
                EXPECT_EQ(std::bit_cast<uint64_t>(out[i]), std::bit_cast<uint64_t>(expected[i]))
                    << (flushed ? "flushed, " : "meterable, ") << "stride " << stride << ", count " << count << ", sample " << i;
            }
        }
    }
}

class FlushLevelsTest : public dsp::test::VectorLevelTest {};

TEST_P(FlushLevelsTest, CopyTakesFiniteValuesAboveTheLimitAndZeroElse)
{
    checkCopyTakesUsableValues(true);
}

TEST_P(FlushLevelsTest, MeterableCopyTakesFiniteValuesBelowTheMeterLimitAndZeroElse)
{
    checkCopyTakesUsableValues(false);
}

VECTOR_LEVEL_TESTS(FlushLevelsTest);

} // namespace
