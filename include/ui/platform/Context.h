#pragma once

#include <memory>

#include "ui/base/Rectangle.h"
#include "ui/graphics/OglContext.h"
#include "ui/platform/NativePeer.h"
#include "ui/platform/PixelFormatAttributes.h"

namespace platform {
class GlContext;
}

namespace ui {

// The OpenGL rendering context of one native panel view, over the platform's GL contexts (EGL
// off-screen or GLX on an X11 window).
//
// Created, reshaped and destroyed on the main thread; used for replay on the display-link thread.
// Every use is bracketed by lock and unlock. The lock is recursive: a frame holds it and every
// drawing call takes it again. A thread clears its current context before it unlocks.
class Context : public OglContext {
public:
    // A context for the peer's drawable (a platform::GlDrawable for NATIVE_PEER_TYPE_NSVIEW),
    // sharing objects with the shared context when not null. The requirements are relaxed one
    // attribute at a time, from the end, until the platform accepts them. Null (logged) when even
    // the empty list fails or the peer type has no back end. One reference for the caller.
    static Context* create(NativePeerType type, const PixelFormatAttributes& attributes, const NativePeer& peer,
        Context* shared);

    ~Context() override;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void lock() override;
    void unlock() override;
    bool makeCurrent() override;
    // Makes the context current on the calling thread; null clears the thread's current context.
    static void setCurrent(Context* context);
    void swapBuffers();
    // Whether swapArea can present a part of the back buffer alone. Known once made.
    bool canSwapArea() const;
    // The size in device pixels of the drawable's buffers since the context was last made
    // current; false when the platform does not know it for sure.
    bool getBufferSize(int& width, int& height) const;
    // Presents one area of the back buffer (device pixels from the bottom left); the rest of
    // the window stays as it is. The swap rectangle's settings are kept. Only where canSwapArea.
    void swapArea(int x, int y, int width, int height);
    // Follows a change of the drawable's size or placement.
    void update();
    int getWidth() const;
    int getHeight() const;

    // The swap rectangle in the view's top-left coordinates; stored flipped against the height
    // (y' = height - y - rectangle height).
    Rectangle getSwapRectangle() const;
    void setSwapRectangle(const Rectangle& rectangle);
    bool isSwapRectangleEnabled() const;
    void setSwapRectangleEnabled(bool enabled);

    const char* toString() const override;

    // The platform context, for the platform's own users (tests read pixels through it).
    platform::GlContext* getNativeContext() const override;

private:
    // The platform context and the peer type it was made for.
    struct NativeContext {
        std::unique_ptr<platform::GlContext> context;
        NativePeerType type = NATIVE_PEER_TYPE_NSVIEW;
    };

    explicit Context(NativeContext native);

    NativeContext m_native;
};

} // namespace ui
