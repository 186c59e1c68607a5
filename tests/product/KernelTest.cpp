#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "../dsp/AllocationCounter.h"
#include "../dsp/PythonReference.h"
#include "dsp/FlushToZeroScope.h"
#include "dsp/VectorLevel.h"
#include "product/Kernel.h"

namespace {

using Kernel = vantor::Kernel<double>;

// 20·log10 of the smallest normal double: what an empty peak meter reads.
const double PEAK_FLOOR_DB = 20.0 * std::log10(std::numeric_limits<double>::min());
// 10·log10 of the smallest normal double + 10·log10(2): what an empty loudness meter reads.
const double LOUDNESS_FLOOR_DB = 10.0 * std::log10(std::numeric_limits<double>::min()) + 3.010299956639812;

std::unique_ptr<Kernel> kernel(double fs = 48000)
{
    return std::make_unique<Kernel>(fs);
}

std::vector<double> sine(double amplitude, double f, double fs, size_t count, double phase = 0.0)
{
    std::vector<double> x(count);
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = amplitude * std::sin(2.0 * std::numbers::pi * f * n / fs + phase);
    }
    return x;
}

// Runs the signal through the kernel in host-sized blocks; returns the output.
std::vector<double> run(Kernel& k, const std::vector<double>& x, uint32_t block = 512)
{
    std::vector<double> out(x.size());
    for (size_t done = 0; done < x.size(); done += block) {
        const auto n = static_cast<uint32_t>(std::min<size_t>(block, x.size() - done));
        bool silent = false;
        k.process(x.data() + done, out.data() + done, n, 1, &silent);
    }
    return out;
}

std::vector<double> silence(double fs, double seconds)
{
    return std::vector<double>(static_cast<size_t>(fs * seconds), 0.0);
}

// The loudness readings of each block of a run, in dB.
std::vector<double> loudnessPerBlock(Kernel& k, const std::vector<double>& x, uint32_t block = 512)
{
    std::vector<double> readings;
    std::vector<double> out(block);
    for (size_t done = 0; done < x.size(); done += block) {
        const auto n = static_cast<uint32_t>(std::min<size_t>(block, x.size() - done));
        bool silent = false;
        k.process(x.data() + done, out.data(), n, 1, &silent);
        readings.push_back(k.getLoudness());
    }
    return readings;
}

double mean(const std::vector<double>& values, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < values.size(); ++i) {
        sum += values[i];
    }
    return sum / static_cast<double>(values.size() - from);
}

// A numpy/scipy model of the loudness meter: Chebyshev type I band limit (order 7 low-pass at
// 20 kHz where the rate allows it, order 4 high-pass at 20 Hz, 0.1 dB ripple), a 4096-sample sum
// of squares and a one-pole smoothing that falls 30 dB in 0.6 s. Prints the last reading.
const char* const LOUDNESS_MODEL = R"(
import sys, numpy as np, scipy.signal as ss
values = np.loadtxt(sys.argv[1])
fs, x = values[0], values[1:]
y = x
if 20000 <= 0.46 * fs:
    y = ss.sosfilt(ss.cheby1(7, 0.1, 20000, 'low', fs=fs, output='sos'), y)
y = ss.sosfilt(ss.cheby1(4, 0.1, 20, 'high', fs=fs, output='sos'), y)
running = np.convolve(y * y, np.ones(4096))[:len(y)]
b = 0.001 ** (1 / (0.6 * fs))
smoothed = ss.lfilter([1 - b], [1, -b], running)
print(10 * np.log10(max(smoothed[-1] / 4096, 2.2250738585072014e-308)) + 10 * np.log10(2))
)";

double modelLoudness(double fs, const std::vector<double>& x)
{
    std::vector<double> input{fs};
    input.insert(input.end(), x.begin(), x.end());
    const std::vector<double> result = dsp::test::runPython(LOUDNESS_MODEL, input);
    return result.size() == 1 ? result[0] : std::numeric_limits<double>::quiet_NaN();
}

TEST(KernelTest, PassThroughCopiesTheChannelAndKeepsTheSilentFlag)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(-1.5, 1.5);
    std::vector<double> in(2 * 1000);
    for (double& x : in) {
        x = uniform(random);
    }
    for (const bool incoming : {false, true}) {
        auto k = kernel();
        std::vector<double> out(in.size(), 7.0);
        bool silent = incoming;
        k->process(in.data() + 1, out.data() + 1, 1000, 2, &silent);
        EXPECT_EQ(silent, incoming);
        for (size_t j = 0; j < 1000; ++j) {
            ASSERT_EQ(out[2 * j + 1], in[2 * j + 1]) << j;
            ASSERT_EQ(out[2 * j], 7.0) << j;
        }
        // In place the buffer stays as it was.
        std::vector<double> buffer = in;
        k->process(buffer.data(), buffer.data(), 1000, 2, &silent);
        EXPECT_EQ(buffer, in);
    }
}

