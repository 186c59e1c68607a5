/*
 * Runs a plug-in behind the VST 3 single-component interface: initialize creates it with its
 * parameters and programs, setupProcessing sizes the interleave buffer, and process renders
 * blocks. Values live as normalized numbers in the host parameters, as plain numbers in m_current
 * on the audio thread, and in m_shared, which carries them between the threads. Each prepared
 * block takes m_shared, lays the host's queued changes over it, lets the plug-in update the
 * values, publishes them and reports the differences. process does not take the delegate's mutex;
 * the atomic m_prepared tells it whether it may use the plug-in.
 */
#include "plg/Vst3PluginBase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "plg/ParameterInfo.h"
#include "plg/PluginInfo.h"
#include "plg/PropertyInfo.h"
#include "plg/TransportInfo.h"
#include "plg/Vst3BusArrangement.h"
#include "plg/Vst3ControllerDelegate.h"
#include "plg/Vst3State.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/RefCount.h"
#include "vst3/ProgramList.h"
#include "vst3/RangeParameter.h"
#include "vst3/StringConvert.h"
#include "vst3/Unit.h"

namespace plg {

namespace {

// Held by the host-side operations that replace what the editor reaches through the delegate:
// the editor may run on a thread of its own.
class EditorLock {
public:
    explicit EditorLock(Vst3ControllerDelegate& delegate) : m_lock(delegate.getMutex()) {}

private:
    // Recursive, because nested calls lock again: setState holds the lock while applyValues runs
    // setParamNormalized.
    std::lock_guard<std::recursive_mutex> m_lock;
};

// The two pointers share a union in the bus, so S must match the block's symbolic sample size.
template <typename S>
S** channelBuffers(const Steinberg::Vst::AudioBusBuffers& bus)
{
    if constexpr (std::is_same_v<S, double>) {
        return bus.channelBuffers64;
    } else {
        return bus.channelBuffers32;
    }
}

// A bus without a channel array, or with a negative count, has no channels here, so loops up to
// this count never touch a null array.
template <typename S>
Steinberg::int32 channelCount(const Steinberg::Vst::AudioBusBuffers& bus)
{
    return channelBuffers<S>(bus) != nullptr ? std::max<Steinberg::int32>(bus.numChannels, 0) : 0;
}

// Audio thread. Sets the silence flag of every output channel whose samples are all zero.
template <typename S>
void writeSilenceFlags(Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
{
    S** outputs = channelBuffers<S>(output);
    // The flags are 64 bits wide, one per channel; a channel from the 65th on gets none.
    const Steinberg::int32 count = std::min<Steinberg::int32>(channelCount<S>(output), 64);
    uint64_t flags = 0;
    for (Steinberg::int32 c = 0; c < count; ++c) {
        const S* samples = outputs[c];
        // A missing channel buffer counts as silent, and so does a block of 0 frames. With a
        // silent first channel and a sounding second one the flags become 1.
        if (samples == nullptr || std::all_of(samples, samples + frames, [](S s) { return s == S(0); })) {
            flags |= uint64_t(1) << c;
        }
    }
    output.silenceFlags = flags;
}

// Audio thread. Zeros in every channel of the output bus, with its silence flags.
template <typename S>
void silence(Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
{
    S** outputs = channelBuffers<S>(output);
    const Steinberg::int32 count = channelCount<S>(output);
    for (Steinberg::int32 c = 0; c < count && frames > 0; ++c) {
        if (outputs[c] != nullptr) {
            std::fill(outputs[c], outputs[c] + frames, S(0));
        }
    }
    // A negative frame count becomes 0, so that the end pointer of the test never lies before its
    // start.
    writeSilenceFlags<S>(output, std::max<Steinberg::int32>(frames, 0));
}

// Audio thread. Input channels to the output channels unchanged, zeros beyond them.
template <typename S>
void passThrough(Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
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
        // With in-place buffers the samples are already where they belong.
        if (out == nullptr || out == in) {
            continue;
        }
        // A byte copy keeps each sample's exact bits, and memmove also allows the two buffers to
        // overlap.
        if (in != nullptr) {
            std::memmove(out, in, sizeof(S) * static_cast<size_t>(frames));
        } else {
            std::fill(out, out + frames, S(0));
        }
    }
    writeSilenceFlags<S>(output, frames);
}

} // namespace

// The value sets and m_ranges are sized by m_parameterCount, so that member must be initialized
// before them, which the order of declaration in the class decides. The ranges start zeroed until
// addHostParameter fills them.
Vst3PluginBase::Vst3PluginBase(EditorFactory* viewFactory)
    : m_viewFactory(util::Ref<EditorFactory>::adopt(viewFactory)),
      m_delegate(util::Ref<Vst3ControllerDelegate>::adopt(new Vst3ControllerDelegate(this))),
      m_parameterCount(getPluginInfo()->getParameterCount()), m_current(m_parameterCount),
      m_previous(m_parameterCount), m_shared(m_parameterCount), m_ranges(new Range[m_parameterCount]())
{
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
}

Steinberg::IPlugView* Vst3PluginBase::createView(Steinberg::FIDString name)
{
    // Before initialize has made the plug-in, and after terminate, there is nothing for an editor
    // to show.
    if (name == nullptr || std::strcmp(name, "editor") != 0 || m_plugin == nullptr) {
        return nullptr;
    }
    return m_viewFactory ? m_viewFactory->createEditor(m_delegate.get(), getHostContext()) : nullptr;
}

Vst3PluginBase::~Vst3PluginBase()
{
    // Views and controllers may keep the delegate: it must not reach this object any more.
    m_delegate->detach();
    m_viewFactory.reset();
    m_delegate.reset();
    // Null after terminate, where this does nothing; it frees the plug-in of an instance destroyed
    // without that call.
    delete m_plugin;
}

Steinberg::tresult Vst3PluginBase::initialize(Steinberg::FUnknown* context)
{
    // Keeps an editor from reaching the instance while its plug-in and parameters are only partly
    // set up.
    const EditorLock lock(*m_delegate);
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != Steinberg::kResultOk) {
        return result;
    }
    addAudioInput(u"Input", Steinberg::Vst::SpeakerArr::kStereo);
    addAudioOutput(u"Output", Steinberg::Vst::SpeakerArr::kStereo);
    // The plug-in must exist before the loop, since addHostParameter asks it for each parameter's
    // description.
    m_plugin = createPlugin();
    for (uint32_t i = 0; i < m_parameterCount; ++i) {
        addHostParameter(i);
    }
    // By now m_current holds every default, so the plug-in, m_previous and m_shared all start from
    // the same values.
    m_plugin->setParameterList(&m_current);
    m_previous.assign(m_current);
    m_shared.reset(m_current);

