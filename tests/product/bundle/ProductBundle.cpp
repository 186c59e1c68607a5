// The product's plug-in and view factory in the VST3 adaptor, as the shipped module has them,
// with a probe for the tests.

#include "ProductProbe.h"
#include "plg/Vst3Factory.h"
#include "plg/Vst3Plugin.h"
#include "plg/view/Vst3View.h"
#include "product/Vst3Plugin.h"
#include "product/editor/Vst3ViewFactory.h"
#include "ui/core/Global.h"
#include "ui/core/RepaintManager.h"
#include "ui/document/Document.h"
#include "ui/widgets/windows/NativePanel.h"

namespace {

// Makes setAverageType public, so that the adaptor below can call it on the plug-in.
class ProbedPlugin : public Vst3Plugin {
public:
    using vantor::Plugin::setAverageType;
};

using Adaptor = plg::Vst3Plugin<ProbedPlugin, Vst3ViewFactory>;

// Both bases derive from FUnknown, so queries and reference counts are brought together here: one
// object, one lifetime, whichever interface a test holds.
class ProbedAdaptor : public Adaptor, public productbundle::IProductProbe {
public:
    static Steinberg::FUnknown* createInstance(void*)
    {
        // A direct conversion to FUnknown would be ambiguous, as IProductProbe has an FUnknown of
        // its own. Going through IAudioProcessor picks one on the adaptor's side.
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new ProbedAdaptor);
    }

    vantor::Plugin* getPlugin() override { return Adaptor::getPlugin(); }
    plg::ControllerDelegate* getControllerDelegate() override { return Adaptor::getControllerDelegate(); }
    void setAverageType(vantor::AverageType type) override
    {
        // Without a plug-in the call does nothing.
        if (ProbedPlugin* plugin = Adaptor::getPlugin()) {
            plugin->setAverageType(type);
        }
    }
    int32_t getKernelUpsampleRate(uint32_t channel) override
    {
        const ProbedPlugin* plugin = Adaptor::getPlugin();
        const vantor::Kernel<double>* kernel = plugin != nullptr ? plugin->getMeteringKernel(channel) : nullptr;
        return kernel != nullptr ? kernel->getUpsampleRate() : -1;
    }
    int32_t getKernelPeakHold(uint32_t channel) override
    {
        const ProbedPlugin* plugin = Adaptor::getPlugin();
        const vantor::Kernel<double>* kernel = plugin != nullptr ? plugin->getMeteringKernel(channel) : nullptr;
        // The bool widens to 0 or 1, which leaves -1 free to mean that there is no plug-in or no
        // kernel.
        return kernel != nullptr ? kernel->isPeakHoldEnabled() : -1;
    }
    util::Log::Sink setLogSink(util::Log::Sink sink) override { return util::Log::setSink(sink); }
    void setLogLevel(int32_t level) override { util::Log::setReportingLevel(level); }
    bool getEditorFrames(Steinberg::IPlugView* view, uint32_t* nextRecorded, uint32_t* lastReplayed) override
    {
        // A null view or one of another class casts to null, and each later step passes null on,
        // so a single check below covers the whole chain before either output is written.
        auto* editor = dynamic_cast<plg::Vst3View*>(view);
        ui::Document* document = editor != nullptr ? editor->getDocument() : nullptr;
        ui::NativePanel* panel = document != nullptr ? document->getNativePanel() : nullptr;
        ui::Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
        const ui::RepaintManager* repaints = global != nullptr ? global->getRepaintManager() : nullptr;
        if (repaints == nullptr || nextRecorded == nullptr || lastReplayed == nullptr) {
            return false;
        }
        *nextRecorded = repaints->getNextFrameNumber();
        *lastReplayed = repaints->getLastReplayedFrameNumber();
        return true;
    }

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        // The probe's id is tried first; other ids, and a null obj, go to the adaptor.
        if (obj != nullptr && Steinberg::queryAs<productbundle::IProductProbe>(this, iid, obj)) {
            return Steinberg::kResultOk;
        }
        return Adaptor::queryInterface(iid, obj);
    }
    // Overrides the counting methods of both bases with the adaptor's, so a reference taken
    // through the probe keeps the whole instance alive.
    REFCOUNT_METHODS(Adaptor)
};

} // namespace

PLG_VST3_MODULE(ProbedAdaptor)
