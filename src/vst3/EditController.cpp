/*
 * Connects a host to a plug-in's parameters. Host queries look a parameter up by ID or index and
 * leave the conversion to it, while edits from the plug-in go out through the component handler.
 * That handler is held by reference until it is replaced, cleared by terminate or released by the
 * destructor. Calls for state, views, help and the about box have only default answers here.
 */
#include "vst3/EditController.h"

namespace Steinberg::Vst {

EditController::~EditController()
{
    if (componentHandler != nullptr) {
        componentHandler->release();
    }
}

tresult EditController::initialize(FUnknown* context)
{
    return ComponentBase::initialize(context);
}

// Drops the parameters and the handler before the base class lets go of the host context. Passing
// null to setComponentHandler releases the handler, so the destructor finds nothing left to
// release.
tresult EditController::terminate()
{
    parameters.removeAll();
    setComponentHandler(nullptr);
    return ComponentBase::terminate();
}

tresult EditController::setComponentState(IBStream*)
{
    return kNotImplemented;
}

tresult EditController::setControllerState(IBStream*)
{
    return kNotImplemented;
}

tresult EditController::getControllerState(IBStream*)
{
    return kNotImplemented;
}

int32 EditController::getParameterCount()
{
    return parameters.getParameterCount();
}

// Takes a position in the list, from 0 to getParameterCount() - 1, not a parameter ID as the calls
// below do.
tresult EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    if (parameter == nullptr) {
        return kInvalidArgument;
    }
    info = parameter->getInfo();
    return kResultOk;
}

tresult EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    if (string == nullptr) {
        return kInvalidArgument;
    }
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr) {
        return kResultFalse;
    }
    parameter->toString(valueNormalized, string);
    return kResultOk;
}

tresult EditController::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr) {
        return kResultFalse;
    }
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

// For an unknown ID the value comes back unchanged, here and in plainParamToNormalized, so callers
// cannot tell it from a real conversion.
ParamValue EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue EditController::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue EditController::getParamNormalized(ParamID id)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->getNormalized() : 0.;
}

tresult EditController::setParamNormalized(ParamID id, ParamValue value)
{
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr) {
        return kResultFalse;
    }
    parameter->setNormalized(value);
    return kResultOk;
}

tresult EditController::setComponentHandler(IComponentHandler* handler)
{
    if (handler == componentHandler) {
        return kResultOk;
    }
    // The new handler is referenced before the old one is released, in case the old one holds the
    // last reference to it.
    if (handler != nullptr) {
        handler->addRef();
    }
    if (componentHandler != nullptr) {
        componentHandler->release();
    }
    componentHandler = handler;
    return kResultOk;
}

IPlugView* EditController::createView(FIDString)
{
    return nullptr;
}

tresult EditController::setKnobMode(KnobMode mode)
{
    // Accepts the modes from kCircularMode to kLinearMode; anything else leaves hostKnobMode as it
    // was.
    if (mode < kCircularMode || mode > kLinearMode) {
        return kInvalidArgument;
    }
    hostKnobMode = mode;
    return kResultOk;
}

tresult EditController::openHelp(TBool)
{
    return kResultFalse;
}

tresult EditController::openAboutBox(TBool)
{
    return kResultFalse;
}

// This call, performEdit and endEdit only pass on to the handler and return kResultFalse without
// one. performEdit does not itself store the value; that is done by setParamNormalized.
tresult EditController::beginEdit(ParamID id)
{
    return componentHandler != nullptr ? componentHandler->beginEdit(id) : kResultFalse;
}

tresult EditController::performEdit(ParamID id, ParamValue valueNormalized)
{
    return componentHandler != nullptr ? componentHandler->performEdit(id, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID id)
{
    return componentHandler != nullptr ? componentHandler->endEdit(id) : kResultFalse;
}

tresult EditController::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IEditController>(this, iid, obj) || queryAs<IEditController2>(this, iid, obj)) {
        return kResultOk;
    }
    return ComponentBase::queryInterface(iid, obj);
}

} // namespace Steinberg::Vst