    const uint32_t programCount = getPluginInfo()->getPresetCount();
    addUnit(new Steinberg::Vst::Unit(u"Root", Steinberg::Vst::kRootUnitId, Steinberg::Vst::kNoParentUnitId,
                                     programCount > 0 ? PROGRAM_LIST_ID : Steinberg::Vst::kNoProgramListId));
    if (programCount > 0) {
        auto* list = new Steinberg::Vst::ProgramList(u"Presets", PROGRAM_LIST_ID, Steinberg::Vst::kRootUnitId);
        // The names go in before the list is asked for its parameter, so that the parameter can
        // cover all of them.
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

Steinberg::tresult Vst3PluginBase::terminate()
{
    const EditorLock lock(*m_delegate);
    // Cleared before the delete, so that a later process call passes its input through instead of
    // using the plug-in.
    m_prepared.store(false, std::memory_order_release);
    delete m_plugin;
    // A null pointer is what the other methods test to recognize an instance that is not
    // initialized.
    m_plugin = nullptr;
    m_buffer.reset();
    m_maxFrames = 0;
    return SingleComponentEffect::terminate();
}

Steinberg::tresult Vst3PluginBase::setParamNormalized(ParamID id, ParamValue value)
{
    const EditorLock lock(*m_delegate);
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
    // An unchanged value ends here and causes neither a parameterChanged call nor a redraw. For
    // example, 1.5 is clamped to 1.0 and changes nothing if the parameter is already at 1.0.
    if (parameter->getNormalized() == value) {
        return Steinberg::kResultOk;
    }
    parameter->setNormalized(value);
    if (m_plugin == nullptr) {
        return Steinberg::kResultOk;
    }
    if (id == PROGRAM_CHANGE_ID) {
        // applyProgram comes back into this method for each product parameter. The recursive lock
        // allows that, and those IDs take the other branch.
        applyProgram(static_cast<uint32_t>(parameter->toPlain(value)));
    } else if (id >= PARAMETER_ID_BASE) {
        // The value is not posted to m_shared here. The audio side gets single changes from the
        // host's queues in readInputChanges, and whole sets from applyValues.
        m_plugin->parameterChanged(id - PARAMETER_ID_BASE, m_delegate.get());
    }
    m_delegate->notifyChanged();
    return Steinberg::kResultOk;
}

Steinberg::tresult Vst3PluginBase::getState(Steinberg::IBStream* stream)
{
    const EditorLock lock(*m_delegate);
    if (m_plugin == nullptr || stream == nullptr) {
        return Steinberg::kResultFalse;
    }
    std::vector<double> values(m_parameterCount);
    for (uint32_t i = 0; i < m_parameterCount; ++i) {
        // Taken from m_shared and not from the host parameters, so the saved values are plain ones
        // and include what the plug-in changed in updateParameters.
        values[i] = m_shared.get(i);
    }
    void* bytes = nullptr;
    const uint32_t chunkSize = m_plugin->getChunk(&bytes);
    // Takes over the memory that getChunk handed out, so that it is released on return even if
    // writing fails.
    const std::unique_ptr<void, util::FreeDeleter> chunk(bytes);
    const bool written = writeVst3State(stream, values.data(), m_parameterCount, chunk.get(), chunkSize);
    return written ? Steinberg::kResultOk : Steinberg::kResultFalse;
}

Steinberg::tresult Vst3PluginBase::setState(Steinberg::IBStream* stream)
{
    const EditorLock lock(*m_delegate);
    if (m_plugin == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::setState: Not initialized.";
        return Steinberg::kResultFalse;
    }
    Vst3State state;
    // The whole stream is read and checked before anything is applied, so a bad one leaves the
    // instance as it was.
    if (!readVst3State(stream, m_parameterCount, state)) {
        return Steinberg::kResultFalse;
    }
    // applyValues expects values in range. A state with fewer values than there are parameters
    // leaves the remaining ones alone.
    for (uint32_t i = 0; i < state.values.size(); ++i) {
        state.values[i] = m_ranges[i].clamp(state.values[i]);
    }
    applyValues(state.values.data(), static_cast<uint32_t>(state.values.size()));
    // The chunk comes after the values, so the plug-in receives it with the parameters already
    // set. An empty chunk leaves the plug-in's own data untouched.
    if (!state.chunk.empty()) {
        m_plugin->setChunk(state.chunk.data(), static_cast<uint32_t>(state.chunk.size()));
    }
    m_delegate->notifyChanged();
    return Steinberg::kResultOk;
}

Steinberg::tresult Vst3PluginBase::setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns, Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts)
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
    // Both buses change even if the match is not exact. The false result then tells the host that
    // its request was not taken as given, and it can query what was set. The plug-in learns of the
    // new channels only in setupProcessing.
    input->setArrangement(match.input);
    output->setArrangement(match.output);
    return match.exact ? Steinberg::kResultOk : Steinberg::kResultFalse;
}

Steinberg::tresult Vst3PluginBase::canProcessSampleSize(Steinberg::int32 size)
{
    return size == Steinberg::Vst::kSample32 || size == Steinberg::Vst::kSample64 ? Steinberg::kResultOk
                                                                                 : Steinberg::kResultFalse;
}

Steinberg::uint32 Vst3PluginBase::getLatencySamples()
{
    return m_plugin != nullptr ? m_plugin->getLatency() : 0;
}

Steinberg::tresult Vst3PluginBase::setupProcessing(Steinberg::Vst::ProcessSetup& setup)
{
    const EditorLock lock(*m_delegate);
    // All checks come before m_prepared is cleared, so a refused setup leaves the previous one in
    // force.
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
    // While this is false, process passes audio through and does not touch the buffer that is
    // replaced below.
    m_prepared.store(false, std::memory_order_release);
    const Steinberg::Vst::AudioBus* input = getAudioInput(0);
    const uint64_t arrangement = input != nullptr ? input->getArrangement() : 0;
    // An arrangement has one bit per speaker, so its set bits are the channel count: stereo is
    // binary 11, which gives 2. Without an input bus the count is 0.
    m_plugin->setChannelCount(static_cast<uint32_t>(std::popcount(arrangement)));
    m_plugin->setChannelLayout(getChannelLayout(arrangement));
    m_plugin->setSampleRate(setup.sampleRate);

    // Longer host blocks are cut into chunks of this length by processBlock, whose loop advances
    // by it, so it must stay above 0; the block size check above serves that too.
    m_maxFrames = std::min(setup.maxSamplesPerBlock, MAX_CHUNK_FRAMES);
    const size_t size = static_cast<size_t>(m_maxFrames) * m_plugin->getKernelCount();
    // Allocated here so that the audio thread need not do it. 512 frames and 2 kernels take 1024
    // doubles. Without kernels the buffer is null, which processBlock reads as no kernels.
    m_buffer.reset(size > 0 ? new double[size]() : nullptr);
    m_sampleSize = setup.symbolicSampleSize;
    SingleComponentEffect::setupProcessing(setup);
    // Must come last: the release pairs with the acquire in process, so a block that sees true
    // also sees the new buffer, chunk length and sample size.
    m_prepared.store(true, std::memory_order_release);
    return Steinberg::kResultOk;
}

Steinberg::tresult Vst3PluginBase::setProcessing(Steinberg::TBool)
{
    // The argument is ignored, so the plug-in is reset when processing starts and also when it
    // stops.
    if (m_plugin != nullptr) {
        m_plugin->reset();
    }
    return Steinberg::kResultOk;
}

Steinberg::tresult Vst3PluginBase::process(Steinberg::Vst::ProcessData& data)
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
    // Only the sample size agreed in the last setupProcessing is accepted.
    if (data.symbolicSampleSize != m_sampleSize) {
        return Steinberg::kInvalidArgument;
    }
    // The order matters. Sets posted by the main thread come first, the host's queued changes for
    // this block override them, and only then is m_previous taken. What differs from it later is
    // the plug-in's own change, so the host's values are not echoed back.
    m_shared.take(m_current);
    readInputChanges(data.inputParameterChanges);
    m_previous.assign(m_current);

