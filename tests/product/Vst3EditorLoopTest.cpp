// The editor's run loop and size through the bundle, as Linux hosts drive them: a host without a
// run loop gets the editor on a thread of ours; a script's resize reaches the host's frame, which
// resizes its window and answers with onSize; a host's run loop gets back all it lent.

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../platform/ThreadCount.h"
#include "EditorHostFixture.h"
#include "vst3/KeyCodes.h"

// After the product's headers: X.h defines Complex.
#include "../platform/X11TopLevels.h"

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;
using platform::X11ErrorTrap;

namespace {

const bool s_kept = keepLoaded(VANTOR_RESIZE_BUNDLE "/Contents/x86_64-linux/ResizingKMeter.so")
    && keepLoaded(VANTOR_STALL_BUNDLE "/Contents/x86_64-linux/StallingKMeter.so")
    && keepLoaded(VANTOR_REASK_BUNDLE "/Contents/x86_64-linux/ReaskingKMeter.so");

// What the interface's script asks for a moment after the editor opens.
constexpr int RESIZED_WIDTH = 620;
constexpr int RESIZED_HEIGHT = 360;
// The shipped editor's rows below its controls: the panel's own background.
constexpr int BELOW_CONTROLS = 272;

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

// A host that closes the editor from inside resizeView, as the request comes: removed(), and
// with `releases` its last reference dropped too.
class ClosingFrame : public vst3host::PlugFrame {
public:
    ClosingFrame(Linux::IRunLoop* loop, bool releases) : PlugFrame(loop), m_releases(releases) {}

    tresult resizeView(IPlugView* view, ViewRect* newSize) override
    {
        const tresult result = PlugFrame::resizeView(view, newSize);
        EXPECT_EQ(view->removed(), kResultOk);
        if (m_releases) {
            view->release();
        }
        ++closed;
        return result;
    }

    std::atomic<int> closed{0};

private:
    bool m_releases;
};

class Vst3EditorLoopTest : public EditorHostFixture {
protected:
    // The frame's own connection: the frame may be called on the editor's thread.
    Display* frameConnection = nullptr;
    // The bundle that SetUp loads.
    const char* loopBundle = VANTOR_RESIZE_BUNDLE;

    void SetUp() override
    {
        bundlePath = loopBundle;
        EditorHostFixture::SetUp();
        if (probe != nullptr) {
            probe->setLogLevel(util::LOG_LEVEL_INFO);
        }
    }

    void TearDown() override
    {
        useFrame(nullptr);
        EditorHostFixture::TearDown();
        if (frameConnection != nullptr) {
            X11ErrorTrap::close(frameConnection);
        }
    }

    // A frame without a run loop, on a connection of its own.
    void makeFrame() override
    {
        frameConnection = X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(frameConnection, nullptr);
        useFrame(nullptr);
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

    Window makeParent() override
    {
        const Window window = EditorHostFixture::makeParent();
        if (frame != nullptr) {
            frame->setParentWindow(frameConnection, window);
        }
        return window;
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
    const Window child = onlyChild();
    ASSERT_NE(child, 0u);
    EXPECT_GT(threadCount(), threads);

    // The meters follow the signal from the script's timer; the panel's own background below
    // the controls.
    run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
    EXPECT_TRUE(waitUntil([&] {
        return filled(child, 0, BELOW_CONTROLS, 620, 300 - BELOW_CONTROLS, PANEL_BACKGROUND) && meterPixels(child, RESIZED_WIDTH) > 1000;
    }));
    // The script's one-shot timer asked the host for its size.
    EXPECT_TRUE(waitUntil([&] { return frame->getRequests().size() == 1; }));

    // Host keys reach the dispatcher on our thread: in a window with nothing focused, unhandled.
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse);
    EXPECT_EQ(view->onKeyUp(0, KEY_F1, 0), kResultFalse);

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(children().empty());
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threads; })) << threadCount() << " != " << threads;
    // Closed: keys stay the host's, the size is the preferred one again.
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse);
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
        const Window child = onlyChild();
        ASSERT_NE(child, 0u);
        EXPECT_TRUE(waitUntil([&] { return filled(child, 0, BELOW_CONTROLS, 620, 300 - BELOW_CONTROLS, PANEL_BACKGROUND); }));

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
        EXPECT_TRUE(waitUntil([&] { return filled(child, 0, 300, 620, 60, PANEL_BACKGROUND); }));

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
    const Window child = onlyChild();
    ASSERT_NE(child, 0u);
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
    EXPECT_TRUE(waitUntil([&] { return filled(child, 0, BELOW_CONTROLS, 620, 360 - BELOW_CONTROLS, PANEL_BACKGROUND); }));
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

