// The editor opened through the bundle as a Linux host opens it: a child window of the host's X11
// window on the test's own Xvfb, run from the host's run loop, closed whatever the host did.

#include <string>
#include <vector>

#include "../platform/ThreadCount.h"
#include "EditorHostFixture.h"
#include "vst3/KeyCodes.h"

#include <X11/Xatom.h>

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_PROBE_BUNDLE "/Contents/x86_64-linux/ProbedKMeter.so");

class Vst3EditorTest : public EditorHostFixture {};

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
    const Window child = onlyChild();
    ASSERT_NE(child, 0u);

    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(host, child, &attributes), 0);
    EXPECT_EQ(attributes.width, 700);
    EXPECT_EQ(attributes.height, 300);
    EXPECT_TRUE(waitUntil([&] {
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
    EXPECT_TRUE(waitUntil([&] { return threadCount() <= threads; })) << threadCount() << " > " << threads;
}

TEST_F(Vst3EditorTest, TheInterfaceFileIsPaintedIntoTheChildWindow)
{
    // The shipped interface's panel is #141814 below its controls, its meters are at the top;
    // read back by the host.
    start(2);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const Window child = onlyChild();
    ASSERT_NE(child, 0u);
    run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 24000);
    // The test's screen is 640 pixels wide: the part of the editor on it. The rows below the
    // controls are the panel's own background; the rows at the top hold the meters.
    auto background = [&] {
        return filled(child, 0, 270, 640, 30, PANEL_BACKGROUND) && meterPixels(child, 640) > 1000;
    };
    EXPECT_TRUE(waitUntil(background));
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->release(), 0u);
}

TEST_F(Vst3EditorTest, NoRequestReachesAGoneWindowWhateverOrderTheHostClosesIn)
{
    // Each case closes an editor in a window of the host's top-level window; the module logs every
    // X error on its connections. None reaches a window that is gone, but for the frame that was
    // being drawn when the host destroyed its window first.
    enum class Close { REMOVED_FIRST, DESTROYED_THEN_EVENTS, DESTROYED_UNSEEN, REPARENTED_TO_ROOT, UNMAPPED_FIRST };
    const Close cases[] = {Close::REMOVED_FIRST, Close::DESTROYED_THEN_EVENTS, Close::DESTROYED_UNSEEN,
        Close::REPARENTED_TO_ROOT, Close::UNMAPPED_FIRST};
    const Window top = parent;
    // The module's X error lines, one string. A host that destroys its window while the editor
    // draws meets the drawing in flight (Mesa's GetGeometry and shared-memory puts on the
    // rendering connection): those are left out where `drawing` allows them.
    const auto xErrors = [](bool drawing) {
        std::string lines;
        for (const std::string& line : moduleLog()) {
            const bool drawn = line.rfind("X11: request 14.0 ", 0) == 0 || line.rfind("X11: request 130.", 0) == 0;
            if (line.rfind("X11: request", 0) == 0 && !(drawing && drawn)) {
                lines += line + "\n";
            }
        }
        return lines;
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (const Close how : cases) {
            parent = XCreateSimpleWindow(host, top, 10, 10, 720, 320, 0, 0, 0);
            XMapWindow(host, parent);
            XSync(host, False);
            IPlugView* view = open();
            ASSERT_NE(view, nullptr);
            const Window child = onlyChild();
            ASSERT_TRUE(waitUntil([&] {
                XWindowAttributes attributes{};
                XGetWindowAttributes(host, child, &attributes);
                return attributes.map_state == IsViewable;
            }));
            runLoop->pump(0.05);
            switch (how) {
            case Close::REMOVED_FIRST:
                EXPECT_EQ(view->removed(), kResultOk);
                XDestroyWindow(host, parent);
                break;
            case Close::DESTROYED_THEN_EVENTS:
                XDestroyWindow(host, parent);
                XSync(host, False);
                runLoop->pump(0.05);
                EXPECT_EQ(view->removed(), kResultOk);
                break;
            case Close::DESTROYED_UNSEEN:
                XDestroyWindow(host, parent);
                XSync(host, False);
                EXPECT_EQ(view->removed(), kResultOk);
                break;
            case Close::REPARENTED_TO_ROOT:
                // A toolkit keeping a foreign child alive: out to the root, then the parent goes.
                XUnmapWindow(host, child);
                XReparentWindow(host, child, DefaultRootWindow(host), 0, 0);
                XDestroyWindow(host, parent);
                XSync(host, False);
                runLoop->pump(0.05);
                EXPECT_EQ(view->removed(), kResultOk);
                break;
            case Close::UNMAPPED_FIRST:
                XUnmapWindow(host, parent);
                XSync(host, False);
                runLoop->pump(0.05);
                EXPECT_EQ(view->removed(), kResultOk);
                XDestroyWindow(host, parent);
                break;
            }
            XSync(host, False);
            EXPECT_EQ(view->release(), 0u);
            const bool destroyedFirst = how == Close::DESTROYED_THEN_EVENTS || how == Close::DESTROYED_UNSEEN;
            EXPECT_EQ(xErrors(destroyedFirst), "") << "case " << static_cast<int>(how) << ", cycle " << cycle;
            moduleLog().clear();
        }
    }
    parent = top;
}
