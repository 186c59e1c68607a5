// The test bundles: the three-parameter test product in the VST3 adaptor, with a probe.

#include <cstdlib>
#include <memory>
#include <string>

#include "TestProbe.h"
#include "plg/Vst3Factory.h"
#include "plg/Vst3Plugin.h"
#include "plg/view/ViewFactory.h"
#include "util/path.h"

namespace plg {

// Builds the module that the adaptor tests load: a product description, a plug-in that finds its
// resources folder at run time, and an adaptor that also answers a test interface. createInstance
// makes the adaptor, and a test then queries it for the probe to reach the plug-in, the delegate
// and the log inside the module. TEST_BUNDLE_PROGRAMS turns one source into differing bundles:
// above zero it brings the odd defaults and the controller task.
PluginInfo* getPluginInfo()
{
    // Freed when the module is unloaded.
    static const std::unique_ptr<PluginInfo> info = [] {
        static const ChannelLayout layouts[] = {CHANNEL_LAYOUT_MONO, CHANNEL_LAYOUT_STEREO};
        return std::make_unique<PluginInfo>(testbundle::NAME, testbundle::VENDOR, testbundle::EMAIL, testbundle::URL,
                                            0x54534D54, testbundle::CLASS_WORDS, Version(2, 3, 4), CATEGORY_ANALYSIS,
                                            layouts, 2, 2, test::ThreeParameterPlugin::PARAMETER_COUNT,
                                            TEST_BUNDLE_PROGRAMS);
    }();
    return info.get();
}

} // namespace plg

namespace {

// The leaf: the resources folder inside whichever bundle holds the module. With programs, the
// bundle also has defaults to mend ("Peak Hold" not a number, "Upsample Rate" 5 of 0 to 3) and
// asks for a controller task.
class BundlePlugin : public test::ThreeParameterPlugin {
public:
    void getParameterInfo(uint32_t index, plg::ParameterInfo* info) override
    {
        // The base fills in the whole description first; called later, it would overwrite the
        // defaults changed below.
        test::ThreeParameterPlugin::getParameterInfo(index, info);
        if (TEST_BUNDLE_PROGRAMS > 0 && index == 1) {
            info->defaultValue = NAN;
        } else if (TEST_BUNDLE_PROGRAMS > 0 && index == 2) {
            info->defaultValue = 5.0;
        }
    }
    bool isControllerTaskEnabled() override { return TEST_BUNDLE_PROGRAMS > 0; }

    // The pointer refers to m_resourcesPath, so it holds until the next call or the plug-in's end.
    // Clearing first means that a failed lookup gives an empty string and not an earlier path. The
    // two C strings are freed here after their text was copied.
    const char* getResourcesPath() override
    {
        m_resourcesPath.clear();
        char* modulePath = getModulePath();
        char* bundleName = util::get_file_part(modulePath);
        if (bundleName != nullptr) {
            m_resourcesPath = std::string(bundleName) + "/Contents/Resources";
        }
        std::free(bundleName);
        std::free(modulePath);
        return m_resourcesPath.c_str();
    }

private:
    std::string m_resourcesPath;
};

class BundleViewFactory : public plg::ViewFactory {
public:
    ui::Document* createDocument(ui::NativePeerType, plg::ControllerDelegate*) override { return nullptr; }
    ui::Dimension getPreferredSize() override { return ui::Dimension(640, 480); }
};

using Adaptor = plg::Vst3Plugin<BundlePlugin, BundleViewFactory>;

class ProbedAdaptor : public Adaptor, public testbundle::ITestProbe {
public:
    static Steinberg::FUnknown* createInstance(void*)
    {
        // The class inherits FUnknown along several paths, so a direct conversion would be
        // ambiguous; the cast picks the one through IAudioProcessor.
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new ProbedAdaptor);
    }

    test::ThreeParameterPlugin* getPlugin() override { return Adaptor::getPlugin(); }
    plg::ControllerDelegate* getControllerDelegate() override { return Adaptor::getControllerDelegate(); }
    plg::ViewFactory* getViewFactory() override { return Adaptor::getViewFactory(); }
    const char* getClassName() override { return isA(); }
    util::Log::Sink setLogSink(util::Log::Sink sink) override { return util::Log::setSink(sink); }
    void setLogLevel(int32_t level) override { util::Log::setReportingLevel(level); }

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (obj != nullptr && Steinberg::queryAs<testbundle::ITestProbe>(this, iid, obj)) {
            return Steinberg::kResultOk;
        }
        return Adaptor::queryInterface(iid, obj);
    }
    // Both bases share the adaptor's one reference count, so a reference taken through the probe
    // keeps the whole instance alive.
    REFCOUNT_METHODS(Adaptor)
};

} // namespace

PLG_VST3_MODULE(ProbedAdaptor)
