// A context on an X11 window under an Xvfb of our own draws the same picture as the headless one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GlCanvas.h"
#include "GlDriver.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/OglGraphics.h"
#include "platform/GlContext.h"
#include "ui/platform/Context.h"

// Xlib's macros (None, Status, ...) come last, after every header that might use those names.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int WIDTH = 96;
constexpr int HEIGHT = 64;

void paintPicture(ui::OglGraphics& g)
{
    g.setColor(ui::Color(0.15f, 0.15f, 0.2f, 1.0f));
    g.fillRect(0, 0, WIDTH, HEIGHT);
    ui::Gradient gradient(ui::Color(0.0f, 0.8f, 0.0f, 1.0f), ui::Color(0.9f, 0.1f, 0.0f, 1.0f), 0, 60, 0, 4);
    g.setPaintPattern(&gradient);
    g.fillRect(6, 4, 12, 56);
    g.setColor(ui::Color(0.8f, 0.8f, 0.8f, 1.0f));
    g.drawRoundRect(24, 6, 40, 24, 5, 5);
    g.fillArc(66, 6, 24, 24, 30, 270);
    g.setLineWidth(2.0f);
    g.drawLine(24.0f, 40.0f, 90.0f, 58.0f);
    g.drawString("GLX", 26.0f, 34.0f);
}

