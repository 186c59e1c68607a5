// The editor's run loop and size through the bundle, as Linux hosts drive them: a host without a
// run loop gets the editor on a thread of ours; a script's resize reaches the host's frame, which
// resizes its window and answers with onSize; a host's run loop gets back all it lent.

#include <dirent.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../platform/XvfbServer.h"
#include "ProductBundleFixture.h"
#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"
#include "platform/X11ErrorTrap.h"
#include "vst3/IPlugView.h"
#include "vst3/KeyCodes.h"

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

// Mesa's driver and the module stay loaded for the program's life, so that the leak checker can
// name what they keep after the last connection closes and the fixture unloads the module.
const bool s_kept = [] {
    const char* names[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        VANTOR_RESIZE_BUNDLE "/Contents/x86_64-linux/ResizingKMeter.so"};
    for (const char* name : names) {
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
    }
    return true;
}();

constexpr unsigned long BACKGROUND = 0x141814;
// What the interface's script asks for a moment after the editor opens.
constexpr int RESIZED_WIDTH = 620;
constexpr int RESIZED_HEIGHT = 360;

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

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

struct Geometry {
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
};

// A host's run loop that also counts what each handler registered and unregistered.
class CountingRunLoop : public vst3host::HostRunLoop {
public:
    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        ++events[handler];
        return HostRunLoop::registerEventHandler(handler, fd);
    }
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        --events[handler];
        return HostRunLoop::unregisterEventHandler(handler);
    }
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        ++timers[handler];
        return HostRunLoop::registerTimer(handler, milliseconds);
    }
    tresult unregisterTimer(Linux::ITimerHandler* handler) override
    {
        --timers[handler];
        return HostRunLoop::unregisterTimer(handler);
    }

    // Registrations less unregistrations, by handler.
    std::map<void*, int> events;
    std::map<void*, int> timers;
};

class Vst3EditorLoopTest : public ProductBundleFixture {
protected:
    XvfbServer server;
    Display* host = nullptr;
    // The frame's own connection: the frame may be called on the editor's thread.
    Display* frameConnection = nullptr;
    Window parent = 0;
    vst3host::HostRunLoop* runLoop = nullptr;
    vst3host::PlugFrame* frame = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.name().c_str(), 1);
        bundlePath = VANTOR_RESIZE_BUNDLE;
        ProductBundleFixture::SetUp();
        probe->setLogLevel(util::LOG_LEVEL_INFO);
        host = X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(host, nullptr);
        frameConnection = X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(frameConnection, nullptr);
        parent = makeParent();
        useFrame(nullptr);
    }

    void TearDown() override
    {
        useFrame(nullptr);
        frame->release();
        frame = nullptr;
        ProductBundleFixture::TearDown();
        X11ErrorTrap::close(frameConnection);
        X11ErrorTrap::close(host);
    }

    // A new frame around the parent, offering the loop (retained) or none.
    void useFrame(vst3host::HostRunLoop* loop)
    {
        if (frame != nullptr) {
            frame->release();
        }
        if (runLoop != nullptr) {
            EXPECT_EQ(runLoop->getTimerCount(), 0u);
            EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
            runLoop->release();
        }
        runLoop = loop;
        frame = new vst3host::PlugFrame(loop);
        frame->setParentWindow(frameConnection, parent);
    }

    Window makeParent()
    {
        const Window window = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 800, 400, 0, 0, 0);
        XMapWindow(host, window);
        XSync(host, False);
        if (frame != nullptr) {
            frame->setParentWindow(frameConnection, window);
        }
        return window;
    }

    IPlugView* open()
    {
        IPlugView* view = instance.getController()->createView("editor");
        EXPECT_NE(view, nullptr);
        if (view == nullptr) {
            return nullptr;
        }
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

    Geometry geometry(Window window)
    {
        Geometry g;
        Window root = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        XSync(host, False);
        XGetGeometry(host, window, &root, &g.x, &g.y, &g.width, &g.height, &border, &depth);
        return g;
    }

    // Whether every seventh pixel of the area of the window is the colour.
    bool filled(Window window, int x, int y, int width, int height, unsigned long colour)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, window, x, y, static_cast<unsigned int>(width),
            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        bool all = true;
        for (int j = 0; j < height && all; j += 7) {
            for (int i = 0; i < width && all; i += 7) {
                all = (XGetPixel(image, i, j) & 0xffffffu) == colour;
            }
        }
        XDestroyImage(image);
        return all;
    }

    // How many of every third pixel of the editor's top 100 rows are neither background nor black.
    int meterPixels(Window window)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, window, 0, 0, RESIZED_WIDTH, 100, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        int count = 0;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < RESIZED_WIDTH; x += 3) {
                const unsigned long pixel = XGetPixel(image, x, y) & 0xffffffu;
                count += pixel != BACKGROUND && pixel != 0;
            }
        }
        XDestroyImage(image);
        return count;
    }

    // Waits for the condition, running the host's loop meanwhile when the frame offers one.
    bool waitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            if (runLoop != nullptr) {
                runLoop->pump(0.01);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return true;
    }

    // A first editor, run from a host loop, starts what stays (the GL driver's threads): from
    // then on the editor's thread is the only one added while an editor is open without one.
    void warmUp()
    {
        useFrame(new vst3host::HostRunLoop);
        IPlugView* first = open();
        ASSERT_NE(first, nullptr);
        waitUntil([&] { return frame->getRequests().size() == 1; });
        first->removed();
        first->release();
        useFrame(nullptr);
    }
};

} // namespace

