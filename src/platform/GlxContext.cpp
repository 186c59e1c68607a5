#include "platform/GlxContext.h"

#include <cstring>
#include <utility>

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <vector>

#include "util/Log.h"

namespace platform {

namespace {

// X errors during context creation are counted instead of reaching Xlib's default handler, which
// would end the process. Creation happens on one thread at a time (under this lock).
std::mutex s_errorLock;
int s_errorCount = 0;

int countError(Display*, XErrorEvent*)
{
    ++s_errorCount;
    return 0;
}

class ScopedErrorTrap {
public:
    explicit ScopedErrorTrap(Display* display) : m_guard(s_errorLock), m_display(display)
    {
        XSync(m_display, False);
        s_errorCount = 0;
        m_previous = XSetErrorHandler(countError);
    }
    ~ScopedErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool failed()
    {
        XSync(m_display, False);
        return s_errorCount != 0;
    }

private:
    std::lock_guard<std::mutex> m_guard;
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

std::vector<int> translate(const GlPixelFormat& format)
{
    std::vector<int> list = {GLX_X_RENDERABLE, True, GLX_RENDER_TYPE, GLX_RGBA_BIT};
    if (format.has(GlPixelFormat::WINDOW)) {
        list.insert(list.end(), {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT});
    }
    if (format.has(GlPixelFormat::DOUBLE_BUFFER)) {
        list.insert(list.end(), {GLX_DOUBLEBUFFER, True});
    }
    if (format.has(GlPixelFormat::COLOR_SIZE)) {
        const int channel = format.colorSize > 0 ? format.colorSize / 3 : 0;
        list.insert(list.end(), {GLX_RED_SIZE, channel, GLX_GREEN_SIZE, channel, GLX_BLUE_SIZE, channel});
    }
    if (format.has(GlPixelFormat::ALPHA_SIZE)) {
        list.insert(list.end(), {GLX_ALPHA_SIZE, format.alphaSize});
    }
    if (format.has(GlPixelFormat::DEPTH_SIZE)) {
        list.insert(list.end(), {GLX_DEPTH_SIZE, format.depthSize});
    }
    if (format.has(GlPixelFormat::STENCIL_SIZE)) {
        list.insert(list.end(), {GLX_STENCIL_SIZE, format.stencilSize});
    }
    if (format.has(GlPixelFormat::SAMPLE_BUFFERS)) {
        list.insert(list.end(), {GLX_SAMPLE_BUFFERS, format.sampleBuffers});
    }
    if (format.has(GlPixelFormat::SAMPLES)) {
        list.insert(list.end(), {GLX_SAMPLES, format.samples});
    }
    list.push_back(None);
    return list;
}

} // namespace

std::unique_ptr<GlxContext> GlxContext::create(const GlDrawable& drawable, const GlPixelFormat& format,
    GlxContext* shared, Failure* failure)
{
    auto* display = static_cast<Display*>(drawable.display);
    XWindowAttributes window = {};
    if (display == nullptr || drawable.window == 0 || XGetWindowAttributes(display, drawable.window, &window) == 0) {
        *failure = FAILURE_DRAWABLE;
        return nullptr;
    }
    const VisualID visual = XVisualIDFromVisual(window.visual);

    // The first configuration of the window's visual.
    const std::vector<int> attributes = translate(format);
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, XScreenNumberOfScreen(window.screen), attributes.data(), &count);
    GLXFBConfig config = nullptr;
    for (int i = 0; i < count && config == nullptr; ++i) {
        int id = 0;
        if (glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id) == Success && static_cast<VisualID>(id) == visual) {
            config = configs[i];
        }
    }
    if (configs != nullptr) {
        XFree(configs);
    }
    if (config == nullptr) {
        *failure = FAILURE_PIXEL_FORMAT;
        return nullptr;
    }

