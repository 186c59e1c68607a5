/*
 * Exercises frames, dialogs and plain windows on headless native windows, so that a test can play
 * the window manager's part and read back what the toolkit asked of it. The tests reach that
 * native side through headlessOf, and the event tests let listeners append to the fixture's log,
 * where callbacks and the test's own steps stand in one order. The modal tests post their actions
 * to the run loop before calling show, because a modal show returns only after its run has been
 * ended. The last fixture adds a panel with a headless parent and checks that windows opened for
 * it go with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GlDriver.h"
#include "platform/HeadlessPeerView.h"
#include "platform/HeadlessTopLevelWindow.h"
#include "platform/RunLoop.h"
#include "ui/core/Event.h"
#include "ui/core/Utilities.h"
#include "ui/support/ModalWatchdog.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "ui/widgets/windows/Window.h"
#include "ui/widgets/windows/WindowEvent.h"
#include "util/AutoRef.h"
#include "util/Ref.h"

// LeakSanitizer finds this hook by its plain name, so it needs C linkage and must not move into
// the namespace below.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

// Mesa's rasteriser threads synchronise in code that ThreadSanitizer does not see.
extern "C" const char* __tsan_default_suppressions()
{
    // Each line is one "type:pattern" entry, and the two literals join into a single string, so
    // every entry needs its own newline. The called_from_lib entry makes ThreadSanitizer ignore
    // the intercepted calls that the library makes.
    return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\nrace:libglapi.so\ncalled_from_lib:swrast_dri.so\n"
           "deadlock:libLLVM\ndeadlock:swrast_dri.so\n";
}

namespace {

using platform::HeadlessTopLevelWindow;
using platform::TopLevelWindow;

// Writes "name:id" for every window event it hears into a shared log.
class Recorder : public ui::WindowListener {
public:
    // The log is held by reference and must outlive the recorder. Two recorders may share one log,
    // which then shows how their events interleave.
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void windowActivated(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_ACTIVATED); }
    void windowClosed(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_CLOSED); }
    void windowClosing(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_CLOSING); }
    void windowDeactivated(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_DEACTIVATED); }
    void windowDeiconified(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_DEICONIFIED); }
    void windowIconified(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_ICONIFIED); }
    void windowOpened(ui::WindowEvent& e) override { note(e, ui::WINDOW_EVENT_TYPE_OPENED); }

private:
    // The event's id must match the operation that delivers it.
    void note(ui::WindowEvent& e, uint32_t expected)
    {
        std::string text = m_name + ":";
        switch (e.getId()) {
        case ui::WINDOW_EVENT_TYPE_ACTIVATED: text += "activated"; break;
        case ui::WINDOW_EVENT_TYPE_CLOSED: text += "closed"; break;
        case ui::WINDOW_EVENT_TYPE_CLOSING: text += "closing"; break;
        case ui::WINDOW_EVENT_TYPE_DEACTIVATED: text += "deactivated"; break;
        case ui::WINDOW_EVENT_TYPE_DEICONIFIED: text += "deiconified"; break;
        case ui::WINDOW_EVENT_TYPE_ICONIFIED: text += "iconified"; break;
        case ui::WINDOW_EVENT_TYPE_OPENED: text += "opened"; break;
        default: text += "?"; break;
        }
        // A mismatch goes into the text instead of being asserted here, so the test's comparison
        // of the whole log fails and shows where it happened. A closed event delivered through
        // windowClosing, for example, gives "f:closed(wrong)".
        if (e.getId() != expected || e.getWindow() == nullptr) {
            text += "(wrong)";
        }
        m_log.push_back(text);
    }

    std::vector<std::string>& m_log;
    std::string m_name;
};

// The cast is unchecked: it relies on SetUp having chosen the headless backend before the window
// was created. A window that was disposed, or refused at the limit, has no native window and gives
// null.
HeadlessTopLevelWindow* headlessOf(const ui::Window& window)
{
    return static_cast<HeadlessTopLevelWindow*>(window.getNativeWindow()->getWindow());
}

// Windows in headless top-level windows; every window a test makes is disposed by it.
struct WindowTest : testing::Test {
    // Declared before the watchdog, which is built from it and is therefore destroyed first.
    platform::RunLoop loop;
    testsupport::ModalWatchdog watchdog{loop};
    std::vector<std::string> log;

    // The backend is a static setting that outlives the fixture, so TearDown has to set it again
    // for tests that run later in the same process.
    void SetUp() override { TopLevelWindow::setDefaultBackend(TopLevelWindow::BACKEND_HEADLESS); }
    void TearDown() override
    {
        // The count is static too: a window left open here would also upset the counts that later
        // tests expect. The check is not fatal, so the backend is still set afterwards.
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 0) << "a window was left open";
        TopLevelWindow::setDefaultBackend(TopLevelWindow::BACKEND_X11);
    }

    // Releases the creation reference once the test is done: windows live until disposed.
    template <class W>
    static W* disposing(W* window, std::vector<util::AutoRef>& keep)
    {
        keep.emplace_back(window);
        util::release(window);
        return window;
    }
};

TEST_F(WindowTest, EachKindGetsItsStyleAndTheDefaultContentRectangle)
{
    struct Case {
        const char* name;
        ui::Window* window;
        unsigned style;
        bool resizable;
        bool undecorated;
    } cases[] = {
        {"frame", new ui::Frame(), 15u, true, false},
        {"dialog", new ui::Dialog(), 1u, true, false},
        {"window", new ui::Window(), 0u, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessTopLevelWindow* native = headlessOf(*c.window);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->getStyleMask(), c.style);
        EXPECT_EQ(native->getContentRect(), (platform::PeerRect{50, 50, 100, 100}));
        EXPECT_EQ(c.window->isResizable(), c.resizable);
        EXPECT_EQ(c.window->isUndecorated(), c.undecorated);
        EXPECT_STREQ(c.window->getTitle(), "");
        EXPECT_FALSE(c.window->isShowing());
        // The panel fills the native window.
        ASSERT_NE(c.window->getNativePanel(), nullptr);
        EXPECT_EQ(c.window->getComponentCount(), 1u);
        EXPECT_EQ(c.window->getComponent(0), c.window->getNativePanel());
        // Bounds are relative to the window, so content at (50, 50) on the screen still puts the
        // panel at (0, 0), with the same 100 x 100 size.
        EXPECT_EQ(c.window->getNativePanel()->getBounds(), ui::Rectangle(0, 0, 100, 100));
        // Two references have to go: dispose makes the native window drop its own, and release
        // gives back the one from creation.
        c.window->dispose();
        util::release(c.window);
    }
}

// The level belongs to the kind as well as to the flag: true gives 3 for a frame, 8 for a dialog
// and 0 for a plain window, and false gives 0 for a frame but 3 for a plain window. The answer of
// isAlwaysOnTop therefore cannot be derived from the level and is checked separately.
TEST_F(WindowTest, AlwaysOnTopFollowsTheKindsLevels)
{
    struct Case {
        const char* name;
        ui::Window* window;
        bool flag;
        int level;
        bool answer;
    } cases[] = {
        {"frame on top", new ui::Frame(), true, 3, true},
        {"frame not", new ui::Frame(), false, 0, false},
        {"dialog on top", new ui::Dialog(), true, 8, true},
        {"window on top", new ui::Window(), true, 0, true},
        {"window not", new ui::Window(), false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->setAlwaysOnTop(c.flag);
        EXPECT_EQ(headlessOf(*c.window)->getLevel(), c.level);
        EXPECT_EQ(c.window->isAlwaysOnTop(), c.answer);
        // Hiding on deactivation follows the flag alone, whatever level the kind uses.
        EXPECT_EQ(headlessOf(*c.window)->getHidesOnDeactivate(), c.flag);
        c.window->dispose();
        util::release(c.window);
    }
}

TEST_F(WindowTest, TitlesAreCopiedAndNullIsEmpty)
{
    auto* frame = new ui::Frame();
    std::string title = "Loudness";
    frame->setTitle(title.c_str());
    // Changes the caller's buffer in place, which would show through if the frame had kept the
    // pointer.
    title[0] = 'X';
    EXPECT_STREQ(frame->getTitle(), "Loudness");
    EXPECT_EQ(headlessOf(*frame)->getTitle(), "Loudness");
    frame->setTitle(nullptr);
    EXPECT_STREQ(frame->getTitle(), "");
    // The cast selects the constructor with an owner window, since a bare nullptr would fit an
    // owner panel as well.
    auto* dialog = new ui::Dialog(static_cast<ui::Window*>(nullptr), "Settings", false);
    EXPECT_STREQ(dialog->getTitle(), "Settings");
    EXPECT_FALSE(dialog->isModal());
    frame->dispose();
    dialog->dispose();
    util::release(frame);
    util::release(dialog);
}

TEST_F(WindowTest, BoundsIncludeTheDecorationsAndPackAddsThem)
{
    auto* frame = new ui::Frame();
    headlessOf(*frame)->setInsets({22, 0, 0, 0});
    frame->setBounds(100, 50, 300, 200);
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(100, 50, 300, 200));
    // The top inset of 22 is taken out of the frame's bounds: y is 50 + 22 = 72 and the height 200
    // - 22 = 178, while x and the width stay as they are.
    EXPECT_EQ(headlessOf(*frame)->getContentRect(), (platform::PeerRect{100, 72, 300, 178}));
    EXPECT_EQ(frame->getNativePanel()->getBounds(), ui::Rectangle(0, 0, 300, 178)) << "the panel fills the content";
    const ui::Insets insets = frame->getInsets();
    EXPECT_EQ(insets.top, 22);
    EXPECT_EQ(insets.left + insets.bottom + insets.right, 0);

    auto* content = new ui::Panel();
    content->setPreferredSize(200, 100);
    frame->setContentPane(content);
    // The frame holds its content pane itself, so the pointer stays usable below until the frame
    // is disposed.
    util::release(content);
    frame->pack();
    // Packing starts from the content's preferred 200 x 100 and adds the top inset, which gives a
    // height of 100 + 22 = 122.
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(100, 50, 200, 122)) << "packed where it was";
    // The component lies inside the frame that is being placed, so there is nothing else to place
    // it by and the frame must stay where it is.
    frame->setLocationRelativeTo(content);
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(100, 50, 200, 122));
    frame->dispose();
    util::release(frame);
}

TEST_F(WindowTest, ComponentsGoIntoTheContentPaneAndNowhereAfterDispose)
{
    auto* window = new ui::Window();
    auto* child = new ui::Panel();
    // The call is passed on to the content pane. The window's own child list keeps the native
    // panel as its single entry.
    window->add(child);
    EXPECT_EQ(window->getComponentCount(), 1u) << "only the panel";
    ASSERT_NE(window->getContentPane(), nullptr);
    EXPECT_EQ(window->getContentPane()->getComponentCount(), 1u);
    EXPECT_EQ(child->getParent(), window->getContentPane());
    EXPECT_EQ(ui::Utilities::getWindow(*child), window);
    EXPECT_EQ(window->getRootPane(), window->getNativePanel()->getRootPane());
    // The index counts the content pane's children. In the window's own list, index 0 would be the
    // native panel.
    window->remove(0u);
    EXPECT_EQ(window->getContentPane()->getComponentCount(), 0u);

    window->dispose();
    EXPECT_EQ(window->getNativePanel(), nullptr);
    EXPECT_EQ(window->getComponentCount(), 0u);
    EXPECT_EQ(window->getContentPane(), nullptr);
    EXPECT_EQ(window->getRootPane(), nullptr);
    EXPECT_EQ(window->getNativeWindow()->getWindow(), nullptr);
    // With the content pane gone, add and remove must do nothing; in particular the child must not
    // get a parent.
    window->add(child);
    window->remove(0u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(ui::Utilities::getWindow(*child), nullptr);
    EXPECT_EQ(window->getBounds(), ui::Rectangle());
    EXPECT_FALSE(window->isShowing());
    // Nothing is asserted about these two calls: they only have to return on a window that has no
    // native side left.
    window->show();
    window->dispose();
    util::release(child);
    util::release(window);
}

TEST_F(WindowTest, TheFirstShowOpensAndTheWindowManagersReportsFollow)
{
    auto* frame = new ui::Frame();
    Recorder recorder(log, "f");
    frame->addWindowListener(&recorder);
    frame->show();
    EXPECT_TRUE(frame->isShowing());
    EXPECT_TRUE(frame->isActive());
    frame->hide();
    EXPECT_FALSE(frame->isShowing());
    frame->show();
    HeadlessTopLevelWindow* native = headlessOf(*frame);
    native->miniaturize();
    EXPECT_FALSE(frame->isShowing());
    native->deminiaturize();
    native->setKey(true);
    frame->dispose();
    frame->dispose();
    // The first show gives activated and opened, hide gives deactivated, and the second show gives
    // activated without another opened. Miniaturize, deminiaturize and setKey add deactivated,
    // iconified, deiconified and activated. The first dispose gives deactivated and closed, the
    // second adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"f:activated", "f:opened", "f:deactivated", "f:activated",
                       "f:deactivated", "f:iconified", "f:deiconified", "f:activated", "f:deactivated", "f:closed"}));
    util::release(frame);
}

TEST_F(WindowTest, FrontAndBackShowTheWindowWithoutTakingTheFocus)
{
    auto* window = new ui::Window();
    window->toBack();
    EXPECT_TRUE(window->isShowing());
    EXPECT_FALSE(window->isActive());
    // The window is already showing here, so toFront only reorders it. The counts of 1 show that
    // each call reaches the native window exactly once, and neither makes the window active.
    window->toFront();
    EXPECT_EQ(headlessOf(*window)->getOrderBackCount(), 1);
    EXPECT_EQ(headlessOf(*window)->getOrderFrontCount(), 1);
    EXPECT_FALSE(window->isActive());
    window->dispose();
    util::release(window);
}

TEST_F(WindowTest, TheWindowManagersCloseHidesTheWindowAfterClosing)
{
    auto* frame = new ui::Frame();
    Recorder recorder(log, "f");
    frame->addWindowListener(&recorder);
    frame->show();
    log.clear();
    // Acts as the window manager's close button. The listener hears closing while the window is
    // still up; the hide that follows brings deactivated and then closed.
    headlessOf(*frame)->requestClose();
    EXPECT_FALSE(frame->isShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"f:closing", "f:deactivated", "f:closed"}));
    frame->show();
    EXPECT_TRUE(frame->isShowing()) << "closed, not disposed";
    // Removed before the dispose, which would otherwise report to the recorder: the empty log
    // proves that the removal worked.
    frame->removeWindowListener(&recorder);
    log.clear();
    frame->dispose();
    EXPECT_TRUE(log.empty());
    util::release(frame);
}

// Disposes its window when the window manager asks it to close, and releases it.
class Closer : public ui::WindowListener {
public:
    ui::Window* window = nullptr;
    int closings = 0;
    void windowActivated(ui::WindowEvent&) override {}
    void windowClosed(ui::WindowEvent&) override {}
    void windowClosing(ui::WindowEvent&) override
    {
        ++closings;
        window->dispose();
        // The member is cleared before the release, which may free the window, so no dangling
        // pointer stays behind in the listener.
        util::release(std::exchange(window, nullptr));
    }
    void windowDeactivated(ui::WindowEvent&) override {}
    void windowDeiconified(ui::WindowEvent&) override {}
    void windowIconified(ui::WindowEvent&) override {}
    void windowOpened(ui::WindowEvent&) override {}
};

TEST_F(WindowTest, AListenerMayDisposeAndReleaseTheWindowFromItsClosing)
{
    Closer closer;
    auto* frame = new ui::Frame();
    closer.window = frame;
    frame->addWindowListener(&closer);
    frame->show();
    // Fetched before the close, because the listener gives away the creation reference and the
    // frame may be gone when requestClose returns. After that the test reads only the listener and
    // the static count.
    HeadlessTopLevelWindow* native = headlessOf(*frame);
    native->requestClose();
    EXPECT_EQ(closer.closings, 1);
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0) << "gone, and nothing touched it afterwards";
}

TEST_F(WindowTest, TheFireOperationsReachTheWindowsListenersAndOpenedOnlyOnce)
{
    auto* window = new ui::Window();
    Recorder recorder(log, "w");
    window->addWindowListener(&recorder);
    window->addWindowListener(&recorder); // counted: one removal leaves it
    window->removeWindowListener(&recorder);
    window->fireWindowActivated();
    window->fireWindowClosing();
    window->fireWindowClosed();
    window->fireWindowDeactivated();
    window->fireWindowIconified();
    window->fireWindowDeiconified();
    window->fireWindowOpened();
    window->fireWindowOpened();
    // The opened event has already been sent by hand, so this first show adds activated alone. The
    // second fireWindowOpened above leaves no entry either.
    window->show();
    EXPECT_EQ(log, (std::vector<std::string>{"w:activated", "w:closing", "w:closed", "w:deactivated", "w:iconified",
                       "w:deiconified", "w:opened", "w:activated"}));
    // The second of the two removals that balance the two adds.
    window->removeWindowListener(&recorder);
    window->dispose();
    util::release(window);
}

TEST_F(WindowTest, ADisposedWindowIsReleasedByItsNativeWindow)
{
    auto* window = new ui::Window();
    // Keeps the window readable after dispose, when the native window's reference is gone too.
    util::AutoRef watch(window);
    util::release(window);
    // Creation, the watch and the native window held three references, and the release above took
    // one of them. Dispose takes the native window's, which leaves the watch.
    EXPECT_EQ(window->getRefCount(), 2) << "ours and the native window's";
    window->dispose();
    EXPECT_EQ(window->getRefCount(), 1);
}

// The window, its content and the view each hold the panel once; a second dispose finds nothing
// left to let go.
TEST_F(WindowTest, AWindowDisposedTwiceLetsItsPanelGoOnce)
{
    const auto window = util::Ref<ui::Window>::adopt(new ui::Window());
    // This and the view below are references of the test's own, so both objects outlive the
    // dispose and their counts can be read. Any reference let go twice would bring a count below 1
    // and free an object that the test still uses.
    const util::Ref<ui::NativePanel> panel(window->getNativePanel());
    ASSERT_TRUE(panel);
    const util::Ref<ui::CocoaPanel> view(panel->getView());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->getComponent(), panel.get());
    window->dispose();
    window->dispose();
    EXPECT_EQ(window->getNativePanel(), nullptr);
    EXPECT_EQ(view->getComponent(), nullptr);
    EXPECT_EQ(panel->getView(), nullptr);
    EXPECT_EQ(panel->getRefCount(), 1) << "ours alone";
    EXPECT_EQ(view->getRefCount(), 1) << "ours alone";
    EXPECT_EQ(window->getRefCount(), 1) << "ours alone";
}

TEST_F(WindowTest, WindowsOpenAtOnceAreBounded)
{
    std::vector<ui::Window*> windows;
    // The bound is inclusive, so the loop makes one window more than the limit. The last
    // constructor still yields a usable object, only without a native window, and it is not
    // counted as open.
    for (size_t i = 0; i <= ui::Window::MAX_OPEN_WINDOWS; ++i) {
        windows.push_back(new ui::Window());
    }
    EXPECT_EQ(ui::Window::getOpenWindowCount(), static_cast<int>(ui::Window::MAX_OPEN_WINDOWS));
    ui::Window* beyond = windows.back();
    EXPECT_EQ(beyond->getNativeWindow()->getWindow(), nullptr) << "refused";
    beyond->show();
    EXPECT_FALSE(beyond->isShowing());
    // Only dispose frees a place. The window stays in the list and is disposed again in the final
    // loop, which has no further effect.
    windows.front()->dispose();
    auto* another = new ui::Window();
    EXPECT_NE(another->getNativeWindow()->getWindow(), nullptr) << "a place was freed";
    windows.push_back(another);
    for (ui::Window* window : windows) {
        window->dispose();
        util::release(window);
    }
}

// --- modal runs

TEST_F(WindowTest, AModalShowRunsUntilHiddenAndSendsNoOpenedEvent)
{
    auto* dialog = new ui::Dialog();
    Recorder recorder(log, "d");
    dialog->addWindowListener(&recorder);
    bool ranInside = false;
    // Has to be posted before show, which does not return while the dialog is up. The task then
    // runs inside the modal run and ends it by hiding the dialog.
    loop.post([&] {
        ranInside = true;
        EXPECT_TRUE(dialog->isShowing());
        EXPECT_FALSE(dialog->isLoopIdle());
        EXPECT_EQ(ui::Dialog::getModalRunDepth(), 1);
        log.push_back("hide");
        dialog->hide();
    });
    dialog->show();
    log.push_back("returned");
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(dialog->isLoopIdle());
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(ui::Dialog::getModalRunDepth(), 0);
    // Although this is the dialog's first show, activated comes without opened, unlike for the
    // frame above. The task logs "hide" before it calls hide, so deactivated follows it, and
    // "returned" comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"d:activated", "hide", "d:deactivated", "returned"}));
    dialog->dispose();
    util::release(dialog);
}

TEST_F(WindowTest, TimersKeepFiringInAModalRun)
{
    auto* dialog = new ui::Dialog();
    int ticks = 0;
    // Repeats every millisecond from the modal run's own loop. The third tick disposes the dialog,
    // which ends the run just as hiding does, and since nothing runs the loop afterwards the count
    // stays at exactly 3.
    platform::RunLoopTimer* timer = loop.addTimer(0.0, 0.001, true, [&] {
        if (++ticks == 3) {
            dialog->dispose();
        }
    });
    dialog->show();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog->isShowing());
    // The timer repeats and its callback refers to locals of this test, so it must be stopped
    // before they go. Releasing our reference alone does not ask it to stop.
    timer->invalidate();
    util::release(timer);
    util::release(dialog);
}

TEST_F(WindowTest, HidingAnIdleDialogOnlyHidesIt)
{
    auto* dialog = new ui::Dialog();
    // A dialog is modal unless told otherwise. Without this line, show would wait for a stop that
    // no task here sends.
    dialog->setModal(false);
    dialog->show();
    EXPECT_TRUE(dialog->isShowing()) << "not modal: show returns at once";
    dialog->hide();
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_TRUE(dialog->isLoopIdle());
    int tasks = 0;
    // Checks that hiding a dialog with no run of its own leaves the loop usable: one pass must
    // still reach this task.
    loop.post([&] { ++tasks; });
    loop.runOnce(0.0);
    EXPECT_EQ(tasks, 1) << "no stop left behind for a later run";
    dialog->dispose();
    util::release(dialog);
}

TEST_F(WindowTest, TheWindowManagersCloseEndsAModalRun)
{
    auto* dialog = new ui::Dialog(static_cast<ui::Window*>(nullptr), "Confirm");
    Recorder recorder(log, "d");
    dialog->addWindowListener(&recorder);
    // Runs inside the modal run. The close request hides the dialog, and that ends the run, but
    // the dialog is not disposed and the test still has to do it.
    loop.post([&] { headlessOf(*dialog)->requestClose(); });
    dialog->show();
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"d:activated", "d:closing", "d:deactivated", "d:closed"}));
    dialog->dispose();
    util::release(dialog);
}

TEST_F(WindowTest, ModalRunsNestAndEachWaitsForItsOwnStop)
{
    auto* outer = new ui::Dialog();
    auto* inner = new ui::Dialog(outer, "inner");
    EXPECT_EQ(headlessOf(*inner)->getOwner(), headlessOf(*outer)->getId());
    // This task runs in the outer dialog's run. It posts the next task before showing the inner
    // dialog, so that one runs in the inner run, at depth 2.
    loop.post([&] {
        log.push_back("inner shows");
        loop.post([&] {
            EXPECT_EQ(ui::Dialog::getModalRunDepth(), 2);
            // The outer one is stopped first: it returns only after the inner one.
            outer->hide();
            log.push_back("outer hidden");
            inner->hide();
            log.push_back("inner hidden");
        });
        inner->show();
        log.push_back("inner returned");
        // The outer dialog is already hidden, but its show is still below this task on the stack,
        // so its run counts until this task returns.
        EXPECT_EQ(ui::Dialog::getModalRunDepth(), 1);
    });
    outer->show();
    log.push_back("outer returned");
    EXPECT_EQ(log, (std::vector<std::string>{"inner shows", "outer hidden", "inner hidden", "inner returned",
                       "outer returned"}));
    inner->dispose();
    outer->dispose();
    util::release(inner);
    util::release(outer);
}

TEST_F(WindowTest, ADialogDisposedAndReleasedInsideItsRunReturnsSafely)
{
    auto* dialog = new ui::Dialog();
    // Gives away the creation reference as well, so show has to finish without relying on the
    // caller's reference, and the test must not use the pointer after it.
    loop.post([&] {
        dialog->dispose();
        dialog->dispose();
        util::release(dialog);
    });
    dialog->show();
    SUCCEED() << "returned without touching a freed dialog (the sanitizer says)";
}

// --- the windows of a panel

// An editor's panel in a headless parent, and the windows opened for it.
struct EditorWindowsTest : WindowTest {
    ui::NativePanel* panel = nullptr;

    void SetUp() override
    {
        // Comes first, so that the headless backend is in place before the panel or any window is
        // made.
        WindowTest::SetUp();
        panel = ui::NativePanel::create();
        auto peer = std::make_unique<platform::HeadlessPeerView>();
        // The view takes ownership of the peer in the next step, so a plain pointer is kept for
        // attaching it afterwards.
        platform::HeadlessPeerView* view = peer.get();
        panel->getView()->setPeerView(std::move(peer));
        ASSERT_TRUE(view->attach(4242));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp fails, hence the null check. The panel is disposed before
        // the base checks the open windows, because its windows go with it; a test that has
        // already disposed it is not harmed by the repeat.
        if (panel != nullptr) {
            panel->dispose();
            util::release(panel);
        }
        WindowTest::TearDown();
    }
};

TEST_F(EditorWindowsTest, AWindowOfThePanelIsTransientForItsParent)
{
    auto* dialog = new ui::Dialog(panel);
    EXPECT_EQ(dialog->getOwnerPanel(), panel);
    // The native owner is the parent that the panel's view was attached to in SetUp, 4242, since
    // the panel has no top-level window of its own.
    EXPECT_EQ(headlessOf(*dialog)->getOwner(), 4242u);
    dialog->dispose();
    EXPECT_EQ(dialog->getOwnerPanel(), nullptr);
    util::release(dialog);
}

TEST_F(EditorWindowsTest, AnEditorThatClosesDuringNestedModalsEndsThemWithTheirWindows)
{
    auto* outer = new ui::Dialog(panel, "outer");
    auto* inner = new ui::Dialog(outer, "inner");
    auto* frame = new ui::Frame(panel);
    // The creation references are released below and the panel's dispose ends the native windows'
    // hold, so these two keep the dialogs readable at the end. The frame has no such keeper and
    // must not be touched after the runs.
    util::AutoRef keepOuter(outer);
    util::AutoRef keepInner(inner);
    Recorder outerRecorder(log, "outer");
    Recorder innerRecorder(log, "inner");
    outer->addWindowListener(&outerRecorder);
    inner->addWindowListener(&innerRecorder);
    util::release(outer);
    util::release(inner);
    util::release(frame);
    frame->show();
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 3);
    // The outer task runs in the outer dialog's run and the nested one in the inner dialog's, so
    // the panel is disposed with both runs on the stack.
    loop.post([&] {
        loop.post([&] {
            log.clear();
            // The host closes the editor: its panel goes.
            panel->dispose();
            log.push_back("panel disposed");
        });
        inner->show();
        log.push_back("inner returned");
    });
    outer->show();
    log.push_back("outer returned");
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
    // The inner dialog goes before its owner. Only the inner one was active, so the outer one
    // reports closed without deactivated. Both are closed before the panel's dispose returns, and
    // only then do the two runs unwind, inner first.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:deactivated", "inner:closed", "outer:closed", "panel disposed",
                       "inner returned", "outer returned"}));
    EXPECT_EQ(outer->getNativePanel(), nullptr);
    EXPECT_EQ(inner->getNativePanel(), nullptr);
}

} // namespace
