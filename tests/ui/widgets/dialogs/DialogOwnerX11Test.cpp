// The file dialog and the colour chooser have no owner of their own: made while an editor is
// open, they open above the host's window that holds the editor. A host on an Xvfb of the test's
// own, without a window manager; presses go through the X server.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "GlDriver.h"
#include "../../support/X11HostWindow.h"
#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/RunLoopTimer.h"
#include "platform/TopLevelWindow.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "ui/core/Event.h"
#include "ui/widgets/dialogs/ColorChooser.h"
#include "ui/widgets/dialogs/FileDialog.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

namespace {

const bool s_driverKept = testsupport::keepGlDriverLoaded();

using platform::X11ErrorTrap;

// Runs its action when pressed.
class Opener : public ui::Component {
public:
    explicit Opener(std::function<void()> action) : m_action(std::move(action)) {}

protected:
    void processEvent(ui::Event& event) override
    {
        if (event.getId() == ui::MOUSE_EVENT_TYPE_PRESSED && m_action) {
            m_action();
        }
    }

private:
    std::function<void()> m_action;
};

// What the window of a dialog said about its owner while the dialog ran.
struct Seen {
    bool asked = false;
    Window transientFor = 0;
    ui::NativePanel* ownerPanel = nullptr;
};

struct DialogOwnerX11Test : testing::Test, testsupport::X11HostWindow {
    void SetUp() override
    {
        openHost({30, 40, 400, 300}, true, {5, 5, 300, 200}, {0, 0, 300, 200});
        ASSERT_TRUE(attachPanel());
    }

    void TearDown() override
    {
        closeEditor();
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
        closeHost();
    }

    void closeEditor() { closePanel(); }

    // Fills the panel's content with a component that runs the action when pressed.
    static void addOpener(ui::NativePanel& target, std::function<void()> action)
    {
        ui::Container* content = target.getContentPane();
        content->setLayout(nullptr);
        auto opener = util::Ref<Opener>::adopt(new Opener(std::move(action)));
        content->add(opener.get());
        opener->setBounds(0, 0, 300, 200);
        target.validate();
    }

    // A press and release of the first button at a point of the screen.
    void pressAt(int x, int y)
    {
        XTestFakeMotionEvent(host, DefaultScreen(host), x, y, 0);
        XTestFakeButtonEvent(host, 1, True, 0);
        XTestFakeButtonEvent(host, 1, False, 0);
        XFlush(host);
    }

    // While a dialog that `dialogOf` finds runs, its window's transient-for hint and owner panel
    // are read, and the dialog hidden (which ends its run without an answer).
    platform::RunLoopTimer* watch(std::function<ui::Dialog*()> dialogOf, Seen& seen)
    {
        return loop.addTimer(0.02, 0.02, true, [this, dialogOf, &seen] {
            ui::Dialog* dialog = dialogOf();
            if (dialog == nullptr || seen.asked) {
                return;
            }
            platform::TopLevelWindow* native = dialog->getNativeWindow()->getWindow();
            if (native == nullptr) {
                return;
            }
            if (XGetTransientForHint(host, static_cast<Window>(native->getId()), &seen.transientFor) == 0) {
                seen.transientFor = 0;
            }
            seen.ownerPanel = dialog->getOwnerPanel();
            seen.asked = true;
            dialog->hide();
        });
    }

    static void stop(platform::RunLoopTimer* timer)
    {
        timer->invalidate();
        util::release(timer);
    }
};

TEST_F(DialogOwnerX11Test, AFileDialogOpenedByAPressInTheEditorIsTransientForTheHostsWindow)
{
    ui::FileDialog chooser("Save the take", ui::FILE_DIALOG_SAVE);
    bool returned = false;
    addOpener(*panel, [&] {
        chooser.show();
        returned = true;
    });
    Seen seen;
    platform::RunLoopTimer* watcher = watch([&] { return chooser.getDialog(); }, seen);
    // The editor's panel lies at (35, 45) on the screen.
    pressAt(35 + 100, 45 + 100);
    ASSERT_TRUE(pumpUntil([&] { return returned; }));
    stop(watcher);
    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.transientFor, hostWindow) << "the host's top-level window, above the editor's parent";
    EXPECT_EQ(seen.ownerPanel, panel);
    EXPECT_EQ(chooser.getFile(), nullptr);
}