// Editors opened and closed on our thread as a loaded host does it: the meters move and frames
// are in flight when the host destroys its window at a random moment, before it removes the
// editor (two openings in three) or after. Mesa's renderer runs four rasterizer threads. A
// context bound to a window that is gone has Mesa ask the server for the window's geometry, find
// none and take a made-up size for its buffers: the server's refusals of that request show each
// binding. The teardown bound the context to the gone window in every such opening; now only a
// destruction between the last look for it and the binding meets one, and then nothing is drawn.
class Vst3EditorLoopStressTest : public Vst3EditorLoopTest {
protected:
    static constexpr int OPENINGS = 100;

    void SetUp() override
    {
        // Read as each editor's rendering connection starts Mesa's renderer.
        setenv("LP_NUM_THREADS", "4", 1);
        Vst3EditorLoopTest::SetUp();
    }

    void TearDown() override
    {
        Vst3EditorLoopTest::TearDown();
        unsetenv("LP_NUM_THREADS");
    }
};

TEST_F(Vst3EditorLoopStressTest, EditorsClosedWhileFramesAreInFlightDrawNothingIntoAWindowThatIsGone)
{
    warmUp();
    start(2);
    const size_t threads = threadCount();
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int destroyedFirst = 0;
    for (int i = 0; i < OPENINGS; ++i) {
        IPlugView* view = open();
        ASSERT_NE(view, nullptr) << i;
        // The meters rise or fall: frames are replayed while the host goes on.
        run([i](int32, int64_t n) { return sine(i % 2 == 0 ? 0.5 : 0.01, 1000.0, 48000.0, n); }, 2400);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        const bool destroysFirst = random() % 3 != 0;
        if (destroysFirst) {
            ++destroyedFirst;
            XDestroyWindow(host, parent);
            XSync(host, False);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        }
        EXPECT_EQ(view->removed(), kResultOk) << i;
        if (!destroysFirst) {
            EXPECT_TRUE(children().empty()) << i;
            XDestroyWindow(host, parent);
            XSync(host, False);
        }
        EXPECT_EQ(view->release(), 0u) << i;
        parent = makeParent();
    }
    EXPECT_TRUE(waitUntil([&] { return threadCount() == threads; })) << threadCount() << " != " << threads;
    int bindings = 0;
    for (const std::string& line : moduleLog()) {
        bindings += line.find("X11: request 14.0 failed") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find("Context: failed"), std::string::npos) << line;
    }
    RecordProperty("bindings", bindings);
    RecordProperty("destroyedFirst", destroyedFirst);
    EXPECT_LE(bindings, destroyedFirst / 4) << "of " << destroyedFirst << " windows destroyed first";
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

// Two editors of the instance on one thread, in windows of their own, the one that opened first
// or the other closed first: the other draws on, then a third one opens and closes.
class Vst3EditorLoopPairTest : public Vst3EditorLoopTest {
protected:
    void twoEditors(bool hostLoop, bool firstClosesFirst)
    {
        useFrame(hostLoop ? new vst3host::HostRunLoop : nullptr);
        start(2);
        const Window parents[2] = {makeParent(), makeParent()};
        IPlugView* views[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            parent = parents[i];
            views[i] = open();
            ASSERT_NE(views[i], nullptr);
            ASSERT_EQ(children().size(), 1u);
        }
        const int closing = firstClosesFirst ? 0 : 1;
        const int staying = 1 - closing;
        EXPECT_EQ(views[closing]->removed(), kResultOk);
        EXPECT_EQ(views[closing]->release(), 0u);
        parent = parents[closing];
        EXPECT_TRUE(children().empty());

        // The other editor's timers run on: its meters follow a signal played only now (its
        // window raised, so that the screen shows it).
        parent = parents[staying];
        XRaiseWindow(host, parent);
        const Window child = onlyChild();
        ASSERT_NE(child, 0u);
        run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
        EXPECT_TRUE(waitUntil([&] { return meterPixels(child, RESIZED_WIDTH) > 1000; }));
        EXPECT_EQ(views[staying]->removed(), kResultOk);
        EXPECT_EQ(views[staying]->release(), 0u);
        EXPECT_TRUE(children().empty());

        // A third editor later finds a working loop.
        parent = makeParent();
        IPlugView* third = open();
        ASSERT_NE(third, nullptr);
        const Window thirdChild = onlyChild();
        ASSERT_NE(thirdChild, 0u);
        EXPECT_TRUE(waitUntil([&] { return meterPixels(thirdChild, RESIZED_WIDTH) > 1000; }));
        EXPECT_EQ(third->removed(), kResultOk);
        EXPECT_EQ(third->release(), 0u);
        // A view attached now on this thread without a window of ours (the macOS type) runs its
        // scripts with no loop left behind: their timers are refused, no gone loop is reached.
        IPlugView* fourth = instance.getController()->createView("editor");
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(fourth->attached(reinterpret_cast<void*>(parent), kPlatformTypeNSView), kResultOk);
        EXPECT_EQ(fourth->removed(), kResultOk);
        EXPECT_EQ(fourth->release(), 0u);
        if (runLoop != nullptr) {
            EXPECT_EQ(runLoop->getTimerCount(), 0u);
            EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
        }
        for (const std::string& line : moduleLog()) {
            EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        }
    }
};