// An Xvfb on a free display number, chosen by the server itself; stopped at destruction.
class Xvfb {
public:
    Xvfb()
    {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            ::close(pipe[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            const std::string fd = std::to_string(pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(pipe[1]);
        char buffer[32] = {};
        size_t length = 0;
        while (length < sizeof buffer - 1) {
            const ssize_t n = ::read(pipe[0], buffer + length, sizeof buffer - 1 - length);
            if (n <= 0 || buffer[length + static_cast<size_t>(n) - 1] == '\n') {
                length += n > 0 ? static_cast<size_t>(n) : 0;
                break;
            }
            length += static_cast<size_t>(n);
        }
        ::close(pipe[0]);
        if (length > 0) {
            m_display = ":" + std::string(buffer, length - (buffer[length - 1] == '\n' ? 1 : 0));
        }
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    const std::string& getDisplay() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

bool hasXvfb()
{
    return std::system("command -v Xvfb > /dev/null 2>&1") == 0;
}

} // namespace

TEST(GlxPictureTest, WindowContextDrawsTheHeadlessPicture)
{
    if (!hasXvfb()) {
        GTEST_SKIP() << "Xvfb is not installed; the GLX context is not tested.";
    }
    // The headless picture first.
    GlCanvas& canvas = GlCanvas::get();
    ASSERT_NE(canvas.getContext(), nullptr);
    canvas.begin(WIDTH, HEIGHT);
    paintPicture(canvas.graphics());
    const GlCanvas::Pixels headless = canvas.read();

    const Xvfb server;
    ASSERT_FALSE(server.getDisplay().empty()) << "Xvfb did not start";
    Display* display = XOpenDisplay(server.getDisplay().c_str());
    ASSERT_NE(display, nullptr) << server.getDisplay();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, WIDTH, HEIGHT, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);

    platform::GlDrawable drawable;
    drawable.kind = platform::GlDrawable::X11_WINDOW;
    drawable.display = display;
    drawable.window = window;
    ui::NativePeer peer;
    peer.view = &drawable;
    const int32_t list[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_ACCELERATED,
        ui::PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS, ui::PIXEL_FORMAT_COLOR_SIZE, 24, ui::PIXEL_FORMAT_ALPHA_SIZE, 8, 0};
    ui::Context* context =
        ui::Context::create(ui::NATIVE_PEER_TYPE_NSVIEW, ui::PixelFormatAttributes(list), peer, nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getWidth(), WIDTH);
    EXPECT_EQ(context->getHeight(), HEIGHT);
    {
        ui::OglGraphics graphics(context);
        context->lock();
        context->makeCurrent();
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;
        graphics.setBackingSize(WIDTH, HEIGHT, 1.0f, 1.0f);
        graphics.setTransform(graphics.getDeviceConfiguration().getDefaultTransform());
        graphics.beginFrame();
        paintPicture(graphics);
        graphics.endFrame();
        glReadBuffer(GL_BACK);
        const GlCanvas::Pixels window = readCurrentPixels(WIDTH, HEIGHT);
        context->swapBuffers();
        ui::Context::setCurrent(nullptr);
        context->unlock();

        int different = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                different += window.rgb(x, y) != headless.rgb(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(different, 0);
        EXPECT_EQ(window.rgb(10, 50), headless.rgb(10, 50));
        EXPECT_NE(headless.rgb(10, 50), headless.rgb(10, 10));
    }
    util::release(context);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

namespace {

// The driver stays loaded after the test's last connection closes, so that the leak checker can
// name what it keeps.
const bool s_kept = testsupport::keepGlDriverLoaded();

// Errors of the geometry request (X_GetGeometry) on one connection.
Display* s_watched = nullptr;
int s_geometryErrors = 0;

int countGeometryError(Display* display, XErrorEvent* error)
{
    if (display == s_watched && error->request_code == 14) {
        ++s_geometryErrors;
    }
    return 0;
}

// A double-buffered context on the window, drawn through the connection; the drawable, which the
// context refers to, is the caller's.
ui::Context* createWindowContext(platform::GlDrawable& drawable, Display* render, Window window)
{
    drawable.kind = platform::GlDrawable::X11_WINDOW;
    drawable.display = render;
    drawable.window = window;
    ui::NativePeer peer;
    peer.view = &drawable;
    const int32_t list[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, 0};
    return ui::Context::create(ui::NATIVE_PEER_TYPE_NSVIEW, ui::PixelFormatAttributes(list), peer, nullptr);
}

// Every error on one connection.
int s_errors = 0;

int countError(Display* display, XErrorEvent*)
{
    if (display == s_watched) {
        ++s_errors;
    }
    return 0;
}

} // namespace

// A host resizes our window behind the drawing connection's back: the size that a binding reports
// for the buffers is the one the driver took, which the server itself confirms by taking a part
// of exactly that size and refusing one of the window's former size.
TEST(GlxPictureTest, ABindingReportsTheSizeOfTheBuffersItDrawsInto)
{
    if (!hasXvfb()) {
        GTEST_SKIP() << "Xvfb is not installed; the GLX context is not tested.";
    }
    ASSERT_TRUE(s_kept);
    const Xvfb server;
    ASSERT_FALSE(server.getDisplay().empty()) << "Xvfb did not start";
    Display* host = XOpenDisplay(server.getDisplay().c_str());
    Display* render = XOpenDisplay(server.getDisplay().c_str());
    ASSERT_TRUE(host != nullptr && render != nullptr) << server.getDisplay();
    const Window window = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, WIDTH, HEIGHT, 0, 0, 0);
    XMapWindow(host, window);
    XSync(host, False);
    s_watched = render;
    s_errors = 0;
    XErrorHandler previous = XSetErrorHandler(countError);

    platform::GlDrawable drawable;
    ui::Context* context = createWindowContext(drawable, render, window);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->canSwapArea()) << "the driver has no GLX_MESA_copy_sub_buffer";
    // Binds, reads the buffers' size, presents them whole and unbinds.
    const auto bindAndSwap = [&](int& width, int& height) {
        context->lock();
        EXPECT_TRUE(context->makeCurrent());
        const bool known = context->getBufferSize(width, height);
        context->swapBuffers();
        ui::Context::setCurrent(nullptr);
        context->unlock();
        return known;
    };
    int width = 0;
    int height = 0;
    ASSERT_TRUE(bindAndSwap(width, height));
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);

    constexpr int SHORTER = HEIGHT - 24;
    XResizeWindow(host, window, WIDTH, SHORTER);
    XSync(host, False);
    context->lock();
    ASSERT_TRUE(context->makeCurrent());
    ASSERT_TRUE(context->getBufferSize(width, height));
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, SHORTER);
    context->swapArea(0, 0, width, height);
    XSync(render, False);
    EXPECT_EQ(s_errors, 0) << "a part of the reported size was refused";
    context->swapArea(0, 0, WIDTH, HEIGHT);
    XSync(render, False);
    EXPECT_GT(s_errors, 0) << "a part of the former size was taken: the buffers were not resized";
    ui::Context::setCurrent(nullptr);
    context->unlock();

    // Bindings with only parts presented since, the window resized or not: whatever size the
    // driver keeps, the server takes a part of the size reported.
    for (const int next : {HEIGHT - 10, HEIGHT - 10, HEIGHT}) {
        XResizeWindow(host, window, WIDTH, next);
        XSync(host, False);
        context->lock();
        ASSERT_TRUE(context->makeCurrent());
        ASSERT_TRUE(context->getBufferSize(width, height)) << next;
        s_errors = 0;
        context->swapArea(0, 0, width, height);
        XSync(render, False);
        EXPECT_EQ(s_errors, 0) << "window " << WIDTH << " x " << next << ", reported " << width << " x " << height;
        ui::Context::setCurrent(nullptr);
        context->unlock();
    }

    util::release(context);
    XSetErrorHandler(previous);
    s_watched = nullptr;
    XCloseDisplay(render);
    XCloseDisplay(host);
}

// As a host does: its window holds ours, drawn through a connection of its own; the host destroys
// its window. Mesa binds a context by asking for the window's geometry, and for a window that is
// gone takes a made-up size: the context is never bound to it again, nothing is current after
// the attempt, and no geometry is asked of the server.
TEST(GlxPictureTest, AContextWhoseWindowTheHostDestroyedIsNotBoundAgain)
{
    if (!hasXvfb()) {
        GTEST_SKIP() << "Xvfb is not installed; the GLX context is not tested.";
    }
    ASSERT_TRUE(s_kept);
    const Xvfb server;
    ASSERT_FALSE(server.getDisplay().empty()) << "Xvfb did not start";
    Display* host = XOpenDisplay(server.getDisplay().c_str());
    Display* ours = XOpenDisplay(server.getDisplay().c_str());
    Display* render = XOpenDisplay(server.getDisplay().c_str());
    ASSERT_TRUE(host != nullptr && ours != nullptr && render != nullptr) << server.getDisplay();
    const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 200, 100, 0, 0, 0);
    XMapWindow(host, parent);
    XSync(host, False);
    const Window window = XCreateSimpleWindow(ours, parent, 0, 0, WIDTH, HEIGHT, 0, 0, 0);
    XMapWindow(ours, window);
    XSync(ours, False);
    s_watched = render;
    XErrorHandler previous = XSetErrorHandler(countGeometryError);

