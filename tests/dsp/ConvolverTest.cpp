/*
 * Runs the three convolver classes through their common dsp::Convolver interface and holds them to
 * the same results. Expected values come from small hand-computed cases, from a direct long double
 * sum, or from a second run of the same convolver. convolve() is checked for the whole linear
 * convolution, while process() returns as many samples as it is given and carries the rest as a
 * tail into the next call. That tail is the state the tests probe: across uneven blocks, after a
 * flush and after reset().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "dsp/AppleConvolver.h"
#include "dsp/BasicConvolver.h"
#include "dsp/FftConvolver.h"
#include "RandomValues.h"

namespace {

using BasicConvolver = dsp::BasicConvolver<double, double>;
using AppleConvolver = dsp::AppleConvolver<double, double>;
using FftConvolver = dsp::FftConvolver<double, double>;

using dsp::test::randomValues;

// Full linear convolution, long double.
std::vector<double> reference(const std::vector<double>& x, const std::vector<double>& h)
{
    // Neither the samples nor the taps should be empty: two empty vectors would wrap the unsigned
    // length. 3 samples and 2 taps give 4 outputs.
    std::vector<double> y(x.size() + h.size() - 1);
    for (size_t n = 0; n < y.size(); ++n) {
        long double sum = 0;
        for (size_t i = 0; i < h.size(); ++i) {
            // n >= i comes first because n - i is unsigned and would wrap. With 3 samples, 2 taps
            // and n = 3, i = 0 fails on x[3] and only h[1]·x[2] is summed.
            if (n >= i && n - i < x.size()) {
                sum += static_cast<long double>(h[i]) * x[n - i];
            }
        }
        y[n] = static_cast<double>(sum);
    }
    return y;
}

// Each call makes new convolvers, so no tail passes from one test or tap set to the next. block
// goes to the constructors; several tests then process more samples than that in one call.
std::vector<std::unique_ptr<dsp::Convolver<double, double>>> allKinds(const std::vector<double>& taps, uint32_t block)
{
    std::vector<std::unique_ptr<dsp::Convolver<double, double>>> kinds;
    const auto count = static_cast<uint32_t>(taps.size());
    kinds.push_back(std::make_unique<BasicConvolver>(taps.data(), count, block));
    kinds.push_back(std::make_unique<AppleConvolver>(taps.data(), count, block));
    kinds.push_back(std::make_unique<FftConvolver>(taps.data(), count, block));
    return kinds;
}

TEST(ConvolverTest, OneTapHalvesTheBlockWithoutTail)
{
    const double tap = 0.5;
    for (auto& convolver : allKinds({tap}, 16)) {
        std::vector<double> block{2, -4, 6, 1};
        // Input and output are the same buffer. Halving these values is exact in binary, so the
        // results are compared without a tolerance.
        convolver->process(block.data(), block.data(), 4, 1, false);
        EXPECT_EQ(block, (std::vector<double>{1, -2, 3, 0.5}));
        EXPECT_EQ(convolver->getTapCount(), 1u);
    }
}

TEST(ConvolverTest, ShortBlockWithTwoTapsCarriesItsTail)
{
    for (auto& convolver : allKinds({1, 1}, 16)) {
        const std::vector<double> in{1, 2, 3};
        std::vector<double> full(4);
        convolver->convolve(in.data(), full.data(), 3, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(full[i], (std::vector<double>{1, 3, 5, 3})[i], 1e-15);
        }
        std::vector<double> out(3);
        convolver->process(in.data(), out.data(), 3, 1, false);
        // The fourth value of the full convolution, 3·1, did not fit into the 3 outputs and waits
        // in the tail. The next block starts with 10·1 + 3 = 13.
        EXPECT_NEAR(convolver->getTail()[0], 3.0, 1e-15);
        const std::vector<double> next{10, 0, 0};
        convolver->process(next.data(), out.data(), 3, 1, false);
        EXPECT_NEAR(out[0], 13.0, 1e-15);
    }
}

TEST(ConvolverTest, AllKindsAgreeWithTheReference)
{
    struct Case {
        uint32_t taps;
        uint32_t count;
    };
    // Includes sets with more taps than samples, such as 33 taps over 7 samples, where no output
    // uses all the taps.
    const Case cases[] = {{1, 1}, {2, 11}, {5, 12}, {8, 13}, {8, 100}, {32, 4096}, {33, 7}, {65, 4096},
        {257, 1000}, {257, 4096}, {2045, 300}};
    for (const Case& c : cases) {
        const std::vector<double> taps = randomValues(c.taps, c.taps);
        const std::vector<double> x = randomValues(c.count, c.count + 1000);
        const std::vector<double> expected = reference(x, taps);
        for (auto& convolver : allKinds(taps, 4096)) {
            // Filled with 99 so that an output left unwritten, or added to instead of overwritten,
            // shows as a mismatch.
            std::vector<double> out(c.count + c.taps - 1, 99.0);
            convolver->convolve(x.data(), out.data(), c.count, 1);
            for (size_t i = 0; i < out.size(); ++i) {
                ASSERT_NEAR(out[i], expected[i], 1e-12) << c.taps << " taps, " << c.count << " samples, at " << i;
            }
        }
    }
}

TEST(ConvolverTest, ConsecutiveBlocksEqualOneLongBlock)
{
    const std::vector<double> taps = randomValues(129, 3);
    const std::vector<double> x = randomValues(5000, 4);
    for (uint32_t block : {64u, 4096u}) {
        for (auto& convolver : allKinds(taps, block)) {
            std::vector<double> whole(x.size());
            convolver->process(x.data(), whole.data(), 5000, 1, false);
            // Without this the 128-value tail of the long run would be added to the first pieces.
            convolver->reset();
            std::vector<double> pieces(x.size());
            uint32_t done = 0;
            // The sizes add up to 5000. Pieces shorter than the 128-value tail make it span
            // several calls: after the 1-sample piece, the 100-sample piece takes up 100 of its
            // values and the other 28 must move on to the next.
            for (uint32_t size : {1u, 100u, 2000u, 7u, 2892u}) {
                convolver->process(x.data() + done, pieces.data() + done, size, 1, false);
                done += size;
            }
            ASSERT_EQ(done, 5000u);
            for (size_t i = 0; i < x.size(); ++i) {
                ASSERT_NEAR(pieces[i], whole[i], 1e-12) << i;
            }
            const std::vector<double> expected = reference(x, taps);
            for (size_t i = 0; i < x.size(); ++i) {
                ASSERT_NEAR(whole[i], expected[i], 1e-12) << i;
            }
        }
    }
}

// The samples sit at even indices and the marker -7 at odd ones, so a write that ignores the
// stride of 2 changes a marker. The 300 samples also exceed the block of 128 given to the
// constructors.
TEST(ConvolverTest, StridedInPlaceProcessingTouchesOnlyItsChannel)
{
    const std::vector<double> taps = randomValues(40, 8);
    const std::vector<double> x = randomValues(300, 9);
    const std::vector<double> expected = reference(x, taps);
    for (auto& convolver : allKinds(taps, 128)) {
        std::vector<double> interleaved(600);
        for (size_t i = 0; i < 300; ++i) {
            interleaved[2 * i] = x[i];
            interleaved[2 * i + 1] = -7.0;
        }
        convolver->process(interleaved.data(), interleaved.data(), 300, 2, false);
        for (size_t i = 0; i < 300; ++i) {
            ASSERT_NEAR(interleaved[2 * i], expected[i], 1e-12);
            ASSERT_EQ(interleaved[2 * i + 1], -7.0);
        }
    }
}

TEST(ConvolverTest, FlushWrapsTheTailIntoTheBlockAndClearsIt)
{
    for (auto& convolver : allKinds({1, 1, 1}, 16)) {
        const std::vector<double> in{1, 2};
        std::vector<double> out(2);
        // Full convolution (1, 3, 3, 2): the tail (3, 2) lands on samples 0 and 1.
        convolver->process(in.data(), out.data(), 2, 1, true);
        // 1 + 3 = 4 and 3 + 2 = 5: the flushed tail is added to the block that produced it, as in
        // a circular convolution of length 2.
        EXPECT_NEAR(out[0], 4.0, 1e-15);
        EXPECT_NEAR(out[1], 5.0, 1e-15);
        EXPECT_EQ(convolver->getTail()[0], 0.0);
        EXPECT_EQ(convolver->getTail()[1], 0.0);
    }
}

TEST(ConvolverTest, ResetClearsTheTail)
{
    const std::vector<double> taps = randomValues(70, 1);
    const std::vector<double> x = randomValues(200, 2);
    for (auto& convolver : allKinds(taps, 256)) {
        std::vector<double> first(200), second(200);
        convolver->process(x.data(), first.data(), 200, 1, false);
        convolver->reset();
        convolver->process(x.data(), second.data(), 200, 1, false);
        // Equal to the bit, since both runs do the same arithmetic from a zero tail. A tail left
        // over from the first run would alter the first 69 samples.
        EXPECT_EQ(first, second);
    }
}

TEST(ConvolverTest, ChangingBlockSizesNeverAllocates)
{
    const std::vector<double> taps = randomValues(257, 5);
    const std::vector<double> x = randomValues(20000, 6);
    std::vector<double> out(20000);
    for (auto& convolver : allKinds(taps, 4096)) {
        // Created after the convolvers and the output buffer, so that only the process() calls
        // fall within its life.
        dsp::test::AllocationCounter counter;
        uint32_t done = 0;
        // Goes up and down in size and past the 4096 given to the constructors. The sum, 17559,
        // must stay within the 20000 samples of x and out.
        for (uint32_t size : {4096u, 1u, 64u, 4096u, 300u, 9000u, 2u}) {
            convolver->process(x.data() + done, out.data() + done, size, 1, false);
            done += size;
        }
        EXPECT_EQ(counter.count(), 0);
    }
}

} // namespace