    GLXContext context = nullptr;
    unsigned long sizeSerial = 0;
    GLXContext share = shared != nullptr ? static_cast<GLXContext>(shared->m_context) : nullptr;
    {
        ScopedErrorTrap trap(display);
        auto createWithAttributes = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
        if (createWithAttributes != nullptr) {
            const int contextAttributes[] = {
                GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
            context = createWithAttributes(display, config, share, True, contextAttributes);
        }
        if (context == nullptr || trap.failed()) {
            // A legacy context is always a compatibility one.
            context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, share, True);
        }
        // The window's destruction and sizes reach this connection too (see windowDestroyed);
        // its size from then on starts with the answer to the query after the selection.
        if (context != nullptr) {
            XSelectInput(display, drawable.window, StructureNotifyMask);
            sizeSerial = NextRequest(display);
            XGetWindowAttributes(display, drawable.window, &window);
        }
        if (trap.failed() && context != nullptr) {
            glXDestroyContext(display, context);
            context = nullptr;
        }
    }
    if (context == nullptr) {
        *failure = FAILURE_CONTEXT;
        return nullptr;
    }
    std::unique_ptr<GlxContext> made(new GlxContext(drawable, context));
    made->m_windowWidth = window.width;
    made->m_windowHeight = window.height;
    made->m_sizeSerial = sizeSerial;
    return made;
}

GlxContext::GlxContext(const GlDrawable& drawable, void* context) : GlContext(drawable), m_context(context)
{
    auto* display = static_cast<Display*>(drawable.display);
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions != nullptr && std::strstr(extensions, "GLX_MESA_copy_sub_buffer") != nullptr) {
        m_copySubBuffer = reinterpret_cast<void*>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }
}

GlxContext::~GlxContext()
{
    auto* display = static_cast<Display*>(getDrawable().display);
    if (glXGetCurrentContext() == m_context) {
        release();
    }
    glXDestroyContext(display, static_cast<GLXContext>(m_context));
}

// Mesa's software driver sizes the window's buffers when the context is bound, from the
// server's answer for the window's geometry: for a window already destroyed there is no answer,
// and the size it takes instead is made up (up to 16384 x 16384), so that the frame's rasterizer
// threads would write into buffers of a size that the window never had. A host may destroy its
// window, and ours with it, at any moment. Before the binding, a round trip brings the notice of
// a destruction that the server has done; the binding's own round trip brings the notice of one
// done before its geometry was asked, and then nothing is drawn. A window destroyed after that
// leaves buffers of its true size; what is presented into it fails at the server alone.
// The same answer sizes the buffers: a size that the window had before the binding's requests is
// theirs, one reported among them makes it uncertain, one after them leaves it. The driver asks
// again only after a buffer swap: a binding that asks nothing keeps the buffers of the last one.
bool GlxContext::makeCurrent()
{
    if (isDrawableForgotten() || windowDestroyed(true)) {
        clearCurrent();
        return false;
    }
    auto* display = static_cast<Display*>(getDrawable().display);
    const unsigned long first = NextRequest(display);
    const unsigned long lastFirst = std::exchange(m_bindFirstSerial, first);
    const unsigned long lastEnd = std::exchange(m_bindEndSerial, ~0UL);
    const int lastWidth = std::exchange(m_bufferWidth, m_windowWidth);
    const int lastHeight = std::exchange(m_bufferHeight, m_windowHeight);
    const bool lastKnown = std::exchange(m_bufferSizeKnown, true);
    const bool bound = glXMakeCurrent(display, getDrawable().window, static_cast<GLXContext>(m_context)) == True;
    m_bindEndSerial = NextRequest(display);
    if (m_bindEndSerial == first) {
        m_bindFirstSerial = lastFirst;
        m_bindEndSerial = lastEnd;
        m_bufferWidth = lastWidth;
        m_bufferHeight = lastHeight;
        m_bufferSizeKnown = lastKnown;
    }
    if (!bound) {
        m_bufferSizeKnown = false;
        return false;
    }
    setCurrentRecord(this);
    if (windowDestroyed(false)) {
        clearCurrent();
        return false;
    }
    return true;
}

