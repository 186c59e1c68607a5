#pragma once

#include "platform/GlContext.h"

namespace platform {

// A GLX context on an X11 window. The configuration is one whose visual is the window's, so the
// window may be made before its context.
class GlxContext : public GlContext {
public:
    // Null with the reason when the format has no configuration for the window's visual or no
    // context can be made. X errors during creation are caught and count as a failure.
    static std::unique_ptr<GlxContext> create(const GlDrawable& drawable, const GlPixelFormat& format,
        GlxContext* shared, Failure* failure);

    ~GlxContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    bool canSwapRectangle() const override { return m_copySubBuffer != nullptr; }
    // The window's size comes from the server; nothing to do.
    void update() override;
    int getWidth() const override;
    int getHeight() const override;
    bool setSwapInterval(int interval) override;

protected:
    void release() override;

private:
    GlxContext(const GlDrawable& drawable, void* context);
    // Whether the window's destruction has come; it makes the drawable forgotten.
    bool windowDestroyed(bool roundTrip);

    void* m_context;
    // glXCopySubBufferMESA when the display has GLX_MESA_copy_sub_buffer, else null.
    void* m_copySubBuffer = nullptr;
    // The window's size at the last update.
    int m_width = 0;
    int m_height = 0;
};

} // namespace platform