    TransportInfo transport;
    // Without a context the transport keeps its initial contents and is not marked valid here.
    if (data.processContext != nullptr) {
        transport.playing = (data.processContext->state & Steinberg::Vst::ProcessContext::kPlaying) != 0;
        transport.samplePosition = static_cast<double>(data.processContext->projectTimeSamples);
        transport.valid = true;
    }
    m_plugin->updateParameters(&m_current, &transport);
    // Published after updateParameters, so that getState on the main thread sees the plug-in's
    // changes as well.
    m_shared.publish(m_current);

    // The parameter steps above have run whatever the buses are, so a call without audio still
    // delivers its changes. An output without an input gets zeros, and the plug-in renders
    // nothing.
    if (hasOutput && hasInput) {
        is64 ? processBlock<double>(data.inputs[0], data.outputs[0], data.numSamples)
             : processBlock<float>(data.inputs[0], data.outputs[0], data.numSamples);
    } else if (hasOutput) {
        is64 ? silence<double>(data.outputs[0], data.numSamples) : silence<float>(data.outputs[0], data.numSamples);
    }
    writeOutputChanges(data.outputParameterChanges);
    return Steinberg::kResultOk;
}

bool Vst3PluginBase::getPropertyValue(uint32_t id, void* data, uint32_t* nBytes)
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
    // A size of 0 is treated as having no value to read.
    if (info.nBytes == 0) {
        return false;
    }
    // *nBytes is the buffer's capacity on entry and the size written on success: a 4-byte property
    // read into 16 bytes sets it to 4. On failure both data and *nBytes stay unchanged.
    if (info.nBytes > *nBytes) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes="
                                          << info.nBytes << " nBytes=" << *nBytes;
        return false;
    }
    // Written to the caller only once answered. Readings and settings fit the buffer on the
    // stack, so that the editor's reads allocate nothing; longer values (a path) take the heap.
    alignas(std::max_align_t) unsigned char shortValue[64] = {};
    std::vector<unsigned char> longValue;
    unsigned char* value = shortValue;
    // 64 bytes still fit on the stack; 65 go to the heap.
    if (info.nBytes > sizeof shortValue) {
        longValue.assign(info.nBytes, 0);
        value = longValue.data();
    }
    if (!m_plugin->readPropertyValue(id, value)) {
        return false;
    }
    std::memcpy(data, value, info.nBytes);
    *nBytes = info.nBytes;
    return true;
}

