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
    bool getBufferSize(int& width, int& height) const override;
    // The window's size comes from the server; nothing to do.
    void update() override;
    int getWidth() const override;
    int getHeight() const override;
    bool setSwapInterval(int interval) override;

protected:
    void release() override;

private:
    GlxContext(const GlDrawable& drawable, void* context);
    // Reads this connection's events: whether the window's destruction has come (it makes the
    // drawable forgotten), and the window's sizes.
    bool windowDestroyed(bool roundTrip);
    // A size of the window that the server reported with the serial of the request it had
    // processed last.
    void followWindowSize(unsigned long serial, int width, int height);

    void* m_context;
    // glXCopySubBufferMESA when the display has GLX_MESA_copy_sub_buffer, else null.
    void* m_copySubBuffer = nullptr;
    // The window's size at the last update.
    int m_width = 0;
    int m_height = 0;
    // The window's size as this connection last heard it, counted from the serial of the query
    // that first read it (older notices are ignored).
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    unsigned long m_sizeSerial = 0;
    // The serials of the last binding's requests, [first, end): the driver asks the window's
    // size among them and sizes its buffers by the answer.
    unsigned long m_bindFirstSerial = 0;
    unsigned long m_bindEndSerial = 0;
    // The size of the buffers since the last binding, and whether it is certain.
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    bool m_bufferSizeKnown = false;
};

} // namespace platform
