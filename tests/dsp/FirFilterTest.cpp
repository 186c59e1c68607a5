#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "FilterTestSupport.h"
#include "dsp/FftConvolver.h"
#include "dsp/GainFilter.h"
#include "dsp/InterpolationFilter.h"
#include "dsp/PolyphaseUpsampler.h"
#include "util/LogCapture.h"

namespace {

using InterpolationFilter = dsp::InterpolationFilter<double, double>;
using GainFilter = dsp::GainFilter<double, double>;
using Matrix = std::vector<std::vector<double>>;

double pureSinc(double x)
{
    return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

TEST(InterpolationFilterTest, FactorTwoTapsAreTheSincOfHalfSamples)
{
    const InterpolationFilter filter(2, 32, 1.0);
    ASSERT_EQ(filter.getNumeratorCount(), 129u);
    const double* h = filter.getNumerator();
    EXPECT_NEAR(h[64], 1.0, 1e-15);
    EXPECT_NEAR(h[62], 0.0, 1e-15);
    EXPECT_NEAR(h[66], 0.0, 1e-15);
    EXPECT_NEAR(h[65], 2.0 / std::numbers::pi, 1e-15);
    EXPECT_TRUE(filter.isStable());
    EXPECT_NE((dynamic_cast<const dsp::FftConvolver<double, double>*>(filter.getConvolver())), nullptr);
}

TEST(InterpolationFilterTest, TapsAreAPureSincAtEveryFactor)
{
    for (int32_t factor = 1; factor <= 4; ++factor) {
        const InterpolationFilter filter(factor, 32, 1.0);
        const uint32_t count = 64 * factor + 1;
        ASSERT_EQ(filter.getNumeratorCount(), count);
        for (uint32_t n = 0; n < count; ++n) {
            // n/L − 32 rounded once (n/L rounded first would lose up to 2e−15 to the subtraction).
            EXPECT_NEAR(filter.getNumerator()[n], pureSinc((n - 32.0 * factor) / factor), 1.5e-16)
                << factor << " " << n;
        }
    }
}

// The design is symmetric about its middle tap: mirrored taps are equal to the bit, so that the
// upsampler computes the phases p and L − p together (and phase L/2 with itself) from sums and
// differences of mirrored samples, leaving a pure delay and odd tap counts to the plain sums.
TEST(InterpolationFilterTest, TapsAreMirroredToTheBitAndTheUpsamplerPairsTheirPhases)
{
    struct Case {
        int32_t factor;
        uint32_t taps;
        double cutoff;
        // The mirrored sets' phases: pair, pair, own (0 where there is none).
        std::vector<std::array<uint32_t, 3>> sets;
    };
    const Case cases[] = {
        {1, 32, 1.0, {}},
        {2, 32, 1.0, {{0, 0, 1}}},
        {3, 32, 1.0, {{1, 2, 0}}},
        {4, 32, 1.0, {{1, 3, 2}}},
        {3, 8, 0.8, {{1, 2, 0}}},
        {6, 5, 0.9, {{1, 5, 3}, {2, 4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.taps << " " << c.cutoff);
        const InterpolationFilter filter(c.factor, c.taps, c.cutoff);
        const uint32_t count = filter.getNumeratorCount();
        ASSERT_EQ(count, 2 * c.taps * static_cast<uint32_t>(c.factor) + 1);
        const double* h = filter.getNumerator();
        for (uint32_t n = 0; n < count; ++n) {
            ASSERT_EQ(h[n], h[count - 1 - n]) << n;
        }
        const auto design = dsp::PolyphaseUpsampler::makeDesign(h, count, static_cast<uint32_t>(c.factor));
        ASSERT_EQ(design->mirrored.size(), c.sets.size());
        for (size_t k = 0; k < c.sets.size(); ++k) {
            const dsp::PolyphaseUpsampler::MirroredSet& set = design->mirrored[k];
            EXPECT_EQ(set.half, c.taps);
            EXPECT_EQ(set.sums.empty() ? 0u : set.pair[0], c.sets[k][0]);
            EXPECT_EQ(set.sums.empty() ? 0u : set.pair[1], c.sets[k][1]);
            EXPECT_EQ(set.ownTaps.empty() ? 0u : set.own, c.sets[k][2]);
        }
        // Phase 0 is its own mirror image over an odd count (a pure delay at cutoff 1).
        for (size_t p = 0; p < design->phases.size(); ++p) {
            EXPECT_EQ(design->phases[p].mirrored, p > 0) << p;
        }
    }
}

// Taps that are not mirror images (one of them a part in 2^52 off) go through the plain sums and
// still give the zero-stuffed filtering.
TEST(InterpolationFilterTest, UpsamplerOfTapsWithoutMirrorsFiltersTheZeroStuffedSignal)
{
    for (const uint32_t factor : {2u, 3u, 4u}) {
        SCOPED_TRACE(factor);
        const InterpolationFilter sinc(static_cast<int32_t>(factor), 8, 1.0);
        std::vector<double> nearly(sinc.getNumerator(), sinc.getNumerator() + sinc.getNumeratorCount());
        nearly[factor + 1] *= 1.0 + 0x1p-52;
        std::mt19937 random(6);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> skewed(nearly.size());
        for (double& t : skewed) {
            t = uniform(random);
        }
        for (const std::vector<double>& taps : {nearly, skewed}) {
            const auto design =
                dsp::PolyphaseUpsampler::makeDesign(taps.data(), static_cast<uint32_t>(taps.size()), factor);
            // Phase factor − 1 lost its mirror; only a phase of its own may remain.
            for (const dsp::PolyphaseUpsampler::MirroredSet& set : design->mirrored) {
                EXPECT_TRUE(set.sums.empty());
            }
            EXPECT_FALSE(design->phases[factor - 1].mirrored);
            dsp::PolyphaseUpsampler upsampler(design);
            std::vector<double> in(300);
            for (double& x : in) {
                x = uniform(random);
            }
            std::vector<double> out(in.size() * factor);
            upsampler.upsample(in.data(), out.data(), static_cast<uint32_t>(in.size()), 1);
            for (size_t m = 0; m < out.size(); ++m) {
                double expected = 0.0;
                for (size_t t = 0; t < taps.size() && t <= m; ++t) {
                    expected += (m - t) % factor == 0 ? taps[t] * in[(m - t) / factor] : 0.0;
                }
                ASSERT_NEAR(out[m], expected, 1e-13) << m;
            }
        }
    }
}

TEST(InterpolationFilterTest, ZeroStuffedImpulseGivesTheTaps)
{
    InterpolationFilter filter(2, 32, 1.0);
    std::vector<double> x(300, 0.0);
    x[0] = 1.0;
    filter.process(x.data(), x.data(), 300, 1, false);
    for (uint32_t n = 0; n < 300; ++n) {
        EXPECT_NEAR(x[n], n < 129 ? filter.getNumerator()[n] : 0.0, 1e-15) << n;
    }
    EXPECT_NEAR(x[64], 1.0, 1e-15);
}

TEST(InterpolationFilterTest, UpsampledSignalIsTheInputDelayedBy32Samples)
{
    const int32_t factor = 4;
    InterpolationFilter filter(factor, 32, 1.0);
    const uint32_t inputs = 2000;
    const double omega = 2.0 * std::numbers::pi * 0.05;
    std::vector<double> y(inputs * factor, 0.0);
    for (uint32_t n = 0; n < inputs; ++n) {
        y[n * factor] = std::sin(omega * n);
    }
    filter.process(y.data(), y.data(), inputs * factor, 1, false);
    for (uint32_t m = (32 + 64) * factor; m < (inputs - 64) * factor; ++m) {
        const double t = static_cast<double>(m) / factor - 32.0;
        // Input samples survive exactly; between them the unwindowed 64-tap sinc is close.
        const double tolerance = m % factor == 0 ? 1e-13 : 1e-2;
        ASSERT_NEAR(y[m], std::sin(omega * t), tolerance) << m;
    }
}

TEST(InterpolationFilterTest, InputSamplesSurviveAtAnyCutoff)
{
    // The design inverts the sample matrix so that every L-th tap is 0 except the centre one.
    const InterpolationFilter filter(3, 8, 0.8);
    ASSERT_EQ(filter.getNumeratorCount(), 49u);
    for (uint32_t r = 0; r < 16; ++r) {
        EXPECT_NEAR(filter.getNumerator()[3 * r], r == 8 ? 1.0 : 0.0, 1e-12) << r;
    }
    EXPECT_GT(std::fabs(filter.getNumerator()[25]), 0.1);
}

TEST(InterpolationFilterTest, GaussJordanInverts)
{
    struct Case {
        Matrix matrix;
        Matrix inverse;
    };
    const std::vector<Case> cases = {
        {{{4, 7}, {2, 6}}, {{0.6, -0.7}, {-0.2, 0.4}}},
        {{{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},
        {{{2, 0, 0}, {0, 0, 4}, {0, 5, 0}}, {{0.5, 0, 0}, {0, 0, 0.2}, {0, 0.25, 0}}},
        {{{1, 2}, {2, 4}}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Matrix m = c.matrix;
        InterpolationFilter::invertGaussJordan(m);
        for (size_t i = 0; i < m.size(); ++i) {
            for (size_t j = 0; j < m.size(); ++j) {
                EXPECT_NEAR(m[i][j], c.inverse[i][j], 1e-15) << i << "," << j;
            }
        }
    }
}

TEST(InterpolationFilterTest, FactorZeroAndUnusableDesignsStayTheIdentity)
{
    struct Case {
        int32_t factor;
        uint32_t taps;
        double cutoff;
        bool warns;
    };
    const Case cases[] = {{0, 32, 1.0, false}, {-2, 32, 1.0, true}, {2, 0, 1.0, true},
        {2, InterpolationFilter::MAX_TAPS_PER_PHASE + 1, 1.0, true}, {2, 32, 0.0, true}, {1000, 64, 1.0, true}};
    for (const Case& c : cases) {
        testsupport::LogCapture capture;
        InterpolationFilter filter(c.factor, c.taps, c.cutoff);
        EXPECT_EQ(capture.lines().size(), c.warns ? 1u : 0u) << c.factor;
        EXPECT_EQ(filter.getNumeratorCount(), 1u);
        EXPECT_EQ(filter.getConvolver(), nullptr);
    }
}

TEST(InterpolationFilterTest, UpsampleEqualsFilteringTheZeroStuffedSignal)
{
    struct Design {
        int32_t factor;
        uint32_t taps;
        double cutoff;
    };
    // The sinc designs of every factor, and one whose phase 0 is not a pure delay.
    const Design designs[] = {{1, 32, 1.0}, {2, 32, 1.0}, {3, 32, 1.0}, {4, 32, 1.0}, {3, 8, 0.8}};
    // Blocks of one sample, odd sizes, sizes across the pass length, and a run of short blocks
    // over which the memory of past samples moves through the upsampler's buffer several times.
    std::vector<uint32_t> blocks = {1, 7, 512, 1, 1023, 2049, 33, 4096, 3};
    blocks.insert(blocks.end(), 40, 63);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (const Design& d : designs) {
        for (const uint32_t stride : {1u, 2u}) {
            InterpolationFilter polyphase(d.factor, d.taps, d.cutoff);
            InterpolationFilter reference(d.factor, d.taps, d.cutoff);
            const size_t factor = static_cast<size_t>(d.factor);
            for (int round = 0; round < 2; ++round) {
                double largestError = 0.0;
                for (const uint32_t count : blocks) {
                    std::vector<double> in(count * size_t{stride});
                    for (double& x : in) {
                        x = uniform(random);
                    }
                    std::vector<double> expected(count * factor, 0.0);
                    for (uint32_t i = 0; i < count; ++i) {
                        expected[i * factor] = in[i * size_t{stride}];
                    }
                    reference.process(expected.data(), expected.data(), static_cast<uint32_t>(expected.size()), 1, false);
                    std::vector<double> actual(count * factor, 99.0);
                    polyphase.upsample(in.data(), actual.data(), count, stride);
                    for (size_t m = 0; m < actual.size(); ++m) {
                        largestError = std::max(largestError, std::fabs(actual[m] - expected[m]));
                    }
                }
                EXPECT_LT(largestError, 1e-12) << d.factor << " " << d.taps << " " << stride << " " << round;
                // After a reset both start again from silence.
                polyphase.reset();
                reference.reset();
            }
        }
    }
}

// One design per factor for the whole process, read-only: every upsampler made from it gives
// what the filter's own upsample() gives, to the bit, with its own memory of past samples.
TEST(InterpolationFilterTest, SharedDesignIsMadeOnceAndUpsamplesAsTheFilter)
{
    for (const int32_t factor : {2, 3, 4}) {
        const auto design = InterpolationFilter::sharedDesign(factor, 32, 1.0);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(InterpolationFilter::sharedDesign(factor, 32, 1.0), design);
        EXPECT_EQ(design->phases.size(), static_cast<size_t>(factor));
        dsp::PolyphaseUpsampler first(design);
        dsp::PolyphaseUpsampler second(design);
        InterpolationFilter filter(factor, 32, 1.0);
        std::mt19937 random(9);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> in(700);
        for (double& x : in) {
            x = uniform(random);
        }
        std::vector<double> expected(in.size() * factor);
        std::vector<double> a(expected.size());
        std::vector<double> b(expected.size());
        filter.upsample(in.data(), expected.data(), 700, 1);
        first.upsample(in.data(), a.data(), 700, 1);
        // The other upsampler's memory is its own: a block of silence first changes nothing here.
        std::vector<double> silence(300 * factor);
        second.upsample(std::vector<double>(300, 0.0).data(), silence.data(), 300, 1);
        second.reset();
        second.upsample(in.data(), b.data(), 700, 1);
        EXPECT_EQ(a, expected) << factor;
        EXPECT_EQ(b, expected) << factor;
    }
    EXPECT_EQ(InterpolationFilter::sharedDesign(0, 32, 1.0), nullptr);
}

// Phase by phase, each phase's values in a row of their own, the upsampler gives the values that
// it interleaves otherwise, to the bit, over blocks across its pass length and with a stride; the
// same when the caller writes the samples into its memory, in order, a pass at a time.
TEST(InterpolationFilterTest, UpsamplePhasesGivesTheInterleavedValuesPhaseByPhase)
{
    struct Design {
        int32_t factor;
        uint32_t taps;
        double cutoff;
    };
    // The sinc designs, and one whose phase 0 is not a pure delay.
    const Design designs[] = {{2, 32, 1.0}, {3, 32, 1.0}, {4, 32, 1.0}, {3, 8, 0.8}};
    const uint32_t blocks[] = {1, 7, 512, 1023, 2049, 33};
    std::mt19937 random(4);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (const Design& d : designs) {
        SCOPED_TRACE(testing::Message() << d.factor << " " << d.taps << " " << d.cutoff);
        InterpolationFilter interleaved(d.factor, d.taps, d.cutoff);
        InterpolationFilter phased(d.factor, d.taps, d.cutoff);
        const auto design =
            dsp::PolyphaseUpsampler::makeDesign(phased.getNumerator(), phased.getNumeratorCount(), d.factor);
        dsp::PolyphaseUpsampler upsampler(design);
        dsp::PolyphaseUpsampler filled(design);
        const size_t factor = static_cast<size_t>(d.factor);
        for (const uint32_t count : blocks) {
            std::vector<double> in(count * size_t{2});
            for (double& x : in) {
                x = uniform(random);
            }
            std::vector<double> expected(count * factor);
            interleaved.upsample(in.data(), expected.data(), count, 2);
            // Each phase's row a little longer than the count, the rest left alone.
            const size_t row = count + 5;
            std::vector<double> rows(row * factor, 99.0);
            upsampler.upsamplePhases(in.data(), rows.data(), row, count, 2);
            std::vector<double> filledRows(row * factor, 99.0);
            uint32_t next = 0;
            filled.upsamplePhasesFilled(
                [&](double to[], uint32_t from, uint32_t n) {
                    EXPECT_EQ(from, next);
                    EXPECT_GE(n, 1u);
                    EXPECT_LE(n, dsp::PolyphaseUpsampler::CHUNK);
                    for (uint32_t i = 0; i < n; ++i) {
                        to[i] = in[(from + i) * size_t{2}];
                    }
                    next = from + n;
                },
                filledRows.data(), row, count);
            EXPECT_EQ(next, count);
            for (size_t p = 0; p < factor; ++p) {
                for (uint32_t q = 0; q < count; ++q) {
                    ASSERT_EQ(rows[p * row + q], expected[q * factor + p]) << count << " " << p << " " << q;
                }
                for (size_t q = count; q < row; ++q) {
                    ASSERT_EQ(rows[p * row + q], 99.0);
                }
            }
            EXPECT_EQ(filledRows, rows) << count;
        }
    }
}

TEST(GainFilterTest, MultipliesByItsGain)
{
    struct Case {
        double gain;
        bool convolver;
    };
    for (const Case& c : {Case{1.0, false}, Case{0.5, true}, Case{-3.0, true}, Case{0.0, true}}) {
        GainFilter filter(48000, c.gain);
        EXPECT_EQ(filter.getConvolver() != nullptr, c.convolver) << c.gain;
        EXPECT_TRUE(filter.isStable());
        std::vector<double> x{1.0, -2.0, 0.25, 3.0};
        filter.process(x.data(), x.data(), 4, 1, false);
        EXPECT_EQ(x, (std::vector<double>{c.gain, -2.0 * c.gain, 0.25 * c.gain, 3.0 * c.gain})) << c.gain;
    }
}

} // namespace
