#pragma once

#include "vst3/ComponentBase.h"
#include "vst3/IEditController.h"
#include "vst3/ParameterContainer.h"

namespace Steinberg::Vst {

// Edit controller over a parameter container. Unknown ids pass values through and read 0.
// Everything here runs on the main thread.
class EditController : public ComponentBase, public IEditController, public IEditController2 {
public:
    EditController() = default;
    ~EditController() override;

    tresult initialize(FUnknown* context) override;
    // Removes the parameters and drops the component handler and the host context.
    tresult terminate() override;

    // Not implemented by default.
    tresult setComponentState(IBStream* state) override;
    tresult setControllerState(IBStream* state) override;
    tresult getControllerState(IBStream* state) override;
    int32 getParameterCount() override;
    tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue getParamNormalized(ParamID id) override;
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    // Keeps a reference on the handler.
    tresult setComponentHandler(IComponentHandler* handler) override;
    // No view by default.
    IPlugView* createView(FIDString name) override;

    tresult setKnobMode(KnobMode mode) override;
    tresult openHelp(TBool onlyCheck) override;
    tresult openAboutBox(TBool onlyCheck) override;

    // Edits sent to the host's component handler; kResultFalse without one.
    tresult beginEdit(ParamID id);
    tresult performEdit(ParamID id, ParamValue valueNormalized);
    tresult endEdit(ParamID id);

    Parameter* getParameterObject(ParamID id) { return parameters.getParameter(id); }
    IComponentHandler* getComponentHandler() const { return componentHandler; }
    KnobMode getHostKnobMode() const { return hostKnobMode; }

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(ComponentBase)
    OBJ_METHODS(EditController, ComponentBase)

protected:
    ParameterContainer parameters;
    IComponentHandler* componentHandler = nullptr;
    KnobMode hostKnobMode = kCircularMode;
};

} // namespace Steinberg::Vst