// The window's DestroyNotify and ConfigureNotify among the events of this connection (the
// selection made with the context; no request names the window). Other events are dropped:
// nothing else reads them.
bool GlxContext::windowDestroyed(bool roundTrip)
{
    auto* display = static_cast<Display*>(getDrawable().display);
    if (roundTrip) {
        XSync(display, False);
    }
    const Window window = getDrawable().window;
    bool destroyed = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
            destroyed = true;
        } else if (event.type == ConfigureNotify && event.xconfigure.window == window && !event.xconfigure.send_event) {
            followWindowSize(event.xconfigure.serial, event.xconfigure.width, event.xconfigure.height);
        }
    }
    if (destroyed) {
        UTIL_LOG(util::LOG_LEVEL_INFO) << "GlxContext: the window is gone; nothing is drawn into it any more.";
        forgetDrawable();
    }
    return destroyed;
}

void GlxContext::followWindowSize(unsigned long serial, int width, int height)
{
    if (serial < m_sizeSerial || (width == m_windowWidth && height == m_windowHeight)) {
        return;
    }
    m_windowWidth = width;
    m_windowHeight = height;
    if (serial < m_bindFirstSerial) {
        m_bufferWidth = width;
        m_bufferHeight = height;
    } else if (serial < m_bindEndSerial) {
        m_bufferSizeKnown = false;
    }
}

bool GlxContext::getBufferSize(int& width, int& height) const
{
    if (!m_bufferSizeKnown || isDrawableForgotten()) {
        return false;
    }
    width = m_bufferWidth;
    height = m_bufferHeight;
    return true;
}

void GlxContext::release()
{
    glXMakeCurrent(static_cast<Display*>(getDrawable().display), None, nullptr);
    setCurrentRecord(nullptr);
}

void GlxContext::swapBuffers()
{
    if (isDrawableForgotten()) {
        return;
    }
    if (isSwapRectangleEnabled() && m_copySubBuffer != nullptr) {
        const SwapRectangle r = getSwapRectangle();
        reinterpret_cast<PFNGLXCOPYSUBBUFFERMESAPROC>(m_copySubBuffer)(
            static_cast<Display*>(getDrawable().display), getDrawable().window, r.x, r.y, r.width, r.height);
        return;
    }
    glXSwapBuffers(static_cast<Display*>(getDrawable().display), getDrawable().window);
}

// Mesa's software renderer reads the window's size again only after a buffer swap: without one,
// the first frame after a resize (the only one, when nothing changes after it) is drawn at the
// old size. The swap, made when the size changed, shows what the window showed already.
void GlxContext::update()
{
    if (isDrawableForgotten() || glXGetCurrentContext() != m_context) {
        return;
    }
    const int width = getWidth();
    const int height = getHeight();
    if (width == m_width && height == m_height) {
        return;
    }
    m_width = width;
    m_height = height;
    glXSwapBuffers(static_cast<Display*>(getDrawable().display), getDrawable().window);
}

int GlxContext::getWidth() const
{
    XWindowAttributes window = {};
    if (isDrawableForgotten()
        || XGetWindowAttributes(static_cast<Display*>(getDrawable().display), getDrawable().window, &window) == 0) {
        return 0;
    }
    return window.width;
}

int GlxContext::getHeight() const
{
    XWindowAttributes window = {};
    if (isDrawableForgotten()
        || XGetWindowAttributes(static_cast<Display*>(getDrawable().display), getDrawable().window, &window) == 0) {
        return 0;
    }
    return window.height;
}

bool GlxContext::setSwapInterval(int interval)
{
    if (glXGetCurrentContext() != m_context) {
        return false;
    }
    auto setInterval = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
    return setInterval != nullptr && setInterval(static_cast<unsigned>(interval)) == 0;
}

} // namespace platform