TEST(KernelTest, InitialState)
{
    auto k = kernel();
    for (double reading : {k->getPeak(), k->getPeakClip(), k->getPeakHold(), k->getLoudness(), k->getLoudnessHold()}) {
        EXPECT_EQ(reading, -99.0);
    }
    EXPECT_EQ(k->getUpsampleRate(), vantor::UPSAMPLE_RATE_1);
    EXPECT_EQ(k->getKScale(), vantor::KSCALE_14);
    EXPECT_EQ(k->getAverageType(), vantor::AVERAGE_TYPE_RMS);
    EXPECT_EQ(k->getOutputMode(), vantor::OUTPUT_MODE_PASS_THROUGH);
    EXPECT_FALSE(k->isPeakHoldEnabled());
    EXPECT_FALSE(k->isPeakResetPending() || k->isPeakClipResetPending() || k->isPeakHoldResetPending() ||
                 k->isLoudnessResetPending() || k->isLoudnessHoldResetPending() || k->isNoiseResetPending());
}

TEST(KernelTest, FullScaleSineReadsPhysicsAndTheFilterModel)
{
    // Mean square 1/2 reads 0 dB; the even-order high-pass passes 1 kHz at −0.1 dB. The samples
    // reach 1.0 exactly (48 per period); the oversampled peaks lie within 0.03 dB of it.
    const double fs = 48000;
    const std::vector<double> x = sine(1.0, 1000.0, fs, 48000);
    for (int32_t index = vantor::UPSAMPLE_RATE_1; index <= vantor::UPSAMPLE_RATE_4; ++index) {
        auto k = kernel(fs);
        k->setUpsampleRate(index);
        run(*k, x);
        EXPECT_NEAR(k->getLoudness(), -0.10, 0.02) << index;
        EXPECT_NEAR(k->getLoudnessHold(), k->getLoudness(), 0.01) << index;
        if (index == vantor::UPSAMPLE_RATE_1) {
            EXPECT_EQ(k->getPeakHold(), 0.0);
            EXPECT_LE(k->getPeak(), 0.0);
            EXPECT_GT(k->getPeak(), -0.01);
            // A sample of exactly 1.0 reaches full scale.
            EXPECT_EQ(k->getPeakClip(), 0.0);
        } else {
            EXPECT_GE(k->getPeakHold(), 0.0) << index;
            EXPECT_LE(k->getPeakHold(), 0.03) << index;
            EXPECT_GT(k->getPeak(), -0.03) << index;
        }
    }
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "no python3 with numpy and scipy";
    }
    auto k = kernel(fs);
    run(*k, x);
    EXPECT_NEAR(k->getLoudness(), modelLoudness(fs, x), 0.002);
}

TEST(KernelTest, InterSamplePeaksOfAQuarterRateSine)
{
    // Samples 45° beside the crests read −3.01 dB; upsampling finds the crests as the 64-tap
    // sinc interpolator sees them (numpy model below), about −0.12 dB at factors 2 and 4 and
    // −0.41 dB at factor 3, where the grid misses the crests by 15°. The onset's overshoot has
    // fallen away after a second.
    const std::vector<double> x = sine(1.0, 12000.0, 48000, 48000, std::numbers::pi / 4);
    struct Case {
        int32_t index;
        double about;
    };
    const Case cases[] = {{0, -3.0103}, {1, -0.12}, {2, -0.41}, {3, -0.12}};
    std::vector<double> readings;
    for (const Case& c : cases) {
        auto k = kernel();
        k->setUpsampleRate(c.index);
        run(*k, x);
        EXPECT_NEAR(k->getPeak(), c.about, 0.01) << c.index;
        readings.push_back(k->getPeak());
    }
    EXPECT_NEAR(readings[0], 20.0 * std::log10(std::sqrt(0.5)), 1e-3);
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "no python3 with numpy and scipy";
    }
    const std::vector<double> model = dsp::test::runPython(R"(
import numpy as np
x = np.sin(np.pi / 2 * np.arange(8192) + np.pi / 4)
for L in (2, 3, 4):
    stuffed = np.zeros(len(x) * L)
    stuffed[::L] = x
    y = np.convolve(stuffed, np.sinc(np.arange(64 * L + 1) / L - 32))[:len(stuffed)]
    print(20 * np.log10(np.max(np.abs(y[200 * L:]))))
)");
    ASSERT_EQ(model.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The reading has fallen for at most one input sample since the last crest.
        EXPECT_NEAR(readings[i + 1], model[i], 0.001) << "factor " << i + 2;
    }
}

