/*
 * Makes OpenGL compatibility contexts through EGL without a window system, each drawing into a
 * pbuffer of the drawable's size. Creation chooses a configuration, then makes the context and its
 * surface; a step that fails sets the failure reason and returns null. When the drawable's size
 * changes, update swaps in a new surface. What is current is known both to EGL and to GlContext's
 * record for the thread, so makeCurrent and release change the two together.
 */
#include "platform/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "util/Log.h"

namespace platform {

namespace {

// The surfaceless display, initialised once for the process and never terminated: contexts of
// other threads may still use it at exit.
EGLDisplay getDisplay()
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::once_flag once;
    // A failed attempt is not repeated either: the display then stays EGL_NO_DISPLAY and every
    // later create fails with FAILURE_DRAWABLE.
    std::call_once(once, [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "EglContext: no eglGetPlatformDisplayEXT.";
            return;
        }
        EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (candidate == EGL_NO_DISPLAY || eglInitialize(candidate, &major, &minor) != EGL_TRUE) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "EglContext: no surfaceless display (error 0x" << std::hex
                                              << eglGetError() << ").";
            return;
        }
        // Stored only after initialisation succeeded, so callers never get a display that is not
        // initialised.
        display = candidate;
    });
    return display;
}

// The configuration attributes of the requirements. The headless drawable is a pbuffer, so a
// window becomes a pbuffer and double buffering has no counterpart.
std::vector<EGLint> translate(const GlPixelFormat& format)
{
    // Names and values alternate, and EGL_NONE must end the list. An attribute that the format
    // does not name is left out, so EGL's default applies to it.
    std::vector<EGLint> list = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT};
    if (format.has(GlPixelFormat::COLOR_SIZE)) {
        // The colour size is the sum of the three channels: 24 asks for 8 bits each, and 32 for 10
        // by integer division. A negative size asks for 0.
        const EGLint channel = std::max(0, format.colorSize) / 3;
        list.insert(list.end(), {EGL_RED_SIZE, channel, EGL_GREEN_SIZE, channel, EGL_BLUE_SIZE, channel});
    }
    if (format.has(GlPixelFormat::ALPHA_SIZE)) {
        list.insert(list.end(), {EGL_ALPHA_SIZE, format.alphaSize});
    }
    if (format.has(GlPixelFormat::DEPTH_SIZE)) {
        list.insert(list.end(), {EGL_DEPTH_SIZE, format.depthSize});
    }
    if (format.has(GlPixelFormat::STENCIL_SIZE)) {
        list.insert(list.end(), {EGL_STENCIL_SIZE, format.stencilSize});
    }
    if (format.has(GlPixelFormat::SAMPLE_BUFFERS)) {
        list.insert(list.end(), {EGL_SAMPLE_BUFFERS, format.sampleBuffers});
    }
    if (format.has(GlPixelFormat::SAMPLES)) {
        list.insert(list.end(), {EGL_SAMPLES, format.samples});
    }
    list.push_back(EGL_NONE);
    return list;
}

} // namespace

std::unique_ptr<EglContext> EglContext::create(const GlDrawable& drawable, const GlPixelFormat& format,
    EglContext* shared, Failure* failure)
{
    EGLDisplay display = getDisplay();
    if (display == EGL_NO_DISPLAY) {
        *failure = FAILURE_DRAWABLE;
        return nullptr;
    }
    const std::vector<EGLint> attributes = translate(format);
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is not an error for EGL, so the count is checked as well. Only the first
    // configuration in EGL's order is taken.
    if (eglChooseConfig(display, attributes.data(), &config, 1, &count) != EGL_TRUE || count < 1) {
        *failure = FAILURE_PIXEL_FORMAT;
        return nullptr;
    }
    // EGL creates contexts for the API bound to the calling thread, which is OpenGL ES unless it
    // is changed.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        *failure = FAILURE_CONTEXT;
        return nullptr;
    }
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(
        display, config, shared != nullptr ? shared->m_context : EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        *failure = FAILURE_CONTEXT;
        return nullptr;
    }
    // From here the result owns the context, so a failure to make the surface destroys it on
    // return.
    std::unique_ptr<EglContext> result(new EglContext(drawable, config, context));
    result->m_surface = result->createSurface(drawable.width, drawable.height);
    if (result->m_surface == nullptr) {
        *failure = FAILURE_CONTEXT;
        return nullptr;
    }
    // The drawable's own size is kept, not the surface's: a 0 x 0 drawable gets a 1 x 1 pbuffer,
    // and update, comparing 0 with 0, leaves it in place.
    result->m_surfaceWidth = drawable.width;
    result->m_surfaceHeight = drawable.height;
    return result;
}

