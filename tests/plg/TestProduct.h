#pragma once

// A small product over the plug-in template: kernels that record what they are asked to do and
// run a stateful filter whose output does not depend on how a signal is cut into blocks.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The test product with three host parameters like the product's ("Minimize" and "Peak Hold"
// 0 to 1, "Upsample Rate" 0 to 3), properties of every access and size, a chunk and two programs
// (when the descriptor declares them). It records what it is asked to do: the audio thread's
// records are atomics.
class ThreeParameterPlugin : public TestPlugin {
public:
    static constexpr uint32_t PARAMETER_COUNT = 3;
    static constexpr uint32_t LATENCY = 17;
    // 4 bytes: a write records the channel; a read gives 0.
    static constexpr uint32_t PROPERTY_RESET = 1024;
    // 4 bytes, write only.
    static constexpr uint32_t PROPERTY_WRITE_ONLY = 1027;
    // 8 bytes, read only: `reading`.
    static constexpr uint32_t PROPERTY_READING = 1035;
    // 1 byte, read and write: `flag`.
    static constexpr uint32_t PROPERTY_FLAG = 1040;
    // 2 bytes, read only.
    static constexpr uint32_t PROPERTY_SHORT = 1041;

    void getParameterInfo(uint32_t index, plg::ParameterInfo* info) override
    {
        static const char* const names[] = {"Minimize", "Peak Hold", "Upsample Rate"};
        if (index >= PARAMETER_COUNT) {
            plg::Plugin<TestPlugin>::getParameterInfo(index, info);
            return;
        }
        info->setName(names[index]);
        info->type = index == 2 ? plg::PARAMETER_TYPE_INDEXED : plg::PARAMETER_TYPE_BOOLEAN;
        info->defaultValue = 0.0;
        info->minValue = 0.0;
        info->maxValue = index == 2 ? 3.0 : 1.0;
    }
    uint32_t getLatency() override { return LATENCY; }
    const char* getProgramName(uint32_t program) override { return program == 0 ? "Loud" : "Quiet"; }
    // Program 0: 1, 0, 3. Program 1: not a number (kept), 1, 7 (beyond the range).
    double getProgramParameterValue(uint32_t program, uint32_t index) override
    {
        static const double values[2][PARAMETER_COUNT] = {{1.0, 0.0, 3.0}, {NAN, 1.0, 7.0}};
        return program < 2 && index < PARAMETER_COUNT ? values[program][index] : 0.0;
    }

    void getPropertyInfo(uint32_t id, plg::PropertyInfo* info) override
    {
        switch (id) {
        case PROPERTY_RESET:
        case PROPERTY_WRITE_ONLY:
            info->nBytes = 4;
            return;
        case PROPERTY_READING:
            info->nBytes = 8;
            return;
        case PROPERTY_FLAG:
            info->nBytes = 1;
            return;
        case PROPERTY_SHORT:
            info->nBytes = 2;
            return;
        default:
            plg::Plugin<TestPlugin>::getPropertyInfo(id, info);
        }
    }
    void getPropertyValue(uint32_t id, void* data) override
    {
        switch (id) {
        case PROPERTY_RESET: {
            const int32_t zero = 0;
            std::memcpy(data, &zero, sizeof zero);
            return;
        }
        case PROPERTY_READING:
            std::memcpy(data, &reading, sizeof reading);
            return;
        case PROPERTY_FLAG:
            std::memcpy(data, &flag, sizeof flag);
            return;
        case PROPERTY_SHORT: {
            const int16_t value = 300;
            std::memcpy(data, &value, sizeof value);
            return;
        }
        default:
            plg::Plugin<TestPlugin>::getPropertyValue(id, data);
        }
    }
    bool setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override
    {
        switch (id) {
        case PROPERTY_RESET:
        case PROPERTY_WRITE_ONLY:
            std::memcpy(&lastWrite, data, sizeof lastWrite);
            lastWriteId = id;
            return true;
        case PROPERTY_FLAG:
            std::memcpy(&flag, data, sizeof flag);
            return true;
        default:
            return plg::Plugin<TestPlugin>::setPropertyValue(id, data, nBytes);
        }
    }

    void parameterChanged(uint32_t index, plg::ControllerDelegate*) override { changed.push_back(index); }

    void updateParameters(plg::ParameterList* list, plg::TransportInfo* transport) override
    {
        for (uint32_t i = 0; i < PARAMETER_COUNT; ++i) {
            seen[i].store(list->getParameterValueAsDouble(i));
        }
        upsampleIndex.store(list->getParameterValueAsInt(2));
        position.store(transport->samplePosition);
        playing.store(transport->playing);
        valid.store(transport->valid);
        const int force = forceIndex.load();
        if (force >= 0) {
            list->setParameterValue(static_cast<uint32_t>(force), forceValue.load());
        }
        updates.fetch_add(1);
    }

    void setChunk(const void* data, uint32_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        receivedChunk.assign(bytes, bytes + size);
        ++setChunkCalls;
    }
    uint32_t getChunk(void** data) override
    {
        *data = nullptr;
        if (chunk.empty()) {
            return 0;
        }
        *data = std::malloc(chunk.size());
        std::memcpy(*data, chunk.data(), chunk.size());
        return static_cast<uint32_t>(chunk.size());
    }

    // Main thread.
    double reading = -6.5;
    uint8_t flag = 0;
    int32_t lastWrite = -1;
    uint32_t lastWriteId = 0;
    std::vector<uint32_t> changed;
    std::vector<uint8_t> chunk;
    std::vector<uint8_t> receivedChunk;
    int setChunkCalls = 0;

    // Audio thread: what the last block's updateParameters saw.
    std::atomic<double> seen[PARAMETER_COUNT];
    std::atomic<int32_t> upsampleIndex{-1};
    std::atomic<double> position{-1.0};
    std::atomic<bool> playing{false};
    std::atomic<bool> valid{false};
    std::atomic<int> updates{0};
    // When not negative, updateParameters sets this parameter to forceValue.
    std::atomic<int> forceIndex{-1};
    std::atomic<double> forceValue{0.0};
};

} // namespace test
