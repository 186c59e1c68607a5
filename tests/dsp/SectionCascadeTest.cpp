// The RMS meter's filters run side by side in vector lanes: their output must be the filters'
// own, low-pass then high-pass, to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <xmmintrin.h>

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

// The sections one after the other, sample by sample, as written: y = (((g·x + c1·x1) + c2·x2) −
// a2·y2) − a1·y1; a second-order section's output and previous output zeroed together once both
// are below the flush limit, a first-order section's output alone. From the lanes' state, which
// is left as it was.
std::vector<double> inOrder(const dsp::SectionLanes& lanes, const std::vector<double>& x)
{
    dsp::SectionLanes state = lanes;
    std::vector<double> out(x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        double value = x[n];
        for (uint32_t k = 0; k < state.count; ++k) {
            const double in = state.gain[k] * value;
            double y = (((in + state.c1[k] * state.x1[k]) + state.c2[k] * state.x2[k]) - state.a2[k] * state.y2[k]) -
                       state.a1[k] * state.y1[k];
            if (state.secondOrder[k] != 0) {
                if (std::fabs(y) < dsp::FLUSH_LIMIT && std::fabs(state.y1[k]) < dsp::FLUSH_LIMIT) {
                    y = 0.0;
                    state.y1[k] = 0.0;
                }
                state.x2[k] = state.x1[k];
                state.y2[k] = state.y1[k];
            } else if (std::fabs(y) < dsp::FLUSH_LIMIT) {
                y = 0.0;
            }
            state.x1[k] = in;
            state.y1[k] = y;
            value = y;
        }
        out[n] = value;
    }
    return out;
}

// The RMS meter's sections at 48 kHz (both filters).
dsp::SectionLanes meterLanes()
{
    ChebyshevFilter lowPass(7, dsp::FILTER_TYPE_LOW_PASS, 48000.0, 20000.0, 0.1);
    ChebyshevFilter highPass(4, dsp::FILTER_TYPE_HIGH_PASS, 48000.0, 20.0, 0.1);
    dsp::SectionLanes lanes{};
    lowPass.appendSections(lanes);
    highPass.appendSections(lanes);
    return lanes;
}

// Samples of a decay through the flush limit at 48 kHz after a signal ends.
constexpr uint32_t DECAY_LENGTH = 6 * 48000;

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
        const std::vector<double> expected = inOrder(lanes, x);
        // The filters themselves run their sections in lanes too.
        std::vector<double> filtered = x;
        if (lowPass.isDesigned()) {
            lowPass.process(filtered.data(), filtered.data(), length, 1, false);
        }
        highPass.process(filtered.data(), filtered.data(), length, 1, false);
        EXPECT_EQ(filtered, expected) << c.rate;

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
    dsp::SectionLanes lanes = meterLanes();
    const uint32_t length = DECAY_LENGTH;
    const std::vector<double> x = signal(length, 4800, length);
    const std::vector<double> expected = inOrder(lanes, x);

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

// The caller's control register as the lanes find it: plain, with the flush modes the kernel
// sets for a block, and those with a stale underflow flag. A decay through the flush limit gives
// the filters' output in every case, and the caller's modes and underflow flag come back as they
// were, whether the lanes had to set the register or found it ready.
class SectionCascadeCallerModesTest : public dsp::test::VectorLevelTest {};

TEST_P(SectionCascadeCallerModesTest, DecayGivesTheFiltersOutputUnderTheCallersModes)
{
    constexpr uint32_t FLUSH_MODES = 0x8040;
    constexpr uint32_t UNDERFLOW_FLAG = 0x10;
    constexpr uint32_t FLAGS = 0x3F;
    struct ModeCase {
        const char* name;
        uint32_t set;
    };
    const ModeCase cases[] = {
        {"plain", 0},
        {"flush modes", FLUSH_MODES},
        {"flush modes, stale underflow flag", FLUSH_MODES | UNDERFLOW_FLAG},
        {"stale underflow flag", UNDERFLOW_FLAG},
    };
    const dsp::SectionLanes start = meterLanes();
    const uint32_t length = DECAY_LENGTH;
    const std::vector<double> x = signal(length, 4800, length);
    const std::vector<double> expected = inOrder(start, x);
    const uint32_t saved = _mm_getcsr();
    for (const ModeCase& c : cases) {
        dsp::SectionLanes lanes = start;
        std::vector<double> out(length);
        uint32_t changed = 0;
        for (uint32_t done = 0; done < length; done += 64) {
            const uint32_t caller = (saved & ~FLAGS) | c.set;
            _mm_setcsr(caller);
            dsp::runSections(lanes, x.data() + done, out.data() + done, std::min(64u, length - done));
            const uint32_t after = _mm_getcsr();
            // Other flags may rise, as in any arithmetic.
            changed += (after & ~FLAGS) != (caller & ~FLAGS) || (after & UNDERFLOW_FLAG) != (caller & UNDERFLOW_FLAG);
        }
        _mm_setcsr(saved);
        EXPECT_EQ(out, expected) << c.name;
        EXPECT_EQ(out.back(), 0.0) << c.name;
        EXPECT_EQ(changed, 0u) << c.name;
    }
}

VECTOR_LEVEL_TESTS(SectionCascadeCallerModesTest);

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

    // Eight sections side by side against the same in a row.
    std::vector<double> x = signal(3000, 1000, 2000);
    const std::vector<double> expected = inOrder(lanes, x);
    std::vector<double> out(3000);
    dsp::runSections(lanes, x.data(), out.data(), 1000);
    dsp::runSections(lanes, x.data() + 1000, out.data() + 1000, 2000);
    EXPECT_EQ(out, expected);

    dsp::SectionLanes none{};
    dsp::runSections(none, x.data(), out.data(), 3000);
    EXPECT_EQ(out, x);
}

} // namespace
