#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/Correlate.h"
#include "VectorLevels.h"

namespace {

// Two and three sets together give each set's correlate() outputs to the bit, at counts around
// the blocks (and pairs of blocks) computed together, interleaved or each set's outputs
// contiguous, for short and long sets, leaving the other outputs alone.
void checkPhasesTogetherEqualEachPhaseAlone()
{
    constexpr uint32_t room = dsp::CORRELATE_ROOM;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (const uint32_t taps : {64u, 300u}) {
        std::vector<double> x(taps + 700 + room);
        for (double& v : x) {
            v = uniform(random);
        }
        std::vector<double> sets[3];
        for (std::vector<double>& set : sets) {
            set.resize(taps);
            for (double& v : set) {
                v = uniform(random);
            }
        }
        const double* const tapSets[3] = {sets[0].data(), sets[1].data(), sets[2].data()};
        for (const uint32_t phases : {2u, 3u}) {
            for (const uint32_t count : {1u, 11u, 12u, 16u, 23u, 24u, 25u, 36u, 48u, 500u, 512u}) {
                // Interleaved (stride 4), then each set's outputs in a row of their own.
                for (const size_t stride : {size_t{4}, size_t{1}}) {
                    SCOPED_TRACE(testing::Message() << taps << " " << phases << " " << count << " " << stride);
                    const size_t step = stride == 1 ? count + 8 : 1;
                    std::vector<double> together(4 * (count + 8), 99.0);
                    std::vector<double> alone(together.size(), 99.0);
                    double* const outs[3] = {together.data(), together.data() + step, together.data() + 2 * step};
                    dsp::correlatePhases(x.data(), tapSets, phases, taps, outs, stride, count);
                    for (uint32_t p = 0; p < phases; ++p) {
                        dsp::correlate(x.data(), tapSets[p], taps, alone.data() + p * step, stride, count);
                    }
                    EXPECT_EQ(together, alone);
                    // Summed tap by tap in order, as a plain loop does.
                    std::vector<double> plain(together.size(), 99.0);
                    for (uint32_t p = 0; p < phases; ++p) {
                        for (uint32_t q = 0; q < count; ++q) {
                            double sum = 0.0;
                            for (uint32_t i = 0; i < taps; ++i) {
                                sum += tapSets[p][i] * x[q + i];
                            }
                            plain[p * step + q * stride] = sum;
                        }
                    }
                    EXPECT_EQ(alone, plain);
                }
            }
        }
    }
}

// Mirror-image tap sets, a pair and one that is its own, alone and together: every output is
// the plain loop's sum of sums and differences of mirrored samples in the stated order, to the
// bit (so the same at every level), and within rounding the plain correlation with the full
// taps; at counts around the blocks, interleaved or contiguous, the other outputs left alone.
void checkMirroredSetsSumInTheirOrder()
{
    constexpr uint32_t room = dsp::CORRELATE_ROOM;
    std::mt19937 random(8);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    struct Sets {
        bool pair;
        bool own;
    };
    const Sets kinds[] = {{true, false}, {false, true}, {true, true}};
    for (const uint32_t half : {1u, 8u, 32u}) {
        const uint32_t taps = 2 * half;
        std::vector<double> x(taps + 700 + room);
        for (double& v : x) {
            v = uniform(random);
        }
        // a, b = a reversed, and c its own mirror image.
        std::vector<double> a(taps);
        std::vector<double> c(taps);
        for (uint32_t i = 0; i < taps; ++i) {
            a[i] = uniform(random);
        }
        for (uint32_t i = 0; i < half; ++i) {
            c[i] = c[taps - 1 - i] = uniform(random);
        }
        std::vector<double> b(a.rbegin(), a.rend());
        std::vector<double> sums(half);
        std::vector<double> differences(half);
        for (uint32_t i = 0; i < half; ++i) {
            sums[i] = (a[i] + b[i]) * 0.5;
            differences[i] = (a[i] - b[i]) * 0.5;
        }
        for (const Sets& kind : kinds) {
            for (const uint32_t count : {1u, 7u, 8u, 12u, 16u, 26u, 31u, 32u, 33u, 64u, 500u, 512u}) {
                for (const size_t stride : {size_t{3}, size_t{1}}) {
                    SCOPED_TRACE(testing::Message()
                                 << half << " " << kind.pair << kind.own << " " << count << " " << stride);
                    // Set k's outputs from k · step on: interleaved (stride 3) or rows of their own.
                    const size_t step = stride == 1 ? count + 8 : 1;
                    std::vector<double> out(3 * (count + 8), 99.0);
                    dsp::MirroredTaps sets;
                    if (kind.pair) {
                        sets.sums = sums.data();
                        sets.differences = differences.data();
                        sets.pairOuts[0] = out.data();
                        sets.pairOuts[1] = out.data() + step;
                    }
                    if (kind.own) {
                        sets.own = c.data();
                        sets.ownOut = out.data() + 2 * step;
                    }
                    dsp::correlateMirrored(x.data(), half, sets, stride, count);

                    std::vector<double> plain(out.size(), 99.0);
                    double largestError = 0.0;
                    for (uint32_t q = 0; q < count; ++q) {
                        double s = 0.0;
                        double d = 0.0;
                        double own = 0.0;
                        for (uint32_t i = 0; i < half; ++i) {
                            const double early = x[q + i];
                            const double late = x[q + taps - 1 - i];
                            s += sums[i] * (early + late);
                            d += differences[i] * (early - late);
                            own += c[i] * (early + late);
                        }
                        double full[3] = {};
                        for (uint32_t i = 0; i < taps; ++i) {
                            full[0] += a[i] * x[q + i];
                            full[1] += b[i] * x[q + i];
                            full[2] += c[i] * x[q + i];
                        }
                        const double mirrored[3] = {s + d, s - d, own};
                        for (size_t k = 0; k < 3; ++k) {
                            if (k < 2 ? kind.pair : kind.own) {
                                plain[k * step + q * stride] = mirrored[k];
                                largestError = std::max(largestError, std::fabs(mirrored[k] - full[k]));
                            }
                        }
                    }
                    ASSERT_EQ(out, plain);
                    EXPECT_LT(largestError, 1e-14 * taps);
                }
            }
        }
    }
}

class CorrelateLevelsTest : public dsp::test::VectorLevelTest {};

TEST_P(CorrelateLevelsTest, PhasesTogetherEqualEachPhaseAlone)
{
    checkPhasesTogetherEqualEachPhaseAlone();
}

TEST_P(CorrelateLevelsTest, MirroredSetsSumInTheirOrder)
{
    checkMirroredSetsSumInTheirOrder();
}

VECTOR_LEVEL_TESTS(CorrelateLevelsTest);

} // namespace
