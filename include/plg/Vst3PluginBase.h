#pragma once

// The VST3 adaptor's code that does not depend on its plug-in and view-factory classes: one
// object that is the host's audio component and edit controller over a plug-in engine
// (plg::PluginBase). plg::Vst3Plugin<P, F> completes it.
//   1. Construction, initialize and terminate
//   2. Parameters, programs and the component state
//   3. Buses and the processing set-up
//   4. Processing (audio thread)
//   5. Properties

#include <atomic>
#include <cstdint>
#include <memory>

#include "plg/BasicParameterList.h"
#include "plg/EditorFactory.h"
#include "plg/PluginBase.h"
#include "plg/SharedParameterValues.h"
#include "plg/Vst3ControllerDelegate.h"
#include "plg/Vst3Effect.h"
#include "util/Ref.h"

namespace plg {

// Host parameter ids are 1024 + the parameter's index; id 2 is the program change when the
// descriptor declares programs.
//
// Threads: everything runs on the host's main thread except process (audio thread) and
// setProcessing (any thread). The two meet only through atomics: the set-up flag and the
// shared parameter values, through which restored states and programs reach the engine whole.
class Vst3PluginBase : public Vst3Effect {
public:
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;
    using tresult = Steinberg::tresult;

    static constexpr ParamID PARAMETER_ID_BASE = Vst3ControllerDelegate::PARAMETER_ID_BASE;
    static constexpr ParamID PROGRAM_CHANGE_ID = 2;
    static constexpr Steinberg::Vst::ProgramListID PROGRAM_LIST_ID = 2;
    // Frames of the interleave buffer; longer host blocks run in chunks of this length.
    static constexpr int32_t MAX_CHUNK_FRAMES = 8192;

    // The view factory is the leaf's, retained here (the reference of its creation).
    explicit Vst3PluginBase(EditorFactory* viewFactory);
    ~Vst3PluginBase() override;

    // ---- 1. Construction, initialize and terminate ----

    // Main thread. Buses, the plug-in (createPlugin), its parameters, the root unit and the
    // programs.
    tresult initialize(Steinberg::FUnknown* context) override;
    // Main thread, not processing. Deletes the plug-in; later calls that need it fail cleanly.
    tresult terminate() override;
    // Main thread. A new editor view for "editor" (one reference for the caller); null for
    // other names and outside initialize and terminate.
    Steinberg::IPlugView* createView(Steinberg::FIDString name) override;

    Vst3ControllerDelegate* getControllerDelegate() const { return m_delegate.get(); }

    // ---- 2. Parameters, programs and the component state ----

    // Main thread. Clamps to [0, 1] and refuses a value that is not a number. A change of a
    // product parameter is told to the plug-in; a program change applies the program's values.
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    // Main thread. The controller's own state is empty.
    tresult setControllerState(Steinberg::IBStream*) override { return Steinberg::kResultOk; }
    tresult getControllerState(Steinberg::IBStream*) override { return Steinberg::kResultOk; }
    // Main thread, also while processing. The values the engine runs with and the product's chunk.
    tresult getState(Steinberg::IBStream* stream) override;
    // Main thread, also while processing. Reads the whole stream before applying anything: a
    // stream that fails changes nothing. Values are clamped to their ranges and reach the engine
    // together at its next block.
    tresult setState(Steinberg::IBStream* stream) override;

    // ---- 3. Buses and the processing set-up ----

    // Main thread, not processing. One input and one output bus in a layout of the descriptor;
    // kResultFalse when the buses got something else than asked (the host reads it back).
    tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
        Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override;
    // Any thread. 32- and 64-bit samples.
    tresult canProcessSampleSize(Steinberg::int32 size) override;
    // Main thread. The plug-in's latency; 0 without a plug-in.
    Steinberg::uint32 getLatencySamples() override;
    // Main thread. No tail.
    Steinberg::uint32 getTailSamples() override { return 0; }
    // Main thread, not processing. Kernels for the input bus's channels at the rate, and the
    // interleave buffer. A maximum block size below 1 or a rate that is not finite and positive
    // is refused (logged) and changes nothing. Kernels handed out before may be replaced.
    tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    // Any thread. Starting or stopping asks every kernel to reset at its next block.
    tresult setProcessing(Steinberg::TBool) override;

    // ---- 4. Processing ----

    // Audio thread; never locks, allocates or logs. Before the set-up (or without a plug-in)
    // the audio passes through unchanged. Without an input bus the output bus gets silence. A block
    // whose sample size is not the one set up (or not a known one) is refused untouched: its
    // buffers cannot be read as the others.
    tresult process(Steinberg::Vst::ProcessData& data) override;

    // ---- 5. Properties ----

    // Main thread. The plug-in's property read into a zeroed buffer of the property's size,
    // copied out only when the plug-in answered it.
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override;
    // Main thread. Only a write of exactly the property's size reaches the plug-in (and tells
    // the delegate's change listeners); other sizes are ignored.
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override;

protected:
    // Main thread, in initialize: a new plug-in of the leaf's class.
    virtual PluginBase* createPlugin() = 0;

    // Null before initialize and after terminate.
    PluginBase* m_plugin = nullptr;
    util::Ref<EditorFactory> m_viewFactory;

private:
    // A parameter's plain range, fixed at initialize.
    struct Range {
        double minValue;
        double maxValue;

        double clamp(double plain) const;
        double toPlain(double normalized) const;
        double toNormalized(double plain) const;
    };

    void addHostParameter(uint32_t index);
    void applyValues(const double* values, uint32_t count);
    void applyProgram(uint32_t program);
    void readInputChanges(Steinberg::Vst::IParameterChanges* changes);
    void writeOutputChanges(Steinberg::Vst::IParameterChanges* changes);
    template <typename S>
    void processBlock(
        Steinberg::Vst::AudioBusBuffers& input, Steinberg::Vst::AudioBusBuffers& output, Steinberg::int32 frames);

    util::Ref<Vst3ControllerDelegate> m_delegate;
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