// The peak readings after each block of 128 samples of an exponential sweep of amplitude 1
// from 50 Hz to 22 kHz in 2 s at 48 kHz, with the peak meter at factor 4.
std::vector<double> sweepReadings(std::vector<double>& frequencies)
{
    const double fs = 48000;
    const double seconds = 2.0;
    const double rate = std::log(22000.0 / 50.0) / seconds;
    std::vector<double> x(static_cast<size_t>(fs * seconds));
    for (size_t n = 0; n < x.size(); ++n) {
        x[n] = std::sin(2.0 * std::numbers::pi * 50.0 * (std::exp(rate * n / fs) - 1.0) / rate);
    }
    auto k = kernel(fs);
    k->setUpsampleRate(vantor::UPSAMPLE_RATE_4);
    std::vector<double> readings;
    std::vector<double> out(128);
    for (size_t done = 0; done < x.size(); done += out.size()) {
        bool silent = false;
        k->process(x.data() + done, out.data(), static_cast<uint32_t>(out.size()), 1, &silent);
        readings.push_back(k->getPeak());
        // The instantaneous frequency 32 samples (the interpolator's delay) before the block's end.
        frequencies.push_back(50.0 * std::exp(rate * (done + out.size() - 32.0) / fs));
    }
    return readings;
}

TEST(KernelTest, SweepAtFactorFourStaysNearTheTruePeak)
{
    // The true peak is 0 dB. Up to 20 kHz the readings stay within [−0.23, +0.26] dB of it (the
    // fall since the last crest included); closer to Nyquist the unwindowed 64-tap sinc
    // overshoots by up to 0.55 dB, as the numpy model of that interpolator and meter shows.
    std::vector<double> frequencies;
    const std::vector<double> readings = sweepReadings(frequencies);
    for (size_t i = 8; i < readings.size(); ++i) {
        if (frequencies[i] <= 20000.0) {
            EXPECT_GE(readings[i], -0.23) << frequencies[i] << " Hz";
            EXPECT_LE(readings[i], 0.26) << frequencies[i] << " Hz";
        }
    }
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "no python3 with numpy and scipy";
    }
    // Peak p[n] = max(p[n − 1], |y[n]|) · fall over the sinc-interpolated sweep y, read after
    // every block: max over k ≤ n of |y[k]| · fall^(n − k + 1), taken in the log domain.
    const std::vector<double> model = dsp::test::runPython(R"(
import numpy as np
fs, seconds, L = 48000.0, 2.0, 4
rate = np.log(22000 / 50) / seconds
n = np.arange(int(fs * seconds))
x = np.sin(2 * np.pi * 50 * (np.exp(rate * n / fs) - 1) / rate)
stuffed = np.zeros(len(x) * L)
stuffed[::L] = x
y = np.abs(np.convolve(stuffed, np.sinc(np.arange(64 * L + 1) / L - 32))[:len(stuffed)])
log_fall = np.log(10 ** (-(26 / 3) * 0.05 / (L * fs)))
i = np.arange(len(y))
log_peak = np.maximum.accumulate(np.log(np.maximum(y, 1e-300)) - i * log_fall) + (i + 1) * log_fall
print(*(20 / np.log(10) * log_peak[128 * L - 1::128 * L]))
)");
    ASSERT_EQ(model.size(), readings.size());
    double highest = -99.0;
    for (size_t i = 8; i < readings.size(); ++i) {
        ASSERT_NEAR(readings[i], model[i], 1e-4) << frequencies[i] << " Hz";
        highest = std::max(highest, readings[i]);
    }
    EXPECT_GT(highest, 0.5);
    EXPECT_LT(highest, 0.56);
}

TEST(KernelTest, CalibrationNoiseReadsTheScaleLevel)
{
    struct Case {
        vantor::KScale scale;
        double offset;
    };
    const Case cases[] = {
        {vantor::KSCALE_14, 0.0}, {vantor::KSCALE_12, 2.0}, {vantor::KSCALE_20, -6.0}, {vantor::KSCALE_FULL, -6.0}};
    for (const double fs : {44100.0, 48000.0, 96000.0}) {
        const std::vector<double> input = silence(fs, 4.0);
        double k14 = 0.0;
        for (const Case& c : cases) {
            auto k = kernel(fs);
            k->setKScale(c.scale);
            k->setOutputMode(vantor::OUTPUT_MODE_NOISE);
            // The mean of the readings after the first second.
            const std::vector<double> readings = loudnessPerBlock(*k, input);
            const double level = mean(readings, readings.size() / 4);
            if (c.scale == vantor::KSCALE_14) {
                k14 = level;
                EXPECT_NEAR(level, -14.2, 0.4) << fs;
            } else {
                // Every kernel makes the same noise: the scales differ by their gains alone.
                EXPECT_NEAR(level - k14, c.offset, 0.01) << fs << " scale " << c.scale;
            }
        }
    }
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "no python3 with numpy and scipy";
    }
    auto k = kernel(48000);
    k->setOutputMode(vantor::OUTPUT_MODE_NOISE);
    const std::vector<double> noise = run(*k, silence(48000, 1.5));
    EXPECT_NEAR(k->getLoudness(), modelLoudness(48000, noise), 0.005);
}

