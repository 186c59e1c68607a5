#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dsp/Flush.h"
#include "dsp/InterpolationFilter.h"
#include "dsp/VectorLevel.h"
#include "product/PeakTracker.h"
#include "util/LogCapture.h"

namespace {

using vantor::PeakTracker;

constexpr double FALL_RATE = 26.0 / 3.0;

std::unique_ptr<PeakTracker> tracker(uint32_t factor, double fs = 48000)
{
    return std::make_unique<PeakTracker>(factor, fs, FALL_RATE);
}

void feedSilence(PeakTracker& meter, size_t count)
{
    const std::vector<double> zeros(4096, 0.0);
    for (size_t done = 0; done < count; done += 4096) {
        meter.process(zeros.data(), static_cast<uint32_t>(std::min<size_t>(4096, count - done)), 1);
    }
}

void feedOne(PeakTracker& meter, double value)
{
    meter.process(&value, 1, 1);
}

TEST(PeakTrackerTest, PeakFallsByTheFallRatePerSecond)
{
    auto meter = tracker(1);
    feedOne(*meter, 0.5);
    EXPECT_DOUBLE_EQ(meter->getPeak(), 0.5 * std::pow(10.0, -FALL_RATE * 0.05 / 48000));
    feedSilence(*meter, 48000 - 1);
    EXPECT_NEAR(meter->getPeak(), 0.5 * std::pow(10.0, -0.4333333333333333), 1e-12);
}

TEST(PeakTrackerTest, HoldStaysTenSecondsThenDropsToThePeak)
{
    auto meter = tracker(1);
    feedOne(*meter, 0.5);
    EXPECT_EQ(meter->getHoldValue(), 0.25);
    feedSilence(*meter, 480000 - 1);
    EXPECT_EQ(meter->getHoldValue(), 0.25);
    const double peakBefore = meter->getPeak();
    feedOne(*meter, 0.0);
    EXPECT_DOUBLE_EQ(meter->getHoldValue(), peakBefore * peakBefore);
}

TEST(PeakTrackerTest, HoldSwitch)
{
    auto meter = tracker(1, 1000);
    meter->setHoldEnabled(true);
    feedOne(*meter, 0.8);
    feedSilence(*meter, 20000);
    EXPECT_EQ(meter->getHoldValue(), 0.8 * 0.8);
    EXPECT_EQ(meter->getHoldCounter(), 0u);
    // Switching off restarts the 10-second count.
    meter->setHoldEnabled(false);
    feedSilence(*meter, 10000);
    EXPECT_EQ(meter->getHoldValue(), 0.8 * 0.8);
    feedSilence(*meter, 1);
    EXPECT_LT(meter->getHoldValue(), 0.01);
    // Setting the same value changes nothing.
    feedOne(*meter, 0.5);
    feedSilence(*meter, 100);
    const uint32_t counter = meter->getHoldCounter();
    meter->setHoldEnabled(false);
    EXPECT_EQ(meter->getHoldCounter(), counter);
}

TEST(PeakTrackerTest, ClipRecordsTheLargestSampleFromFullScaleUp)
{
    struct Step {
        double sample;
        double clip;
    };
    const Step steps[] = {{0.999, 0.0}, {1.2, 1.2}, {1.1, 1.2}, {-1.5, 1.5}, {1.0, 1.5}};
    auto meter = tracker(1);
    for (const Step& step : steps) {
        feedOne(*meter, step.sample);
        EXPECT_EQ(meter->getClip(), step.clip) << step.sample;
    }
    auto exact = tracker(1);
    feedOne(*exact, 1.0);
    EXPECT_EQ(exact->getClip(), 1.0);
}

TEST(PeakTrackerTest, UpsamplingFindsPeaksBetweenSamples)
{
    // A sine at a quarter of the rate, sampled 45° away from its crests: samples ±0.7071. The
    // 2× and 4× grids pass through the crests, the 3× grid 15° beside them (0.966); the
    // unwindowed 64-tap sinc reads them about 1.4 % low (a numpy model agrees). The reading has
    // fallen for one sample since the last maximum.
    std::vector<double> x(8192);
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = std::sin(std::numbers::pi / 2 * n + std::numbers::pi / 4);
    }
    struct Case {
        uint32_t factor;
        double expected;
        double tolerance;
    };
    const Case cases[] = {{1, std::sqrt(0.5), 2e-5}, {2, 0.986, 0.002}, {3, 0.954, 0.002}, {4, 0.986, 0.002}};
    for (const Case& c : cases) {
        auto meter = tracker(c.factor);
        meter->process(x.data(), static_cast<uint32_t>(x.size()), 1);
        EXPECT_NEAR(meter->getPeak(), c.expected, c.tolerance) << c.factor;
    }
}

