#pragma once

#include "vst3/FObject.h"
#include "vst3/IPlugView.h"

namespace Steinberg {

// Base of an editor view: keeps its rectangle, the host's parent window and the host's frame
// (not retained: the host owns it and outlives the view's use of it). It supports no platform
// type by default, so attached fails until a derived class answers isPlatformTypeSupported.
// Main thread.
class CPluginView : public FObject, public IPlugView {
public:
    explicit CPluginView(const ViewRect* rect = nullptr);
    ~CPluginView() override = default;

    const ViewRect& getRect() const { return rect; }
    void setRect(const ViewRect& value) { rect = value; }
    bool isAttached() const { return systemWindow != nullptr; }
    void* getSystemWindow() const { return systemWindow; }
    IPlugFrame* getFrame() const { return plugFrame; }

    // Called after the view was attached to a parent and before it is removed.
    virtual void attachedToParent() {}
    virtual void removedFromParent() {}

    tresult isPlatformTypeSupported(FIDString type) override;
    // kInvalidArgument for a null parent, kResultFalse for an unsupported type or when already
    // attached.
    tresult attached(void* parent, FIDString type) override;
    tresult removed() override;
    tresult onWheel(float distance) override;
    tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    tresult getSize(ViewRect* size) override;
    tresult onSize(ViewRect* newSize) override;
    tresult onFocus(TBool state) override;
    tresult setFrame(IPlugFrame* frame) override;
    tresult canResize() override;
    tresult checkSizeConstraint(ViewRect* size) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(CPluginView, FObject)

protected:
    ViewRect rect{0, 0, 0, 0};
    void* systemWindow = nullptr;
    IPlugFrame* plugFrame = nullptr;
};

} // namespace Steinberg