TEST(KernelTest, CalibrationNoiseIsFiniteAndAtItsLevelAtEveryRate)
{
    // Where the 20 kHz low-pass cannot be designed the noise runs without it; its mean square
    // follows the K-14 target (0.0199) within the pink noise's slow swings.
    for (const double fs : {8000.0, 22050.0, 32000.0, 40000.0, 44100.0, 88200.0, 192000.0, 384000.0}) {
        auto k = kernel(fs);
        k->setOutputMode(vantor::OUTPUT_MODE_NOISE);
        const std::vector<double> out = run(*k, silence(fs, 1.0));
        double sum = 0.0;
        for (const double x : out) {
            ASSERT_TRUE(std::isfinite(x)) << fs;
            sum += x * x;
        }
        const double levelDb = 10.0 * std::log10(sum / out.size() / 0.019905358527674864);
        EXPECT_NEAR(levelDb, 0.0, 0.5) << fs;
        EXPECT_TRUE(std::isfinite(k->getLoudness())) << fs;
        EXPECT_GT(k->getLoudness(), -16.0) << fs;
    }
}

TEST(KernelTest, NoiseModeReplacesTheInputAndSilenceModeWritesZeros)
{
    const std::vector<double> x = sine(0.5, 440.0, 48000, 4800);
    auto k = kernel();
    std::vector<double> out(x.size());
    bool silent = true;
    k->setOutputMode(vantor::OUTPUT_MODE_NOISE);
    k->process(x.data(), out.data(), 4800, 1, &silent);
    EXPECT_FALSE(silent);
    EXPECT_NE(out, x);

    k->setOutputMode(vantor::OUTPUT_MODE_SILENCE);
    silent = false;
    std::vector<double> buffer = x;
    k->process(buffer.data(), buffer.data(), 4800, 1, &silent);
    EXPECT_TRUE(silent);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](double v) { return v == 0.0 && !std::signbit(v); }));
}

TEST(KernelTest, SilenceFallsToTheFloor)
{
    // Nothing but silence: every reading is the formula's floor.
    auto quiet = kernel();
    run(*quiet, silence(48000, 0.5));
    EXPECT_EQ(quiet->getPeak(), PEAK_FLOOR_DB);
    EXPECT_EQ(quiet->getPeakClip(), PEAK_FLOOR_DB);
    EXPECT_EQ(quiet->getPeakHold(), PEAK_FLOOR_DB);
    EXPECT_EQ(quiet->getLoudness(), LOUDNESS_FLOOR_DB);
    EXPECT_EQ(quiet->getLoudnessHold(), LOUDNESS_FLOOR_DB);

    // After a sine just below full scale, 22 s of silence: the peak falls 8.67 dB/s; the holds
    // release to the meters' values 10 s after they were set and hold those again, the peak's
    // −87 dB until 21 s. Then every reading lies below the −99 dB the product shows.
    const double fs = 8000;
    auto k = kernel(fs);
    run(*k, sine(0.9, 1000.0, fs, 8000));
    run(*k, silence(fs, 11.5), 4096);
    EXPECT_NEAR(k->getPeakHold(), 20.0 * std::log10(0.9) - 10.0 * 26.0 / 3.0, 0.01);
    run(*k, silence(fs, 10.0), 4096);
    for (double reading : {k->getPeak(), k->getPeakClip(), k->getPeakHold(), k->getLoudness(), k->getLoudnessHold()}) {
        EXPECT_LT(reading, -99.0);
    }
    EXPECT_EQ(k->getLoudness(), LOUDNESS_FLOOR_DB);
}

TEST(KernelTest, DirectCurrentReadsNoLoudness)
{
    // The 20 Hz high-pass removes DC: after its transient and the smoothing's fall the loudness
    // is gone, while the peak shows the constant.
    const double fs = 96000;
    auto k = kernel(fs);
    const std::vector<double> dc(static_cast<size_t>(fs * 4), 0.5);
    run(*k, dc, 4096);
    EXPECT_LT(k->getLoudness(), -99.0);
    EXPECT_NEAR(k->getPeak(), 20.0 * std::log10(0.5), 1e-3);
}

TEST(KernelTest, NanBurstDoesNotFreezeTheLoudness)
{
    const double fs = 48000;
    std::vector<double> x = sine(0.5, 1000.0, fs, 3 * 48000);
    std::fill(x.begin() + 48000, x.begin() + 49000, std::numeric_limits<double>::quiet_NaN());
    x[49500] = std::numeric_limits<double>::infinity();
    auto k = kernel(fs);
    const std::vector<double> readings = loudnessPerBlock(*k, x);
    for (const double reading : readings) {
        ASSERT_TRUE(std::isfinite(reading));
    }
    // The burst dips the reading; a second later it is back at the sine's level.
    const size_t burstBlock = 49000 / 512;
    EXPECT_LT(*std::min_element(readings.begin() + burstBlock, readings.begin() + burstBlock + 40), -6.5);
    EXPECT_NEAR(readings.back(), -6.0206 - 0.1009, 0.02);
    EXPECT_TRUE(std::isfinite(k->getPeak()) && std::isfinite(k->getPeakHold()) && std::isfinite(k->getLoudnessHold()));
    // The audio itself passes unchanged.
    const std::vector<double> out = run(*kernel(fs), x);
    EXPECT_TRUE(std::isnan(out[48000]));
    EXPECT_EQ(out[50000], x[50000]);
}