TEST_F(DialogOwnerX11Test, AColourChooserFromATimerOpensOverTheEditorActiveLast)
{
    ui::ColorChooser chooser;
    // Shown from the run loop, outside every event: the editor just attached is the active one.
    bool answered = true;
    platform::RunLoopTimer* opener = loop.addTimer(0.01, 0.0, false, [&] { answered = chooser.show(); });
    Seen seen;
    platform::RunLoopTimer* watcher = watch([&] { return chooser.getDialog(); }, seen);
    ASSERT_TRUE(pumpUntil([&] { return seen.asked && chooser.getDialog() == nullptr; }));
    stop(opener);
    stop(watcher);
    EXPECT_FALSE(answered);
    EXPECT_EQ(seen.transientFor, hostWindow);
    EXPECT_EQ(seen.ownerPanel, panel);
}

TEST_F(DialogOwnerX11Test, ADialogOpenedFromAFrameOfTheEditorOpensOverTheHostsWindowToo)
{
    auto* frame = new ui::Frame(panel);
    frame->setBounds(200, 250, 300, 200);
    ui::ColorChooser chooser;
    bool returned = false;
    addOpener(*frame->getNativePanel(), [&] {
        chooser.show();
        returned = true;
    });
    frame->show();
    platform::TopLevelWindow* native = frame->getNativeWindow()->getWindow();
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(pumpUntil([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(host, static_cast<Window>(native->getId()), &attributes) != 0
            && attributes.map_state == IsViewable;
    }));
    Seen seen;
    platform::RunLoopTimer* watcher = watch([&] { return chooser.getDialog(); }, seen);
    pressAt(200 + 100, 250 + 100);
    ASSERT_TRUE(pumpUntil([&] { return returned; }));
    stop(watcher);
    EXPECT_EQ(seen.transientFor, hostWindow);
    EXPECT_EQ(seen.ownerPanel, panel) << "the frame's editor, not the frame";

    // The frame gone, the editor stays the one active last.
    frame->dispose();
    util::release(frame);
    Seen after;
    watcher = watch([&] { return chooser.getDialog(); }, after);
    platform::RunLoopTimer* opener = loop.addTimer(0.01, 0.0, false, [&] { chooser.show(); });
    ASSERT_TRUE(pumpUntil([&] { return after.asked && chooser.getDialog() == nullptr; }));
    stop(opener);
    stop(watcher);
    EXPECT_EQ(after.transientFor, hostWindow);
}

TEST_F(DialogOwnerX11Test, WithoutAnEditorTheDialogsStayUnowned)
{
    closeEditor();
    EXPECT_EQ(ui::NativePanel::getActivePanel(), nullptr);
    platform::TopLevelWindow::Backend backend = platform::TopLevelWindow::getDefaultBackend();
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_X11);
    setenv("DISPLAY", server.name().c_str(), 1);
    ui::FileDialog chooser;
    Seen seen;
    platform::RunLoopTimer* watcher = watch([&] { return chooser.getDialog(); }, seen);
    platform::RunLoopTimer* opener = loop.addTimer(0.01, 0.0, false, [&] { chooser.show(); });
    ASSERT_TRUE(pumpUntil([&] { return seen.asked && chooser.getDialog() == nullptr; }));
    stop(opener);
    stop(watcher);
    platform::TopLevelWindow::setDefaultBackend(backend);
    EXPECT_EQ(seen.transientFor, 0u);
    EXPECT_EQ(seen.ownerPanel, nullptr);
}

} // namespace
