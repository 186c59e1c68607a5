#pragma once

#include <string>

#include "vst3/IAudioProcessor.h"
#include "vst3/IComponent.h"
#include "vst3/IEditController.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// One plug-in instance set up as a host does: the component created from the factory and
// initialized with the host context, its audio processor, and its edit controller (queried on
// the component when getControllerClassId names no separate controller; otherwise created,
// initialized and handed the component state). destroy() (and the destructor) stops processing,
// deactivates, detaches the component handler, terminates and releases, in host order.
class PluginInstance {
public:
    PluginInstance() = default;
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;
    ~PluginInstance();

    // False with getError() set on failure (nothing is kept then).
    bool create(IPluginFactory* factory, const TUID cid, FUnknown* hostContext);
    void destroy();

    // setupProcessing with the sample size, rate and maximum block; then setActive(true).
    tresult activate(int32 symbolicSampleSize, double sampleRate, int32 maxSamplesPerBlock);
    tresult setProcessing(bool state);

    IComponent* getComponent() const { return m_component; }
    IAudioProcessor* getProcessor() const { return m_processor; }
    IEditController* getController() const { return m_controller; }
    bool isSingleComponent() const { return !m_separateController; }
    const std::string& getError() const { return m_error; }

private:
    bool fail(const std::string& message);

    IComponent* m_component = nullptr;
    IAudioProcessor* m_processor = nullptr;
    IEditController* m_controller = nullptr;
    bool m_separateController = false;
    bool m_active = false;
    bool m_processing = false;
    std::string m_error;
};

} // namespace vst3host
