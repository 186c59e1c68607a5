/*
 * Tests the double-precision Chebyshev filter against reference values that SciPy computes in a
 * Python run, and against properties that need no reference: ripple bounds, blocked DC, stability,
 * decay to zero, reset and refused parameters. Most tests build their filters through lowPass and
 * highPass, so the two designs stay the same throughout. A filter carries state from one process
 * call to the next, so a test that compares runs resets it or makes a new one. A filter that could
 * not be designed passes its input through unchanged, and several tests rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "FilterTestSupport.h"
#include "PythonReference.h"
#include "dsp/ChebyshevFilter.h"
#include "util/LogCapture.h"

namespace {

using ChebyshevFilter = dsp::ChebyshevFilter<double, double>;
using dsp::test::measureResponse;
using dsp::test::toDb;

// Order 7, cutoff 20 kHz, 0.1 dB ripple. The design is refused at low rates, so callers that go
// through RATES ask isDesigned() before they measure it.
std::unique_ptr<ChebyshevFilter> lowPass(double fs)
{
    return std::make_unique<ChebyshevFilter>(7, dsp::FILTER_TYPE_LOW_PASS, fs, 20000.0, 0.1);
}

// Order 4, cutoff 20 Hz, 0.1 dB ripple. Unlike the low-pass, it is expected to be designed at all
// of RATES.
std::unique_ptr<ChebyshevFilter> highPass(double fs)
{
    return std::make_unique<ChebyshevFilter>(4, dsp::FILTER_TYPE_HIGH_PASS, fs, 20.0, 0.1);
}

// Samples until a 20 Hz high-pass has settled to well below 1e-9 of its input.
uint32_t highPassSettle(double fs)
{
    // At 48 kHz this is 57600 samples, or 24 periods of 20 Hz.
    return static_cast<uint32_t>(1.2 * fs);
}

// Includes rates whose Nyquist frequency lies below the low-pass cutoff: at 1000 Hz it is only 500
// Hz.
const double RATES[] = {1000, 2000, 8000, 11025, 16000, 22050, 32000, 40000, 44100, 48000, 64000, 88200,
    96000, 176400, 192000, 352800, 384000, 768000, 1000000, 1500000};

TEST(ChebyshevFilterTest, DesignsAgreeWithScipy)
{
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "/usr/bin/python3 with numpy and scipy is not available";
    }
    // Prints, for each rate, the low-pass and then the high-pass, numerator before denominator.
    // The loops below read the numbers in this same order, so the two must change together.
    const std::vector<double> expected = dsp::test::runPython(R"(
from scipy.signal import cheby1
for fs in (44100, 48000, 96000, 192000):
    for n, fc, kind in ((7, 20000, 'lowpass'), (4, 20, 'highpass')):
        b, a = cheby1(n, 0.1, fc, kind, fs=fs)
        print(' '.join(repr(v) for v in list(b) + list(a)))
)");
    // Order 7 has 8 + 8 coefficients and order 4 has 5 + 5, at four rates: 104 numbers. Stopping
    // here on a short reply keeps the indexing below within the vector.
    ASSERT_EQ(expected.size(), 4u * (16 + 10));
    size_t at = 0;
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (const auto& filter : {lowPass(fs), highPass(fs)}) {
            ASSERT_TRUE(filter->isDesigned()) << fs;
            const uint32_t n = filter->getOrder() + 1;
            ASSERT_EQ(filter->getNumeratorCount(), n);
            ASSERT_EQ(filter->getDenominatorCount(), n);
            for (const double* ours : {filter->getNumerator(), filter->getDenominator()}) {
                // The tolerance scales with the largest coefficient of the set, since a small
                // coefficient beside large ones cannot be held to a relative error of its own.
                double largest = 0.0;
                for (uint32_t i = 0; i < n; ++i) {
                    largest = std::max(largest, std::fabs(expected[at + i]));
                }
                for (uint32_t i = 0; i < n; ++i) {
                    EXPECT_NEAR(ours[i], expected[at + i], 1e-12 * largest) << fs << " Hz, order " << n - 1 << ", " << i;
                }
                at += n;
            }
        }
    }
}

TEST(ChebyshevFilterTest, ResponsesAgreeWithScipy)
{
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "/usr/bin/python3 with numpy and scipy is not available";
    }
    struct Case {
        double fs;
        bool low;
        std::vector<double> frequencies;
    };
    const std::vector<Case> cases = {
        {48000, true, {0, 1000, 10000, 19000, 20000, 21000, 23000}},
        {44100, true, {1000, 15000, 20000, 21000}},
        {96000, false, {5, 10, 20, 40, 1000}},
        {1000000, false, {10, 20, 100}},
        {1000000, true, {1000, 20000, 40000}},
    };
    for (const Case& c : cases) {
        std::ostringstream script;
        // 17 significant digits carry a double to Python and back without loss.
        script.precision(17);
        script << "from scipy.signal import cheby1, sosfreqz\n"
               << "sos = cheby1(" << (c.low ? 7 : 4) << ", 0.1, " << (c.low ? 20000 : 20) << ", '"
               << (c.low ? "lowpass" : "highpass") << "', fs=" << c.fs << ", output='sos')\n"
               << "w, h = sosfreqz(sos, worN=[";
        for (double f : c.frequencies) {
            script << f << ",";
        }
        script << "], fs=" << c.fs << ")\nfor v in h: print(repr(abs(v)))\n";
        const std::vector<double> expected = dsp::test::runPython(script.str());
        ASSERT_EQ(expected.size(), c.frequencies.size());
        // The low-pass gets 20 ms to settle, 960 samples at 48 kHz. The high-pass needs far longer
        // because its cutoff is so low.
        const uint32_t settle = c.low ? static_cast<uint32_t>(c.fs / 50) : highPassSettle(c.fs);
        for (size_t i = 0; i < c.frequencies.size(); ++i) {
            // A factory rather than a filter, so that no state is left over from the frequency
            // measured before.
            const auto make = [&] { return c.low ? lowPass(c.fs) : highPass(c.fs); };
            const double gain = std::abs(measureResponse(make, c.fs, c.frequencies[i], settle));
            // The allowance grows with the attenuation: at -60 dB it is 0.0001 + 0.006 = 0.0061
            // dB, while near 0 dB it stays about 0.0001 dB.
            EXPECT_NEAR(toDb(gain), toDb(expected[i]), 1e-4 + 1e-4 * std::fabs(toDb(expected[i])))
                << c.fs << " Hz, at " << c.frequencies[i] << " Hz";
        }
    }
}

TEST(ChebyshevFilterTest, LowPassAt48kHzIsFlatWithinTheRippleUpTo20kHz)
{
    for (double f = 0.0; f <= 20000.0; f += 500.0) {
        const double db = toDb(std::abs(measureResponse([] { return lowPass(48000); }, 48000, f, 2000)));
        EXPECT_LE(db, 1e-9) << f;
        EXPECT_GE(db, -0.1 - 1e-9) << f;
        // With an odd order the ripple is at its peak at DC, so the gain there is exactly 1. An
        // even order would sit at the trough, 0.1 dB lower.
        if (f == 0.0) {
            EXPECT_NEAR(db, 0.0, 1e-9);
        }
    }
}

TEST(ChebyshevFilterTest, CutoffGainIsTheRippleAtEveryRate)
{
    // A Chebyshev type I response passes its cutoff at exactly −ripple dB; the pass band stays
    // between −ripple and 0 dB.
    for (double fs : RATES) {
        const auto hp = highPass(fs);
        ASSERT_TRUE(hp->isDesigned()) << fs;
        const auto makeHigh = [fs] { return highPass(fs); };
        EXPECT_NEAR(toDb(std::abs(measureResponse(makeHigh, fs, 20.0, highPassSettle(fs)))), -0.1, 1e-6) << fs;
        // 200 Hz is ten times the cutoff, well inside the pass band, and below Nyquist even at the
        // lowest rate, 1000 Hz.
        const double passBand = toDb(std::abs(measureResponse(makeHigh, fs, 200.0, highPassSettle(fs))));
        EXPECT_LE(passBand, 1e-6) << fs;
        EXPECT_GE(passBand, -0.1 - 1e-6) << fs;
        // The rates at which the low-pass is refused are left out, as it would pass 20 kHz
        // unchanged and show no ripple.
        if (lowPass(fs)->isDesigned()) {
            const auto makeLow = [fs] { return lowPass(fs); };
            EXPECT_NEAR(toDb(std::abs(measureResponse(makeLow, fs, 20000.0, 20000))), -0.1, 1e-6) << fs;
            EXPECT_NEAR(toDb(std::abs(measureResponse(makeLow, fs, 0.0, 20000))), 0.0, 1e-9) << fs;
        }
    }
}

TEST(ChebyshevFilterTest, HighPassBlocksFullScaleDc)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0, 384000.0, 1500000.0}) {
        const auto filter = highPass(fs);
        const uint32_t count = highPassSettle(fs);
        std::vector<double> dc(count, 1.0);
        // Filters in place: input and output are the same buffer.
        filter->process(dc.data(), dc.data(), count, 1, false);
        double tail = 0.0;
        // Looks only at the last tenth, after the step at the start has died away: at 48 kHz
        // samples 51840 to 57599.
        for (uint32_t n = count - count / 10; n < count; ++n) {
            tail = std::max(tail, std::fabs(dc[n]));
        }
        EXPECT_LT(tail, 1e-9) << fs << " Hz: " << toDb(tail) << " dB";
    }
}

TEST(ChebyshevFilterTest, LowPassIsNotUsedWhereItsCutoffIsNearNyquist)
{
    // The last rate brackets the limit from below: at 43400 Hz the cutoff is 0.92 of Nyquist and
    // refused, at 44100 Hz it is 0.907 and accepted, as the end of the test checks.
    for (double fs : {8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 40000.0, 43400.0}) {
        const auto filter = lowPass(fs);
        EXPECT_FALSE(filter->isDesigned()) << fs;
        EXPECT_TRUE(filter->isStable()) << fs;
        std::vector<double> x(64);
        for (size_t n = 0; n < x.size(); ++n) {
            x[n] = std::sin(0.3 * n);
        }
        std::vector<double> y(64);
        filter->process(x.data(), y.data(), 64, 1, false);
        // Exact equality: the samples must come through bit for bit, not merely at unit gain.
        EXPECT_EQ(y, x) << fs;
    }
    EXPECT_TRUE(lowPass(44100.0)->isDesigned());
}

TEST(ChebyshevFilterTest, StaysStableAtEveryRate)
{
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (double fs : RATES) {
        for (const auto& filter : {lowPass(fs), highPass(fs)}) {
            EXPECT_TRUE(filter->isStable()) << fs;
            std::vector<double> x(static_cast<size_t>(fs * 0.2));
            // Noise fills the first 0.1 s and the rest stays zero, so the second half holds only
            // the filter's own ringing.
            for (size_t n = 0; n < x.size() / 2; ++n) {
                x[n] = dist(engine);
            }
            filter->process(x.data(), x.data(), static_cast<uint32_t>(x.size()), 1, false);
            double loud = 0.0, quiet = 0.0;
            for (size_t n = 0; n < x.size(); ++n) {
                ASSERT_TRUE(std::isfinite(x[n])) << fs << " at " << n;
                (n < x.size() / 2 ? loud : quiet) = std::max(n < x.size() / 2 ? loud : quiet, std::fabs(x[n]));
            }
            // A filter may overshoot its input's range of -1 to 1, so the bound leaves room and
            // catches only growth. The ringing must then stay below the driven part.
            EXPECT_LT(loud, 4.0) << fs;
            EXPECT_LT(quiet, loud) << fs;
        }
    }
}

TEST(ChebyshevFilterTest, SilenceDecaysToExactZeros)
{
    for (const auto& filter : {lowPass(48000), highPass(48000)}) {
        // Four seconds, of which only the first 0.1 s carries a signal.
        std::vector<double> x(48000 * 4, 0.0);
        for (size_t n = 0; n < 4800; ++n) {
            x[n] = std::sin(0.01 * n);
        }
        filter->process(x.data(), x.data(), static_cast<uint32_t>(x.size()), 1, false);
        for (size_t n = 0; n < x.size(); ++n) {
            // A decaying recursive filter would otherwise drift through subnormal numbers, which
            // many processors handle very slowly. The output has to reach zero without producing
            // one.
            ASSERT_NE(std::fpclassify(x[n]), FP_SUBNORMAL) << n;
        }
        EXPECT_EQ(x.back(), 0.0);
    }
}

TEST(ChebyshevFilterTest, ResetMakesTheNextBlockMatchANewFilter)
{
    std::vector<double> x(3000);
    for (size_t n = 0; n < x.size(); ++n) {
        // The offset puts DC into the signal, so the high-pass also holds slowly decaying state
        // when it is reset.
        x[n] = std::sin(0.05 * n) + 0.5;
    }
    for (bool low : {true, false}) {
        const auto used = low ? lowPass(96000) : highPass(96000);
        std::vector<double> scratch = x;
        used->process(scratch.data(), scratch.data(), 3000, 1, false);
        used->reset();
        const auto fresh = low ? lowPass(96000) : highPass(96000);
        std::vector<double> a = x, b = x;
        used->process(a.data(), a.data(), 3000, 1, false);
        fresh->process(b.data(), b.data(), 3000, 1, false);
        // Both filters run the same arithmetic from the same state, so the results must be
        // identical and no tolerance is needed.
        EXPECT_EQ(a, b);
    }
}

TEST(ChebyshevFilterTest, UnusableParametersAreRefusedWithAWarning)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        uint32_t order;
        int32_t type;
        double fs;
        double cutoff;
        double ripple;
    };
    // Each row departs from 4, 1, 48000, 1000, 0.1 in one value only, so a failure points to the
    // check for that value.
    const Case cases[] = {
        {0, 1, 48000, 1000, 0.1},
        {ChebyshevFilter::MAX_ORDER + 1, 1, 48000, 1000, 0.1},
        {4, 2, 48000, 1000, 0.1},
        {4, 1, 0, 1000, 0.1},
        {4, 1, 48000, nan, 0.1},
        {4, 1, 48000, 1000, 0.0},
        {4, 1, 48000, 1000, -1.0},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the filter, because the constructor writes the
        // warning and exactly one line is expected.
        testsupport::LogCapture capture;
        ChebyshevFilter filter(c.order, c.type, c.fs, c.cutoff, c.ripple);
        EXPECT_FALSE(filter.isDesigned());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].rfind("ChebyshevFilter: cannot design", 0), 0u); // a warning: no level prefix
        std::vector<double> x{0.25, -1.0, 3.0};
        filter.process(x.data(), x.data(), 3, 1, false);
        EXPECT_EQ(x, (std::vector<double>{0.25, -1.0, 3.0}));
    }
}

TEST(ChebyshevFilterTest, NewCoefficientsReplaceTheDesign)
{
    const auto filter = lowPass(48000);
    const double b[] = {0.5};
    const double a[] = {1.0};
    filter->setCoefficients(b, 1, a, 1);
    // isDesigned() speaks only of the Chebyshev design: it turns false here although the filter
    // goes on working with the given coefficients, halving 2 and 4 to 1 and 2.
    EXPECT_FALSE(filter->isDesigned());
    std::vector<double> x{2.0, 4.0};
    filter->process(x.data(), x.data(), 2, 1, false);
    EXPECT_EQ(x, (std::vector<double>{1.0, 2.0}));
}

} // namespace

namespace {

// More sections than one set of lanes holds (order 20: ten sections) run through every set in
// order: an even-order low-pass settles on a constant at 10^(−ripple/20) (its ripple's trough at
// DC), and a stride-2 pass in place, in uneven blocks, gives the contiguous pass's samples.
TEST(ChebyshevFilterTest, HighOrdersRunAllTheirSections)
{
    ChebyshevFilter filter(20, dsp::FILTER_TYPE_LOW_PASS, 48000.0, 1000.0, 0.1);
    ASSERT_TRUE(filter.isDesigned());
    std::vector<double> constant(48000, 1.0);
    filter.process(constant.data(), constant.data(), 48000, 1, false);
    EXPECT_NEAR(constant.back(), std::pow(10.0, -0.1 / 20.0), 1e-9);

    // Clears what the constant left behind. Both passes over x must start from the same state to
    // be compared exactly.
    filter.reset();
    std::vector<double> x(5000);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = std::sin(0.05 * static_cast<double>(i)) + 0.25 * std::sin(0.9 * static_cast<double>(i));
    }
    std::vector<double> contiguous = x;
    filter.process(contiguous.data(), contiguous.data(), 5000, 1, false);
    filter.reset();
    // The odd slots hold a marker that the stride-2 pass must neither read as input nor overwrite.
    std::vector<double> interleaved(2 * x.size(), -7.0);
    for (size_t i = 0; i < x.size(); ++i) {
        interleaved[2 * i] = x[i];
    }
    // Blocks of 1, 4, 13, 40, 121, 364, 1093 and 3280 samples make 4916, and the next, 9841, is
    // cut to the remaining 84. The uneven sizes show that state carries over any block boundary.
    for (uint32_t done = 0, block = 1; done < 5000; done += block, block = block * 3 + 1) {
        const uint32_t n = std::min<uint32_t>(block, 5000 - done);
        // The count is in samples of one channel, not in doubles, so the pointers move on by two
        // for each sample done.
        filter.process(interleaved.data() + 2 * done, interleaved.data() + 2 * done, n, 2, false);
    }
    for (size_t i = 0; i < x.size(); ++i) {
        ASSERT_EQ(interleaved[2 * i], contiguous[i]) << i;
        ASSERT_EQ(interleaved[2 * i + 1], -7.0) << i;
    }
}

} // namespace
