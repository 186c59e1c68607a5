/*
 * Defines the binary interface between an editor view and the frame that holds it. Calls run both
 * ways: setFrame hands the view its IPlugFrame, and through that frame's resizeView the view can
 * ask for a new size, naming itself and a rectangle.
 */
#pragma once

// The editor view and the host's frame around it.

#include "vst3/FUnknown.h"

namespace Steinberg {

// Stores edges, not a size, so right and bottom lie just outside the area: left 10 and right 110
// give a width of 100. Nothing orders the edges, so swapped ones give a negative result.
struct ViewRect {
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;

    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

// Platform types named in attached / isPlatformTypeSupported.
constexpr FIDString kPlatformTypeNSView = "NSView";
constexpr FIDString kPlatformTypeHIView = "HIView";
constexpr FIDString kPlatformTypeHWND = "HWND";
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

// Declared ahead because each of the two interfaces takes a pointer to the other.
class IPlugFrame;

class IPlugView : public FUnknown {
public:
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(TBool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;

    static constexpr TUID iid = VST3_IID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

protected:
    ~IPlugView() = default;
};

class IPlugFrame : public FUnknown {
public:
    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;

    static constexpr TUID iid = VST3_IID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

protected:
    ~IPlugFrame() = default;
};

// Four 4-byte integers without padding; both sides of the module boundary read this layout.
static_assert(sizeof(ViewRect) == 16);

} // namespace Steinberg
