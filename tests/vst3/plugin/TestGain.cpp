/*
 * Implements a gain effect and the factory through which a host creates it. The gain exists twice:
 * as the normalized parameter, which is what the state stores, and as a plain atomic factor, which
 * processing reads. Edits and loaded state go through setParamNormalized, which updates both;
 * changes delivered with a block update the factor alone. Each block applies its changes first,
 * then scales all its samples by one reading of the factor.
 */
#include "TestGain.h"

#include <algorithm>
#include <atomic>

#include "vst3/CPluginFactory.h"
#include "vst3/IBStreamer.h"
#include "vst3/ModuleEntry.h"
#include "vst3/RangeParameter.h"
#include "vst3/SingleComponentEffect.h"
#include "vst3/StringConvert.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Gain as a plain factor; the state stream is uint32 version, then the normalized gain (float64).
class TestGainEffect : public SingleComponentEffect {
public:
    static FUnknown* createInstance(void*) { return static_cast<IAudioProcessor*>(new TestGainEffect); }

    tresult initialize(FUnknown* context) override
    {
        // The base must succeed first; if it fails, no bus, parameter or unit is added.
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk) {
            return result;
        }
        addAudioInput(u"Input", SpeakerArr::kStereo);
        addAudioOutput(u"Output", SpeakerArr::kStereo);
        // With a range of 0 to 2, the default gain of 1.0 lies at 0.5 normalized.
        parameters.addParameter(new RangeParameter(u"Gain", testgain::kGainId, u"x", 0., testgain::kMaxGain,
                                                   testgain::kDefaultGain));
        addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId));
        return kResultOk;
    }

    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override
    {
        // Accepts one input and one output of the same arrangement, mono or stereo. The pointer
        // tests stand before the element reads, which are skipped once a test has failed.
        if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr || inputs[0] != outputs[0] ||
            (inputs[0] != SpeakerArr::kStereo && inputs[0] != SpeakerArr::kMono)) {
            return kResultFalse;
        }
        return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
    }

    tresult canProcessSampleSize(int32 size) override
    {
        return size == kSample32 || size == kSample64 ? kResultOk : kResultFalse;
    }

    // Nothing needs preparing or clearing: no audio is kept from one block to the next.
    tresult setProcessing(TBool) override { return kResultOk; }

    tresult setParamNormalized(ParamID id, ParamValue value) override
    {
        const tresult result = SingleComponentEffect::setParamNormalized(id, value);
        if (result == kResultOk && id == testgain::kGainId) {
            // Reads the value back from the parameter instead of using the argument, so the factor
            // follows what was stored. Relaxed order is enough because no other data is published
            // with it.
            m_gain.store(normalizedParamToPlain(id, getParamNormalized(id)), std::memory_order_relaxed);
        }
        return result;
    }

    tresult process(ProcessData& data) override
    {
        // Comes before the buffer checks, so a call without samples or buses still delivers its
        // gain change.
        readParameterChanges(data.inputParameterChanges);
        if (data.numSamples <= 0 || data.numInputs <= 0 || data.numOutputs <= 0 || data.inputs == nullptr ||
            data.outputs == nullptr) {
            return kResultOk;
        }
        // A single load per block keeps the gain constant across all samples and channels, even if
        // another thread edits it meanwhile.
        const double gain = m_gain.load(std::memory_order_relaxed);
        if (data.symbolicSampleSize == kSample64) {
            scale(data.inputs[0].channelBuffers64, data.inputs[0].numChannels, data.outputs[0].channelBuffers64,
                  data.outputs[0].numChannels, data.numSamples, gain);
        } else {
            scale(data.inputs[0].channelBuffers32, data.inputs[0].numChannels, data.outputs[0].channelBuffers32,
                  data.outputs[0].numChannels, data.numSamples, gain);
        }
        return kResultOk;
    }

    tresult setState(IBStream* state) override
    {
        IBStreamer streamer(state, kLittleEndian);
        uint32 version = 0;
        double gain = 0.;
        // Reads in stream order and stops at the first failure. A short stream or a different
        // version leaves the gain as it was.
        if (!streamer.readInt32u(version) || version != testgain::kStateVersion || !streamer.readDouble(gain)) {
            return kResultFalse;
        }
        // Goes through the setter so that the parameter and the factor change together.
        return setParamNormalized(testgain::kGainId, gain);
    }

    tresult getState(IBStream* state) override
    {
        IBStreamer streamer(state, kLittleEndian);
        // Stores the normalized value, not the factor: a gain of 1.0 is written as 0.5. A failed
        // version write skips the gain.
        return streamer.writeInt32u(testgain::kStateVersion) &&
                       streamer.writeDouble(getParamNormalized(testgain::kGainId))
                   ? kResultOk
                   : kResultFalse;
    }

    // The gain already travels in the state above, so the controller has nothing of its own to
    // store.
    tresult setControllerState(IBStream*) override { return kResultOk; }
    tresult getControllerState(IBStream*) override { return kResultOk; }

    OBJ_METHODS(TestGainEffect, SingleComponentEffect)

