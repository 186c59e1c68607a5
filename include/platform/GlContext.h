#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/GlDrawable.h"
#include "platform/GlPixelFormat.h"

namespace platform {

// An OpenGL rendering context with the fixed pipeline (a compatibility context, never a core
// profile) on a drawable: EGL off-screen for a headless drawable, GLX on an X11 window.
//
// Any thread, under the context's lock: a recursive lock, so that a thread holding it for a frame
// may take it again for each drawing call. A thread clears its current context before it gives
// the lock back.
class GlContext {
public:
    // Why a creation failed.
    enum Failure : int32_t {
        FAILURE_NONE = 0,
        // No configuration matches the requirements.
        FAILURE_PIXEL_FORMAT = 1,
        // A configuration matched but no context could be made on it.
        FAILURE_CONTEXT = 2,
        // The platform or the drawable is unusable (no display, no window).
        FAILURE_DRAWABLE = 3,
    };

    // Swap-rectangle parameters, in the platform's bottom-left origin.
    struct SwapRectangle {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // A context for the drawable, which must outlive it, sharing objects with the given context
    // when not null; null with the reason on failure. The new context is not current.
    static std::unique_ptr<GlContext> create(const GlDrawable& drawable, const GlPixelFormat& format,
        GlContext* shared, Failure* failure);

    // Test seam: requirement lists holding any of these attributes (GlPixelFormat bits) are
    // refused as if the platform had no matching configuration. 0 refuses nothing; REFUSE_ALL
    // refuses every list, the empty one too.
    static constexpr uint32_t REFUSE_ALL = 0x80000000u;
    static void setRefusedAttributes(uint32_t attributes);
    static uint32_t getRefusedAttributes();

    virtual ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void lock();
    void unlock();

    // Makes this context current on the calling thread; false when the platform refuses or the
    // drawable is forgotten, and then no context is current on the thread.
    virtual bool makeCurrent() = 0;
    // From now on the context is never made current on its drawable, nor presents into it: its
    // window is gone or goes with the context. What the context holds goes when it is destroyed.
    // Under the context's lock.
    void forgetDrawable();
    bool isDrawableForgotten() const;
    // Clears the calling thread's current context, whichever it is.
    static void clearCurrent();
    // The calling thread's current context, or null.
    static GlContext* getCurrent();

    // Presents what was drawn: a buffer swap on a window, a finish off-screen. With the swap
    // rectangle enabled and canSwapRectangle, only that rectangle of the back buffer reaches
    // the window, the rest of the window stays as it is.
    virtual void swapBuffers() = 0;
    // Whether a swap can be limited to the swap rectangle. Known once made.
    virtual bool canSwapRectangle() const { return false; }
    // The size in pixels of the drawable's buffers as the platform took them when the context
    // was last made current; false when it is not known for sure.
    virtual bool getBufferSize(int& width, int& height) const
    {
        (void)width;
        (void)height;
        return false;
    }
    // Follows a change of the drawable's size or placement.
    virtual void update() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // How many refreshes a buffer swap waits for; false when the platform has no control.
    virtual bool setSwapInterval(int interval) = 0;

    // In the drawable's bottom-left pixel coordinates; only GLX with GLX_MESA_copy_sub_buffer
    // limits a swap to it.
    SwapRectangle getSwapRectangle() const;
    void setSwapRectangle(const SwapRectangle& rectangle);
    bool isSwapRectangleEnabled() const;
    void setSwapRectangleEnabled(bool enabled);

    const GlDrawable& getDrawable() const { return m_drawable; }

protected:
    explicit GlContext(const GlDrawable& drawable);

    // Clears the current context of the calling thread through this context's platform.
    virtual void release() = 0;
    // Records this context as the calling thread's current one (null after a release).
    static void setCurrentRecord(GlContext* context);

private:
    static std::atomic<uint32_t> s_refusedAttributes;

    const GlDrawable& m_drawable;
    std::recursive_mutex m_lock;
    SwapRectangle m_swapRectangle;
    bool m_swapRectangleEnabled = false;
    // Read without the lock by the size queries.
    std::atomic<bool> m_drawableForgotten{false};
};

} // namespace platform
