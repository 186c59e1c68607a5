// The RMS meter's filters run side by side in vector lanes: their output must be the filters'
// own, low-pass then high-pass, to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/ChebyshevFilter.h"
#include "dsp/SectionCascade.h"
#include "VectorLevels.h"

namespace {

using ChebyshevFilter = dsp::ChebyshevFilter<double, double>;

struct Case {
    double rate;
    // Sections expected: the low-pass's (when designed) and the high-pass's.
    uint32_t sections;
};

// Noise, a stretch of silence long enough for the state to decay through the flush limit, and
// noise again, in blocks of varied length (the lanes fill and drain at every block).
std::vector<double> signal(uint32_t length, uint32_t silenceFrom, uint32_t silenceTo)
{
    std::mt19937 random(7);
    std::normal_distribution<double> normal(0.0, 0.2);
    std::vector<double> x(length);
    for (uint32_t i = 0; i < length; ++i) {
        x[i] = i >= silenceFrom && i < silenceTo ? 0.0 : normal(random);
    }
    return x;
}

void checkLanesGiveTheFiltersOutput()
{
    const Case cases[] = {{48000.0, 6}, {44100.0, 6}, {96000.0, 6}, {32000.0, 2}, {8000.0, 2}};
    const uint32_t blocks[] = {1, 2, 3, 7, 10, 11, 64, 500, 512, 4096};
    for (const Case& c : cases) {
        ChebyshevFilter lowPass(7, dsp::FILTER_TYPE_LOW_PASS, c.rate, 20000.0, 0.1);
        ChebyshevFilter highPass(4, dsp::FILTER_TYPE_HIGH_PASS, c.rate, 20.0, 0.1);
        dsp::SectionLanes lanes{};
        lowPass.appendSections(lanes);
        ASSERT_TRUE(highPass.appendSections(lanes));
        ASSERT_EQ(lanes.count, c.sections);

        const uint32_t length = static_cast<uint32_t>(8 * c.rate);
        const std::vector<double> x = signal(length, length / 8, 7 * length / 8);
        std::vector<double> expected = x;
        if (lowPass.isDesigned()) {
            lowPass.process(expected.data(), expected.data(), length, 1, false);
        }
        highPass.process(expected.data(), expected.data(), length, 1, false);

        std::vector<double> out(length, -1.0);
        uint32_t done = 0;
        for (uint32_t b = 0; done < length; ++b) {
            const uint32_t n = std::min(blocks[b % std::size(blocks)], length - done);
            dsp::runSections(lanes, x.data() + done, out.data() + done, n);
            done += n;
        }
        uint32_t mismatches = 0;
        uint32_t zeros = 0;
        for (uint32_t i = 0; i < length; ++i) {
            mismatches += out[i] != expected[i];
            zeros += expected[i] == 0.0;
        }
        EXPECT_EQ(mismatches, 0u) << c.rate;
        // The silence reached the flush: the exact path was exercised.
        EXPECT_GT(zeros, 0u) << c.rate;
    }
}

class SectionCascadeLevelsTest : public dsp::test::VectorLevelTest {};

TEST_P(SectionCascadeLevelsTest, LanesGiveTheFiltersOutputToTheBit)
{
    checkLanesGiveTheFiltersOutput();
}

VECTOR_LEVEL_TESTS(SectionCascadeLevelsTest);

// The lanes may look for tiny values with the processor's underflow flag: a caller (a host, a
// debugger) that has the underflow trap enabled must still get the filters' output, not a trap.
TEST(SectionCascadeTest, DecayRunsWithTheUnderflowTrapEnabled)
{
    ChebyshevFilter lowPass(7, dsp::FILTER_TYPE_LOW_PASS, 48000.0, 20000.0, 0.1);
    ChebyshevFilter highPass(4, dsp::FILTER_TYPE_HIGH_PASS, 48000.0, 20.0, 0.1);
    dsp::SectionLanes lanes{};
    lowPass.appendSections(lanes);
    highPass.appendSections(lanes);
    const uint32_t length = 6 * 48000;
    const std::vector<double> x = signal(length, 4800, length);
    std::vector<double> expected = x;
    lowPass.process(expected.data(), expected.data(), length, 1, false);
    highPass.process(expected.data(), expected.data(), length, 1, false);

    struct TrapScope {
        int before = fegetexcept();
        TrapScope() { feenableexcept(FE_UNDERFLOW); }
        ~TrapScope()
        {
            fedisableexcept(FE_ALL_EXCEPT);
            feenableexcept(before);
        }
    };
    std::vector<double> out(length);
    {
        const TrapScope traps;
        for (uint32_t done = 0; done < length; done += 512) {
            dsp::runSections(lanes, x.data() + done, out.data() + done, std::min(512u, length - done));
        }
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.back(), 0.0);
}

TEST(SectionCascadeTest, FullLanesAndNoSectionsAreHandled)
{
    ChebyshevFilter highPass(4, dsp::FILTER_TYPE_HIGH_PASS, 48000.0, 20.0, 0.1);
    dsp::SectionLanes lanes{};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(highPass.appendSections(lanes));
    }
    EXPECT_EQ(lanes.count, dsp::SECTION_LANES);
    EXPECT_FALSE(highPass.appendSections(lanes));
    EXPECT_EQ(lanes.count, dsp::SECTION_LANES);

    // Eight sections side by side against four high-passes in a row.
    std::vector<double> x = signal(3000, 1000, 2000);
    std::vector<double> expected = x;
    for (int i = 0; i < 4; ++i) {
        ChebyshevFilter filter(4, dsp::FILTER_TYPE_HIGH_PASS, 48000.0, 20.0, 0.1);
        filter.process(expected.data(), expected.data(), 3000, 1, false);
    }
    std::vector<double> out(3000);
    dsp::runSections(lanes, x.data(), out.data(), 1000);
    dsp::runSections(lanes, x.data() + 1000, out.data() + 1000, 2000);
    EXPECT_EQ(out, expected);

    dsp::SectionLanes none{};
    dsp::runSections(none, x.data(), out.data(), 3000);
    EXPECT_EQ(out, x);
}

} // namespace
