#pragma once

// The VST3 adaptor: one object that is the host's audio component and edit controller over a
// plug-in engine (plg::Plugin<T>).
//   1. Construction, initialize and terminate
//   2. Parameters, programs and the component state
//   3. Buses and the processing set-up
//   4. Processing (audio thread)
//   5. Properties

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "plg/BasicParameterList.h"
#include "plg/ParameterInfo.h"
#include "plg/PluginInfo.h"
#include "plg/PropertyInfo.h"
#include "plg/SharedParameterValues.h"
#include "plg/TransportInfo.h"
#include "plg/Vst3BusArrangement.h"
#include "plg/Vst3ControllerDelegate.h"
#include "plg/Vst3Effect.h"
#include "plg/Vst3State.h"
#include "plg/Vst3View.h"
#include "util/Log.h"
#include "util/RefCount.h"
#include "vst3/ProgramList.h"
#include "vst3/RangeParameter.h"
#include "vst3/StringConvert.h"
#include "vst3/Unit.h"

namespace plg {

// P is the leaf plug-in class (a plg::Plugin<T> with its bundle paths), F the leaf view
// factory. Host parameter ids are 1024 + the parameter's index; id 2 is the program change when
// the descriptor declares programs.
//
// Threads: everything runs on the host's main thread except process (audio thread) and
// setProcessing (any thread). The two meet only through atomics: the set-up flag and the
// shared parameter values, through which restored states and programs reach the engine whole.
template <class P, class F>
class Vst3Plugin : public Vst3Effect {
public:
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;
    using tresult = Steinberg::tresult;

    static constexpr ParamID PARAMETER_ID_BASE = Vst3ControllerDelegate::PARAMETER_ID_BASE;
    static constexpr ParamID PROGRAM_CHANGE_ID = 2;
    static constexpr Steinberg::Vst::ProgramListID PROGRAM_LIST_ID = 2;
    // Frames of the interleave buffer; longer host blocks run in chunks of this length.
    static constexpr int32_t MAX_CHUNK_FRAMES = 8192;

    // The factory's create function: a new adaptor as the caller's audio processor reference.
    static Steinberg::FUnknown* createInstance(void*)
    {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3Plugin::createInstance";
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new Vst3Plugin);
    }

    Vst3Plugin()
        : m_delegate(new Vst3ControllerDelegate(this)), m_viewFactory(new F),
          m_parameterCount(getPluginInfo()->getParameterCount()), m_current(m_parameterCount),
          m_previous(m_parameterCount), m_shared(m_parameterCount), m_ranges(new Range[m_parameterCount]())
    {
        util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    }

    ~Vst3Plugin() override
    {
        // Views and controllers may keep the delegate: it must not reach this object any more.
        m_delegate->detach();
        util::release(m_viewFactory);
        util::release(m_delegate);
        delete m_plugin;
    }

    // ---- 1. Construction, initialize and terminate ----

    // Main thread. Buses, the plug-in, its parameters, the root unit and the programs.
    tresult initialize(Steinberg::FUnknown* context) override
    {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != Steinberg::kResultOk) {
            return result;
        }
        addAudioInput(u"Input", Steinberg::Vst::SpeakerArr::kStereo);
        addAudioOutput(u"Output", Steinberg::Vst::SpeakerArr::kStereo);
        m_plugin = new P;
        for (uint32_t i = 0; i < m_parameterCount; ++i) {
            addHostParameter(i);
        }
        m_plugin->setParameterList(&m_current);
        m_previous.assign(m_current);
        m_shared.reset(m_current);

