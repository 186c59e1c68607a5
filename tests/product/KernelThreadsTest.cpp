#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "plg/BasicParameterList.h"
#include "product/Plugin.h"

namespace {

using Kernel = vantor::Kernel<double>;

class TestPlugin : public vantor::Plugin {
public:
    const char* getBundleIdentifier() override { return "example.test.vantor"; }
    const char* getResourcesPath() override { return ""; }
    const char* getPluginPath() override { return ""; }
};

// Waits until the predicate holds; false after a generous timeout.
template <class Predicate>
bool waitFor(Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(KernelThreadsTest, PropertiesAndRequestsWhileTheAudioThreadRuns)
{
    // The audio thread updates the parameters (upsampling and hold change now and then) and
    // processes a stereo sine; the main thread reads every property, writes every reset and
    // resets the plug-in, each time waiting until the kernels have carried the requests out.
    TestPlugin plugin;
    plugin.setChannelCount(2);
    plugin.setSampleRate(48000);
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> blocks{0};

    std::thread audio([&] {
        plg::BasicParameterList list(vantor::PARAMETER_COUNT);
        plg::TransportInfo transport;
        constexpr uint32_t frames = 256;
        std::vector<double> buffer(2 * frames);
        uint64_t block = 0;
        while (!stop.load()) {
            list.setParameterValue(vantor::Plugin::PARAMETER_UPSAMPLE_RATE, static_cast<double>((block / 16) % 4));
            list.setParameterValue(vantor::Plugin::PARAMETER_PEAK_HOLD, (block / 32) % 2 == 1);
            plugin.updateParameters(&list, &transport);
            for (uint32_t j = 0; j < frames; ++j) {
                const double x = 1.1 * std::sin(2.0 * std::numbers::pi * 997.0 * (block * frames + j) / 48000.0);
                buffer[2 * j] = x;
                buffer[2 * j + 1] = 0.5 * x;
            }
            bool silent = false;
            plugin.process(buffer.data(), buffer.data(), frames, 2, &silent);
            blocks.store(++block);
        }
    });

    const auto readAll = [&] {
        for (uint32_t id = vantor::Plugin::PROPERTY_FIRST + 1; id <= vantor::Plugin::PROPERTY_LAST; ++id) {
            if (id == vantor::Plugin::PROPERTY_RESET_LOUDNESS_HOLD || id == vantor::Plugin::PROPERTY_RESET_PEAK_HOLD) {
                continue;
            }
            double value = 0.0;
            plugin.getPropertyValue(id, &value);
            EXPECT_GE(value, -99.0) << id;
            EXPECT_LT(value, 3.0) << id;
        }
    };
    const auto nothingPending = [&] {
        for (uint32_t channel = 0; channel < 2; ++channel) {
            const Kernel* k = plugin.getMeteringKernel(channel);
            if (k->isPeakResetPending() || k->isPeakClipResetPending() || k->isPeakHoldResetPending() ||
                k->isLoudnessResetPending() || k->isLoudnessHoldResetPending() || k->isNoiseResetPending()) {
                return false;
            }
        }
        return true;
    };

    for (uint32_t round = 0; round < 40; ++round) {
        readAll();
        const uint32_t channel = round % 2;
        for (const uint32_t id : {vantor::Plugin::PROPERTY_RESET_PEAK_CLIP, vantor::Plugin::PROPERTY_RESET_LOUDNESS_HOLD,
                                  vantor::Plugin::PROPERTY_RESET_PEAK_HOLD}) {
            EXPECT_TRUE(plugin.setPropertyValue(id, &channel, sizeof channel));
        }
        if (round % 8 == 0) {
            plugin.reset();
        }
        ASSERT_TRUE(waitFor(nothingPending)) << round;
        readAll();
    }
    // Every property read while blocks went by; then the audio thread stops.
    const uint64_t seen = blocks.load();
    EXPECT_TRUE(waitFor([&] { return blocks.load() > seen + 2; }));
    stop.store(true);
    audio.join();
    // Afterwards the kernels still meter: at factor 1, after a clip reset, the left channel's
    // 1.1 crests clip at 1.1. (Right after a factor change the restarted interpolation may
    // overshoot the onset, so the clip is not checked while the factor changes.)
    plg::BasicParameterList list(vantor::PARAMETER_COUNT);
    plg::TransportInfo transport;
    plugin.updateParameters(&list, &transport);
    const uint32_t left = 0;
    EXPECT_TRUE(plugin.setPropertyValue(vantor::Plugin::PROPERTY_RESET_PEAK_CLIP, &left, sizeof left));
    constexpr uint32_t frames = 256;
    std::vector<double> buffer(2 * frames);
    for (uint32_t block = 0; block < 8; ++block) {
        for (uint32_t j = 0; j < frames; ++j) {
            buffer[2 * j] = 1.1 * std::sin(2.0 * std::numbers::pi * 1000.0 * (block * frames + j) / 48000.0 + 0.5);
            buffer[2 * j + 1] = 0.0;
        }
        bool silent = false;
        plugin.process(buffer.data(), buffer.data(), frames, 2, &silent);
    }
    double clip = 0.0;
    plugin.getPropertyValue(vantor::Plugin::PROPERTY_PEAK_CLIP_0, &clip);
    EXPECT_NEAR(clip, 20.0 * std::log10(1.1), 0.01);
}

} // namespace