TEST_F(Vst3EditorLoopPairTest, WithTheHostsLoopTheFirstOfTwoEditorsClosesFirst)
{
    twoEditors(true, true);
}

TEST_F(Vst3EditorLoopPairTest, WithTheHostsLoopTheSecondOfTwoEditorsClosesFirst)
{
    twoEditors(true, false);
}

TEST_F(Vst3EditorLoopPairTest, OnOurThreadTheFirstOfTwoEditorsClosesFirst)
{
    twoEditors(false, true);
}

TEST_F(Vst3EditorLoopPairTest, OnOurThreadTheSecondOfTwoEditorsClosesFirst)
{
    twoEditors(false, false);
}

TEST_F(Vst3EditorLoopTest, AHostThatClosesTheEditorFromInsideResizeViewClosesItOnceTheScriptReturns)
{
    for (const bool hostLoop : {true, false}) {
        for (const bool releases : {false, true}) {
            SCOPED_TRACE(std::string(hostLoop ? "with the host's run loop" : "without a host run loop")
                + (releases ? ", view released" : ""));
            parent = makeParent();
            useFrame(hostLoop ? new vst3host::HostRunLoop : nullptr);
            frame->release();
            auto* closing = new ClosingFrame(runLoop, releases);
            closing->setParentWindow(frameConnection, parent);
            frame = closing;
            IPlugView* view = open();
            ASSERT_NE(view, nullptr);
            // The script's resize reaches the host, which closes the editor under it.
            EXPECT_TRUE(waitUntil([&] { return closing->closed == 1; }));
            EXPECT_TRUE(waitUntil([&] { return children().empty(); }));
            if (runLoop != nullptr) {
                EXPECT_TRUE(waitUntil([&] { return runLoop->getTimerCount() == 0; }));
                EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
            }
            if (!releases) {
                EXPECT_EQ(view->release(), 0u);
            }
        }
    }
    const std::vector<std::string> lines = moduleLog();
    EXPECT_TRUE(contains(lines,
        "Vst3View: the host closed the editor from inside resizeView; it closes once the script that resized it "
        "returns."));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
}

