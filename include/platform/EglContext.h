#pragma once

#include "platform/GlContext.h"

namespace platform {

// A context on EGL's surfaceless platform (Mesa's software renderer, no X server) drawing into a
// pbuffer of the drawable's size. The EGL display is shared by every context of the process.
class EglContext : public GlContext {
public:
    // Null with the reason when the format has no configuration or no context can be made.
    static std::unique_ptr<EglContext> create(const GlDrawable& drawable, const GlPixelFormat& format,
        EglContext* shared, Failure* failure);

    ~EglContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    // Makes a new pbuffer when the drawable's size changed; the context stays current when it was.
    void update() override;
    int getWidth() const override;
    int getHeight() const override;
    bool setSwapInterval(int interval) override;

protected:
    void release() override;

private:
    EglContext(const GlDrawable& drawable, void* config, void* context);
    // A pbuffer of the drawable's size, at least 1 x 1; null on failure (logged).
    void* createSurface(int width, int height) const;

    void* m_config;
    void* m_context;
    void* m_surface = nullptr;
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
};

} // namespace platform
