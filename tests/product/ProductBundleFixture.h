#pragma once

// Loads the probed product bundle through the in-process host and sets one instance up as a
// host does, with the probe and the module's log captured; helpers to run signals through it
// and read the published readings through the controller delegate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bundle/ProductProbe.h"
#include "host/MemoryStream.h"
#include "host/ParameterChanges.h"
#include "host/PluginInstance.h"
#include "host/ModuleLog.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"
#include "vst3/IAudioProcessor.h"

namespace producttest {

using namespace Steinberg;
using namespace Steinberg::Vst;

// "1A33FC93-71F3F96A-8C48E010-C0C398DC", each word most significant byte first.
inline constexpr unsigned char CLASS_ID[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                               0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};

using vst3host::captureModuleLog;
using vst3host::moduleLog;

// Sample n of a sine of the amplitude, frequency and phase (radians) at the rate. The cycle is
// reduced exactly first, so that a sample on a crest of a rate/4k sine is exactly the amplitude.
inline double sine(double amplitude, double frequency, double rate, int64_t n, double phase = 0.0)
{
    const double cycle = std::fmod(frequency * static_cast<double>(n), rate) / rate;
    return amplitude * std::sin(2.0 * M_PI * cycle + phase);
}

class ProductBundleFixture : public ::testing::Test {
protected:
    using Signal = std::function<double(int32 channel, int64_t n)>;

    void SetUp() override
    {
        ASSERT_TRUE(module.load(bundlePath)) << module.getError();
        TUID cid;
        std::memcpy(cid, CLASS_ID, 16);
        ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();
        if (!probed) {
            return;
        }
        void* object = nullptr;
        ASSERT_EQ(instance.getComponent()->queryInterface(productbundle::IProductProbe::iid, &object), kResultOk);
        probe = static_cast<productbundle::IProductProbe*>(object);
        probe->setLogSink(captureModuleLog);
        probe->setLogLevel(util::LOG_LEVEL_WARNING);
        moduleLog().clear();
    }

    void TearDown() override
    {
        if (probe != nullptr) {
            probe->setLogSink(nullptr);
            probe->release();
            probe = nullptr;
        }
        instance.destroy();
    }

    plg::ControllerDelegate* delegate() const { return probe->getControllerDelegate(); }
    IAudioProcessor* processor() const { return instance.getProcessor(); }
    IComponent* component() const { return instance.getComponent(); }

    // Buses of `channels` (1 or 2), processing set up and started.
    // (A running instance is stopped and deactivated first, as hosts do.)
    void start(int32 channels, int32 sampleSize = kSample64, double rate = 48000.0, int32 maxBlock = 512)
    {
        if (m_started) {
            ASSERT_EQ(instance.setProcessing(false), kResultOk);
            ASSERT_EQ(component()->setActive(false), kResultOk);
        }
        m_started = true;
        SpeakerArrangement arrangement = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
        SpeakerArrangement output = arrangement;
        ASSERT_EQ(processor()->setBusArrangements(&arrangement, 1, &output, 1), kResultOk);
        ASSERT_EQ(instance.activate(sampleSize, rate, maxBlock), kResultOk);
        ASSERT_EQ(instance.setProcessing(true), kResultOk);
        m_sampleSize = sampleSize;
        m_channels = channels;
        m_maxBlock = maxBlock;
        m_rate = rate;
        m_position = 0;
    }

    // `frames` samples of the signal in blocks of at most the maximum, the changes (if any) with
    // the first block. False when an output sample differs from its input.
    bool run(const Signal& signal, int64_t frames, bool inPlace = false, vst3host::ParameterChanges* changes = nullptr)
    {
        vst3host::ProcessBuffers buffers(m_sampleSize, m_channels, m_channels, m_maxBlock, inPlace);
        bool unchanged = true;
        for (int64_t done = 0; done < frames;) {
            const int32 n = static_cast<int32>(std::min<int64_t>(m_maxBlock, frames - done));
            if (!inPlace) {
                buffers.fillOutputs(2.0);
            }
            for (int32 c = 0; c < m_channels; ++c) {
                for (int32 j = 0; j < n; ++j) {
                    buffers.setInput(c, j, signal(c, m_position + j));
                }
            }
            std::vector<double> inputs;
            for (int32 c = 0; c < m_channels; ++c) {
                for (int32 j = 0; j < n; ++j) {
                    inputs.push_back(buffers.getInput(c, j));
                }
            }
            EXPECT_EQ(processor()->process(buffers.prepare(n, done == 0 ? changes : nullptr)), kResultOk);
            size_t i = 0;
            for (int32 c = 0; c < m_channels; ++c) {
                for (int32 j = 0; j < n; ++j) {
                    unchanged = unchanged && buffers.getOutput(c, j) == inputs[i++];
                }
            }
            m_position += n;
            done += n;
        }
        return unchanged;
    }

    // Silence, for `seconds`.
    void runSilence(double seconds)
    {
        run([](int32, int64_t) { return 0.0; }, static_cast<int64_t>(seconds * m_rate));
    }

    // A reading (8 bytes) through the controller delegate; NaN when the read fails.
    double reading(uint32_t id)
    {
        double value = 0.0;
        uint32_t nBytes = sizeof value;
        const bool ok = delegate()->getPropertyValue(id, &value, &nBytes);
        EXPECT_TRUE(ok) << id;
        EXPECT_EQ(nBytes, 8u) << id;
        return ok ? value : NAN;
    }

    // A reset request (4-byte channel index) through the controller delegate.
    void reset(uint32_t id, uint32_t channel) { delegate()->setPropertyValue(id, &channel, sizeof channel); }

    std::vector<uint8_t> getState()
    {
        auto* stream = new vst3host::MemoryStream;
        EXPECT_EQ(component()->getState(stream), kResultOk);
        std::vector<uint8_t> bytes = stream->getData();
        stream->release();
        return bytes;
    }

    tresult setState(const std::vector<uint8_t>& bytes)
    {
        auto* stream = new vst3host::MemoryStream(bytes);
        const tresult result = component()->setState(stream);
        stream->release();
        return result;
    }

    // The bundle that SetUp loads; a test may name another build of the probe before, or the
    // shipped bundle with `probed` false (no probe, no delegate, no captured log).
    const char* bundlePath = VANTOR_PROBE_BUNDLE;
    bool probed = true;
    vst3host::PluginModule module;
    vst3host::PluginInstance instance;
    productbundle::IProductProbe* probe = nullptr;

private:
    int32 m_sampleSize = kSample64;
    int32 m_channels = 2;
    int32 m_maxBlock = 512;
    double m_rate = 48000.0;
    int64_t m_position = 0;
    bool m_started = false;
};

} // namespace producttest
