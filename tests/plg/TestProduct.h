#pragma once

// A small product over the plug-in template: kernels that record what they are asked to do and
// run a stateful filter whose output does not depend on how a signal is cut into blocks.

#include <atomic>
#include <cstdint>
#include <vector>

#include "plg/Plugin.h"

namespace test {

// The test descriptor's maximum channel count.
constexpr uint32_t MAX_CHANNELS = 8;

enum class SilentAnswer { LEAVE, SILENT, SOUND };

class RecordingKernel : public plg::Kernel<double> {
public:
    RecordingKernel(double sampleRate, uint32_t serial) : sampleRate(sampleRate), serial(serial) {}

    void process(const double* in, double* out, uint32_t frames, uint32_t stride, bool* silent) override
    {
        ++processCalls;
        totalFrames += frames;
        lastStride = stride;
        lastIncomingSilent = *silent;
        // y[n] = x[n] / 2 + y[n - 1] / 4 + a per-kernel offset: a misrouted channel shows.
        for (uint32_t j = 0; j < frames; ++j) {
            m_state = 0.5 * in[static_cast<size_t>(j) * stride] + 0.25 * m_state + 0.001 * (serial + 1);
            out[static_cast<size_t>(j) * stride] = m_state;
        }
        if (answer == SilentAnswer::SILENT) {
            *silent = true;
        } else if (answer == SilentAnswer::SOUND) {
            *silent = false;
        }
    }

    void requestReset() override { resetRequests.fetch_add(1); }

    const double sampleRate;
    const uint32_t serial;
    SilentAnswer answer = SilentAnswer::LEAVE;
    uint32_t processCalls = 0;
    uint64_t totalFrames = 0;
    uint32_t lastStride = 0;
    bool lastIncomingSilent = false;
    std::atomic<int> resetRequests{0};

private:
    double m_state = 0.0;
};

class TestPlugin : public plg::Plugin<TestPlugin> {
public:
    plg::Kernel<double>* createKernel(double sampleRate) override
    {
        return new RecordingKernel(sampleRate, m_created++);
    }
    const char* getBundleIdentifier() override { return bundleIdentifier; }
    const char* getResourcesPath() override { return "Test.vst3/Contents/Resources"; }
    const char* getPluginPath() override { return ""; }

    RecordingKernel* kernel(uint32_t index) const { return static_cast<RecordingKernel*>(getKernel(index)); }
    uint32_t created() const { return m_created; }

    const char* bundleIdentifier = "example.test.plugin";

private:
    uint32_t m_created = 0;
};

} // namespace test