TEST(PeakTrackerTest, InterpolationRunsAcrossBlocksOnTheChannel)
{
    // The same interleaved signal in one call and in odd blocks gives the same meter state.
    std::vector<double> x(2 * 10000);
    for (size_t n = 0; n < 10000; ++n) {
        x[2 * n] = 0.9 * std::sin(0.37 * n);
        x[2 * n + 1] = 5.0;
    }
    auto whole = tracker(3);
    auto pieces = tracker(3);
    whole->process(x.data(), 10000, 2);
    uint32_t done = 0;
    for (uint32_t size : {1u, 4095u, 4097u, 1807u}) {
        pieces->process(x.data() + 2 * done, size, 2);
        done += size;
    }
    EXPECT_NEAR(pieces->getPeak(), whole->getPeak(), 1e-12);
    EXPECT_NEAR(pieces->getHoldValue(), whole->getHoldValue(), 1e-12);
    EXPECT_EQ(whole->getClip(), 0.0);
}

TEST(PeakTrackerTest, NonFiniteSamplesCountAsZero)
{
    // So do finite samples too large to upsample and square.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (uint32_t factor : {1u, 3u, 4u}) {
        for (double bad : {nan, inf, -inf, 1e155, -std::numeric_limits<double>::max(), dsp::METER_LIMIT}) {
            std::vector<double> x(6000);
            for (size_t n = 0; n < x.size(); ++n) {
                x[n] = 0.5 * std::sin(0.1 * n);
            }
            x[500] = 0.0;
            auto clean = tracker(factor);
            clean->process(x.data(), 6000, 1);
            x[500] = bad;
            auto poisoned = tracker(factor);
            poisoned->process(x.data(), 6000, 1);
            EXPECT_EQ(poisoned->getPeak(), clean->getPeak()) << factor << " " << bad;
            EXPECT_EQ(poisoned->getHoldValue(), clean->getHoldValue()) << factor << " " << bad;
            EXPECT_EQ(poisoned->getClip(), 0.0) << factor << " " << bad;
        }
    }
}

TEST(PeakTrackerTest, LongSilenceReachesExactZero)
{
    // At 1 kHz and factor 4 the peak falls 8.67 dB per second: 0 dB reaches 1e-30 within 70 s.
    auto meter = tracker(4, 1000);
    feedOne(*meter, 1.0);
    feedSilence(*meter, 90 * 1000);
    EXPECT_EQ(meter->getPeak(), 0.0);
    EXPECT_EQ(meter->getHoldValue(), 0.0);
}

TEST(PeakTrackerTest, ResetClearsEverythingButTheHoldSwitch)
{
    auto meter = tracker(2);
    meter->setHoldEnabled(true);
    std::vector<double> x(3000);
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = 1.3 * std::sin(0.2 * n);
    }
    meter->process(x.data(), 3000, 1);
    meter->reset();
    EXPECT_EQ(meter->getPeak(), 0.0);
    EXPECT_EQ(meter->getClip(), 0.0);
    EXPECT_EQ(meter->getHoldValue(), 0.0);
    EXPECT_EQ(meter->getHoldCounter(), 0u);
    EXPECT_TRUE(meter->isHoldEnabled());
    // The interpolation tail is gone: silence reads silence.
    feedSilence(*meter, 100);
    EXPECT_EQ(meter->getPeak(), 0.0);
}

TEST(PeakTrackerTest, PartialResets)
{
    auto meter = tracker(1);
    feedOne(*meter, 1.4);
    meter->resetClip();
    EXPECT_EQ(meter->getClip(), 0.0);
    EXPECT_GT(meter->getHoldValue(), 1.9);
    meter->resetHold();
    EXPECT_EQ(meter->getHoldValue(), 0.0);
    EXPECT_EQ(meter->getHoldCounter(), 0u);
    EXPECT_GT(meter->getPeak(), 1.3);
}