void Vst3PluginBase::setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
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
    // The size must match exactly, unlike in the getter, where a larger buffer will do. Any other
    // size is ignored.
    if (info.nBytes == nBytes) {
        m_plugin->setPropertyValue(id, data, nBytes);
        // Every open editor of the instance shows a changed setting in its next frame.
        m_delegate->notifyChanged();
    }
}

// Needs minValue <= maxValue, which addHostParameter ensures by swapping reversed bounds. Callers
// sort out NaN beforehand.
double Vst3PluginBase::Range::clamp(double plain) const
{
    return std::clamp(plain, minValue, maxValue);
}

// Linear: in a range of -60 to 0, a normalized 0.5 gives -30. The outer clamp catches rounding
// that would land just past an end.
double Vst3PluginBase::Range::toPlain(double normalized) const
{
    return clamp(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0, 1.0));
}

// The inverse of toPlain: in a range of -60 to 12, a plain -24 gives 36 / 72 = 0.5. A range of
// zero width gives 0 instead of dividing by zero.
double Vst3PluginBase::Range::toNormalized(double plain) const
{
    return maxValue > minValue ? std::clamp((plain - minValue) / (maxValue - minValue), 0.0, 1.0) : 0.0;
}

// Main thread. Host parameter 1024 + index from the plug-in's description; the engine's
// value starts at the same (clamped) default as the host's.
void Vst3PluginBase::addHostParameter(uint32_t index)
{
    ParameterInfo info;
    m_plugin->getParameterInfo(index, &info);
    // Bounds that are not finite are replaced: a minimum by 0, a maximum by the minimum. So 5 to
    // infinity becomes the fixed range 5 to 5, and reversed bounds 10 to 0 become 0 to 10.
    double low = std::isfinite(info.minValue) ? info.minValue : 0.0;
    double high = std::isfinite(info.maxValue) ? info.maxValue : low;
    if (high < low) {
        std::swap(low, high);
    }
    m_ranges[index] = Range{low, high};
    const double defaultValue = std::isnan(info.defaultValue) ? low : m_ranges[index].clamp(info.defaultValue);
    Steinberg::Vst::String128 title;
    Steinberg::utf8ToUtf16(title, info.name, 128);
    // The 0 after the default is the step count, which makes the parameter continuous.
    parameters.addParameter(new Steinberg::Vst::RangeParameter(
        title, PARAMETER_ID_BASE + index, nullptr, low, high, defaultValue, 0,
        Steinberg::Vst::ParameterInfo::kCanAutomate, Steinberg::Vst::kRootUnitId, nullptr));
    m_current.setParameterValue(index, defaultValue);
}