// An editor left open after the host released its instance: each of its script's readings at
// 20 Hz finds no plug-in. What reaches standard error (and syslog) is each line once, then a
// summary a second.
class Vst3EditorLoopOrphanTest : public Vst3EditorLoopTest {
protected:
    void orphanedEditor(bool hostLoop)
    {
        useFrame(hostLoop ? new vst3host::HostRunLoop : nullptr);
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        // The module's lines go to the system log from here on.
        probe->setLogSink(nullptr);
        probe->release();
        probe = nullptr;
        instance.destroy();
        // On silence with nothing held the script reads the two peaks alone: each once, then one
        // summary each a second (about 40 lines a second otherwise). Read in spans of 2.5 s until
        // both summaries came, for 10 s at most: a loaded machine may hold the editor's thread.
        constexpr size_t READ = 2;
        const auto start = std::chrono::steady_clock::now();
        std::string written;
        size_t lines = 0;
        size_t summaries = 0;
        while (summaries < READ && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            testing::internal::CaptureStderr();
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
            waitUntil([&] { return std::chrono::steady_clock::now() > until; });
            written += testing::internal::GetCapturedStderr();
            lines = 0;
            summaries = 0;
            for (size_t at = written.find("no plug-in for property"); at != std::string::npos;
                 at = written.find("no plug-in for property", at + 1)) {
                ++lines;
                const size_t end = written.find('\n', at);
                summaries += written.compare(end - 1, 1, ")") == 0 ? 1 : 0;
            }
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(view->release(), 0u);
        EXPECT_GE(lines, READ) << written;
        EXPECT_LE(lines, READ * (2 + static_cast<size_t>(seconds.count()))) << written;
        EXPECT_GE(summaries, READ) << written;
    }
};

TEST_F(Vst3EditorLoopOrphanTest, WithTheHostsLoopAnEditorWithoutItsInstanceLogsEachLineOnceThenOnceASecond)
{
    orphanedEditor(true);
}

TEST_F(Vst3EditorLoopOrphanTest, OnOurThreadAnEditorWithoutItsInstanceLogsEachLineOnceThenOnceASecond)
{
    orphanedEditor(false);
}

// An editor whose second timer's script never returns: stopped by the time limit once, that
// timer is cancelled, and the editor stalls no more; its meters follow the signal on.
class Vst3EditorLoopStallTest : public Vst3EditorLoopTest {
protected:
    Vst3EditorLoopStallTest() { loopBundle = VANTOR_STALL_BUNDLE; }

    void stallingEditor(bool hostLoop)
    {
        useFrame(hostLoop ? new vst3host::HostRunLoop : nullptr);
        start(2);
        IPlugView* view = open();
        ASSERT_NE(view, nullptr);
        const Window child = onlyChild();
        ASSERT_NE(child, 0u);
        const std::string cancelled = "Document: timer cancelled: its script ran longer than its time limit.";
        const auto stopped = [] {
            size_t n = 0;
            for (const std::string& line : moduleLog()) {
                n += line.find("script stopped: it ran longer than its time limit") != std::string::npos ? 1 : 0;
            }
            return n;
        };
        EXPECT_TRUE(waitUntil([&] { return contains(moduleLog(), cancelled); }));
        // Two seconds on (ten more of the timer's periods), nothing stalls again.
        const auto start = std::chrono::steady_clock::now();
        run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
        // (What lies on the 640-pixel screen of the 700-pixel editor.)
        EXPECT_TRUE(waitUntil([&] { return meterPixels(child, 620) > 1000; }));
        waitUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(2); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        EXPECT_EQ(stopped(), 1u);
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(view->release(), 0u);
    }
};

TEST_F(Vst3EditorLoopStallTest, WithTheHostsLoopATimerThatNeverReturnsStallsTheEditorOnce)
{
    stallingEditor(true);
}

TEST_F(Vst3EditorLoopStallTest, OnOurThreadATimerThatNeverReturnsStallsTheEditorOnce)
{
    stallingEditor(false);
}

// An editor on its own thread closes while a script's modal dialog is open; the script then asks
// again in a dialog whose owner went with the editor. The second question is answered at once,
// so that the host's removed() returns within the time limit and a second. A question that runs
// on anyway is closed through the window manager's protocol, so that the test fails, not hangs.
class Vst3EditorLoopReaskTest : public Vst3EditorLoopTest {
protected:
    Vst3EditorLoopReaskTest() { loopBundle = VANTOR_REASK_BUNDLE; }

};

TEST_F(Vst3EditorLoopReaskTest, AQuestionAskedAgainAfterTheEditorClosedLetsRemovedReturn)
{
    start(2);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return testsupport::findTopLevel(host, "First", true) != 0; })) << "the first question was not shown";

    std::atomic<bool> returned{false};
    double seconds = 0.0;
    std::thread closer([&] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(view->removed(), kResultOk);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        returned = true;
    });
    // The time limit (5 s) and a second, with room for a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!returned && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool inTime = returned;
    while (!returned) {
        if (const Window again = testsupport::findTopLevel(host, "Again", true)) {
            testsupport::sendWindowDelete(host, again);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    closer.join();
    EXPECT_TRUE(inTime) << "removed() waited for a question nobody can answer";
    EXPECT_LT(seconds, 6.0);
    EXPECT_TRUE(contains(moduleLog(), "Dialog: the editor is closing; the dialog is answered with cancel."));
    EXPECT_EQ(view->release(), 0u);
}