TEST(PeakTrackerTest, UnusableParametersAreReplacedWithAWarning)
{
    testsupport::LogCapture log;
    const PeakTracker tooLarge(9, 48000, FALL_RATE);
    const PeakTracker zero(0, 48000, FALL_RATE);
    const PeakTracker noRate(2, -1.0, FALL_RATE);
    PeakTracker rising(1, 48000, -FALL_RATE);
    const PeakTracker noFall(1, 48000, std::numeric_limits<double>::quiet_NaN());
    const std::vector<std::string> lines = log.take();
    EXPECT_EQ(tooLarge.getFactor(), 4u);
    EXPECT_EQ(zero.getFactor(), 1u);
    EXPECT_EQ(noRate.getSampleRate(), PeakTracker::FALLBACK_SAMPLE_RATE);
    EXPECT_EQ(rising.getFallRate(), 0.0);
    EXPECT_EQ(noFall.getFallRate(), 0.0);
    // A peak never grows on its own.
    feedOne(rising, 0.5);
    feedSilence(rising, 48000);
    EXPECT_EQ(rising.getPeak(), 0.5);
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("PeakTracker: ", 0), 0u) << line; // a warning: no level prefix
    }
}

} // namespace

namespace {

// The meter's steps sample by sample, as written: the reference for the tracker's chunked
// metering.
struct ReferenceMeter {
    double peak = 0.0;
    double clip = 0.0;
    double hold = 0.0;
    uint32_t counter = 0;
    bool holdEnabled = false;
    double fall;
    double holdSamples;

    ReferenceMeter(double fs, double fallRate)
        : fall(1.0 / std::pow(10.0, fallRate * 0.05 / fs)), holdSamples(PeakTracker::HOLD_TIME * fs)
    {
    }

    void process(const double x[], uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            const double a = std::fabs(std::isfinite(x[i]) ? x[i] : 0.0);
            if (peak < a) {
                peak = a;
            }
            if (a >= std::max(clip, 1.0)) {
                clip = a;
            }
            double squared = peak * peak;
            if (squared < 1e-30) {
                squared = 0.0;
            }
            if (hold <= squared) {
                hold = squared;
                counter = 0;
            } else if (counter >= holdSamples && !holdEnabled) {
                hold = squared;
                counter = 0;
            }
            peak *= fall;
            if (peak < 1e-30) {
                peak = 0.0;
            }
            if (!holdEnabled) {
                ++counter;
            }
        }
    }
};

} // namespace

TEST(PeakTrackerTest, ChunkedMeteringFollowsTheStepsSampleBySample)
{
    constexpr double fs = 8000.0;
    for (const uint32_t factor : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(factor);
        PeakTracker meter(factor, fs, FALL_RATE);
        // The reference meters the same interpolation's output at the upsampled rate.
        dsp::InterpolationFilter<double, double> interpolation(static_cast<int32_t>(factor), 32, 1.0);
        ReferenceMeter reference(factor * fs, FALL_RATE);
        std::mt19937 random(5);
        std::normal_distribution<double> normal(0.0, 0.2);
        std::uniform_int_distribution<uint32_t> length(1, 700);
        std::vector<double> block(700);
        std::vector<double> upsampled(700 * 4);
        // Noise with bursts above full scale, short and long silences (past the hold time and
        // into the flush of the peak), the hold switched on and off.
        const struct {
            double gain;
            uint32_t blocks;
            bool hold;
        } stretches[] = {{1.0, 40, false}, {0.0, 30, false}, {3.0, 5, false}, {0.3, 60, false}, {0.0, 400, false},
            {0.5, 20, true}, {0.0, 300, true}, {1.0, 10, false}, {0.0, 3000, false}, {0.0, 50, false},
            {0.8, 30, false}};
        uint64_t samples = 0;
        bool flushed = false;
        for (const auto& stretch : stretches) {
            meter.setHoldEnabled(stretch.hold);
            if (stretch.hold != reference.holdEnabled) {
                reference.holdEnabled = stretch.hold;
                reference.counter = 0;
            }
            for (uint32_t b = 0; b < stretch.blocks; ++b) {
                const uint32_t n = length(random);
                for (uint32_t i = 0; i < n; ++i) {
                    block[i] = stretch.gain * normal(random);
                }
                meter.process(block.data(), n, 1);
                if (factor == 1) {
                    reference.process(block.data(), n);
                } else {
                    interpolation.upsample(block.data(), upsampled.data(), n, 1);
                    reference.process(upsampled.data(), n * factor);
                }
                samples += n;
                // The fall over a quiet chunk is one multiplication: the same to rounding, and
                // exactly 0 where the steps flush.
                ASSERT_LE(std::fabs(meter.getPeak() - reference.peak), 1e-12 * reference.peak) << samples;
                ASSERT_EQ(meter.getClip(), reference.clip) << samples;
                ASSERT_LE(std::fabs(meter.getHoldValue() - reference.hold), 1e-12 * reference.hold) << samples;
                ASSERT_EQ(meter.getHoldCounter(), reference.counter) << samples;
                flushed = flushed || (samples > 1000 && reference.peak == 0.0);
            }
        }
        // The long silence let the peak reach the flush and the hold release.
        EXPECT_GT(samples, static_cast<uint64_t>(80 * fs));
        EXPECT_TRUE(flushed);
    }
}

