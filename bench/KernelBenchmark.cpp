// The metering kernel over runs of 16 blocks of 512 frames at 48 kHz: a sine, digital silence,
// and one sine block followed by silence, while the filters' tails decay towards the subnormal
// range. Silence should cost no more than signal.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "product/Kernel.h"

namespace {

constexpr uint32_t FRAMES = 512;
constexpr int BLOCKS = 16;

enum Input { SINE, SILENCE, DECAY };

void kernelBlock(benchmark::State& state)
{
    const auto input = static_cast<Input>(state.range(0));
    vantor::Kernel<double> kernel(48000);
    kernel.setUpsampleRate(static_cast<int32_t>(state.range(1)));
    std::vector<double> sine(FRAMES);
    for (uint32_t n = 0; n < FRAMES; ++n) {
        sine[n] = 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * n / 48000.0);
    }
    const std::vector<double> zeros(FRAMES, 0.0);
    std::vector<double> out(FRAMES);
    bool silent = false;
    for (auto _ : state) {
        for (int i = 0; i < BLOCKS; ++i) {
            const bool signal = input == SINE || (input == DECAY && i == 0);
            kernel.process(signal ? sine.data() : zeros.data(), out.data(), FRAMES, 1, &silent);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * BLOCKS * FRAMES);
}

BENCHMARK(kernelBlock)->ArgsProduct({{SINE, SILENCE, DECAY}, {0, 3}})->ArgNames({"input", "upsample"});

} // namespace