TEST_F(Vst3EditorLoopTest, AHostWithoutARunLoopGetsAnEditorThatRunsOnAThreadOfOurs)
{
    warmUp();
    const size_t threads = threadCount();
    start(2);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const std::vector<Window> windows = children();
    ASSERT_EQ(windows.size(), 1u);
    const Window child = windows[0];
    EXPECT_GT(threadCount(), threads);

    // The meters follow the signal from the script's timer; the panel's own background below.
    run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
    EXPECT_TRUE(waitUntil([&] { return filled(child, 0, 200, 620, 100, BACKGROUND) && meterPixels(child) > 1000; }));
    // The script's one-shot timer asked the host for its size.
    EXPECT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));

    // Host keys reach the dispatcher on our thread: in a window with nothing focused, unhandled.
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse);
    EXPECT_EQ(view->onKeyUp(0, KEY_F1, 0), kResultFalse);

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(children().empty());
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threads; })) << threadCount() << " != " << threads;
    // Closed: keys count as handled, the size is the preferred one again.
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultTrue);
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 700);
    EXPECT_EQ(size.getHeight(), 300);
    EXPECT_EQ(view->release(), 0u);

    const std::vector<std::string> lines = moduleLog();
    EXPECT_TRUE(contains(lines, "Vst3View: the host offers no run loop; the editor runs its own."));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
}

TEST_F(Vst3EditorLoopTest, AScriptResizeReachesTheHostWhoseWindowTheEditorFollows)
{
    for (const bool hostLoop : {false, true}) {
        SCOPED_TRACE(hostLoop ? "with the host's run loop" : "without a host run loop");
        parent = makeParent();
        useFrame(hostLoop ? new vst3host::HostRunLoop : nullptr);
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        const std::vector<Window> windows = children();
        ASSERT_EQ(windows.size(), 1u);
        const Window child = windows[0];
        EXPECT_TRUE(waitUntil([&] { return filled(child, 0, 200, 620, 100, BACKGROUND); }));

        ASSERT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));
        const ViewRect request = frame->getRequests()[0];
        EXPECT_EQ(request.left, 0);
        EXPECT_EQ(request.top, 0);
        EXPECT_EQ(request.right, RESIZED_WIDTH);
        EXPECT_EQ(request.bottom, RESIZED_HEIGHT);
        // The frame resized the host's window before it answered with onSize.
        const Geometry outer = geometry(parent);
        EXPECT_EQ(outer.width, 620u);
        EXPECT_EQ(outer.height, 360u);
        EXPECT_TRUE(waitUntil([&] { return geometry(child).height == 360u; }));
        const Geometry inner = geometry(child);
        EXPECT_EQ(inner.x, 0);
        EXPECT_EQ(inner.y, 0);
        EXPECT_EQ(inner.width, 620u);
        EXPECT_EQ(inner.height, 360u);
        ViewRect size{};
        EXPECT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ(size.getWidth(), RESIZED_WIDTH);
        EXPECT_EQ(size.getHeight(), RESIZED_HEIGHT);
        // The rows that the editor gained are drawn.
        EXPECT_TRUE(waitUntil([&] { return filled(child, 0, 300, 620, 60, BACKGROUND); }));

        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_TRUE(children().empty());
        EXPECT_EQ(view->release(), 0u);
    }
    for (const std::string& line : moduleLog()) {
        EXPECT_EQ(line.find("Vst3View"), line.find("Vst3View: the host offers no run loop")) << line;
    }
}

TEST_F(Vst3EditorLoopTest, AHostThatRefusesToResizeOrGivesABadSizeKeepsAWorkingEditor)
{
    frame->setRefusesResize(true);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const std::vector<Window> windows = children();
    ASSERT_EQ(windows.size(), 1u);
    const Window child = windows[0];
    ASSERT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));
    // The host's window stays as it was; the editor has the size its script gave it.
    EXPECT_EQ(geometry(parent).width, 800u);
    EXPECT_EQ(geometry(parent).height, 400u);
    EXPECT_TRUE(waitUntil([&] { return geometry(child).height == 360u; }));
    EXPECT_EQ(geometry(child).width, 620u);
    EXPECT_EQ(geometry(child).height, 360u);

    struct Case {
        bool null;
        ViewRect rect;
        tresult answer;
    };
    const Case cases[] = {{true, {}, kInvalidArgument}, {false, {0, 0, -5, 10}, kInvalidArgument},
        {false, {10, 10, 0, 0}, kInvalidArgument}, {false, {0, 0, 300, 200}, kResultOk},
        {false, {0, 0, 0, 0}, kResultOk}};
    for (const Case& c : cases) {
        ViewRect rect = c.rect;
        EXPECT_EQ(view->onSize(c.null ? nullptr : &rect), c.answer);
    }
    // A host's own size moves nothing: the editor keeps its panel's size, and draws on.
    EXPECT_EQ(geometry(child).width, 620u);
    EXPECT_EQ(geometry(child).height, 360u);
    EXPECT_TRUE(waitUntil([&] { return filled(child, 0, 200, 620, 160, BACKGROUND); }));
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);

    const std::vector<std::string> lines = moduleLog();
    EXPECT_TRUE(contains(lines, "Vst3View: the host refused to resize the editor to 620 x 360."));
    EXPECT_TRUE(contains(lines, "Vst3View: the host gave no size."));
    EXPECT_TRUE(contains(lines, "Vst3View: the host gave an invalid size (-5 x 10)."));
    EXPECT_TRUE(contains(lines, "Vst3View: the host gave an invalid size (-10 x -10)."));
}