EglContext::EglContext(const GlDrawable& drawable, void* config, void* context)
    : GlContext(drawable), m_config(config), m_context(context)
{
}

EglContext::~EglContext()
{
    EGLDisplay display = getDisplay();
    // Released first when current on this thread: EGL would otherwise put off the destruction, and
    // the thread's record would still name this object.
    if (eglGetCurrentContext() == m_context) {
        release();
    }
    // The surface is null when create failed to make it.
    if (m_surface != nullptr) {
        eglDestroySurface(display, m_surface);
    }
    eglDestroyContext(display, m_context);
}

void* EglContext::createSurface(int width, int height) const
{
    // Each side is at least 1, so that an empty drawable still has a surface to bind.
    const EGLint attributes[] = {EGL_WIDTH, std::max(1, width), EGL_HEIGHT, std::max(1, height), EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(getDisplay(), m_config, attributes);
    if (surface == EGL_NO_SURFACE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "EglContext: failed to create a " << width << " x " << height
                                          << " pbuffer (error 0x" << std::hex << eglGetError() << ").";
        return nullptr;
    }
    return surface;
}

bool EglContext::makeCurrent()
{
    if (isDrawableForgotten()) {
        // Whatever context this thread had is released too, so that later GL calls do not draw
        // into it by mistake.
        clearCurrent();
        return false;
    }
    if (eglMakeCurrent(getDisplay(), m_surface, m_surface, m_context) != EGL_TRUE) {
        return false;
    }
    // Recorded only after the binding succeeded, because recording may query the driver, which
    // needs a current context.
    setCurrentRecord(this);
    return true;
}

void EglContext::release()
{
    eglMakeCurrent(getDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    setCurrentRecord(nullptr);
}

void EglContext::swapBuffers()
{
    // A swap concerns the context current on this thread; on any other thread the call does
    // nothing.
    if (eglGetCurrentContext() == m_context) {
        eglSwapBuffers(getDisplay(), m_surface);
    }
}

void EglContext::update()
{
    const GlDrawable& drawable = getDrawable();
    if (drawable.width == m_surfaceWidth && drawable.height == m_surfaceHeight) {
        return;
    }
    // The new surface is made before the old one goes. If that fails, the old surface and its
    // recorded size remain, so the next update tries again.
    void* surface = createSurface(drawable.width, drawable.height);
    if (surface == nullptr) {
        return;
    }
    const bool current = eglGetCurrentContext() == m_context;
    if (current) {
        // The context moves to the new surface before the old one is destroyed. The old pixels are
        // not copied, so the frame must be drawn again.
        eglMakeCurrent(getDisplay(), surface, surface, m_context);
    }
    eglDestroySurface(getDisplay(), m_surface);
    m_surface = surface;
    m_surfaceWidth = drawable.width;
    m_surfaceHeight = drawable.height;
}

int EglContext::getWidth() const
{
    // This is the drawable's size, which differs from the surface's between a resize and the next
    // update.
    return getDrawable().width;
}

int EglContext::getHeight() const
{
    return getDrawable().height;
}

bool EglContext::setSwapInterval(int interval)
{
    // Pbuffers have no refresh to wait for; the interval is accepted and means nothing.
    return eglGetCurrentContext() == m_context && eglSwapInterval(getDisplay(), interval) == EGL_TRUE;
}

} // namespace platform