TEST(KernelTest, ClipResetClearsOnlyTheClipValue)
{
    auto k = kernel();
    std::vector<double> x(1000, 0.0);
    x[10] = 1.5;
    run(*k, x);
    EXPECT_NEAR(k->getPeakClip(), 20.0 * std::log10(1.5), 1e-12);
    const double holdBefore = k->getPeakHold();

    k->requestPeakClipReset();
    EXPECT_TRUE(k->isPeakClipResetPending());
    x[10] = 1.2;
    run(*k, x, 1000);
    EXPECT_FALSE(k->isPeakClipResetPending());
    // The clip value of that block alone; hold and peak went on.
    EXPECT_NEAR(k->getPeakClip(), 20.0 * std::log10(1.2), 1e-12);
    EXPECT_EQ(k->getPeakHold(), holdBefore);

    k->requestPeakClipReset();
    x[10] = 0.9;
    run(*k, x, 1000);
    EXPECT_EQ(k->getPeakClip(), PEAK_FLOOR_DB);
}

TEST(KernelTest, HoldResets)
{
    // A loud second, then two quiet ones: the peak has fallen to the quiet sine's level, the
    // holds keep the loud one.
    auto k = kernel();
    run(*k, sine(1.0, 1000.0, 48000, 48000));
    run(*k, sine(0.25, 1000.0, 48000, 96000));
    EXPECT_NEAR(k->getPeakHold(), 0.0, 0.03);
    EXPECT_NEAR(k->getLoudnessHold(), -0.1, 0.05);

    k->requestPeakHoldReset();
    k->requestLoudnessHoldReset();
    EXPECT_TRUE(k->isPeakHoldResetPending() && k->isLoudnessHoldResetPending());
    run(*k, sine(0.25, 1000.0, 48000, 512));
    EXPECT_FALSE(k->isPeakHoldResetPending() || k->isLoudnessHoldResetPending());
    EXPECT_NEAR(k->getPeakHold(), 20.0 * std::log10(0.25), 0.01);
    EXPECT_NEAR(k->getLoudnessHold(), k->getLoudness(), 0.01);
    EXPECT_NEAR(k->getLoudness(), -12.14, 0.05);
}

TEST(KernelTest, ResetRequestEmptiesThePeakAndLoudnessMeters)
{
    auto k = kernel();
    run(*k, sine(1.2, 1000.0, 48000, 9600));
    k->requestReset();
    EXPECT_TRUE(k->isPeakResetPending() && k->isLoudnessResetPending() && k->isNoiseResetPending());
    run(*k, silence(48000, 0.01));
    EXPECT_FALSE(k->isPeakResetPending() || k->isLoudnessResetPending() || k->isNoiseResetPending());
    for (double reading : {k->getPeak(), k->getPeakClip(), k->getPeakHold()}) {
        EXPECT_EQ(reading, PEAK_FLOOR_DB);
    }
    EXPECT_EQ(k->getLoudness(), LOUDNESS_FLOOR_DB);
    EXPECT_EQ(k->getLoudnessHold(), LOUDNESS_FLOOR_DB);
}

TEST(KernelTest, NoiseResetRestartsTheBandLimitFilter)
{
    // Two kernels make the same noise; resetting one's low-pass changes its next block only
    // by the filter's state.
    auto a = kernel();
    auto b = kernel();
    for (Kernel* k : {a.get(), b.get()}) {
        k->setOutputMode(vantor::OUTPUT_MODE_NOISE);
    }
    const std::vector<double> first = run(*a, silence(48000, 0.1));
    EXPECT_EQ(run(*b, silence(48000, 0.1)), first);
    b->requestReset();
    const std::vector<double> continued = run(*a, silence(48000, 0.01));
    const std::vector<double> restarted = run(*b, silence(48000, 0.01));
    EXPECT_NE(continued, restarted);
    // The filter's memory fades: a few hundred samples later the two agree again.
    EXPECT_NEAR(continued.back(), restarted.back(), 1e-9);
}

