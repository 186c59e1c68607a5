// The editor opened through the bundle as a Linux host opens it: a child window of the host's X11
// window on the test's own Xvfb, run from the host's run loop, closed whatever the host did.

#include <dirent.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "../platform/XvfbServer.h"
#include "ProductBundleFixture.h"
#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"
#include "platform/X11ErrorTrap.h"
#include "vst3/IPlugView.h"
#include "vst3/KeyCodes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libEGL.so\nleak:libGLdispatch.so\nleak:libX11.so\nleak:libGLX.so\n";
}

using namespace producttest;
using platform::X11ErrorTrap;

namespace {

// Mesa's driver stays loaded for the program's life, so that the leak checker can name its
// allocations after the last connection closes.
const bool s_driverKept = [] {
    const char* names[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* name : names) {
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
    }
    return true;
}();

// The toolkit's process-wide registrations (run-time classes, shared caches) live until the
// process ends; the probed module stays loaded so that they stay reachable when the fixture
// unloads it.
const bool s_moduleKept = [] {
    dlopen(VANTOR_PROBE_BUNDLE "/Contents/x86_64-linux/ProbedKMeter.so", RTLD_NOW | RTLD_NODELETE);
    return true;
}();

size_t threadCount()
{
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(dir);
    }
    return count;
}

class Vst3EditorTest : public ProductBundleFixture {
protected:
    XvfbServer server;
    Display* host = nullptr;
    Window parent = 0;
    vst3host::HostRunLoop* runLoop = nullptr;
    vst3host::PlugFrame* frame = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.name().c_str(), 1);
        ProductBundleFixture::SetUp();
        host = X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(host, nullptr);
        parent = makeParent();
        runLoop = new vst3host::HostRunLoop;
        frame = new vst3host::PlugFrame(runLoop);
    }

    void TearDown() override
    {
        if (frame != nullptr) {
            frame->release();
        }
        ProductBundleFixture::TearDown();
        if (runLoop != nullptr) {
            EXPECT_EQ(runLoop->getTimerCount(), 0u);
            EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
            runLoop->release();
        }
        if (host != nullptr) {
            X11ErrorTrap::close(host);
        }
    }

    Window makeParent()
    {
        const Window window = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 800, 400, 0, 0, 0);
        XMapWindow(host, window);
        XSync(host, False);
        return window;
    }

    // A new editor view attached to the parent, with the frame set first as hosts do.
    IPlugView* open()
    {
        IPlugView* view = instance.getController()->createView("editor");
        EXPECT_NE(view, nullptr);
        if (view == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
        EXPECT_EQ(view->setFrame(frame), kResultOk);
        EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
        return view;
    }

    std::vector<Window> children()
    {
        XSync(host, False);
        Window root = 0;
        Window up = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(host, parent, &root, &up, &list, &count) != 0) {
            result.assign(list, list + count);
        }
        if (list != nullptr) {
            XFree(list);
        }
        return result;
    }

    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runLoop->pump(0.02);
        }
        return true;
    }
};

} // namespace

TEST_F(Vst3EditorTest, TheViewAnswersTheLinuxWindowTypeAndOnlyForTheEditor)
{
    EXPECT_EQ(instance.getController()->createView("other"), nullptr);
    EXPECT_EQ(instance.getController()->createView(nullptr), nullptr);
    IPlugView* view = instance.getController()->createView("editor");
    ASSERT_NE(view, nullptr);
    struct Case {
        FIDString type;
        tresult answer;
    };
    const Case cases[] = {{"X11EmbedWindowID", kResultTrue}, {"NSView", kResultTrue}, {"HWND", kResultFalse},
        {"HIView", kResultFalse}, {"x11embedwindowid", kResultFalse}, {nullptr, kResultFalse}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->isPlatformTypeSupported(c.type), c.answer) << (c.type != nullptr ? c.type : "null");
    }
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 700);
    EXPECT_EQ(size.getHeight(), 300);
    EXPECT_EQ(view->getSize(nullptr), kResultFalse);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), "Wayland"), kResultFalse);
    EXPECT_EQ(moduleLog(), std::vector<std::string>{"Vst3View: invalid native peer type 'Wayland'."});
    EXPECT_EQ(view->release(), 0u);
    EXPECT_TRUE(children().empty());
}