        const uint32_t programCount = getPluginInfo()->getPresetCount();
        addUnit(new Steinberg::Vst::Unit(u"Root", Steinberg::Vst::kRootUnitId, Steinberg::Vst::kNoParentUnitId,
                                         programCount > 0 ? PROGRAM_LIST_ID : Steinberg::Vst::kNoProgramListId));
        if (programCount > 0) {
            auto* list = new Steinberg::Vst::ProgramList(u"Presets", PROGRAM_LIST_ID, Steinberg::Vst::kRootUnitId);
            for (uint32_t p = 0; p < programCount; ++p) {
                Steinberg::Vst::String128 name;
                Steinberg::utf8ToUtf16(name, m_plugin->getProgramName(p), 128);
                list->addProgram(name);
            }
            parameters.addParameter(list->getParameter());
            addProgramList(list);
        }
        if (m_plugin->isControllerTaskEnabled()) {
            // The controller task runs on the toolkit's run-loop timer, which does not exist yet.
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::initialize: No run-loop timer for the controller task.";
        }
        return Steinberg::kResultOk;
    }

    // Main thread, not processing. Deletes the plug-in; later calls that need it fail cleanly.
    tresult terminate() override
    {
        m_prepared.store(false, std::memory_order_release);
        delete m_plugin;
        m_plugin = nullptr;
        m_buffer.reset();
        m_maxFrames = 0;
        return SingleComponentEffect::terminate();
    }

    // Main thread. A new editor view for "editor" (one reference for the caller); null for
    // other names and outside initialize and terminate.
    Steinberg::IPlugView* createView(Steinberg::FIDString name) override
    {
        if (name == nullptr || std::strcmp(name, "editor") != 0 || m_plugin == nullptr) {
            return nullptr;
        }
        return new Vst3View(m_delegate, m_viewFactory);
    }

    // Main thread. Null before initialize and after terminate.
    P* getPlugin() const { return m_plugin; }
    Vst3ControllerDelegate* getControllerDelegate() const { return m_delegate; }
    F* getViewFactory() const { return m_viewFactory; }

    // ---- 2. Parameters, programs and the component state ----

    // Main thread. Clamps to [0, 1] and refuses a value that is not a number. A change of a
    // product parameter is told to the plug-in; a program change applies the program's values.
    tresult setParamNormalized(ParamID id, ParamValue value) override
    {
        Steinberg::Vst::Parameter* parameter = getParameterObject(id);
        if (parameter == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setParamNormalized: Invalid parameter ID (" << id << ")";
            return Steinberg::kResultFalse;
        }
        if (std::isnan(value)) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setParamNormalized: Value is not a number (" << id << ")";
            return Steinberg::kResultFalse;
        }
        value = std::clamp(value, 0.0, 1.0);
        if (parameter->getNormalized() == value) {
            return Steinberg::kResultOk;
        }
        parameter->setNormalized(value);
        if (m_plugin == nullptr) {
            return Steinberg::kResultOk;
        }
        if (id == PROGRAM_CHANGE_ID) {
            applyProgram(static_cast<uint32_t>(parameter->toPlain(value)));
        } else if (id >= PARAMETER_ID_BASE) {
            m_plugin->parameterChanged(id - PARAMETER_ID_BASE, m_delegate);
        }
        return Steinberg::kResultOk;
    }

    // Main thread. The controller's own state is empty.
    tresult setControllerState(Steinberg::IBStream*) override { return Steinberg::kResultOk; }
    tresult getControllerState(Steinberg::IBStream*) override { return Steinberg::kResultOk; }

    // Main thread, also while processing. The values the engine runs with and the product's chunk.
    tresult getState(Steinberg::IBStream* stream) override
    {
        if (m_plugin == nullptr || stream == nullptr) {
            return Steinberg::kResultFalse;
        }
        std::vector<double> values(m_parameterCount);
        for (uint32_t i = 0; i < m_parameterCount; ++i) {
            values[i] = m_shared.get(i);
        }
        void* chunk = nullptr;
        const uint32_t chunkSize = m_plugin->getChunk(&chunk);
        const bool written = writeVst3State(stream, values.data(), m_parameterCount, chunk, chunkSize);
        std::free(chunk);
        return written ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }

    // Main thread, also while processing. Reads the whole stream before applying anything: a
    // stream that fails changes nothing. Values are clamped to their ranges and reach the engine
    // together at its next block.
    tresult setState(Steinberg::IBStream* stream) override
    {
        if (m_plugin == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: Not initialized.";
            return Steinberg::kResultFalse;
        }
        Vst3State state;
        if (!readVst3State(stream, m_parameterCount, state)) {
            return Steinberg::kResultFalse;
        }
        for (uint32_t i = 0; i < state.values.size(); ++i) {
            state.values[i] = m_ranges[i].clamp(state.values[i]);
        }
        applyValues(state.values.data(), static_cast<uint32_t>(state.values.size()));
        if (!state.chunk.empty()) {
            m_plugin->setChunk(state.chunk.data(), static_cast<uint32_t>(state.chunk.size()));
        }
        return Steinberg::kResultOk;
    }

    // ---- 3. Buses and the processing set-up ----

    // Main thread, not processing. One input and one output bus in a layout of the descriptor;
    // kResultFalse when the buses got something else than asked (the host reads it back).
    tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                               Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override
    {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3Plugin::setBusArrangements";
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "nIns: " << numIns;
        UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "nOuts: " << numOuts;
        Steinberg::Vst::AudioBus* input = getAudioInput(0);
        Steinberg::Vst::AudioBus* output = getAudioOutput(0);
        BusArrangementMatch match;
        if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr || input == nullptr ||
            output == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "Success: " << 0;
            return Steinberg::kResultFalse;
        }
        if (!matchBusArrangements(*getPluginInfo(), inputs[0], outputs[0], match)) {
            return Steinberg::kResultFalse;
        }
        input->setArrangement(match.input);
        output->setArrangement(match.output);
        return match.exact ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }

    // Any thread. 32- and 64-bit samples.
    tresult canProcessSampleSize(Steinberg::int32 size) override
    {
        return size == Steinberg::Vst::kSample32 || size == Steinberg::Vst::kSample64 ? Steinberg::kResultOk
                                                                                     : Steinberg::kResultFalse;
    }

    // Main thread. The plug-in's latency; 0 without a plug-in.
    Steinberg::uint32 getLatencySamples() override { return m_plugin != nullptr ? m_plugin->getLatency() : 0; }
    // Main thread. No tail.
    Steinberg::uint32 getTailSamples() override { return 0; }

    // Main thread, not processing. Kernels for the input bus's channels at the rate, and the
    // interleave buffer. A maximum block size below 1 or a rate that is not finite and positive
    // is refused (logged) and changes nothing.
    tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override
    {
        if (canProcessSampleSize(setup.symbolicSampleSize) != Steinberg::kResultOk) {
            return Steinberg::kResultFalse;
        }
        if (m_plugin == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setupProcessing: Not initialized.";
            return Steinberg::kResultFalse;
        }
        if (setup.maxSamplesPerBlock <= 0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "Vst3Plugin::setupProcessing: Invalid maximum block size (" << setup.maxSamplesPerBlock << ").";
            return Steinberg::kResultFalse;
        }
        if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING)
                << "Vst3Plugin::setupProcessing: Invalid sample rate (" << setup.sampleRate << ").";
            return Steinberg::kResultFalse;
        }
        m_prepared.store(false, std::memory_order_release);
        const Steinberg::Vst::AudioBus* input = getAudioInput(0);
        const uint64_t arrangement = input != nullptr ? input->getArrangement() : 0;
        m_plugin->setChannelCount(static_cast<uint32_t>(std::popcount(arrangement)));
        m_plugin->setChannelLayout(getChannelLayout(arrangement));
        m_plugin->setSampleRate(setup.sampleRate);

        m_maxFrames = std::min(setup.maxSamplesPerBlock, MAX_CHUNK_FRAMES);
        const size_t size = static_cast<size_t>(m_maxFrames) * m_plugin->getKernelCount();
        m_buffer.reset(size > 0 ? new double[size]() : nullptr);
        m_sampleSize = setup.symbolicSampleSize;
        SingleComponentEffect::setupProcessing(setup);
        m_prepared.store(true, std::memory_order_release);
        return Steinberg::kResultOk;
    }

    // Any thread. Starting or stopping asks every kernel to reset at its next block.
    tresult setProcessing(Steinberg::TBool) override
    {
        if (m_plugin != nullptr) {
            m_plugin->reset();
        }
        return Steinberg::kResultOk;
    }

    // ---- 4. Processing ----

    // Audio thread; never locks, allocates or logs. Before the set-up (or without a plug-in)
    // the audio passes through unchanged. Without an input bus the output bus gets silence. A block
    // whose sample size is not the one set up (or not a known one) is refused untouched: its
    // buffers cannot be read as the others.
    tresult process(Steinberg::Vst::ProcessData& data) override
    {
        if (canProcessSampleSize(data.symbolicSampleSize) != Steinberg::kResultOk) {
            return Steinberg::kInvalidArgument;
        }
        const bool hasInput = data.numInputs > 0 && data.inputs != nullptr;
        const bool hasOutput = data.numOutputs > 0 && data.outputs != nullptr;
        const bool is64 = data.symbolicSampleSize == Steinberg::Vst::kSample64;
        if (!m_prepared.load(std::memory_order_acquire) || m_plugin == nullptr) {
            if (hasOutput && hasInput) {
                is64 ? passThrough<double>(data.inputs[0], data.outputs[0], data.numSamples)
                     : passThrough<float>(data.inputs[0], data.outputs[0], data.numSamples);
            } else if (hasOutput) {
                is64 ? silence<double>(data.outputs[0], data.numSamples)
                     : silence<float>(data.outputs[0], data.numSamples);
            }
            return Steinberg::kResultOk;
        }
        if (data.symbolicSampleSize != m_sampleSize) {
            return Steinberg::kInvalidArgument;
        }
        m_shared.take(m_current);
        readInputChanges(data.inputParameterChanges);
        m_previous.assign(m_current);

        TransportInfo transport;
        if (data.processContext != nullptr) {
            transport.playing = (data.processContext->state & Steinberg::Vst::ProcessContext::kPlaying) != 0;
            transport.samplePosition = static_cast<double>(data.processContext->projectTimeSamples);
            transport.valid = true;
        }
        m_plugin->updateParameters(&m_current, &transport);
        m_shared.publish(m_current);

        if (hasOutput && hasInput) {
            is64 ? processBlock<double>(data.inputs[0], data.outputs[0], data.numSamples)
                 : processBlock<float>(data.inputs[0], data.outputs[0], data.numSamples);
        } else if (hasOutput) {
            is64 ? silence<double>(data.outputs[0], data.numSamples) : silence<float>(data.outputs[0], data.numSamples);
        }
        writeOutputChanges(data.outputParameterChanges);
        return Steinberg::kResultOk;
    }

    // ---- 5. Properties ----

    // Main thread. The plug-in's property read into a zeroed buffer of the property's size,
    // copied out only when the plug-in answered it.
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override
    {
        if (m_plugin == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::getPropertyValue() error=\"not initialized\" id=" << id;
            return false;
        }
        if (data == nullptr || nBytes == nullptr) {
            return false;
        }
        PropertyInfo info;
        m_plugin->getPropertyInfo(id, &info);
        if (info.nBytes == 0) {
            return false;
        }
        if (info.nBytes > *nBytes) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes="
                                              << info.nBytes << " nBytes=" << *nBytes;
            return false;
        }
        std::vector<unsigned char> value(info.nBytes, 0);
        if (!m_plugin->readPropertyValue(id, value.data())) {
            return false;
        }
        std::memcpy(data, value.data(), info.nBytes);
        *nBytes = info.nBytes;
        return true;
    }

    // Main thread. Only a write of exactly the property's size reaches the plug-in; other
    // sizes are ignored.
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override
    {
        if (m_plugin == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setPropertyValue() error=\"not initialized\" id=" << id;
            return;
        }
        if (data == nullptr || nBytes == 0) {
            return;
        }
        PropertyInfo info;
        m_plugin->getPropertyInfo(id, &info);
        if (info.nBytes == nBytes) {
            m_plugin->setPropertyValue(id, data, nBytes);
        }
    }

    OBJ_METHODS(Vst3Plugin, SingleComponentEffect)