TEST(KernelTest, UpsampleChangeResetsThePeakMetersOnce)
{
    // A clipping sine at factor 1, then silence long enough to fill the recent samples that a
    // restarted meter starts from.
    auto k = kernel();
    run(*k, sine(1.5, 1000.0, 48000, 4800));
    run(*k, silence(48000, 0.01));
    EXPECT_GT(k->getPeakClip(), 3.0);
    k->setUpsampleRate(vantor::UPSAMPLE_RATE_4);
    EXPECT_TRUE(k->isPeakResetPending());
    EXPECT_EQ(k->getUpsampleRate(), vantor::UPSAMPLE_RATE_4);
    run(*k, silence(48000, 0.01));
    EXPECT_FALSE(k->isPeakResetPending());
    EXPECT_EQ(k->getPeakHold(), PEAK_FLOOR_DB);
    EXPECT_EQ(k->getPeakClip(), PEAK_FLOOR_DB);
    // The same index again requests nothing.
    k->setUpsampleRate(vantor::UPSAMPLE_RATE_4);
    EXPECT_FALSE(k->isPeakResetPending());
    // Back at factor 1, its meter was reset too.
    k->setUpsampleRate(vantor::UPSAMPLE_RATE_1);
    run(*k, silence(48000, 0.01));
    EXPECT_EQ(k->getPeakHold(), PEAK_FLOOR_DB);
    EXPECT_EQ(k->getPeakClip(), PEAK_FLOOR_DB);
}

TEST(KernelTest, AFactorChangeRestartsFromTheRecentSamplesOfTheSameStreamOnly)
{
    // A clipping sine, then a change to factor 4 with silence: the restarted meter interpolates
    // on from the sine's last samples and finds its crests. When processing restarted as well,
    // those samples belong to another stream and the meter starts from silence.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        auto k = kernel();
        run(*k, sine(1.5, 1000.0, 48000, 4800));
        if (restarted) {
            k->requestReset();
        }
        k->setUpsampleRate(vantor::UPSAMPLE_RATE_4);
        run(*k, silence(48000, 0.01));
        if (restarted) {
            EXPECT_EQ(k->getPeakClip(), PEAK_FLOOR_DB);
        } else {
            EXPECT_NEAR(k->getPeakClip(), 20.0 * std::log10(1.5), 0.1);
        }
    }
}

// The recent samples that a factor change restarts from are the same whatever blocks brought
// them: blocks shorter than the interpolation's memory, of a length that does not divide it, and
// single samples.
TEST(KernelTest, AFactorChangeRestartsFromTheSameSamplesWhateverTheBlockLength)
{
    const std::vector<double> x = sine(1.5, 1000.0, 48000, 4800, 0.3);
    const auto clipAfterChange = [&](uint32_t block) {
        auto k = kernel();
        run(*k, x, block);
        k->setUpsampleRate(vantor::UPSAMPLE_RATE_4);
        run(*k, silence(48000, 0.01));
        return k->getPeakClip();
    };
    const double expected = clipAfterChange(512);
    EXPECT_GT(expected, 20.0 * std::log10(1.5) - 0.1);
    for (const uint32_t block : {1u, 37u, 64u, 100u, 1100u, 4800u}) {
        EXPECT_EQ(clipAfterChange(block), expected) << block;
    }
}

// The recent samples are the same whichever factors metered them: a sine's samples metered at
// factor 1 all along, or in parts at other factors (some parts shorter than the interpolation's
// memory, in short blocks), restart the meter at factor 2 with the same clip; a reset of the
// stream among them has it start from the samples after the reset only.
TEST(KernelTest, AFactorChangeRestartsFromTheRecentSamplesWhicheverFactorsMeteredThem)
{
    const std::vector<double> x = sine(1.5, 1000.0, 48000, 2000, 0.3);
    // Frames of x metered at a factor index, in blocks of a length; a reset before a part.
    struct Part {
        int32_t index;
        uint32_t frames;
        uint32_t block;
        bool reset = false;
    };
    const auto clipAfterChange = [&](const std::vector<Part>& parts) {
        auto k = kernel();
        size_t done = 0;
        for (const Part& part : parts) {
            k->setUpsampleRate(part.index);
            if (part.reset) {
                k->requestReset();
            }
            const std::vector<double> piece(x.begin() + done, x.begin() + done + part.frames);
            run(*k, piece, part.block);
            done += part.frames;
        }
        EXPECT_EQ(done, x.size());
        k->setUpsampleRate(vantor::UPSAMPLE_RATE_2);
        run(*k, silence(48000, 0.01));
        return k->getPeakClip();
    };
    const double expected = clipAfterChange({{vantor::UPSAMPLE_RATE_1, 2000, 512}});
    EXPECT_GT(expected, 20.0 * std::log10(1.5) - 0.1);
    const std::vector<std::vector<Part>> paths = {
        {{vantor::UPSAMPLE_RATE_4, 1980, 512}, {vantor::UPSAMPLE_RATE_1, 20, 7}},
        {{vantor::UPSAMPLE_RATE_3, 1000, 100}, {vantor::UPSAMPLE_RATE_4, 970, 64},
         {vantor::UPSAMPLE_RATE_1, 10, 3}, {vantor::UPSAMPLE_RATE_3, 20, 1}},
        {{vantor::UPSAMPLE_RATE_1, 1990, 1990}, {vantor::UPSAMPLE_RATE_4, 10, 10}},
        {{vantor::UPSAMPLE_RATE_2, 1500, 37}, {vantor::UPSAMPLE_RATE_1, 500, 500}},
    };
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(clipAfterChange(paths[i]), expected) << i;
    }

    // After a reset 20 samples before the change, only those count: as when the stream begins there.
    const std::vector<double> tail(x.end() - 20, x.end());
    auto fresh = kernel();
    run(*fresh, tail, 7);
    fresh->setUpsampleRate(vantor::UPSAMPLE_RATE_2);
    run(*fresh, silence(48000, 0.01));
    for (const int32_t index : {vantor::UPSAMPLE_RATE_1, vantor::UPSAMPLE_RATE_4}) {
        const double clip =
            clipAfterChange({{vantor::UPSAMPLE_RATE_3, 1980, 512}, {index, 20, 7, true}});
        EXPECT_EQ(clip, fresh->getPeakClip()) << index;
        EXPECT_NE(clip, expected) << index;
    }
}

