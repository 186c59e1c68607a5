// Nanoseconds per channel-sample of the metering path at 48 kHz, stereo, on Gaussian noise at
// about -14 dBFS, next to libebur128's true-peak meter (the peer) and a plain copy of the block
// (the floor): the metering parts, the kernel, and the whole plug-in loaded from its bundle as a
// host loads it. Every case runs at blocks of 32, 64, 512 and 4096 frames (its argument), so that
// what a block costs whatever its length shows. Run through scripts/bench.sh.

#include <algorithm>
#include <array>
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
#include "host/ParameterChanges.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "product/Kernel.h"
#include "product/PeakTracker.h"

namespace {

constexpr double SAMPLE_RATE = 48000.0;
constexpr uint32_t CHANNELS = 2;
// Block lengths in frames: a host's small blocks for live playing, its usual ones, the largest.
constexpr std::array<uint32_t, 4> BLOCK_LENGTHS = {32, 64, 512, 4096};
constexpr uint32_t MAX_FRAMES = 4096;
// Frames of noise, a whole number of blocks of every length.
constexpr uint32_t NOISE_FRAMES = 16384;
// Frames of noise that precede the measured silence, and the silent frames measured after them
// (about 2.7 s, while the meters' and filters' states decay) before the next priming.
constexpr uint32_t PRIMING_FRAMES = 2 * NOISE_FRAMES;
constexpr uint32_t SILENT_FRAMES = 256 * 512;
constexpr double FALL_RATE = 26.0 / 3.0;

const char* const FLOOR = "floor/memcpy";
const char* const PEER = "peer/ebur128_true_peak";

// NOISE_FRAMES interleaved stereo frames of noise (sigma 10^(-14/20), clamped to full scale) and
// a block of silence.
struct Audio {
    std::vector<double> noise;
    std::vector<double> silence;

    Audio() : noise(size_t{NOISE_FRAMES} * CHANNELS), silence(size_t{MAX_FRAMES} * CHANNELS, 0.0)
    {
        std::mt19937 random(11);
        std::normal_distribution<double> normal(0.0, std::pow(10.0, -14.0 / 20.0));
        for (double& x : noise) {
            x = std::clamp(normal(random), -1.0, 1.0);
        }
    }