TEST(PeakTrackerTest, APrimedMeterInterpolatesAsOneThatRanAllAlong)
{
    // A quiet sine, then a short clipping burst: the burst's interpolated crests depend on the
    // samples before it. A meter primed with the last samples of the quiet part (and a few more,
    // and huge or non-finite ones that count as 0) finds the same clip as one that metered the
    // quiet part; a meter reset without priming finds another.
    std::vector<double> x(1200);
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = (n < 1000 ? 0.9 : 1.5) * std::sin(0.7 * static_cast<double>(n));
    }
    const size_t split = 1000;
    for (uint32_t factor : {2u, 3u, 4u}) {
        SCOPED_TRACE(factor);
        auto continuous = tracker(factor);
        continuous->process(x.data(), static_cast<uint32_t>(split), 1);
        continuous->resetClip();
        continuous->process(x.data() + split, static_cast<uint32_t>(x.size() - split), 1);

        // Exactly the interpolation's memory, and more than it (whose oldest samples it forgets).
        for (const uint32_t extra : {0u, 8u}) {
            auto primed = tracker(factor);
            std::vector<double> recent(x.begin() + split - PeakTracker::HISTORY_LENGTH - extra, x.begin() + split);
            if (extra > 0) {
                recent[0] = std::numeric_limits<double>::infinity();
                recent[1] = 1e300;
            }
            primed->process(x.data(), 500, 1);
            primed->reset();
            primed->prime(recent.data(), static_cast<uint32_t>(recent.size()));
            EXPECT_EQ(primed->getPeak(), 0.0);
            EXPECT_EQ(primed->getHoldValue(), 0.0);
            primed->process(x.data() + split, static_cast<uint32_t>(x.size() - split), 1);
            EXPECT_NEAR(primed->getClip(), continuous->getClip(), 1e-12) << extra;
        }

        auto restarted = tracker(factor);
        restarted->process(x.data() + split, static_cast<uint32_t>(x.size() - split), 1);
        EXPECT_GT(continuous->getClip(), 1.4);
        EXPECT_GT(std::fabs(restarted->getClip() - continuous->getClip()), 1e-6);
    }
    // Factor 1 has nothing to interpolate and meters nothing while primed.
    auto plain = tracker(1);
    plain->prime(x.data(), 100);
    EXPECT_EQ(plain->getPeak(), 0.0);
}

