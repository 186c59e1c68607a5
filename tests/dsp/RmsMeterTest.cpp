/*
 * Checks the RMS meter in two ways. The first group of tests feeds sines, constant input, noise
 * and silence through feed() and compares levels, sums and the hold with values worked out by hand
 * or taken from filter designs. The second group runs ReferenceRms, a plain sample-by-sample
 * model, in lockstep with the meter on the same random blocks and demands bit-equal state after
 * each block. Since the filters, window, smoothing and hold carry over from block to block, both
 * sides must see the same samples, resets and hold changes in the same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "VectorLevels.h"
#include "dsp/Flush.h"
#include "dsp/RmsMeter.h"

namespace {

using RmsMeter = dsp::RmsMeter<double, double>;

// 10·log10(smallest normal double) + 10·log10(2): what silence reads.
const double FLOOR_DB = 10.0 * std::log10(std::numeric_limits<double>::min()) + 3.010299956639812;

// The length is cut to whole samples and the phase starts at 0. At 48 kHz a 1 kHz tone has 48
// samples per period, so 0.5 s gives 24000 samples, or 500 periods.
std::vector<double> sine(double amplitude, double f, double fs, double seconds)
{
    std::vector<double> x(static_cast<size_t>(seconds * fs));
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = amplitude * std::sin(2.0 * std::numbers::pi * f * n / fs);
    }
    return x;
}

// Feeds the signal in host-sized blocks.
void feed(RmsMeter& meter, const std::vector<double>& x, uint32_t block = 512)
{
    // The last block takes what is left: 24000 samples in blocks of 512 make 46 full blocks and
    // one of 448. An empty signal makes no call.
    for (size_t done = 0; done < x.size(); done += block) {
        meter.process(x.data() + done, static_cast<uint32_t>(std::min<size_t>(block, x.size() - done)), 1);
    }
}

// A sine of amplitude 1 has a mean square of 0.5, or −3.01 dB. The level's fixed +3.01 dB cancels
// that, so what remains is the gain of the filters alone.
TEST(RmsMeterTest, FullScaleSineReadsTheFiltersGain)
{
    // Expected: 20·log10 |H_low(1 kHz)·H_high(1 kHz)| from scipy's cheby1 designs (the high-pass,
    // of even order, passes at −0.1 dB far above its cutoff); no low-pass below 43.5 kHz.
    struct Case {
        double fs;
        bool lowPass;
        double expectedDb;
    };
    const Case cases[] = {
        {48000, true, -0.09937033 - 0.00152107},
        {32000, false, -0.09937257},
        {22050, false, -0.09937704},
    };
    for (const Case& c : cases) {
        auto meter = std::make_unique<RmsMeter>(c.fs);
        EXPECT_EQ(meter->isLowPassUsed(), c.lowPass) << c.fs;
        const std::vector<double> x = sine(1.0, 1000.0, c.fs, 2.0);
        // Both parts are cut from one signal at the same truncated index, so the second feed
        // continues the first without a gap, an overlap or a jump in phase.
        feed(*meter, std::vector<double>(x.begin(), x.begin() + static_cast<ptrdiff_t>(0.7 * c.fs)));
        // The smoothing leaves 0.001^(t/0.6) of its starting error: about 0.0003 after 0.7 s,
        // which is 0.0014 dB, and somewhat more because the window has to fill first. After 2 s
        // that share is negligible, hence the tighter bound below.
        EXPECT_NEAR(meter->getLevel(), c.expectedDb, 0.01) << c.fs << " Hz after 0.7 s";
        feed(*meter, std::vector<double>(x.begin() + static_cast<ptrdiff_t>(0.7 * c.fs), x.end()));
        EXPECT_NEAR(meter->getLevel(), c.expectedDb, 1e-3) << c.fs << " Hz after 2 s";
    }
}

TEST(RmsMeterTest, HalfAmplitudeSineFillsTheWindow)
{
    auto meter = std::make_unique<RmsMeter>(48000);
    feed(*meter, sine(0.5, 1000.0, 48000, 1.0));
    // Divided by 10, not 20, because the gain is applied to a sum of squares. It comes to about
    // 0.977, so the expected sum is 4096 × 0.125 × 0.977 ≈ 500.
    const double gain = std::pow(10.0, (-0.09937033 - 0.00152107) / 10.0);
    // 4096 samples hold 85.3 periods: the window's sum depends slightly on the phase.
    EXPECT_NEAR(meter->getRunningSum(), 4096 * 0.125 * gain, 1.0);
    // −9.03 + 3.01 − 0.10 gives about −6.12 dB: half the amplitude reads 6.02 dB below full scale.
    EXPECT_NEAR(meter->getLevel(), 10.0 * std::log10(0.125) + 3.010299956639812 - 0.1009, 0.01);
}

TEST(RmsMeterTest, SmoothedSumFallsThirtyDecibelsInSixTenthsOfASecond)
{
    const double fs = 8000;
    auto meter = std::make_unique<RmsMeter>(fs);
    feed(*meter, sine(1.0, 1000.0, fs, 1.0));
    // One second of silence empties the window (4096 samples are 0.512 s at 8 kHz) and lets the
    // filter's tail die away. From then on nothing feeds the smoothed sum, and it falls by its own
    // factor alone.
    feed(*meter, std::vector<double>(static_cast<size_t>(fs), 0.0));
    const double before = meter->getSmoothedSum();
    // 0.6 s are 4800 samples here. The factor per sample is 0.001^(1/4800), so the ratio after
    // them is 0.001, or −30 dB.
    feed(*meter, std::vector<double>(static_cast<size_t>(0.6 * fs), 0.0));
    EXPECT_NEAR(meter->getSmoothedSum() / before, 0.001, 1e-9);
}

TEST(RmsMeterTest, DcReadsTheFloor)
{
    auto meter = std::make_unique<RmsMeter>(48000);
    // The high-pass removes a constant, but its start-up transient still enters the window. Ten
    // seconds let that transient fade and the smoothed sum fall by some 500 dB, far enough for an
    // exact comparison with the floor.
    feed(*meter, std::vector<double>(48000 * 10, 0.5), 4096);
    EXPECT_EQ(meter->getLevel(), FLOOR_DB);
}

TEST(RmsMeterTest, SilenceAfterLoudNoiseReadsTheFloorExactly)
{
    // Exact only if the running sum carries no rounding residue and tiny values become zero.
    const double fs = 8000;
    auto meter = std::make_unique<RmsMeter>(fs);
    std::mt19937 engine(1);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> noise(static_cast<size_t>(3 * fs));
    for (double& x : noise) {
        x = dist(engine);
    }
    feed(*meter, noise);
    // The smoothed sum starts near 1300 (4096 samples of mean square 1/3, less the filter's loss)
    // and falls 50 dB per second. Reaching 1e-30 takes about 330 dB, or 7 s, so 15 s leave ample
    // room.
    std::vector<double> silence(static_cast<size_t>(15 * fs), 0.0);
    feed(*meter, silence);
    EXPECT_EQ(meter->getRunningSum(), 0.0);
    EXPECT_EQ(meter->getSmoothedSum(), 0.0);
    EXPECT_EQ(meter->getLevel(), FLOOR_DB);
}

TEST(RmsMeterTest, NonFiniteSamplesCountAsZero)
{
    // So do finite samples whose squares (or the window's sum of them) would overflow.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e155 is finite, but its square, 1e310, exceeds the largest double. METER_LIMIT is in the
    // list so that the boundary value itself is tried.
    for (double bad : {nan, inf, -inf, 1e155, -std::numeric_limits<double>::max(), dsp::METER_LIMIT}) {
        auto clean = std::make_unique<RmsMeter>(48000);
        auto poisoned = std::make_unique<RmsMeter>(48000);
        std::vector<double> x = sine(1.0, 1000.0, 48000, 2.0);
        feed(*clean, x);
        // Sample 24000 lies after 500 whole periods, where the sine crosses zero, so counting the
        // bad sample as zero hardly changes the signal. The remaining 1.5 s would still show a NaN
        // or infinity that had entered the recursive filters or the sums.
        x[24000] = bad;
        feed(*poisoned, x);
        EXPECT_TRUE(std::isfinite(poisoned->getLevel()));
        EXPECT_NEAR(poisoned->getLevel(), clean->getLevel(), 1e-3) << bad;
        // The hold keeps a peak for seconds after the level has recovered, so it is checked
        // separately.
        EXPECT_TRUE(std::isfinite(poisoned->getHoldValue()));
    }
}

TEST(RmsMeterTest, HoldReleasesAfterTenSecondsUnlessEnabled)
{
    const double fs = 8000;
    auto meter = std::make_unique<RmsMeter>(fs);
    feed(*meter, sine(1.0, 1000.0, fs, 1.0));
    const std::vector<double> second(static_cast<size_t>(fs), 0.0);
    feed(*meter, second);
    const double held = meter->getHoldValue();
    // A full-scale sine fills the window to about 4096 × 0.5 × 0.977 ≈ 2000, so a value above 1000
    // proves that a real peak was caught.
    EXPECT_GT(held, 1000.0);
    // Together with the second fed before, this makes nine seconds of silence, just short of the
    // hold time. The two seconds that follow take it past ten.
    for (int s = 2; s < 10; ++s) {
        feed(*meter, second);
    }
    EXPECT_EQ(meter->getHoldValue(), held);
    feed(*meter, second);
    feed(*meter, second);
    // On release the hold jumps to the current smoothed sum. After about ten seconds of silence
    // that sum has already decayed to 0, so the two stay equal on the samples that follow.
    EXPECT_EQ(meter->getHoldValue(), meter->getSmoothedSum());

    meter->setHoldEnabled(true);
    feed(*meter, sine(1.0, 1000.0, fs, 1.0));
    feed(*meter, second);
    const double enabledHold = meter->getHoldValue();
    for (int s = 0; s < 12; ++s) {
        feed(*meter, second);
    }
    EXPECT_EQ(meter->getHoldValue(), enabledHold);
    // The counter stands still while the hold is enabled, so those twelve seconds do not count
    // towards a later release.
    EXPECT_EQ(meter->getHoldCounter(), 0u);
    meter->setHoldEnabled(false);
    // Switching the hold off starts the full ten seconds from here: nine keep the value, eleven
    // release it.
    for (int s = 0; s < 9; ++s) {
        feed(*meter, second);
    }
    EXPECT_EQ(meter->getHoldValue(), enabledHold);
    feed(*meter, second);
    feed(*meter, second);
    EXPECT_LT(meter->getHoldValue(), enabledHold);
}

TEST(RmsMeterTest, ResetReadsTheFloorUntilSamplesArrive)
{
    auto meter = std::make_unique<RmsMeter>(48000);
    // The hold switch is a setting, not signal state, so reset() has to keep it while clearing the
    // held value.
    meter->setHoldEnabled(true);
    feed(*meter, sine(1.0, 1000.0, 48000, 0.5));
    meter->reset();
    EXPECT_EQ(meter->getLevel(), FLOOR_DB);
    EXPECT_EQ(meter->getHoldValue(), 0.0);
    EXPECT_TRUE(meter->isHoldEnabled());
    auto fresh = std::make_unique<RmsMeter>(48000);
    const std::vector<double> x = sine(0.3, 440.0, 48000, 0.2);
    feed(*meter, x);
    feed(*fresh, x);
    // Exact equality with a new meter shows that no trace of the earlier tone is left in the
    // filters, the window or the sums.
    EXPECT_EQ(meter->getSmoothedSum(), fresh->getSmoothedSum());
}

TEST(RmsMeterTest, LongBlocksAreTakenInWindowPieces)
{
    auto whole = std::make_unique<RmsMeter>(48000);
    auto pieces = std::make_unique<RmsMeter>(48000);
    const std::vector<double> x = sine(0.7, 3000.0, 48000, 0.5);
    // 24000 samples in one call span five windows of 4096 and a rest of 3520. The result must not
    // depend on where the caller splits the signal.
    whole->process(x.data(), static_cast<uint32_t>(x.size()), 1);
    feed(*pieces, x, 4096);
    EXPECT_EQ(whole->getSmoothedSum(), pieces->getSmoothedSum());
}

TEST(RmsMeterTest, ProcessingNeverAllocates)
{
    auto meter = std::make_unique<RmsMeter>(44100);
    const std::vector<double> x = sine(0.7, 3000.0, 44100, 0.5);
    // Created after the meter and the signal, whose own allocations are not under test. feed()
    // itself only passes pointers.
    dsp::test::AllocationCounter counter;
    // 333 does not divide the window of 4096, so blocks also straddle the window's end.
    feed(*meter, x, 333);
    meter->reset();
    feed(*meter, x, 4096);
    EXPECT_EQ(counter.count(), 0);
}

TEST(RmsMeterTest, UnusableSampleRateFallsBackWithAWarning)
{
    // A rate of 0 would make the smoothing exponent 1/(0.6·fs) infinite, so the constructor has to
    // replace it, and getSampleRate() reports the rate really used.
    auto meter = std::make_unique<RmsMeter>(0.0);
    EXPECT_EQ(meter->getSampleRate(), RmsMeter::FALLBACK_SAMPLE_RATE);
}

} // namespace

namespace {

// The meter as written: both filters over the block, one after the other, then the window,
// smoothing and hold steps sample by sample.
struct ReferenceRms {
    dsp::ChebyshevFilter<double, double> lowPass;
    dsp::ChebyshevFilter<double, double> highPass;
    // The last WINDOW filtered samples, not their squares; index points at the oldest, which is
    // the next to be replaced.
    std::vector<double> ring = std::vector<double>(RmsMeter::WINDOW, 0.0);
    double running = 0.0;
    double smoothed = 0.0;
    double hold = 0.0;
    // Samples since the hold last took a new value, counted only while the hold is not enabled.
    uint32_t counter = 0;
    uint32_t index = 0;
    bool holdEnabled = false;
    // Smoothing factor per sample, chosen so that 0.6 s of silence leave 0.001: at 48 kHz it is
    // 0.001^(1/28800) ≈ 0.99976.
    double b;
    double holdSamples;

    explicit ReferenceRms(double fs)
        : lowPass(7, dsp::FILTER_TYPE_LOW_PASS, fs, 20000.0, 0.1),
          highPass(4, dsp::FILTER_TYPE_HIGH_PASS, fs, 20.0, 0.1),
          b(std::pow(0.001, 1.0 / (0.6 * fs))),
          holdSamples(RmsMeter::HOLD_TIME * fs)
    {
    }

    static double flush(double x) { return std::fabs(x) < 1e-30 ? 0.0 : x; }

    void process(const double in[], uint32_t n)
    {
        std::vector<double> x(n);
        for (uint32_t i = 0; i < n; ++i) {
            // Non-finite input has to go before the filters, whose feedback would keep a NaN for
            // good; flush() would let it through, as a comparison with NaN is false.
            x[i] = flush(std::isfinite(in[i]) ? in[i] : 0.0);
        }
        // At 32 kHz the 20 kHz cutoff lies above half the sample rate; no low-pass is designed and
        // the samples go straight to the high-pass.
        if (lowPass.isDesigned()) {
            lowPass.process(x.data(), x.data(), n, 1, false);
        }
        highPass.process(x.data(), x.data(), n, 1, false);
        for (uint32_t i = 0; i < n; ++i) {
            const double old = ring[index];
            // The old square leaves before the new one enters; another order could round
            // differently and break the bit comparison. The clamp stops rounding from pushing the
            // sum below zero.
            running = flush(std::max(running - old * old + x[i] * x[i], 0.0));
            smoothed = flush(running * (1.0 - b) + smoothed * b);
            // With <=, an equal value also restarts the count, so in lasting silence with both at
            // 0 the hold time does not build up.
            if (hold <= smoothed || (counter >= holdSamples && !holdEnabled)) {
                hold = smoothed;
                counter = 0;
            }
            ring[index] = x[i];
            if (!holdEnabled) {
                ++counter;
            }
            // Once per window the sum is rebuilt from the ring, which discards the rounding error
            // of 4096 subtractions and additions. A ring full of zeros then gives exactly 0.
            if (++index == RmsMeter::WINDOW) {
                index = 0;
                double sum = 0.0;
                for (const double r : ring) {
                    sum += r * r;
                }
                running = flush(sum);
            }
        }
    }
};

} // namespace

// The meter runs both filters' sections side by side and its steps in the same pass; every
// value must still be the one of the meter as written.
static void checkOnePassEqualsTheFiltersAndSteps()
{
    for (const double fs : {48000.0, 44100.0, 32000.0}) {
        RmsMeter meter(fs);
        ReferenceRms reference(fs);
        std::mt19937 random(3);
        std::normal_distribution<double> normal(0.0, 0.25);
        std::uniform_int_distribution<uint32_t> length(1, 4096);
        std::vector<double> block(4096);
        // Noise, silence long enough for the filters to reach the flush, the hold on, a burst,
        // a silence past the hold time; a burst whose hold releases while softer noise goes on.
        const struct {
            double gain;
            double seconds;
            bool hold;
        } stretches[] = {{1.0, 1.0, false}, {0.0, 3.0, false}, {0.1, 0.5, true}, {0.0, 1.0, true}, {2.0, 0.2, false},
            {0.0, 12.0, false}, {0.5, 0.5, false}, {2.0, 0.2, false}, {0.3, 10.5, false}};
        for (const auto& stretch : stretches) {
            meter.setHoldEnabled(stretch.hold);
            // The meter is told the setting for each stretch, but the model restarts its count
            // only on a change: repeating the same setting must leave the counter alone.
            if (stretch.hold != reference.holdEnabled) {
                reference.holdEnabled = stretch.hold;
                reference.counter = 0;
            }
            for (double t = 0.0; t < stretch.seconds;) {
                const uint32_t n = length(random);
                for (uint32_t i = 0; i < n; ++i) {
                    block[i] = stretch.gain * normal(random);
                }
                meter.process(block.data(), n, 1);
                reference.process(block.data(), n);
                t += n / fs;
                // Compared after each block, because a difference that arises within one stretch
                // could have decayed to zero by its end.
                ASSERT_EQ(meter.getRunningSum(), reference.running) << fs;
                ASSERT_EQ(meter.getSmoothedSum(), reference.smoothed) << fs;
                ASSERT_EQ(meter.getHoldValue(), reference.hold) << fs;
                ASSERT_EQ(meter.getHoldCounter(), reference.counter) << fs;
            }
        }
        EXPECT_EQ(meter.getSmoothedSum(), reference.smoothed);
    }
}

class RmsMeterLevelsTest : public dsp::test::VectorLevelTest {};

TEST_P(RmsMeterLevelsTest, OnePassEqualsTheFiltersAndStepsToTheBit)
{
    checkOnePassEqualsTheFiltersAndSteps();
}


// Block after block, the meter reads as written: short blocks and those around the sections'
// skew, a reset, a change of vector level between blocks, a decay through the flush limit (where
// blocks run again with the zeroing) and loud blocks after a flushed tail.
static void checkBlockAfterBlockFollowsTheMeterAsWritten()
{
    const dsp::VectorLevel level = dsp::vectorLevel();
    struct Stretch {
        double gain;
        uint32_t blocks;
        // Block lengths drawn from first … last.
        uint32_t first;
        uint32_t last;
        enum { GO_ON, RESET, OTHER_LEVEL } before;
    };
    // In the 1e-25 stretch the samples, near 2.5e-26, pass the 1e-30 flush, but their squares,
    // near 6e-52, do not: the filters work while the running sum stays 0.
    const Stretch stretches[] = {
        {1.0, 300, 1, 45, Stretch::GO_ON},
        {0.5, 40, 400, 4096, Stretch::GO_ON},
        {0.5, 200, 8, 24, Stretch::GO_ON},
        {0.8, 100, 1, 600, Stretch::RESET},
        {0.8, 100, 1, 600, Stretch::OTHER_LEVEL},
        {0.3, 100, 16, 70, Stretch::GO_ON},
        // Silence until the sections reach the flush limit, then quiet noise again.
        {0.0, 120, 1000, 2048, Stretch::GO_ON},
        {0.0, 300, 1, 40, Stretch::OTHER_LEVEL},
        {1e-25, 200, 1, 64, Stretch::GO_ON},
        // Loud again while the running sum was taken to stay 0: such a block runs again.
        {0.4, 50, 1, 300, Stretch::GO_ON},
        {0.0, 60, 1000, 2048, Stretch::RESET},
        {1.0, 200, 1, 100, Stretch::GO_ON},
    };
    for (const double fs : {48000.0, 8000.0}) {
        dsp::limitVectorLevel(level);
        RmsMeter meter(fs);
        auto reference = std::make_unique<ReferenceRms>(fs);
        std::mt19937 random(11);
        std::normal_distribution<double> normal(0.0, 0.25);
        std::vector<double> block(4096);
        bool lowered = false;
        for (const Stretch& stretch : stretches) {
            if (stretch.before == Stretch::RESET) {
                meter.reset();
                // A newly built model stands for the reset state, so any state that survives the
                // meter's reset() shows up as a difference.
                reference = std::make_unique<ReferenceRms>(fs);
            } else if (stretch.before == Stretch::OTHER_LEVEL) {
                lowered = !lowered;
                // The first OTHER_LEVEL drops to SSE2 and the second returns to the level found at
                // the start; if that was SSE2 already, nothing changes. Filter state must carry
                // over between the levels unchanged.
                dsp::limitVectorLevel(lowered && level != dsp::VECTOR_LEVEL_SSE2 ? dsp::VECTOR_LEVEL_SSE2 : level);
            }
            std::uniform_int_distribution<uint32_t> length(stretch.first, stretch.last);
            for (uint32_t b = 0; b < stretch.blocks; ++b) {
                const uint32_t n = length(random);
                for (uint32_t i = 0; i < n; ++i) {
                    block[i] = stretch.gain * normal(random);
                }
                meter.process(block.data(), n, 1);
                reference->process(block.data(), n);
                ASSERT_EQ(meter.getRunningSum(), reference->running) << fs << " Hz, block " << b << " of " << n;
                ASSERT_EQ(meter.getSmoothedSum(), reference->smoothed) << fs << " Hz, block " << b << " of " << n;
                ASSERT_EQ(meter.getHoldValue(), reference->hold) << fs << " Hz, block " << b << " of " << n;
            }
        }
    }
    dsp::limitVectorLevel(level);
}

TEST_P(RmsMeterLevelsTest, BlockAfterBlockFollowsTheMeterAsWritten)
{
    checkBlockAfterBlockFollowsTheMeterAsWritten();
}

VECTOR_LEVEL_TESTS(RmsMeterLevelsTest);
