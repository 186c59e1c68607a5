#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "dsp/FlushToZeroScope.h"

namespace {

// Volatile operands keep the compiler from folding the arithmetic at build time.
double product(double a, double b)
{
    volatile double x = a;
    volatile double y = b;
    return x * y;
}

TEST(FlushToZeroScopeTest, SubnormalsCountAsZeroInsideAndNotAfter)
{
#if !defined(__x86_64__) && !defined(__i386__) && !defined(__aarch64__)
    GTEST_SKIP() << "no flush-to-zero mode on this processor";
#endif
    const double subnormal = std::numeric_limits<double>::denorm_min() * 1000.0;
    ASSERT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
    const uint64_t before = dsp::FlushToZeroScope::read();
    {
        const dsp::FlushToZeroScope scope;
        // A subnormal result is flushed, and a subnormal operand reads as zero.
        EXPECT_EQ(product(1e-300, 1e-10), 0.0);
        EXPECT_EQ(product(subnormal, 1e10), 0.0);
        {
            // Nested scopes restore what they found: the outer mode.
            const dsp::FlushToZeroScope inner;
        }
        EXPECT_EQ(product(1e-300, 1e-10), 0.0);
    }
    EXPECT_EQ(dsp::FlushToZeroScope::read(), before);
    EXPECT_EQ(std::fpclassify(product(1e-300, 1e-10)), FP_SUBNORMAL);
    EXPECT_GT(product(subnormal, 1e10), 0.0);
}

} // namespace