TEST_F(Vst3EditorLoopTest, AHundredEditorsOnOurThreadLeaveNoThreadAndNoWindow)
{
    warmUp();
    const size_t threads = threadCount();
    for (int i = 0; i < 100; ++i) {
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(children().size(), 1u) << i;
        if (i % 2 == 1) {
            // The host destroys its window first; our thread learns of it from its connection.
            XDestroyWindow(host, parent);
            XSync(host, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(view->removed(), kResultOk);
            parent = makeParent();
        } else {
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_TRUE(children().empty()) << i;
        }
        EXPECT_EQ(view->release(), 0u);
        ASSERT_TRUE(waitUntil([&] { return threadCount() == threads; })) << i << ": " << threadCount();
    }
    // Released while attached: the view closes itself and its thread goes.
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->release(), 0u);
    EXPECT_TRUE(children().empty());
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threads; })) << threadCount();
}

TEST_F(Vst3EditorLoopTest, AHostThatOffersItsRunLoopThroughItsContextRunsTheEditorFromIt)
{
    // The instance again, initialized with a context that answers the run loop; the frame
    // answers none.
    auto* loop = new CountingRunLoop;
    runLoop = loop;
    TUID cid;
    std::memcpy(cid, CLASS_ID, 16);
    instance.destroy();
    ASSERT_TRUE(instance.create(module.getFactory(), cid, static_cast<Linux::IRunLoop*>(loop))) << instance.getError();
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(loop->getTimerCount(), 1u);
    // The script's timer runs from the host's loop.
    EXPECT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(loop->getTimerCount(), 0u);
    EXPECT_EQ(loop->getEventHandlerCount(), 0u);
    EXPECT_EQ(view->release(), 0u);
    EXPECT_FALSE(contains(moduleLog(), "Vst3View: the host offers no run loop; the editor runs its own."));
}

TEST_F(Vst3EditorLoopTest, AnEditorThatCannotOpenOnOurThreadLeavesNoThreadBehind)
{
    warmUp();
    const size_t threads = threadCount();
    IPlugView* view = instance.getController()->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->setFrame(frame), kResultOk);
    // A window id that names no window.
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent + 1000), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_TRUE(children().empty());
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threads; })) << threadCount();
    EXPECT_EQ(view->release(), 0u);
    const std::vector<std::string> lines = moduleLog();
    EXPECT_TRUE(contains(lines, "BaseVstView: failed to initialize view."));
    EXPECT_TRUE(contains(lines, "BaseVstView: no window specified."));
}

TEST_F(Vst3EditorLoopTest, RemovedGivesTheHostsRunLoopBackEverythingTheViewRegistered)
{
    enum class End { REMOVED, WINDOW_DESTROYED_FIRST, RELEASED };
    for (const End end : {End::REMOVED, End::WINDOW_DESTROYED_FIRST, End::RELEASED}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto* counting = new CountingRunLoop;
        parent = makeParent();
        useFrame(counting);
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_GE(counting->getTimerCount(), 1u);
        EXPECT_GE(counting->getEventHandlerCount(), 1u);
        // The script's timers and the resize run from the host's loop meanwhile.
        EXPECT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));
        if (end == End::WINDOW_DESTROYED_FIRST) {
            XDestroyWindow(host, parent);
            XSync(host, False);
            counting->runFor(0.05);
        }
        if (end != End::RELEASED) {
            EXPECT_EQ(view->removed(), kResultOk);
        }
        EXPECT_EQ(view->release(), 0u);
        EXPECT_EQ(counting->getTimerCount(), 0u);
        EXPECT_EQ(counting->getEventHandlerCount(), 0u);
        EXPECT_FALSE(counting->timers.empty());
        EXPECT_FALSE(counting->events.empty());
        for (const auto& [handler, count] : counting->timers) {
            EXPECT_EQ(count, 0) << handler;
        }
        for (const auto& [handler, count] : counting->events) {
            EXPECT_EQ(count, 0) << handler;
        }
    }
}