private:
    // Audio thread: the last point of the gain's queue.
    void readParameterChanges(IParameterChanges* changes)
    {
        if (changes == nullptr) {
            return;
        }
        for (int32 i = 0; i < changes->getParameterCount(); ++i) {
            IParamValueQueue* queue = changes->getParameterData(i);
            int32 offset = 0;
            ParamValue value = 0.;
            // Takes the last point and ignores its offset, so the whole block uses the final
            // value. An empty queue is asked for index -1, which it must refuse for the gain to
            // stay unchanged.
            if (queue != nullptr && queue->getParameterId() == testgain::kGainId &&
                queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk) {
                // Clamping keeps the factor within 0 to 2; 0.75 becomes 1.5. The normalized
                // parameter isn't touched here.
                m_gain.store(std::clamp(value, 0., 1.) * testgain::kMaxGain, std::memory_order_relaxed);
            }
        }
    }

    template <typename Sample>
    static void scale(Sample** inputs, int32 numInputs, Sample** outputs, int32 numOutputs, int32 numSamples,
                      double gain)
    {
        // Output channels without a matching input are silenced. With one input and two outputs,
        // channel 0 is scaled and channel 1 is filled with zeros.
        const int32 shared = std::min(numInputs, numOutputs);
        for (int32 c = 0; c < numOutputs; ++c) {
            Sample* out = outputs[c];
            if (c < shared) {
                const Sample* in = inputs[c];
                for (int32 j = 0; j < numSamples; ++j) {
                    // Each sample is read before the same index is written, so input and output
                    // may be the same buffer. The product is computed in double for both sample
                    // types.
                    out[j] = static_cast<Sample>(in[j] * gain);
                }
            } else {
                std::fill(out, out + numSamples, Sample(0));
            }
        }
    }

    // Shared by the editing thread and the audio thread. It starts at the default so that blocks
    // before any edit have a valid gain.
    std::atomic<double> m_gain{testgain::kDefaultGain};
};

} // namespace

IPluginFactory* GetPluginFactory()
{
    // Later calls return the same factory with one more reference, which the caller must release.
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    PFactoryInfo factoryInfo{};
    strncpy8(factoryInfo.vendor, testgain::kVendor, PFactoryInfo::kNameSize);
    strncpy8(factoryInfo.url, "", PFactoryInfo::kURLSize);
    strncpy8(factoryInfo.email, "", PFactoryInfo::kEmailSize);
    factoryInfo.flags = PFactoryInfo::kUnicode;
    auto* factory = new CPluginFactory(factoryInfo);

    PClassInfo2 classInfo{};
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) {
            // Writes each word with its most significant byte first. For i = 1 and b = 2, byte 6
            // is 0x7D2F4A61 shifted by 8, which gives 0x4A.
            classInfo.cid[i * 4 + b] = static_cast<char>((testgain::kClassWords[i] >> (24 - 8 * b)) & 0xFF);
        }
    }
    classInfo.cardinality = PClassInfo::kManyInstances;
    strncpy8(classInfo.category, kVstAudioEffectClass, PClassInfo2::kCategorySize);
    strncpy8(classInfo.name, testgain::kName, PClassInfo2::kNameSize);
    strncpy8(classInfo.subCategories, "Fx", PClassInfo2::kSubCategoriesSize);
    strncpy8(classInfo.version, "1.0.0", PClassInfo2::kVersionSize);
    strncpy8(classInfo.sdkVersion, "VST 3.7.5", PClassInfo2::kVersionSize);
    factory->registerClass(&classInfo, TestGainEffect::createInstance);
    // Set only after the class is registered, so a later call gets a complete factory.
    gPluginFactory = factory;
    return factory;
}

bool bundleEntry(void*)
{
    return true;
}

bool bundleExit()
{
    return true;
}
