/*
 * Pairs initialize with terminate and holds a reference to the host context between them. A second
 * initialize is refused until terminate has run; terminate may be repeated, and the destructor
 * releases a context that is still held.
 */
#include "vst3/ComponentBase.h"

namespace Steinberg::Vst {

ComponentBase::~ComponentBase()
{
    if (hostContext != nullptr) {
        hostContext->release();
    }
}

tresult ComponentBase::initialize(FUnknown* context)
{
    if (initialized) {
        return kResultFalse;
    }
    initialized = true;
    if (context != nullptr) {
        context->addRef();
    }
    hostContext = context;
    return kResultOk;
}

tresult ComponentBase::terminate()
{
    if (hostContext != nullptr) {
        hostContext->release();
        hostContext = nullptr;
    }
    initialized = false;
    return kResultOk;
}

tresult ComponentBase::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IPluginBase>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace Steinberg::Vst