// Main thread. Plain values of indexes 0 to count - 1, already in range: the host
// parameters take them (telling the plug-in of each change), and the engine gets them whole.
void Vst3PluginBase::applyValues(const double* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        // Values that the host parameter already has return early there, so the plug-in hears only
        // of real changes.
        setParamNormalized(PARAMETER_ID_BASE + i, m_ranges[i].toNormalized(values[i]));
    }
    // Posts the plain values themselves, free of the rounding of the normalized round trip.
    // Posting once after the loop hands over the set as a unit.
    m_shared.post(values, count);
}

// Main thread. The values of a program, then the host is asked to read them back.
void Vst3PluginBase::applyProgram(uint32_t program)
{
    if (program >= getPluginInfo()->getPresetCount()) {
        return;
    }
    std::vector<double> values(m_parameterCount);
    for (uint32_t i = 0; i < m_parameterCount; ++i) {
        const double value = m_plugin->getProgramParameterValue(program, i);
        // NaN from the plug-in means that the program gives no value for this parameter, which
        // then keeps its current one.
        values[i] = std::isnan(value) ? m_shared.get(i) : m_ranges[i].clamp(value);
    }
    applyValues(values.data(), m_parameterCount);
    if (componentHandler != nullptr) {
        componentHandler->restartComponent(Steinberg::Vst::kParamValuesChanged);
    }
}