    platform::GlDrawable drawable;
    ui::Context* context = createWindowContext(drawable, render, window);
    ASSERT_NE(context, nullptr);
    auto* graphics = new ui::OglGraphics(context);
    context->lock();
    ASSERT_TRUE(context->makeCurrent());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], WIDTH);
    EXPECT_EQ(viewport[3], HEIGHT);
    context->swapBuffers();
    ui::Context::setCurrent(nullptr);
    context->unlock();

    XDestroyWindow(host, parent);
    XSync(host, False);
    for (int attempt = 0; attempt < 2; ++attempt) {
        context->lock();
        EXPECT_FALSE(context->makeCurrent()) << attempt;
        EXPECT_EQ(glXGetCurrentContext(), nullptr) << attempt;
        EXPECT_EQ(platform::GlContext::getCurrent(), nullptr) << attempt;
        context->swapBuffers();
        EXPECT_EQ(context->getWidth(), 0);
        ui::Context::setCurrent(nullptr);
        context->unlock();
    }
    EXPECT_TRUE(context->getNativeContext()->isDrawableForgotten());
    // What the graphics holds goes with the context, unbound.
    delete graphics;
    util::release(context);
    XSync(render, False);
    EXPECT_EQ(s_geometryErrors, 0);

    XSetErrorHandler(previous);
    s_watched = nullptr;
    XCloseDisplay(render);
    XCloseDisplay(ours);
    XCloseDisplay(host);
}
