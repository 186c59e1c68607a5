#pragma once

#include "vst3/FObject.h"
#include "vst3/IPluginBase.h"

namespace Steinberg::Vst {

// Keeps the host context between initialize and terminate.
class ComponentBase : public FObject, public IPluginBase {
public:
    ComponentBase() = default;
    ~ComponentBase() override;

    // Main thread. kResultFalse when already initialized; keeps a reference on the context.
    tresult initialize(FUnknown* context) override;
    // Main thread. Drops the context; the component may be initialized again.
    tresult terminate() override;

    FUnknown* getHostContext() const { return hostContext; }
    bool isInitialized() const { return initialized; }

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(ComponentBase, FObject)

protected:
    FUnknown* hostContext = nullptr;
    bool initialized = false;
};

} // namespace Steinberg::Vst
