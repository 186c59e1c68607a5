// Nanoseconds per channel-sample of the metering path at 48 kHz, stereo, 512-frame blocks, on
// Gaussian noise at about -14 dBFS, next to libebur128's true-peak meter (the peer) and a plain
// copy of the block (the floor). Run through scripts/bench.sh.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include "RatioReporter.h"
#include "dsp/InterpolationFilter.h"
#include "dsp/PinkNoiseGenerator.h"
#include "dsp/RmsMeter.h"
#include "product/PeakTracker.h"

namespace {

constexpr double SAMPLE_RATE = 48000.0;
constexpr uint32_t CHANNELS = 2;
constexpr uint32_t FRAMES = 512;
constexpr uint32_t BLOCKS = 32;
constexpr uint32_t BLOCK_SAMPLES = FRAMES * CHANNELS;
// Blocks of noise that precede the measured silence.
constexpr uint32_t PRIMING_BLOCKS = 2 * BLOCKS;
constexpr double FALL_RATE = 26.0 / 3.0;

const char* const FLOOR = "floor/memcpy";
const char* const PEER = "peer/ebur128_true_peak";

// BLOCKS interleaved stereo blocks of noise (sigma 10^(-14/20), clamped to full scale) and one of
// silence.
struct Audio {
    std::vector<double> noise;
    std::vector<double> silence;

    Audio() : noise(size_t{BLOCKS} * BLOCK_SAMPLES), silence(BLOCK_SAMPLES, 0.0)
    {
        std::mt19937 random(11);
        std::normal_distribution<double> normal(0.0, std::pow(10.0, -14.0 / 20.0));
        for (double& x : noise) {
            x = std::clamp(normal(random), -1.0, 1.0);
        }
    }

    const double* block(uint32_t index) const { return noise.data() + size_t{index % BLOCKS} * BLOCK_SAMPLES; }
};

const Audio& audio()
{
    static const Audio instance;
    return instance;
}

void countSamples(benchmark::State& state)
{
    state.counters[bench::RatioReporter::COUNTER] = benchmark::Counter(
        BLOCK_SAMPLES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void floorCopy(benchmark::State& state)
{
    std::vector<double> out(BLOCK_SAMPLES);
    uint32_t index = 0;
    for (auto _ : state) {
        std::memcpy(out.data(), audio().block(index++), BLOCK_SAMPLES * sizeof(double));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    countSamples(state);
}

void peer(benchmark::State& state)
{
    ebur128_state* meter = ebur128_init(CHANNELS, static_cast<unsigned long>(SAMPLE_RATE), EBUR128_MODE_TRUE_PEAK);
    if (meter == nullptr) {
        state.SkipWithError("ebur128_init failed");
        return;
    }
    uint32_t index = 0;
    for (auto _ : state) {
        ebur128_add_frames_double(meter, audio().block(index++), FRAMES);
    }
    double peak = 0.0;
    ebur128_true_peak(meter, 0, &peak);
    benchmark::DoNotOptimize(peak);
    ebur128_destroy(&meter);
    countSamples(state);
}

// One channel's processor of one block: reads frames samples stride apart from in, may write
// as many to out (same layout). It owns its state.
using Process = std::function<void(const double* in, double* out, uint32_t frames, uint32_t stride)>;
// Makes one channel's processor; called once per channel.
using MakeProcess = std::function<Process()>;

enum class Input { NOISE, SILENCE_AFTER_NOISE };

// Runs one processor per channel on the channel of each interleaved block, as the plug-in's
// block driver runs its kernels.
void perChannel(benchmark::State& state, const MakeProcess& make, Input input)
{
    std::vector<Process> channels;
    for (uint32_t c = 0; c < CHANNELS; ++c) {
        channels.push_back(make());
    }
    std::vector<double> out(BLOCK_SAMPLES);
    const auto run = [&](const double* block) {
        for (uint32_t c = 0; c < CHANNELS; ++c) {
            channels[c](block + c, out.data() + c, FRAMES, CHANNELS);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    };
    uint32_t index = 0;
    if (input == Input::SILENCE_AFTER_NOISE) {
        for (uint32_t b = 0; b < PRIMING_BLOCKS; ++b) {
            run(audio().block(index++));
        }
    }
    for (auto _ : state) {
        run(input == Input::NOISE ? audio().block(index++) : audio().silence.data());
    }
    countSamples(state);
}

// The upsampling of one channel by the interpolation filter.
MakeProcess interpolation(uint32_t factor)
{
    return [factor] {
        auto filter = std::make_shared<dsp::InterpolationFilter<double, double>>(static_cast<int32_t>(factor), 32, 1.0);
        auto work = std::make_shared<std::vector<double>>(size_t{factor} * FRAMES);
        return [filter, work](const double* in, double*, uint32_t frames, uint32_t stride) {
            filter->upsample(in, work->data(), frames, stride);
            benchmark::DoNotOptimize(work->data());
        };
    };
}

MakeProcess peakTracker(uint32_t factor)
{
    return [factor] {
        auto tracker = std::make_shared<vantor::PeakTracker>(factor, SAMPLE_RATE, FALL_RATE);
        return [tracker](const double* in, double*, uint32_t frames, uint32_t stride) {
            tracker->process(in, frames, stride);
            benchmark::DoNotOptimize(tracker->getPeak());
        };
    };
}

MakeProcess rmsPath()
{
    return [] {
        auto meter = std::make_shared<dsp::RmsMeter<double, double>>(SAMPLE_RATE);
        return [meter](const double* in, double*, uint32_t frames, uint32_t stride) {
            meter->process(in, frames, stride);
            benchmark::DoNotOptimize(meter->getSmoothedSum());
        };
    };
}

MakeProcess pinkNoise()
{
    return [] {
        auto generator = std::make_shared<dsp::PinkNoiseGenerator<double>>();
        return [generator](const double*, double* out, uint32_t frames, uint32_t stride) {
            generator->generate(out, frames, stride);
        };
    };
}

struct Case {
    std::string name;
    MakeProcess make;
    Input input = Input::NOISE;
};

// The per-channel cases, in table order. The metering kernel joins here as "kernel/x1" to
// "kernel/x4" on noise and "kernel/x4/silence" (Input::SILENCE_AFTER_NOISE) once it exists.
std::vector<Case> channelCases()
{
    return {
        {"interpolation/x2", interpolation(2)},
        {"interpolation/x3", interpolation(3)},
        {"interpolation/x4", interpolation(4)},
        {"peak_tracker/x1", peakTracker(1)},
        {"peak_tracker/x2", peakTracker(2)},
        {"peak_tracker/x3", peakTracker(3)},
        {"peak_tracker/x4", peakTracker(4)},
        {"peak_tracker/x4/silence", peakTracker(4), Input::SILENCE_AFTER_NOISE},
        {"rms_path", rmsPath()},
        {"rms_path/silence", rmsPath(), Input::SILENCE_AFTER_NOISE},
        {"pink_noise", pinkNoise()},
    };
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark(FLOOR, floorCopy);
    benchmark::RegisterBenchmark(PEER, peer);
    for (const Case& c : channelCases()) {
        benchmark::RegisterBenchmark(c.name.c_str(), [c](benchmark::State& state) { perChannel(state, c.make, c.input); });
    }
    // The whole plug-in's process (VST3 block driver, 32-bit planar buffers, both channels) at
    // factors 1 and 4 is registered here, as its own function, once the product's adaptor exists.
    bench::RatioReporter reporter(PEER, FLOOR);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