private:
    // A parameter's plain range, fixed at initialize.
    struct Range {
        double minValue;
        double maxValue;

        double clamp(double plain) const { return std::clamp(plain, minValue, maxValue); }
        double toPlain(double normalized) const
        {
            return clamp(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0, 1.0));
        }
        double toNormalized(double plain) const
        {
            return maxValue > minValue ? std::clamp((plain - minValue) / (maxValue - minValue), 0.0, 1.0) : 0.0;
        }
    };

    // Main thread. Host parameter 1024 + index from the plug-in's description; the engine's
    // value starts at the same (clamped) default as the host's.
    void addHostParameter(uint32_t index)
    {
        ParameterInfo info;
        m_plugin->getParameterInfo(index, &info);
        double low = std::isfinite(info.minValue) ? info.minValue : 0.0;
        double high = std::isfinite(info.maxValue) ? info.maxValue : low;
        if (high < low) {
            std::swap(low, high);
        }
        m_ranges[index] = Range{low, high};
        const double defaultValue = std::isnan(info.defaultValue) ? low : m_ranges[index].clamp(info.defaultValue);
        Steinberg::Vst::String128 title;
        Steinberg::utf8ToUtf16(title, info.name, 128);
        parameters.addParameter(new Steinberg::Vst::RangeParameter(
            title, PARAMETER_ID_BASE + index, nullptr, low, high, defaultValue, 0,
            Steinberg::Vst::ParameterInfo::kCanAutomate, Steinberg::Vst::kRootUnitId, nullptr));
        m_current.setParameterValue(index, defaultValue);
    }

    // Main thread. Plain values of indexes 0 to count - 1, already in range: the host
    // parameters take them (telling the plug-in of each change), and the engine gets them whole.
    void applyValues(const double* values, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            setParamNormalized(PARAMETER_ID_BASE + i, m_ranges[i].toNormalized(values[i]));
        }
        m_shared.post(values, count);
    }

    // Main thread. The values of a program, then the host is asked to read them back.
    void applyProgram(uint32_t program)
    {
        if (program >= getPluginInfo()->getPresetCount()) {
            return;
        }
        std::vector<double> values(m_parameterCount);
        for (uint32_t i = 0; i < m_parameterCount; ++i) {
            const double value = m_plugin->getProgramParameterValue(program, i);
            values[i] = std::isnan(value) ? m_shared.get(i) : m_ranges[i].clamp(value);
        }
        applyValues(values.data(), m_parameterCount);
        if (componentHandler != nullptr) {
            componentHandler->restartComponent(Steinberg::Vst::kParamValuesChanged);
        }
    }

    // Audio thread. The last point of each product parameter's queue, as a plain value.
    void readInputChanges(Steinberg::Vst::IParameterChanges* changes)
    {
        if (changes == nullptr) {
            return;
        }
        const Steinberg::int32 queues = changes->getParameterCount();
        for (Steinberg::int32 q = 0; q < queues; ++q) {
            Steinberg::Vst::IParamValueQueue* queue = changes->getParameterData(q);
            if (queue == nullptr) {
                continue;
            }
            const ParamID id = queue->getParameterId();
            if (id < PARAMETER_ID_BASE || id - PARAMETER_ID_BASE >= m_parameterCount) {
                continue;
            }
            const Steinberg::int32 points = queue->getPointCount();
            Steinberg::int32 offset = 0;
            ParamValue value = 0.0;
            if (points <= 0 || queue->getPoint(points - 1, offset, value) != Steinberg::kResultOk ||
                std::isnan(value)) {
                continue;
            }
            const uint32_t index = id - PARAMETER_ID_BASE;
            m_current.setParameterValue(index, m_ranges[index].toPlain(value));
        }
    }

    // Audio thread. The values that the plug-in changed during the block, back to the host.
    void writeOutputChanges(Steinberg::Vst::IParameterChanges* changes)
    {
        if (changes == nullptr) {
            return;
        }
        for (uint32_t i = 0; i < m_parameterCount; ++i) {
            const double value = m_current.getParameterValueAsDouble(i);
            const double previous = m_previous.getParameterValueAsDouble(i);
            if (value == previous || std::isnan(value)) {
                continue;
            }
            Steinberg::int32 index = 0;
            Steinberg::Vst::IParamValueQueue* queue = changes->addParameterData(PARAMETER_ID_BASE + i, index);
            if (queue != nullptr) {
                queue->addPoint(0, m_ranges[i].toNormalized(value), index);
            }
        }
    }

    template <typename S>
    static S** channelBuffers(const Steinberg::Vst::AudioBusBuffers& bus)
    {
        if constexpr (std::is_same_v<S, double>) {
            return bus.channelBuffers64;
        } else {
            return bus.channelBuffers32;
        }
    }

    template <typename S>
    static Steinberg::int32 channelCount(const Steinberg::Vst::AudioBusBuffers& bus)
    {
        return channelBuffers<S>(bus) != nullptr ? std::max<Steinberg::int32>(bus.numChannels, 0) : 0;
    }

    // Audio thread. Sets the silence flag of every output channel whose samples are all zero.
    template <typename S>
    static void writeSilenceFlags(Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
    {
        S** outputs = channelBuffers<S>(output);
        const Steinberg::int32 count = std::min<Steinberg::int32>(channelCount<S>(output), 64);
        uint64_t flags = 0;
        for (Steinberg::int32 c = 0; c < count; ++c) {
            const S* samples = outputs[c];
            if (samples == nullptr || std::all_of(samples, samples + frames, [](S s) { return s == S(0); })) {
                flags |= uint64_t(1) << c;
            }
        }
        output.silenceFlags = flags;
    }

    // Audio thread. Zeros in every channel of the output bus, with its silence flags.
    template <typename S>
    static void silence(Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
    {
        S** outputs = channelBuffers<S>(output);
        const Steinberg::int32 count = channelCount<S>(output);
        for (Steinberg::int32 c = 0; c < count && frames > 0; ++c) {
            if (outputs[c] != nullptr) {
                std::fill(outputs[c], outputs[c] + frames, S(0));
            }
        }
        writeSilenceFlags<S>(output, std::max<Steinberg::int32>(frames, 0));
    }

    // Audio thread. Input channels to the output channels unchanged, zeros beyond them.
    template <typename S>
    static void passThrough(Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output,
                            Steinberg::int32 frames)
    {
        if (frames <= 0) {
            return;
        }
        S** inputs = channelBuffers<S>(input);
        S** outputs = channelBuffers<S>(output);
        const Steinberg::int32 inputCount = channelCount<S>(input);
        for (Steinberg::int32 c = 0; c < channelCount<S>(output); ++c) {
            S* out = outputs[c];
            const S* in = c < inputCount ? inputs[c] : nullptr;
            if (out == nullptr || out == in) {
                continue;
            }
            if (in != nullptr) {
                std::memmove(out, in, sizeof(S) * static_cast<size_t>(frames));
            } else {
                std::fill(out, out + frames, S(0));
            }
        }
        writeSilenceFlags<S>(output, frames);
    }

    // Audio thread. The block in chunks through the interleave buffer: input channel c goes to
    // kernel c (missing inputs read zeros) and comes back to output channel c; outputs beyond the
    // kernels or the inputs get zeros.
    template <typename S>
    void processBlock(Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output,
                      Steinberg::int32 frames)
    {
        if (frames <= 0) {
            return;
        }
        S** inputs = channelBuffers<S>(input);
        S** outputs = channelBuffers<S>(output);
        const Steinberg::int32 inputCount = channelCount<S>(input);
        const Steinberg::int32 outputCount = channelCount<S>(output);
        const uint32_t kernels = m_buffer != nullptr ? m_plugin->getKernelCount() : 0;
        const Steinberg::int32 shared =
            std::min({inputCount, outputCount, static_cast<Steinberg::int32>(kernels)});
        double* buffer = m_buffer.get();
        for (Steinberg::int32 start = 0; start < frames; start += m_maxFrames) {
            const Steinberg::int32 count = std::min(m_maxFrames, frames - start);
            for (uint32_t c = 0; c < kernels; ++c) {
                const S* in = static_cast<Steinberg::int32>(c) < shared ? inputs[c] : nullptr;
                for (Steinberg::int32 j = 0; j < count; ++j) {
                    buffer[static_cast<size_t>(j) * kernels + c] = in != nullptr ? static_cast<double>(in[start + j]) : 0.0;
                }
            }
            if (kernels > 0) {
                bool silent = false;
                m_plugin->process(buffer, buffer, static_cast<uint32_t>(count), kernels, &silent);
            }
            for (Steinberg::int32 c = 0; c < outputCount; ++c) {
                S* out = outputs[c];
                if (out == nullptr) {
                    continue;
                }
                const S* in = c < shared ? inputs[c] : nullptr;
                if (in != nullptr && m_plugin->passedChannelThrough(static_cast<uint32_t>(c))) {
                    // The host's own samples, which the conversions may have changed (signalling
                    // NaNs quieted, subnormals flushed).
                    if (in != out) {
                        std::memmove(out + start, in + start, sizeof(S) * static_cast<size_t>(count));
                    }
                } else if (c < shared) {
                    for (Steinberg::int32 j = 0; j < count; ++j) {
                        out[start + j] = static_cast<S>(buffer[static_cast<size_t>(j) * kernels + c]);
                    }
                } else {
                    std::fill(out + start, out + start + count, S(0));
                }
            }
        }
        writeSilenceFlags<S>(output, frames);
    }

    P* m_plugin = nullptr;
    Vst3ControllerDelegate* m_delegate;
    F* m_viewFactory;
    const uint32_t m_parameterCount;
    // The engine's values, owned by the audio thread once processing is set up.
    BasicParameterList m_current;
    BasicParameterList m_previous;
    SharedParameterValues m_shared;
    std::unique_ptr<Range[]> m_ranges;
    // Interleaved doubles, m_maxFrames × kernel count.
    std::unique_ptr<double[]> m_buffer;
    Steinberg::int32 m_maxFrames = 0;
    // The symbolic sample size set up; blocks of another are refused.
    Steinberg::int32 m_sampleSize = Steinberg::Vst::kSample32;
    // Set once setupProcessing has prepared the plug-in and the buffer; process reads it first.
    std::atomic<bool> m_prepared{false};
};

} // namespace plg
