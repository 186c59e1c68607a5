/*
 * Gives a plug-in view its default behaviour: it keeps the rectangle, parent window and frame, and
 * answers key, wheel, focus and resize calls with kResultFalse. attached succeeds only where
 * isPlatformTypeSupported is overridden to accept the type.
 */
#include "vst3/CPluginView.h"

namespace Steinberg {

CPluginView::CPluginView(const ViewRect* initialRect)
{
    if (initialRect != nullptr) {
        rect = *initialRect;
    }
}

tresult CPluginView::isPlatformTypeSupported(FIDString)
{
    return kResultFalse;
}

tresult CPluginView::attached(void* parent, FIDString type)
{
    if (parent == nullptr) {
        return kInvalidArgument;
    }
    // A view that already has a window refuses another until removed has run.
    if (systemWindow != nullptr || isPlatformTypeSupported(type) != kResultOk) {
        return kResultFalse;
    }
    // Set before the hook runs, so that attachedToParent can already use the window; removed
    // likewise clears it only after removedFromParent.
    systemWindow = parent;
    attachedToParent();
    return kResultOk;
}

tresult CPluginView::removed()
{
    if (systemWindow != nullptr) {
        removedFromParent();
        systemWindow = nullptr;
    }
    return kResultOk;
}

tresult CPluginView::onWheel(float)
{
    return kResultFalse;
}

tresult CPluginView::onKeyDown(char16, int16, int16)
{
    return kResultFalse;
}

tresult CPluginView::onKeyUp(char16, int16, int16)
{
    return kResultFalse;
}

tresult CPluginView::getSize(ViewRect* size)
{
    if (size == nullptr) {
        return kInvalidArgument;
    }
    *size = rect;
    return kResultOk;
}

tresult CPluginView::onSize(ViewRect* newSize)
{
    if (newSize == nullptr) {
        return kInvalidArgument;
    }
    rect = *newSize;
    return kResultOk;
}

tresult CPluginView::onFocus(TBool)
{
    return kResultFalse;
}

tresult CPluginView::setFrame(IPlugFrame* frame)
{
    // The frame is stored without taking a reference, so it must be reset here before it goes
    // away.
    plugFrame = frame;
    return kResultOk;
}

tresult CPluginView::canResize()
{
    return kResultFalse;
}

tresult CPluginView::checkSizeConstraint(ViewRect*)
{
    return kResultFalse;
}

tresult CPluginView::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IPlugView>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace Steinberg
