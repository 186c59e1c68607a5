#include <gtest/gtest.h>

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

class CorrelateLevelsTest : public dsp::test::VectorLevelTest {};

TEST_P(CorrelateLevelsTest, PhasesTogetherEqualEachPhaseAlone)
{
    checkPhasesTogetherEqualEachPhaseAlone();
}

VECTOR_LEVEL_TESTS(CorrelateLevelsTest);

} // namespace