TEST(KernelTest, EveryReadingStaysFiniteWhateverTheSamples)
{
    // Random 64-bit patterns (NaNs, infinities, subnormals and magnitudes up to the largest
    // double among them), now and then a sine between them, at every factor with and without
    // hold: every published reading is a finite number after every block.
    std::mt19937_64 random(7);
    for (int32_t index = 0; index < 4; ++index) {
        for (const bool hold : {false, true}) {
            SCOPED_TRACE(testing::Message() << "index " << index << " hold " << hold);
            auto k = kernel();
            k->setUpsampleRate(index);
            k->setPeakHoldEnabled(hold);
            std::vector<double> x(512);
            std::vector<double> y(512);
            for (int block = 0; block < 200; ++block) {
                for (size_t n = 0; n < x.size(); ++n) {
                    const uint64_t bits = random();
                    x[n] = block % 3 == 2 ? std::sin(0.05 * static_cast<double>(n)) : std::bit_cast<double>(bits);
                }
                bool silent = false;
                k->process(x.data(), y.data(), 512, 1, &silent);
                for (const double reading :
                    {k->getPeak(), k->getPeakClip(), k->getPeakHold(), k->getLoudness(), k->getLoudnessHold()}) {
                    ASSERT_TRUE(std::isfinite(reading)) << "block " << block;
                }
            }
        }
    }
}

TEST(KernelTest, SettingsOutsideTheirRangeAreClamped)
{
    struct IndexCase {
        int32_t given;
        int32_t stored;
    };
    const IndexCase upsample[] = {{-1, 0}, {2, 2}, {4, 3}, {std::numeric_limits<int32_t>::max(), 3},
                                  {std::numeric_limits<int32_t>::min(), 0}};
    const IndexCase scales[] = {{-7, vantor::KSCALE_FULL}, {1, vantor::KSCALE_12}, {4, vantor::KSCALE_20},
                                {std::numeric_limits<int32_t>::max(), vantor::KSCALE_20}};
    const IndexCase modes[] = {{-1, 0}, {1, 1}, {2, 2}, {3, 0}, {std::numeric_limits<int32_t>::max(), 0}};
    auto k = kernel();
    const std::vector<double> x = sine(0.5, 1000.0, 48000, 1024);
    for (const IndexCase& c : upsample) {
        k->setUpsampleRate(c.given);
        EXPECT_EQ(k->getUpsampleRate(), c.stored) << c.given;
        run(*k, x);
        EXPECT_TRUE(std::isfinite(k->getPeak()));
    }
    for (const IndexCase& c : scales) {
        k->setKScale(static_cast<vantor::KScale>(c.given));
        EXPECT_EQ(k->getKScale(), c.stored) << c.given;
        EXPECT_EQ(k->getCalibrationGain(static_cast<vantor::KScale>(c.given)),
                  k->getCalibrationGain(static_cast<vantor::KScale>(c.stored)));
    }
    for (const IndexCase& c : modes) {
        k->setOutputMode(c.given);
        EXPECT_EQ(k->getOutputMode(), c.stored) << c.given;
    }
    // The three gains stand 2 dB and 6 dB apart.
    const double k14 = k->getCalibrationGain(vantor::KSCALE_14);
    EXPECT_NEAR(20.0 * std::log10(k->getCalibrationGain(vantor::KSCALE_12) / k14), 2.0, 1e-9);
    EXPECT_NEAR(20.0 * std::log10(k->getCalibrationGain(vantor::KSCALE_20) / k14), -6.0, 1e-9);
}