// Audio thread. The last point of each product parameter's queue, as a plain value.
void Vst3PluginBase::readInputChanges(Steinberg::Vst::IParameterChanges* changes)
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
        // The first test keeps the unsigned subtraction from wrapping; the second drops IDs past
        // the last parameter.
        if (id < PARAMETER_ID_BASE || id - PARAMETER_ID_BASE >= m_parameterCount) {
            continue;
        }
        const Steinberg::int32 points = queue->getPointCount();
        Steinberg::int32 offset = 0;
        ParamValue value = 0.0;
        // The point's offset is read but not used, so the last value holds for the whole block:
        // with points at samples 0 and 256, the second applies from sample 0.
        if (points <= 0 || queue->getPoint(points - 1, offset, value) != Steinberg::kResultOk ||
            std::isnan(value)) {
            continue;
        }
        const uint32_t index = id - PARAMETER_ID_BASE;
        m_current.setParameterValue(index, m_ranges[index].toPlain(value));
    }
}

// Audio thread. The values that the plug-in changed during the block, back to the host.
void Vst3PluginBase::writeOutputChanges(Steinberg::Vst::IParameterChanges* changes)
{
    if (changes == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < m_parameterCount; ++i) {
        const double value = m_current.getParameterValueAsDouble(i);
        const double previous = m_previous.getParameterValueAsDouble(i);
        // m_previous already contains the host's changes for this block, so equal values need no
        // report. NaN is never sent.
        if (value == previous || std::isnan(value)) {
            continue;
        }
        Steinberg::int32 index = 0;
        Steinberg::Vst::IParamValueQueue* queue = changes->addParameterData(PARAMETER_ID_BASE + i, index);
        if (queue != nullptr) {
            // Reported at sample 0 of the block; index only receives the position of the new
            // point.
            queue->addPoint(0, m_ranges[i].toNormalized(value), index);
        }
    }
}

// Audio thread. The block in chunks through the interleave buffer: input channel c goes to
// kernel c (missing inputs read zeros) and comes back to output channel c; outputs beyond the
// kernels or the inputs get zeros.
template <typename S>
void Vst3PluginBase::processBlock(Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames)
{
    if (frames <= 0) {
        return;
    }
    S** inputs = channelBuffers<S>(input);
    S** outputs = channelBuffers<S>(output);
    const Steinberg::int32 inputCount = channelCount<S>(input);
    const Steinberg::int32 outputCount = channelCount<S>(output);
    const uint32_t kernels = m_buffer != nullptr ? m_plugin->getKernelCount() : 0;
    // Channels that have an input, an output and a kernel. With 1 input, 2 outputs and 2 kernels
    // this is 1: kernel 1 reads zeros and output 1 is filled with zeros.
    const Steinberg::int32 shared =
        std::min({inputCount, outputCount, static_cast<Steinberg::int32>(kernels)});
    double* buffer = m_buffer.get();
    // 1000 frames with an m_maxFrames of 256 run as chunks of 256, 256, 256 and 232.
    for (Steinberg::int32 start = 0; start < frames; start += m_maxFrames) {
        const Steinberg::int32 count = std::min(m_maxFrames, frames - start);
        // Each channel's samples as doubles, interleaved; zeros for a channel without input. The
        // test is per channel, so that the loop per sample is the conversion alone.
        for (uint32_t c = 0; c < kernels; ++c) {
            const S* in = static_cast<Steinberg::int32>(c) < shared ? inputs[c] : nullptr;
            // Sample j of kernel c lies at j * kernels + c: with 2 kernels, sample 3 of kernel 1
            // is element 7.
            double* to = buffer + c;
            if (in == nullptr) {
                for (Steinberg::int32 j = 0; j < count; ++j) {
                    to[static_cast<size_t>(j) * kernels] = 0.0;
                }
                continue;
            }
            for (Steinberg::int32 j = 0; j < count; ++j) {
                to[static_cast<size_t>(j) * kernels] = static_cast<double>(in[start + j]);
            }
        }
        if (kernels > 0) {
            bool silent = false;
            // Works in place on the buffer. The silent answer is not used, since writeSilenceFlags
            // tests the samples written.
            m_plugin->process(buffer, buffer, static_cast<uint32_t>(count), kernels, &silent);
        }
        // The chunk's inputs were all read into the buffer before this loop writes, so a channel's
        // output may share its input's memory.
        for (Steinberg::int32 c = 0; c < outputCount; ++c) {
            S* out = outputs[c];
            if (out == nullptr) {
                continue;
            }
            const S* in = c < shared ? inputs[c] : nullptr;
            // Asked after process, so that the answer can refer to the chunk just rendered.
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
    // Runs once after the last chunk, so a single nonzero sample anywhere in the block keeps a
    // channel's flag clear.
    writeSilenceFlags<S>(output, frames);
}

} // namespace plg