TEST_F(Vst3EditorTest, AttachedMakesAMappedChildWindowWithXEmbedInfoThatRemovedDestroys)
{
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(runLoop->getTimerCount(), 0u);
    const std::vector<Window> windows = children();
    ASSERT_EQ(windows.size(), 1u);
    const Window child = windows[0];

    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(host, child, &attributes), 0);
    EXPECT_EQ(attributes.width, 700);
    EXPECT_EQ(attributes.height, 300);
    EXPECT_TRUE(pumpUntil([&] {
        XGetWindowAttributes(host, child, &attributes);
        return attributes.map_state == IsViewable;
    }));

    const Atom xembedInfo = XInternAtom(host, "_XEMBED_INFO", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(host, child, xembedInfo, 0, 2, False, AnyPropertyType, &type, &format, &count,
                  &after, &data),
        Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, xembedInfo);
    EXPECT_EQ(format, 32);
    ASSERT_EQ(count, 2u);
    const auto* words = reinterpret_cast<const long*>(data);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0);
    XFree(data);

    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 700);
    EXPECT_EQ(size.getHeight(), 300);
    // In a window with nothing focused, a host key reaches the dispatcher and is not handled.
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse);
    EXPECT_EQ(view->onKeyUp(0, KEY_F1, 0), kResultFalse);

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(runLoop->getTimerCount(), 0u);
    EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3EditorTest, TheHostDestroyingItsWindowFirstLeavesAViewThatCloses)
{
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(children().size(), 1u);
    runLoop->pump(0.02);
    XDestroyWindow(host, parent);
    XSync(host, False);
    for (int i = 0; i < 10; ++i) {
        runLoop->pump(0.01);
    }
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(runLoop->getTimerCount(), 0u);
    EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
    EXPECT_EQ(view->release(), 0u);

    // A new parent takes a new editor.
    parent = makeParent();
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(children().size(), 1u);
    // Released while attached: the view closes itself.
    EXPECT_EQ(view->release(), 0u);
    EXPECT_TRUE(children().empty());
}

TEST_F(Vst3EditorTest, OpeningAndClosingTwentyTimesLeavesNoWindowNoHandlerAndNoThread)
{
    // The first editor loads what stays loaded (the GL driver and its threads' pools).
    IPlugView* first = open();
    ASSERT_NE(first, nullptr);
    runLoop->pump(0.02);
    first->removed();
    first->release();
    const size_t threads = threadCount();
    for (int i = 0; i < 20; ++i) {
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(children().size(), 1u) << i;
        runLoop->pump(0.01);
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_TRUE(children().empty()) << i;
        EXPECT_EQ(runLoop->getTimerCount(), 0u) << i;
        EXPECT_EQ(runLoop->getEventHandlerCount(), 0u) << i;
        EXPECT_EQ(view->release(), 0u);
    }
    EXPECT_TRUE(pumpUntil([&] { return threadCount() <= threads; })) << threadCount() << " > " << threads;
}

TEST_F(Vst3EditorTest, TheInterfaceFileIsPaintedIntoTheChildWindow)
{
    // The shipped interface's panel is #141814 below the meters that its script stacks at the
    // top; read back by the host.
    start(2);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const std::vector<Window> windows = children();
    ASSERT_EQ(windows.size(), 1u);
    const Window child = windows[0];
    run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
    // The test's screen is 640 pixels wide: the part of the editor on it, sampled on a grid.
    auto background = [&] {
        XSync(host, False);
        XImage* image = XGetImage(host, child, 0, 0, 640, 300, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        // Rows below 200 are the panel's own background; the rows at the top hold the meters.
        bool panel = true;
        for (int y = 200; y < 300 && panel; y += 7) {
            for (int x = 0; x < 640 && panel; x += 7) {
                panel = (XGetPixel(image, x, y) & 0xffffffu) == 0x141814u;
            }
        }
        int meterPixels = 0;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < 640; x += 3) {
                const unsigned long pixel = XGetPixel(image, x, y) & 0xffffffu;
                meterPixels += pixel != 0x141814u && pixel != 0;
            }
        }
        XDestroyImage(image);
        return panel && meterPixels > 1000;
    };
    EXPECT_TRUE(pumpUntil(background));
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);
}