    // Block index of blocks of frames, the noise repeating.
    const double* block(uint32_t index, uint32_t frames) const
    {
        return noise.data() + size_t{index % (NOISE_FRAMES / frames)} * frames * CHANNELS;
    }
};

const Audio& audio()
{
    static const Audio instance;
    return instance;
}

// The block length of a case: its argument.
uint32_t framesOf(const benchmark::State& state)
{
    return static_cast<uint32_t>(state.range(0));
}

void countSamples(benchmark::State& state)
{
    state.counters[bench::RatioReporter::COUNTER] = benchmark::Counter(static_cast<double>(framesOf(state)) * CHANNELS,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void floorCopy(benchmark::State& state)
{
    const uint32_t frames = framesOf(state);
    std::vector<double> out(size_t{frames} * CHANNELS);
    uint32_t index = 0;
    for (auto _ : state) {
        std::memcpy(out.data(), audio().block(index++, frames), out.size() * sizeof(double));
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
    const uint32_t frames = framesOf(state);
    uint32_t index = 0;
    for (auto _ : state) {
        ebur128_add_frames_double(meter, audio().block(index++, frames), frames);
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
    const uint32_t frames = framesOf(state);
    std::vector<double> out(size_t{frames} * CHANNELS);
    const auto run = [&](const double* block) {
        for (uint32_t c = 0; c < CHANNELS; ++c) {
            channels[c](block + c, out.data() + c, frames, CHANNELS);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    };
    uint32_t index = 0;
    const auto prime = [&] {
        for (uint32_t b = 0; b < PRIMING_FRAMES / frames; ++b) {
            run(audio().block(index++, frames));
        }
    };
    if (input == Input::NOISE) {
        for (auto _ : state) {
            run(audio().block(index++, frames));
        }
    } else {
        prime();
        uint32_t silent = 0;
        for (auto _ : state) {
            if (silent++ == SILENT_FRAMES / frames) {
                state.PauseTiming();
                prime();
                silent = 1;
                state.ResumeTiming();
            }
            run(audio().silence.data());
        }
    }
    countSamples(state);
}

// The upsampling of one channel by the interpolation low-pass, phase by phase, as the peak
// tracker runs it.
MakeProcess interpolation(uint32_t factor)
{
    return [factor] {
        auto upsampler = std::make_shared<dsp::PolyphaseUpsampler>(dsp::InterpolationFilter<double, double>::sharedDesign(
            static_cast<int32_t>(factor), vantor::PeakTracker::TAPS_PER_PHASE, 1.0));
        auto work = std::make_shared<std::vector<double>>(size_t{factor} * MAX_FRAMES);
        return [upsampler, work](const double* in, double*, uint32_t frames, uint32_t stride) {
            upsampler->upsamplePhases(in, work->data(), MAX_FRAMES, frames, stride);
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

// The metering kernel of one channel (pass-through output, RMS loudness) at a factor.
MakeProcess kernel(uint32_t factor)
{
    return [factor] {
        auto meter = std::make_shared<vantor::Kernel<double>>(SAMPLE_RATE);
        meter->setUpsampleRate(static_cast<int32_t>(factor) - 1);
        return [meter](const double* in, double* out, uint32_t frames, uint32_t stride) {
            bool silent = false;
            meter->process(in, out, frames, stride, &silent);
            benchmark::DoNotOptimize(meter->getLoudness());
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

// The per-channel cases, in table order.
std::vector<Case> channelCases()
{
    return {
        {"kernel/x1", kernel(1)},
        {"kernel/x2", kernel(2)},
        {"kernel/x3", kernel(3)},
        {"kernel/x4", kernel(4)},
        {"kernel/x1/silence", kernel(1), Input::SILENCE_AFTER_NOISE},
        {"kernel/x4/silence", kernel(4), Input::SILENCE_AFTER_NOISE},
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

// "1A33FC93-71F3F96A-8C48E010-C0C398DC": the product's class in its bundle.
const unsigned char PLUGIN_CLASS[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                        0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};
// The upsampling parameter's id: the adaptor's first id plus the parameter's index.
constexpr Steinberg::Vst::ParamID UPSAMPLE_PARAMETER = 1024 + 2;

// The whole plug-in's process: the bundle loaded as a host loads it, one stereo bus of 32-bit
// planar buffers (the noise as floats), processed in place, the factor set by a parameter change.
void pluginProcess(benchmark::State& state, uint32_t factor)
{
    const uint32_t frames = framesOf(state);
    const uint32_t blockSamples = frames * CHANNELS;
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    vst3host::PluginModule module;
    if (!module.load(VANTOR_BUNDLE)) {
        state.SkipWithError(module.getError().c_str());
        return;
    }
    vst3host::PluginInstance instance;
    TUID cid;
    std::memcpy(cid, PLUGIN_CLASS, sizeof(cid));
    if (!instance.create(module.getFactory(), cid, nullptr) ||
        instance.activate(kSample32, SAMPLE_RATE, static_cast<int32>(frames)) != kResultOk || instance.setProcessing(true) != kResultOk) {
        state.SkipWithError("the plug-in cannot be set up");
        return;
    }
    // The noise in blocks, each channel planar.
    const uint32_t blocks = NOISE_FRAMES / frames;
    std::vector<float> noise(size_t{NOISE_FRAMES} * CHANNELS);
    for (uint32_t b = 0; b < blocks; ++b) {
        for (uint32_t c = 0; c < CHANNELS; ++c) {
            for (uint32_t j = 0; j < frames; ++j) {
                noise[(size_t{b} * CHANNELS + c) * frames + j] =
                    static_cast<float>(audio().block(b, frames)[j * CHANNELS + c]);
            }
        }
    }
    std::vector<float> work(blockSamples);
    std::array<float*, CHANNELS> channels{};
    for (uint32_t c = 0; c < CHANNELS; ++c) {
        channels[c] = work.data() + size_t{c} * frames;
    }
    AudioBusBuffers bus{};
    bus.numChannels = CHANNELS;
    bus.channelBuffers32 = channels.data();
    vst3host::ParameterChanges changes;
    changes.addChange(UPSAMPLE_PARAMETER, 0, (factor - 1) / 3.0);
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = static_cast<int32>(frames);
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &bus;
    data.outputs = &bus;
    data.inputParameterChanges = &changes;
    uint32_t index = 0;
    const auto run = [&] {
        std::memcpy(work.data(), noise.data() + size_t{index++ % blocks} * blockSamples, blockSamples * sizeof(float));
        instance.getProcessor()->process(data);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    };
    run();
    data.inputParameterChanges = nullptr;
    for (auto _ : state) {
        run();
    }
    instance.destroy();
    countSamples(state);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Every case at every block length; the table by block length, cases in order.
    std::vector<std::string> names = {FLOOR, PEER};
    std::vector<std::function<void(benchmark::State&)>> runs = {floorCopy, peer};
    for (const Case& c : channelCases()) {
        names.push_back(c.name);
        runs.emplace_back([c](benchmark::State& state) { perChannel(state, c.make, c.input); });
    }
    for (uint32_t factor : {1u, 4u}) {
        names.push_back("plugin/x" + std::to_string(factor));
        runs.emplace_back([factor](benchmark::State& state) { pluginProcess(state, factor); });
    }
    std::vector<std::string> order;
    for (const uint32_t frames : BLOCK_LENGTHS) {
        for (const std::string& name : names) {
            order.push_back(name + "/" + std::to_string(frames));
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(names[i].c_str(), runs[i]);
        for (const uint32_t frames : BLOCK_LENGTHS) {
            benchmark->Arg(frames);
        }
    }
    bench::RatioReporter reporter(PEER, FLOOR, order);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