// What a tracker hands on at a change of factor: the last HISTORY_LENGTH samples it took, metered
// or primed, as it meters them (non-finite and huge ones as 0), zeros before the first and after
// a reset; at every factor, from blocks of every kind of length on an interleaved channel.
TEST(PeakTrackerTest, KeepsTheLastSamplesItTook)
{
    constexpr uint32_t H = PeakTracker::HISTORY_LENGTH;
    // Channel 0 of two interleaved: noise with non-finite and huge values; channel 1 is never read.
    std::mt19937 random(3);
    std::normal_distribution<double> normal(0.0, 0.5);
    std::vector<double> x(2 * 12000);
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = n % 2 != 0 ? 1e9 : n % 26 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                 : n % 34 == 0 ? 1e300 : normal(random);
    }
    const auto taken = [&](size_t end, size_t count) {
        std::vector<double> expected(H, 0.0);
        for (size_t i = 0; i < std::min<size_t>(count, H); ++i) {
            const double v = x[2 * (end - 1 - i)];
            expected[H - 1 - i] = std::isfinite(v) && std::fabs(v) < dsp::METER_LIMIT ? v : 0.0;
        }
        return expected;
    };
    const auto recent = [](const PeakTracker& meter) {
        std::vector<double> values(H, -1.0);
        meter.copyRecent(values.data());
        return values;
    };
    for (uint32_t factor = 1; factor <= PeakTracker::MAX_FACTOR; ++factor) {
        for (const uint32_t block : {1u, 7u, 64u, 100u, 1500u, 5000u}) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << ", block " << block);
            auto meter = tracker(factor);
            EXPECT_EQ(recent(*meter), std::vector<double>(H, 0.0));
            meter->process(x.data(), 20, 2);
            EXPECT_EQ(recent(*meter), taken(20, 20));
            size_t done = 20;
            for (; done + block <= 11000; done += block) {
                meter->process(x.data() + 2 * done, block, 2);
            }
            EXPECT_EQ(recent(*meter), taken(done, done));
            meter->reset();
            EXPECT_EQ(recent(*meter), std::vector<double>(H, 0.0));
            // Primed with 30 samples: the zeros before them stay.
            std::vector<double> given(30);
            for (size_t i = 0; i < given.size(); ++i) {
                given[i] = x[2 * (done + i)];
            }
            meter->prime(given.data(), static_cast<uint32_t>(given.size()));
            EXPECT_EQ(meter->getPeak(), 0.0);
            EXPECT_EQ(recent(*meter), taken(done + 30, 30));
            meter->process(x.data() + 2 * (done + 30), 50, 2);
            EXPECT_EQ(recent(*meter), taken(done + 80, 80));
        }
    }
}

// The meter at each vector level the processor has: after every block of noise with bursts above
// full scale and silences, with and without hold, at every factor (two channels interleaved),
// the same peak, clip, hold value and counter to the bit as at the lowest level.
TEST(PeakTrackerTest, ReadingsAreTheSameToTheBitAtEveryVectorLevel)
{
    struct Reading {
        double peak;
        double clip;
        double hold;
        uint32_t counter;
        bool operator==(const Reading&) const = default;
    };
    const auto readingsAt = [](dsp::VectorLevel level, uint32_t factor) {
        dsp::limitVectorLevel(level);
        PeakTracker meter(factor, 44100.0, FALL_RATE);
        std::mt19937 random(21);
        std::normal_distribution<double> normal(0.0, 0.3);
        std::uniform_int_distribution<uint32_t> length(1, 1500);
        std::vector<double> block(2 * 1500);
        std::vector<Reading> readings;
        for (uint32_t b = 0; b < 300; ++b) {
            const double gain = b % 50 < 5 ? 4.0 : b % 50 > 40 ? 0.0 : 1.0;
            meter.setHoldEnabled(b % 100 >= 70);
            const uint32_t n = length(random);
            for (uint32_t i = 0; i < 2 * n; ++i) {
                block[i] = gain * normal(random);
            }
            meter.process(block.data() + b % 2, n, 2);
            readings.push_back({meter.getPeak(), meter.getClip(), meter.getHoldValue(), meter.getHoldCounter()});
        }
        return readings;
    };
    for (const uint32_t factor : {1u, 2u, 3u, 4u}) {
        const std::vector<Reading> lowest = readingsAt(dsp::VECTOR_LEVEL_SSE2, factor);
        for (const dsp::VectorLevel level : {dsp::VECTOR_LEVEL_AVX2, dsp::VECTOR_LEVEL_AVX512}) {
            if (dsp::processorHas(level)) {
                EXPECT_TRUE(readingsAt(level, factor) == lowest) << "factor " << factor << " level " << level;
            }
        }
    }
    dsp::limitVectorLevel(dsp::VECTOR_LEVEL_AVX512);
}
