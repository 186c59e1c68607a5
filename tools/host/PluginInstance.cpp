/*
 * Takes a plug-in instance from factory to running state and back. A successful create must come
 * before activate and setProcessing, which answer kNotInitialized without a processor. The flags
 * for processing, active and separate controller record how far the instance got, and destroy
 * undoes just those steps. Since create begins with destroy and ends in it on failure, an instance
 * can be created again at any time.
 */
#include "PluginInstance.h"

#include "MemoryStream.h"

namespace vst3host {

PluginInstance::~PluginInstance()
{
    destroy();
}

bool PluginInstance::fail(const std::string& message)
{
    m_error = message;
    destroy();
    return false;
}

bool PluginInstance::create(IPluginFactory* factory, const TUID cid, FUnknown* hostContext)
{
    destroy();
    m_error.clear();
    if (factory == nullptr) {
        return fail("no factory");
    }
    void* object = nullptr;
    if (factory->createInstance(cid, IComponent::iid, &object) != kResultOk || object == nullptr) {
        return fail("createInstance failed");
    }
    m_component = static_cast<IComponent*>(object);
    if (m_component->initialize(hostContext) != kResultOk) {
        // Released and cleared here because destroy, called by fail, would otherwise terminate a
        // component whose initialize did not succeed.
        m_component->release();
        m_component = nullptr;
        return fail("component initialize failed");
    }
    if (m_component->queryInterface(IAudioProcessor::iid, &object) != kResultOk) {
        return fail("no IAudioProcessor");
    }
    m_processor = static_cast<IAudioProcessor*>(object);

    TUID controllerCid{};
    // If either call fails, the component itself is asked for the controller. When that fails too,
    // create still succeeds and getController returns null.
    if (m_component->getControllerClassId(controllerCid) == kResultOk &&
        factory->createInstance(controllerCid, IEditController::iid, &object) == kResultOk) {
        m_separateController = true;
        m_controller = static_cast<IEditController*>(object);
        if (m_controller->initialize(hostContext) != kResultOk) {
            return fail("controller initialize failed");
        }
        auto* state = new MemoryStream;
        if (m_component->getState(state) == kResultOk) {
            // Writing the state moved the stream's position, so it goes back to the start for the
            // controller to read.
            state->seek(0, IBStream::kIBSeekSet, nullptr);
            m_controller->setComponentState(state);
        }
        state->release();
    } else if (m_component->queryInterface(IEditController::iid, &object) == kResultOk) {
        m_controller = static_cast<IEditController*>(object);
    }
    return true;
}

void PluginInstance::destroy()
{
    if (m_processing && m_processor != nullptr) {
        m_processor->setProcessing(false);
    }
    m_processing = false;
    if (m_active && m_component != nullptr) {
        m_component->setActive(false);
    }
    m_active = false;
    if (m_controller != nullptr) {
        m_controller->setComponentHandler(nullptr);
        // A controller queried on the component is terminated through the component below; doing
        // it here as well would terminate it twice.
        if (m_separateController) {
            m_controller->terminate();
        }
    }
    if (m_component != nullptr) {
        m_component->terminate();
    }
    // References are dropped only after the terminate calls, which still need the objects alive.
    if (m_processor != nullptr) {
        m_processor->release();
        m_processor = nullptr;
    }
    if (m_controller != nullptr) {
        m_controller->release();
        m_controller = nullptr;
    }
    if (m_component != nullptr) {
        m_component->release();
        m_component = nullptr;
    }
    m_separateController = false;
}

tresult PluginInstance::activate(int32 symbolicSampleSize, double sampleRate, int32 maxSamplesPerBlock)
{
    if (m_processor == nullptr) {
        return kNotInitialized;
    }
    ProcessSetup setup{kRealtime, symbolicSampleSize, maxSamplesPerBlock, sampleRate};
    const tresult result = m_processor->setupProcessing(setup);
    if (result != kResultOk) {
        return result;
    }
    // Set before the call, so destroy calls setActive(false) whatever the component answers. The
    // component needs no null check: it is set before the processor, and destroy clears both.
    m_active = true;
    return m_component->setActive(true);
}

tresult PluginInstance::setProcessing(bool state)
{
    if (m_processor == nullptr) {
        return kNotInitialized;
    }
    m_processing = state;
    return m_processor->setProcessing(state);
}

} // namespace vst3host