TEST(KernelTest, PeakHoldSwitchKeepsBothHolds)
{
    const double fs = 8000;
    auto k = kernel(fs);
    k->setPeakHoldEnabled(true);
    EXPECT_TRUE(k->isPeakHoldEnabled());
    run(*k, sine(1.0, 1000.0, fs, 8000));
    run(*k, silence(fs, 12.0), 4096);
    EXPECT_NEAR(k->getPeakHold(), 0.0, 0.01);
    EXPECT_NEAR(k->getLoudnessHold(), -0.1, 0.05);
    // Switched off, the holds run their 10 seconds from now on.
    k->setPeakHoldEnabled(false);
    run(*k, silence(fs, 9.0), 4096);
    EXPECT_NEAR(k->getPeakHold(), 0.0, 0.01);
    run(*k, silence(fs, 2.0), 4096);
    EXPECT_LT(k->getPeakHold(), -99.0);
    EXPECT_LT(k->getLoudnessHold(), -99.0);
}

TEST(KernelTest, OtherAveragingTypesLeaveTheLoudnessMeterIdle)
{
    auto k = kernel();
    k->setAverageType(vantor::AVERAGE_TYPE_ITU_SLOW);
    run(*k, sine(1.0, 1000.0, 48000, 9600));
    EXPECT_EQ(k->getLoudness(), LOUDNESS_FLOOR_DB);
    EXPECT_NEAR(k->getPeak(), 0.0, 0.01);
}

TEST(KernelTest, ProcessAllocatesNothingAndRestoresTheFloatingPointModes)
{
    auto k = kernel();
    k->setUpsampleRate(vantor::UPSAMPLE_RATE_3);
    const std::vector<double> x = sine(0.7, 1000.0, 48000, 9000);
    std::vector<double> out(x.size());
    const uint64_t modes = dsp::FlushToZeroScope::read();
    {
        const dsp::test::AllocationCounter counter;
        for (const int32_t mode : {0, 1, 2}) {
            k->setOutputMode(mode);
            k->requestReset();
            k->requestPeakClipReset();
            k->setPeakHoldEnabled(mode == 1);
            bool silent = false;
            k->process(x.data(), out.data(), static_cast<uint32_t>(x.size()), 1, &silent);
        }
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(dsp::FlushToZeroScope::read(), modes);
}

// The kernel at each vector level the processor has, at every factor: noise with clipping
// bursts, then silence long enough for the filters and the loudness to decay and the holds to
// release, in host-sized blocks; after every block the five readings are the same to the bit as
// at the lowest level.
TEST(KernelTest, ReadingsAreTheSameToTheBitAtEveryVectorLevel)
{
    const double fs = 8000;
    std::mt19937 random(13);
    std::normal_distribution<double> normal(0.0, 0.25);
    // 220 blocks of 512: 14 s.
    std::vector<double> x(512 * 220);
    for (size_t n = 0; n < x.size(); ++n) {
        const double seconds = static_cast<double>(n) / fs;
        const double gain = seconds < 1.5 ? (n % 4000 < 200 ? 5.0 : 1.0) : 0.0;
        x[n] = gain * normal(random);
    }
    const auto readingsAt = [&](dsp::VectorLevel level, int32_t index) {
        dsp::limitVectorLevel(level);
        auto k = kernel(fs);
        k->setUpsampleRate(index);
        std::vector<double> readings;
        std::vector<double> out(512);
        for (size_t done = 0; done < x.size(); done += out.size()) {
            bool silent = false;
            k->process(x.data() + done, out.data(), static_cast<uint32_t>(out.size()), 1, &silent);
            for (const double reading :
                {k->getPeak(), k->getPeakClip(), k->getPeakHold(), k->getLoudness(), k->getLoudnessHold()}) {
                readings.push_back(reading);
            }
        }
        return readings;
    };
    for (int32_t index = vantor::UPSAMPLE_RATE_1; index <= vantor::UPSAMPLE_RATE_4; ++index) {
        const std::vector<double> lowest = readingsAt(dsp::VECTOR_LEVEL_SSE2, index);
        // In the end the loudness has decayed to the floor and the peak far down.
        EXPECT_EQ(lowest[lowest.size() - 2], LOUDNESS_FLOOR_DB);
        EXPECT_LT(lowest[lowest.size() - 5], -80.0);
        for (const dsp::VectorLevel level : {dsp::VECTOR_LEVEL_AVX2, dsp::VECTOR_LEVEL_AVX512}) {
            if (dsp::processorHas(level)) {
                EXPECT_EQ(readingsAt(level, index), lowest) << "index " << index << " level " << level;
            }
        }
    }
    dsp::limitVectorLevel(dsp::VECTOR_LEVEL_AVX512);
}

TEST(KernelTest, NullBuffersAndEmptyBlocksAreHarmless)
{
    auto k = kernel();
    bool silent = false;
    k->requestPeakClipReset();
    k->process(nullptr, nullptr, 512, 1, &silent);
    EXPECT_FALSE(k->isPeakClipResetPending());
    std::vector<double> x(16, 0.5);
    k->process(x.data(), x.data(), 0, 1, &silent);
    EXPECT_EQ(k->getPeak(), PEAK_FLOOR_DB);
}

} // namespace
