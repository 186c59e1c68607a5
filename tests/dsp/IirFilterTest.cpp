/*
 * Checks a recursive double-precision filter: how it takes coefficients, which convolver it picks
 * for the numerator, and what it outputs. Coefficients are set directly or expanded from zeros,
 * poles and gain, and the outputs are compared with hand-worked sequences or with the plain
 * difference equation below. The filter carries past samples from one process call to the next, so
 * tests that need a known start use a new filter, a reset or a change of denominator. The last
 * tests feed an impulse and let the output decay until it must be exactly zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "FilterTestSupport.h"
#include "dsp/AppleConvolver.h"
#include "dsp/FftConvolver.h"
#include "dsp/IirFilter.h"
#include "RandomValues.h"
#include "util/LogCapture.h"

namespace {

using IirFilter = dsp::IirFilter<double, double>;

using dsp::test::randomValues;

// y[n] = Σ b[i]·x[n − i] − Σ a[i]·y[n − i], a[0] = 1, in long double.
std::vector<double> differenceEquation(const std::vector<double>& b, const std::vector<double>& a,
    const std::vector<double>& x)
{
    std::vector<long double> y(x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        long double sum = 0;
        // The bound i <= n treats samples before the start as zero and keeps the unsigned n - i
        // from wrapping.
        for (size_t i = 0; i < b.size() && i <= n; ++i) {
            sum += static_cast<long double>(b[i]) * x[n - i];
        }
        // Starts at 1 because a[0] is taken to be 1 and never divided out, so callers must pass a
        // normalised denominator.
        for (size_t i = 1; i < a.size() && i <= n; ++i) {
            sum -= static_cast<long double>(a[i]) * y[n - i];
        }
        y[n] = sum;
    }
    return std::vector<double>(y.begin(), y.end());
}

TEST(IirFilterTest, NewFilterPassesInputThrough)
{
    IirFilter filter;
    const std::vector<double> x = randomValues(100, 1);
    std::vector<double> out(100);
    filter.process(x.data(), out.data(), 100, 1, false);
    EXPECT_EQ(out, x);
    // The same buffer serves as input and output, and the result must still match bit for bit, not
    // just closely.
    std::vector<double> inPlace = x;
    filter.process(inPlace.data(), inPlace.data(), 100, 1, false);
    EXPECT_EQ(inPlace, x);
    EXPECT_EQ(filter.getConvolver(), nullptr);
    EXPECT_TRUE(filter.isStable());
}

TEST(IirFilterTest, CoefficientsAreNormalisedByTheLeadingDenominator)
{
    IirFilter filter;
    // Dividing by a[0] = 2 turns {2, 2} into {1, 1}, so each output is the input plus the one
    // before it: 1, 1 + 2 = 3, 2 + 3 = 5, 3 + 4 = 7.
    const double b[] = {2.0, 2.0};
    const double a[] = {2.0};
    filter.setCoefficients(b, 2, a, 1);
    ASSERT_EQ(filter.getNumeratorCount(), 2u);
    ASSERT_EQ(filter.getDenominatorCount(), 1u);
    EXPECT_EQ(filter.getNumerator()[0], 1.0);
    EXPECT_EQ(filter.getNumerator()[1], 1.0);
    EXPECT_EQ(filter.getDenominator()[0], 1.0);
    std::vector<double> x{1, 2, 3, 4};
    filter.process(x.data(), x.data(), 4, 1, false);
    EXPECT_EQ(x, (std::vector<double>{1, 3, 5, 7}));
}

TEST(IirFilterTest, ZeroPoleGainExpandsInOrder)
{
    IirFilter filter;
    dsp::ZeroPoleGain zpk;
    zpk.zeros = {1.0};
    // The conjugate pair multiplies out to the real denominator 1, -2·0.9·cos(0.25), 0.81. The
    // gain goes into the numerator alone: 2·(1 - z^-1) gives 2, -2.
    zpk.poles = {std::polar(0.9, 0.25), std::polar(0.9, -0.25)};
    zpk.gain = 2.0;
    filter.setZeroPoleGain(zpk);
    ASSERT_EQ(filter.getNumeratorCount(), 2u);
    ASSERT_EQ(filter.getDenominatorCount(), 3u);
    EXPECT_DOUBLE_EQ(filter.getNumerator()[0], 2.0);
    EXPECT_DOUBLE_EQ(filter.getNumerator()[1], -2.0);
    EXPECT_DOUBLE_EQ(filter.getDenominator()[1], -2.0 * 0.9 * std::cos(0.25));
    EXPECT_DOUBLE_EQ(filter.getDenominator()[2], 0.81);
}

TEST(IirFilterTest, FollowsTheDifferenceEquationAcrossBlocks)
{
    struct Case {
        uint32_t numeratorTaps;
        const char* convolver;
    };
    // Poles at 0.9·e^(±0.3j) and 0.5; numerators short (direct) and long (FFT).
    const std::vector<double> a{1.0, -0.9 * 2 * std::cos(0.3) - 0.5, 0.81 + 0.9 * std::cos(0.3), -0.405};
    // 32 and 33 taps sit on either side of the switch from direct to FFT convolution, so moving
    // that threshold means changing these cases.
    for (const Case& c : {Case{5, "direct"}, Case{32, "direct"}, Case{33, "fft"}, Case{129, "fft"}}) {
        const std::vector<double> b = randomValues(c.numeratorTaps, c.numeratorTaps);
        IirFilter filter(48000.0);
        filter.setCoefficients(b.data(), c.numeratorTaps, a.data(), 4);
        // A failed dynamic_cast gives null. Both flags are checked, so a convolver of some third
        // type fails as well.
        const bool isFft = dynamic_cast<const dsp::FftConvolver<double, double>*>(filter.getConvolver()) != nullptr;
        const bool isDirect = dynamic_cast<const dsp::AppleConvolver<double, double>*>(filter.getConvolver()) != nullptr;
        EXPECT_EQ(isFft, std::string(c.convolver) == "fft");
        EXPECT_EQ(isDirect, std::string(c.convolver) == "direct");

        const std::vector<double> x = randomValues(10000, 99);
        const std::vector<double> expected = differenceEquation(b, a, x);
        std::vector<double> y(x.size());
        uint32_t done = 0;
        // The sizes must add up to the 10000 samples of x: 3 + 4096 + 5000 + 901. The first block
        // is shorter than every numerator, so later blocks come out right only if input and output
        // history carries over.
        for (uint32_t size : {3u, 4096u, 5000u, 901u}) {
            filter.process(x.data() + done, y.data() + done, size, 1, false);
            done += size;
        }
        for (size_t n = 0; n < x.size(); ++n) {
            ASSERT_NEAR(y[n], expected[n], 1e-10) << c.numeratorTaps << " taps, sample " << n;
        }
    }
}

TEST(IirFilterTest, ResetMakesTheNextBlockMatchANewFilter)
{
    // 40 taps is above the 32 handled directly, so the reset has to clear the history of the FFT
    // convolver as well as the past outputs.
    const std::vector<double> b = randomValues(40, 2);
    const double a[] = {1.0, -0.7};
    const std::vector<double> x = randomValues(500, 3);
    IirFilter used;
    used.setCoefficients(b.data(), 40, a, 2);
    std::vector<double> scratch(500);
    used.process(x.data(), scratch.data(), 500, 1, false);
    used.reset();
    IirFilter fresh;
    fresh.setCoefficients(b.data(), 40, a, 2);
    std::vector<double> fromUsed(500), fromFresh(500);
    used.process(x.data(), fromUsed.data(), 500, 1, false);
    fresh.process(x.data(), fromFresh.data(), 500, 1, false);
    // Exact equality is fair here because both filters do the same arithmetic on one block of the
    // same length.
    EXPECT_EQ(fromUsed, fromFresh);
}

TEST(IirFilterTest, ShorterDenominatorAfterProcessingStartsClean)
{
    IirFilter filter;
    const double b[] = {1.0};
    const double a3[] = {1.0, -0.5, 0.25};
    filter.setCoefficients(b, 1, a3, 3);
    std::vector<double> x{1.0, 0.0, 0.0, 0.0};
    // Leaves the past outputs 1, 0.5, 0, -0.125 behind. If the last one survived the change of
    // denominator, the next impulse would start at 1 + 0.5·(-0.125) = 0.9375 instead of 1.
    filter.process(x.data(), x.data(), 4, 1, false);
    const double a2[] = {1.0, -0.5};
    filter.setCoefficients(b, 1, a2, 2);
    std::vector<double> impulse{1.0, 0.0, 0.0};
    filter.process(impulse.data(), impulse.data(), 3, 1, false);
    EXPECT_EQ(impulse, (std::vector<double>{1.0, 0.5, 0.25}));
}

TEST(IirFilterTest, StabilityFollowsThePoles)
{
    struct Case {
        std::vector<double> a;
        bool stable;
    };
    // A pole exactly on the unit circle counts as unstable, as in the first false case and in the
    // last one, where z^3 = 1 puts three poles at radius 1.
    const Case cases[] = {
        {{1.0}, true},
        {{1.0, -0.5}, true},
        {{1.0, -1.0}, false},            // pole at 1
        {{1.0, 1.0001}, false},          // pole outside
        {{1.0, -1.8, 0.81}, true},       // double pole at 0.9
        {{1.0, -2.5, 1.0}, false},       // poles 2 and 0.5
        {{2.0, -3.6, 1.62}, true},       // the same double pole, unnormalised
        {{1.0, 0.0, 0.0, -0.999}, true}, // three poles of radius 0.9997
        {{1.0, 0.0, 0.0, -1.0}, false},
    };
    for (const Case& c : cases) {
        IirFilter filter;
        const double b[] = {1.0};
        filter.setCoefficients(b, 1, c.a.data(), static_cast<uint32_t>(c.a.size()));
        // The modulo falls back to a[0] when the denominator has a single coefficient, which keeps
        // the message from reading past its end.
        EXPECT_EQ(filter.isStable(), c.stable) << "a1 = " << c.a[1 % c.a.size()];
    }
}

TEST(IirFilterTest, RefusesUnusableCoefficientsWithAWarning)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> b;
        std::vector<double> a;
        uint32_t bCount;
        uint32_t aCount;
    };
    // A zero leading denominator cannot be normalised. In the last case the vector holds one value
    // while the count claims far more, so the filter must refuse by the count before it reads any
    // coefficients.
    const std::vector<Case> cases = {
        {{1.0}, {0.0, 1.0}, 1, 2},
        {{nan}, {1.0}, 1, 1},
        {{1.0}, {1.0, inf}, 1, 2},
        {{1.0}, {1.0}, 0, 1},
        {{1.0}, {1.0}, 1, 0},
        {{1.0}, {1.0}, IirFilter::MAX_COEFFICIENTS + 1, 1},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture capture;
        IirFilter filter;
        const double b[] = {0.5, 0.5};
        const double a[] = {1.0, -0.5};
        // Valid coefficients go in first, so that the checks below can tell that a refused call
        // leaves them in place.
        filter.setCoefficients(b, 2, a, 2);
        filter.setCoefficients(c.b.data(), c.bCount, c.a.data(), c.aCount);
        // Exactly one line also shows that the valid call logged nothing. It is an ASSERT because
        // the next check indexes that line.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].rfind("IirFilter: ignoring", 0), 0u); // a warning: no level prefix
        EXPECT_EQ(filter.getNumeratorCount(), 2u);
        EXPECT_EQ(filter.getDenominator()[1], -0.5);
    }
}

TEST(IirFilterTest, DecayingStateIsFlushedToZero)
{
    IirFilter filter;
    const double b[] = {1.0};
    const double a[] = {1.0, -0.5};
    filter.setCoefficients(b, 1, a, 2);
    // The output is 0.5^n, which without flushing would turn subnormal from n = 1023 on. 2000
    // samples reach well past that point.
    std::vector<double> x(2000, 0.0);
    x[0] = 1.0;
    filter.process(x.data(), x.data(), 2000, 1, false);
    for (size_t n = 0; n < x.size(); ++n) {
        ASSERT_NE(std::fpclassify(x[n]), FP_SUBNORMAL) << n;
    }
    // 0.5^100 is below 1e-30: from there on the recursion holds exact zeros.
    for (size_t n = 100; n < x.size(); ++n) {
        ASSERT_EQ(x[n], 0.0) << n;
    }
    // 0.5^99 is about 1.6e-30, the last value above the limit, and it is exact because halving a
    // double loses no bits.
    EXPECT_EQ(x[99], std::ldexp(1.0, -99));
}

} // namespace

namespace {

TEST(IirFilterTest, SlowRingingDecaysToExactZeros)
{
    // Poles 0.9995·e^(±0.002j): a slow oscillation whose zero crossings pass below the flush limit
    // long before its amplitude does.
    IirFilter filter;
    const double b[] = {1.0};
    const double a[] = {1.0, -2.0 * 0.9995 * std::cos(0.002), 0.9995 * 0.9995};
    filter.setCoefficients(b, 1, a, 3);
    // The response starts with an amplitude near 1 / sin(0.002) = 500 and shrinks by 0.9995 per
    // sample, so it passes 1e-30 after roughly 150000 samples. Without flushing it would still be
    // near 1e-82 at the end, a normal double, so only the zero checks below would notice.
    std::vector<double> x(400000, 0.0);
    x[0] = 1.0;
    filter.process(x.data(), x.data(), static_cast<uint32_t>(x.size()), 1, false);
    for (size_t n = 0; n < x.size(); ++n) {
        ASSERT_NE(std::fpclassify(x[n]), FP_SUBNORMAL) << n;
    }
    // A maximum and a minimum of zero together prove that every one of the last 10000 samples is
    // zero.
    EXPECT_EQ(*std::max_element(x.end() - 10000, x.end()), 0.0);
    EXPECT_EQ(*std::min_element(x.end() - 10000, x.end()), 0.0);
}

} // namespace
