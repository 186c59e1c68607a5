// The dialogs run modally in headless top-level windows: presses injected into the dialog's
// panel answer them, the window manager's close cancels them, and their content is read back
// in pixels from the panel's surface. The run loop goes by a manual clock, which stamps the
// injected input too: a double click is one however slowly the test runs. A run that nothing
// answers fails and is closed by the watchdog.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "GlDriver.h"
#include "platform/HeadlessPeerView.h"
#include "platform/HeadlessTopLevelWindow.h"
#include "platform/ManualClock.h"
#include "platform/NativeInput.h"
#include "platform/RunLoop.h"
#include "platform/TopLevelWindow.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/Color.h"
#include "ui/platform/Context.h"
#include "ui/support/ModalWatchdog.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/dialogs/ColorChooser.h"
#include "ui/widgets/dialogs/ColorChooserPane.h"
#include "ui/widgets/dialogs/FileDialog.h"
#include "ui/widgets/dialogs/FileDialogPane.h"
#include "ui/widgets/dialogs/FileListModel.h"
#include "ui/widgets/dialogs/OptionPane.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/text/TextField.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/CallDeadline.h"
#include "util/LogCapture.h"
#include "util/Ref.h"

// LeakSanitizer looks this hook up by its plain C name at run time, hence extern "C" and the place
// outside the unnamed namespace. In a build without the sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

// Mesa's rasteriser threads synchronise in code that ThreadSanitizer does not see.
extern "C" const char* __tsan_default_suppressions()
{
    // One suppression to a line, so each entry needs its "\n". "race:" and "deadlock:" entries
    // silence reports whose stacks match the name, while "called_from_lib:" ignores the
    // intercepted calls that library makes. The two adjacent literals are joined into one string.
    return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\nrace:libglapi.so\ncalled_from_lib:swrast_dri.so\n"
           "deadlock:libLLVM\ndeadlock:swrast_dri.so\n";
}

namespace {

namespace fs = std::filesystem;
using platform::NativeInput;

// The shared base of the tests here. A dialog's show() does not return until its run ends, so a
// test cannot act on the dialog after calling it: it queues a lambda with during() first, calls
// show(), and checks the answer once show() is back. The lambda plays the user, through input
// injected into the headless peer.
class DialogRun : public ::testing::Test {
protected:
    // The default backend is process-wide state, so the old one is kept and put back in TearDown.
    // It has to be switched before a test makes its first dialog: windowOf() and peerOf() cast to
    // the headless types and give null for windows of another backend.
    void SetUp() override
    {
        m_backend = platform::TopLevelWindow::getDefaultBackend();
        platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
    }
    void TearDown() override { platform::TopLevelWindow::setDefaultBackend(m_backend); }

    // Runs the action once the modal run that starts next is going; the run is bounded from now.
    void during(std::function<void()> action)
    {
        // Call this before show(), never after: the queued action waits until the run loop turns,
        // which happens inside show(). The lambdas capture locals by reference, so an action that
        // no run picked up has to be flushed with runOnce() before those locals go out of scope.
        watchdog.arm();
        loop.post(std::move(action));
    }

    static platform::HeadlessPeerView* peerOf(ui::Dialog& dialog)
    {
        // Null comes back both for a dialog without a panel and for a panel whose peer is not
        // headless. press() checks for that, pixels() does not.
        ui::NativePanel* panel = dialog.getNativePanel();
        return panel != nullptr ? dynamic_cast<platform::HeadlessPeerView*>(panel->getView()->getPeerView()) : nullptr;
    }
    static platform::HeadlessTopLevelWindow* windowOf(ui::Dialog& dialog)
    {
        // The cast also passes a null window through as null. The dialog's native window itself
        // must exist, since it is dereferenced here.
        return dynamic_cast<platform::HeadlessTopLevelWindow*>(dialog.getNativeWindow()->getWindow());
    }
    static NativeInput input(NativeInput::Type type, const ui::Point& p, uint32_t state)
    {
        // The state holds the buttons down just before the event, as X11 reports it. That is why
        // press() passes 0 with the press and STATE_BUTTON1 with the release.
        NativeInput event;
        event.type = type;
        event.button = 1;
        event.x = p.x;
        event.y = p.y;
        event.state = state;
        return event;
    }
    // Where the component's centre lies in the dialog's panel, laid out first.
    static ui::Point centreIn(ui::Dialog& dialog, ui::Component& component)
    {
        // Without the layout a component may still have the bounds it was made with, and the click
        // would land somewhere else in the panel.
        dialog.getNativePanel()->validate();
        return ui::Utilities::convertPoint(
            component, ui::Point(component.getWidth() / 2, component.getHeight() / 2), *dialog.getNativePanel());
    }
    // A press and release of the first button, as the window system reports them: a second
    // after the last input, so that it is a click of its own.
    void click(ui::Dialog& dialog, const ui::Point& p)
    {
        clock.advance(1.0);
        press(dialog, p);
    }
    // Two presses and releases 0.1 s apart.
    void doubleClick(ui::Dialog& dialog, const ui::Point& p)
    {
        // With t the time after this step, the first press comes at t, its release at t + 0.01,
        // the second press at t + 0.11 and its release at t + 0.12. The leading second keeps the
        // pair from joining an earlier click into a longer series.
        clock.advance(1.0);
        press(dialog, p);
        clock.advance(0.1);
        press(dialog, p);
    }
    void press(ui::Dialog& dialog, const ui::Point& p)
    {
        platform::HeadlessPeerView* peer = peerOf(dialog);
        // An ASSERT returns only from the function it stands in, which must return void. On a null
        // peer this helper stops, and the calling lambda goes on without the click.
        ASSERT_NE(peer, nullptr);
        peer->inject(input(NativeInput::BUTTON_PRESS, p, 0));
        clock.advance(0.01);
        peer->inject(input(NativeInput::BUTTON_RELEASE, p, NativeInput::STATE_BUTTON1));
    }
    // The panel drawn and read back as 0xRRGGBB, rows from the top.
    static std::vector<uint32_t> pixels(ui::Dialog& dialog, int& width, int& height)
    {
        ui::NativePanel* panel = dialog.getNativePanel();
        panel->validate();
        // The expose stands in for the window system's request to draw. It comes after validate(),
        // so that the surface shows the finished layout.
        peerOf(dialog)->injectExpose();
        ui::Context* context = panel->getContext();
        // A GL context can be current in one thread at a time. The lock is therefore taken before
        // makeCurrent() and given back only after the context has been made not current, so the
        // next holder of the lock finds it free.
        context->lock();
        context->makeCurrent();
        width = context->getWidth();
        height = context->getHeight();
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        // The index below takes rows to follow each other without a gap. An alignment of 8 left
        // set elsewhere would pad each row of an odd width, and the rows would then overrun the
        // buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ui::Context::setCurrent(nullptr);
        context->unlock();
        std::vector<uint32_t> out(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // glReadPixels delivers the bottom row first, so the rows are turned over: in an
                // image 100 high, y = 0 is read from row 99 and y = 99 from row 0.
                const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                // The bytes 0x12, 0x34, 0x56 become 0x123456. Alpha is dropped, so comparisons see
                // only the colour.
                out[static_cast<size_t>(y) * width + x] = (p[0] << 16) | (p[1] << 8) | p[2];
            }
        }
        return out;
    }

    // The order of these three members matters: the loop keeps to the clock and the watchdog to
    // the loop, so each is built after what it uses and destroyed before it. The clock moves only
    // when a test advances it.
    platform::ManualClock clock{100.0};
    platform::RunLoop loop{&clock};
    testsupport::ModalWatchdog watchdog{loop};
    // Only a starting value; SetUp overwrites it with the backend really in force before TearDown
    // reads it.
    platform::TopLevelWindow::Backend m_backend = platform::TopLevelWindow::BACKEND_X11;
};

// --- option panes ---

ui::Button* buttonOf(ui::OptionPane& pane, const char* text)
{
    // The row of buttons is the pane's third component. The text must match exactly, padding
    // included: " OK " and " No " carry spaces, "Cancel" does not. Anything else, a changed order
    // of components too, gives null.
    auto* row = dynamic_cast<ui::Panel*>(pane.getComponent(2));
    for (uint32_t i = 0; row != nullptr && i < row->getComponentCount(); ++i) {
        auto* button = dynamic_cast<ui::Button*>(row->getComponent(i));
        if (button != nullptr && button->getText() != nullptr && std::string(button->getText()) == text) {
            return button;
        }
    }
    return nullptr;
}

TEST_F(DialogRun, APressedButtonAnswersAndEndsTheRun)
{
    // Each case gets a pane and dialog of its own, so an answer left from one case cannot pass for
    // that of the next.
    struct Case {
        ui::OptionType type;
        const char* button;
        ui::OptionResult result;
    } const cases[] = {
        {ui::OPTION_TYPE_OK_CANCEL, " OK ", ui::OPTION_RESULT_OK},
        {ui::OPTION_TYPE_OK_CANCEL, "Cancel", ui::OPTION_RESULT_CANCEL},
        {ui::OPTION_TYPE_YES_NO_CANCEL, " No ", ui::OPTION_RESULT_NO},
        {ui::OPTION_TYPE_YES_NO, " Yes ", ui::OPTION_RESULT_YES},
    };
    for (const Case& c : cases) {
        auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Really?", ui::MESSAGE_TYPE_QUESTION, c.type));
        auto dialog = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "Question"));
        ASSERT_NE(windowOf(*dialog), nullptr);
        EXPECT_STREQ(dialog->getTitle(), "Question");
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->getContentPane(), pane.get());
        // The expectations inside the lambda count for nothing if it never runs. This flag catches
        // a show() that returns without having started a run.
        bool ran = false;
        during([&] {
            ran = true;
            EXPECT_EQ(ui::Dialog::getModalRunDepth(), 1);
            EXPECT_TRUE(windowOf(*dialog)->isVisible());
            click(*dialog, centreIn(*dialog, *buttonOf(*pane, c.button)));
        });
        dialog->show();
        EXPECT_TRUE(ran);
        EXPECT_EQ(ui::Dialog::getModalRunDepth(), 0);
        EXPECT_EQ(pane->getValue(), c.result) << c.button;
        // The end of the run hides the window but does not destroy it, so it can still be asked
        // here. Only dispose() takes it away.
        EXPECT_FALSE(windowOf(*dialog)->isVisible());
        dialog->dispose();
    }
}

TEST_F(DialogRun, TheWindowManagersCloseLeavesTheValueUninitialized)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(
        new ui::OptionPane("Really?", ui::MESSAGE_TYPE_QUESTION, ui::OPTION_TYPE_YES_NO_CANCEL));
    auto dialog = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "Question"));
    // Closing the window presses no button, so the value must stay UNINITIALIZED and not become
    // CANCEL, which is what the pane's own "Cancel" button answers. A caller can tell the two
    // apart.
    during([&] { windowOf(*dialog)->requestClose(); });
    dialog->show();
    EXPECT_EQ(ui::Dialog::getModalRunDepth(), 0);
    EXPECT_EQ(pane->getValue(), ui::OPTION_RESULT_UNINITIALIZED);
    dialog->dispose();
}

TEST_F(DialogRun, CreateDialogPacksThePaneAndFindsItsOwner)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Message", ui::MESSAGE_TYPE_PLAIN,
        ui::OPTION_TYPE_YES_NO_CANCEL));
    // The pane leaves an earlier parent.
    auto holder = util::Ref<ui::Panel>::adopt(new ui::Panel());
    holder->add(pane.get());
    // Both arguments may be null: the dialog then has no owner, and its title reads back as an
    // empty string.
    auto dialog = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, nullptr));
    EXPECT_EQ(holder->getComponentCount(), 0u);
    EXPECT_STREQ(dialog->getTitle(), "");
    const ui::Dimension preferred = pane->getPreferredSize();
    const ui::Insets insets = dialog->getInsets();
    // The dialog is the pane plus its own insets: a pane that prefers 300 pixels, with insets of 4
    // left and right, gives a width of 308.
    EXPECT_EQ(dialog->getWidth(), preferred.width + insets.left + insets.right);
    EXPECT_EQ(dialog->getHeight(), preferred.height + insets.top + insets.bottom);

    // A parent inside another window's panel: the dialog is that panel's, transient for it.
    auto child = util::Ref<ui::Panel>::adopt(new ui::Panel());
    // The content pane is the option pane itself, so the child ends up inside it. That is done
    // only after the sizes were compared, because another child may change the preferred size.
    dialog->getContentPane()->add(child.get());
    auto pane2 = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("y"));
    auto owned = util::Ref<ui::Dialog>::adopt(pane2->createDialog(child.get(), "owned"));
    EXPECT_EQ(owned->getOwnerPanel(), dialog->getNativePanel());
    // The ownership is checked on two levels: the panel the dialog names as its owner, and the id
    // the native window was given to be transient for.
    EXPECT_EQ(windowOf(*owned)->getOwner(), windowOf(*dialog)->getId());
    // A window as parent owns the dialog itself.
    auto pane3 = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("z"));
    auto ownedByWindow = util::Ref<ui::Dialog>::adopt(pane3->createDialog(dialog.get(), "by window"));
    EXPECT_EQ(ownedByWindow->getOwnerPanel(), dialog->getNativePanel());
    // The owned dialogs go first and their owner last, so none of them loses its owner while it is
    // still open.
    for (ui::Dialog* d : {ownedByWindow.get(), owned.get(), dialog.get()}) {
        d->dispose();
    }
}

// A dialog made 1 pixel small would show nothing a user can answer: it grows to its content.
TEST_F(DialogRun, ADialogIsShownNoSmallerThanItsContent)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Can you read me?", ui::MESSAGE_TYPE_QUESTION,
        ui::OPTION_TYPE_YES_NO));
    auto dialog = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "Question"));
    const ui::Dimension packed = dialog->getPackedSize();
    // Makes sure that the 1 by 1 bounds set next really are smaller than the content; otherwise
    // the test would prove nothing.
    ASSERT_GT(packed.width, 1.0);
    dialog->setBounds(ui::Rectangle(20, 30, 1, 1));
    int width = 0;
    int height = 0;
    // The size is read during the run, since it is show() that enlarges the dialog. What the
    // action sees is the size a user would have in front of them.
    during([&] {
        width = dialog->getWidth();
        height = dialog->getHeight();
        windowOf(*dialog)->requestClose();
    });
    dialog->show();
    EXPECT_EQ(width, static_cast<int>(packed.width));
    EXPECT_EQ(height, static_cast<int>(packed.height));
    dialog->dispose();
}

// The first dialog gives the pane up cleanly: no root pane keeps a content pane it lost.
TEST_F(DialogRun, ASecondDialogOnOnePaneTakesItFromTheFirst)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Twice?"));
    auto first = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "first"));
    // A component has one parent, so making the second dialog pulls the pane out of the first. The
    // first must then hold a content pane that is neither null nor the shared one, as the checks
    // below require.
    auto second = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "second"));
    EXPECT_EQ(second->getContentPane(), pane.get());
    ASSERT_NE(first->getContentPane(), nullptr);
    EXPECT_NE(first->getContentPane(), pane.get());
    EXPECT_EQ(ui::Utilities::getWindow(*first->getContentPane()), first.get());
    EXPECT_EQ(ui::Utilities::getWindow(*pane), second.get());
    // Laid out and disposed in either order, neither touches the other's tree.
    first->pack();
    first->dispose();
    // Had the first dialog still counted the pane as its own, its layout or disposal would have
    // torn the pane out of the second one.
    EXPECT_EQ(ui::Utilities::getWindow(*pane), second.get());
    second->dispose();
}

// An editor that closes while its script's question is open ends that question; a question the
// script asks after it is answered at once (cancel) instead of waiting for a user who cannot see it.
TEST_F(DialogRun, AQuestionAskedWhileTheEditorClosesIsAnsweredAtOnce)
{
    auto frame = util::Ref<ui::Frame>::adopt(new ui::Frame());
    auto parent = util::Ref<ui::Panel>::adopt(new ui::Panel());
    frame->getContentPane()->add(parent.get());
    // Disposing of the panel's windows ends the question in the middle of its run, and from then
    // on the panel counts as closing. The second question below depends on that state.
    during([&] { ui::Window::disposeWindowsOf(frame->getNativePanel()); });
    EXPECT_EQ(ui::OptionPane::showMessageDialog(parent.get(), "First", "Title", ui::MESSAGE_TYPE_INFORMATION),
        ui::OPTION_RESULT_UNINITIALIZED);
    // Tells two outcomes apart. If the second question wrongly starts a run, the queued action
    // runs within it at depth 1 and sets this to true. If it is answered at once, the action is
    // still queued when the call returns.
    bool waited = false;
    // Ends a run that should not have started, so that the test fails rather than hangs.
    during([&] {
        waited = ui::Dialog::getModalRunDepth() > 0;
        ui::Window::disposeWindowsOf(frame->getNativePanel());
    });
    EXPECT_EQ(ui::OptionPane::showMessageDialog(parent.get(), "Again", "Title", ui::MESSAGE_TYPE_INFORMATION),
        ui::OPTION_RESULT_UNINITIALIZED);
    // Runs the action left in the queue, now outside any modal run, so it sees depth 0 and leaves
    // the flag false. It also has to run before the locals it refers to are gone.
    loop.runOnce(0.0);
    EXPECT_FALSE(waited);
    frame->dispose();
}

// True when a line logged so far holds the part.
bool logged(const std::string& part)
{
    // Reads what has been captured up to now, so a test needs a LogCapture alive before the call
    // that should log. With no lines the answer is false.
    const std::vector<std::string> lines = testsupport::LogCapture::lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A dialog whose owner window was disposed of has no owner panel: while an editor of the thread
// closes, its question is answered at once too.
TEST_F(DialogRun, AnOwnerlessQuestionIsAnsweredAtOnceWhileAnEditorCloses)
{
    auto editor = util::Ref<ui::Frame>::adopt(new ui::Frame());
    auto gone = util::Ref<ui::Frame>::adopt(new ui::Frame());
    // The order sets the scene: this frame goes first, so that a dialog made on it finds no owner
    // panel. Then the other frame's windows are disposed of, which marks an editor as closing.
    // Only the second fact can make the ownerless dialog return at once.
    gone->dispose();
    ui::Window::disposeWindowsOf(editor->getNativePanel());
    auto dialog = util::Ref<ui::Dialog>::adopt(new ui::Dialog(gone.get(), "Again", true));
    EXPECT_EQ(dialog->getOwnerPanel(), nullptr);
    bool waited = false;
    // Ends a run that should not have started, so that the test fails rather than hangs.
    during([&] {
        waited = ui::Dialog::getModalRunDepth() > 0;
        dialog->dispose();
    });
    // Created before show(), because the message expected below is logged during that call.
    testsupport::LogCapture log;
    dialog->show();
    loop.runOnce(0.0);
    EXPECT_FALSE(waited);
    EXPECT_TRUE(logged("Dialog: the editor is closing; the dialog is answered with cancel."));
    dialog->dispose();
    editor->dispose();
}

// A panel whose preferred size takes a while to work out.
class SlowPanel : public ui::Panel {
public:
    ui::Dimension getPreferredSize() const override
    {
        // usleep counts microseconds, so this is 0.3 s of real time, well over the 0.1 s that the
        // slow case below allows. The manual clock would not notice it, so the deadline has to go
        // by another one.
        usleep(300 * 1000);
        return ui::Panel::getPreferredSize();
    }
};

// A modal run's set-up (its layout, the window shown) is the calling script's time: a call with
// no time left before the dialog is shown, or once it is, starts no run (cancel, logged).
TEST_F(DialogRun, AQuestionWhoseCallHasNoTimeLeftStartsNoRun)
{
    // The first case's deadline lies a second in the past when show() is called. The second has
    // 0.1 s left at the start, which the slow panel's 0.3 s use up during layout. The last field
    // is the part of the log line that tells at which of the two points the run was refused.
    struct Case {
        const char* name;
        double secondsLeft;
        bool slowContent;
        const char* logged;
    };
    const Case cases[] = {
        {"none left before", -1.0, false, "no time left to show it"},
        {"used up by the layout", 0.1, true, "no time left once it is shown"},
    };
    auto owner = util::Ref<ui::Frame>::adopt(new ui::Frame());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = util::Ref<ui::Dialog>::adopt(new ui::Dialog(owner.get(), "Question", true));
        if (c.slowContent) {
            auto slow = util::Ref<SlowPanel>::adopt(new SlowPanel());
            dialog->getContentPane()->add(slow.get());
        }
        bool waited = false;
        during([&] {
            waited = ui::Dialog::getModalRunDepth() > 0;
            dialog->dispose();
        });
        testsupport::LogCapture log;
        // Set after the dialog and its content are built, so that only the work within show()
        // counts against it.
        util::CallDeadline::set(util::CallDeadline::now() + c.secondsLeft);
        dialog->show();
        // The deadline is not tied to the dialog, so it is reset straight after show(); otherwise
        // it would also bear on the next case and on later tests.
        util::CallDeadline::set(0.0);
        // The native window exists even though the run was refused; what must not happen is that
        // it stays visible with nobody waiting for its answer.
        ASSERT_NE(windowOf(*dialog), nullptr);
        EXPECT_FALSE(windowOf(*dialog)->isVisible()) << "the window is not left up";
        loop.runOnce(0.0);
        EXPECT_FALSE(waited);
        EXPECT_TRUE(logged(c.logged));
        dialog->dispose();
    }
    // With time left the run starts as ever.
    auto dialog = util::Ref<ui::Dialog>::adopt(new ui::Dialog(owner.get(), "Question", true));
    // The counter-check: the same kind of dialog with 60 s left does run, so the refusals above
    // come from the deadline and not from the set-up.
    bool waited = false;
    during([&] {
        waited = ui::Dialog::getModalRunDepth() > 0;
        dialog->dispose();
    });
    util::CallDeadline::set(util::CallDeadline::now() + 60.0);
    dialog->show();
    util::CallDeadline::set(0.0);
    EXPECT_TRUE(waited);
    owner->dispose();
}

TEST_F(DialogRun, AStaticQuestionEndedWithoutAButtonAnswersUninitialized)
{
    // The question is asked for a component in a frame's panel: its dialog is that panel's, and
    // goes when the panel's windows are disposed of.
    auto frame = util::Ref<ui::Frame>::adopt(new ui::Frame());
    auto parent = util::Ref<ui::Panel>::adopt(new ui::Panel());
    frame->getContentPane()->add(parent.get());
    during([&] {
        EXPECT_EQ(ui::Dialog::getModalRunDepth(), 1);
        // The frame and the question's dialog. The frame counts as open although it was never
        // shown, so after the call one window remains: the static question removes its own dialog
        // and leaves the frame.
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 2);
        ui::Window::disposeWindowsOf(frame->getNativePanel());
    });
    EXPECT_EQ(ui::OptionPane::showMessageDialog(parent.get(), "Hello", "Title", ui::MESSAGE_TYPE_INFORMATION),
        ui::OPTION_RESULT_UNINITIALIZED);
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 1);
    frame->dispose();
}

TEST_F(DialogRun, OptionPanePixels)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(
        new ui::OptionPane("Save?", ui::MESSAGE_TYPE_QUESTION, ui::OPTION_TYPE_YES_NO_CANCEL));
    auto dialog = util::Ref<ui::Dialog>::adopt(pane->createDialog(nullptr, "Pixels"));
    int width = 0;
    int height = 0;
    during([&] {
        const std::vector<uint32_t> image = pixels(*dialog, width, height);
        // A failed ASSERT leaves only the lambda, before the hide() at its end. The run then goes
        // on until the watchdog closes it.
        ASSERT_GE(width, pane->getWidth());
        // Index of a point in the row-by-row image: with a width of 300, (10, 2) is element 610.
        // There is no range check, so points must be converted to the panel first and lie inside
        // it.
        auto at = [&](const ui::Point& p) { return image[static_cast<size_t>(p.y) * width + p.x]; };
        // The pane's 15-pixel border shows one background all round.
        ui::NativePanel& panel = *dialog->getNativePanel();
        // The sample 5 pixels in from the corner lies within the border and sets the background
        // for all comparisons below: the opposite corner, the middle of the top edge, and the
        // buttons.
        const uint32_t expected = at(ui::Utilities::convertPoint(*pane, ui::Point(5, 5), panel));
        EXPECT_EQ(at(ui::Utilities::convertPoint(*pane, ui::Point(pane->getWidth() - 5, pane->getHeight() - 5), panel)),
            expected);
        EXPECT_EQ(at(ui::Utilities::convertPoint(*pane, ui::Point(pane->getWidth() / 2, 7), panel)), expected);
        // Each button, in the order Yes, No, Cancel from the left, paints something of its own
        // over the background.
        int previousRight = -1;
        for (const char* text : {" Yes ", " No ", "Cancel"}) {
            ui::Button* button = buttonOf(*pane, text);
            ASSERT_NE(button, nullptr);
            const ui::Point origin = ui::Utilities::convertPoint(*button, ui::Point(0, 0), *dialog->getNativePanel());
            // The value kept is a button's last column. A button at x = 20 that is 60 wide ends at
            // 79, so the next must start at 80 or beyond: the order is right and none overlap.
            // Starting from -1 lets the first button stand at 0.
            EXPECT_GT(origin.x, previousRight);
            previousRight = origin.x + button->getWidth() - 1;
            int differing = 0;
            for (int y = origin.y; y < origin.y + button->getHeight(); ++y) {
                for (int x = origin.x; x < origin.x + button->getWidth(); ++x) {
                    differing += at(ui::Point(x, y)) != expected ? 1 : 0;
                }
            }
            // More than half of the button's area must differ from the background: for 60 by 20
            // pixels, over 600 of 1200. A button that drew only its text would hardly reach that.
            EXPECT_GT(differing, button->getWidth() * button->getHeight() / 2) << text;
        }
        dialog->hide();
    });
    dialog->show();
    dialog->dispose();
}

// --- the file dialog ---

class FileDialogRun : public DialogRun {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown. The process id in the folder's name
        // keeps test processes running side by side apart, and remove_all clears what an earlier
        // run with the same id left behind.
        DialogRun::SetUp();
        m_folder = fs::temp_directory_path() / ("file-dialog-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "sub");
        // The tests address rows by number and rely on this content: the folder lists "sub/" as
        // row 0, "a.txt" as row 1 and "b.txt" as row 2, and "sub/" holds a single file. A new file
        // here shifts those numbers.
        std::ofstream(m_folder / "sub" / "take.wav") << "x";
        std::ofstream(m_folder / "a.txt") << "x";
        std::ofstream(m_folder / "b.txt") << "x";
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
        DialogRun::TearDown();
    }
    std::string folder() const { return m_folder.string(); }
    // The row's centre in the dialog's panel.
    static ui::Point rowIn(ui::Dialog& dialog, ui::List& list, uint32_t index)
    {
        dialog.getNativePanel()->validate();
        // The point taken is 10 pixels in from the row's left edge and halfway down it, in the
        // list's own coordinates until it is converted.
        const ui::Rectangle cell = list.getCellBounds(index, index);
        return ui::Utilities::convertPoint(list, ui::Point(cell.x + 10, cell.y + cell.height / 2), *dialog.getNativePanel());
    }

    fs::path m_folder;
};

TEST_F(FileDialogRun, ChoosingAFileAnswersItAndItsFolder)
{
    ui::FileDialog chooser("Open a take", ui::FILE_DIALOG_OPEN);
    chooser.setDirectory(folder().c_str());
    chooser.setFile("ignored.wav");
    // A name handed in is not an answer: getFile() stays null until a run has been confirmed.
    EXPECT_EQ(chooser.getFile(), nullptr);
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->getTitle(), "Open a take");
        ui::FileDialogPane* pane = chooser.getPane();
        ASSERT_EQ(pane->getModel()->getSize(), 3u);
        // Into "sub/" by a double click, then the file there by selecting it and "Open".
        doubleClick(*dialog, rowIn(*dialog, *pane->getList(), 0));
        EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/sub/");
        // This lands on the same spot as the double click before it, where row 0 is now
        // "take.wav". The second that click() lets pass first keeps it from counting as a third
        // click of that series.
        click(*dialog, rowIn(*dialog, *pane->getList(), 0));
        EXPECT_EQ(pane->getList()->getSelectedIndex(), 0u);
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/sub/take.wav").c_str());
    EXPECT_STREQ(chooser.getDirectory(), (folder() + "/sub/").c_str());
    // The dialog exists only while show() runs, which is why each action fetches it anew instead
    // of keeping a pointer from an earlier run.
    EXPECT_EQ(chooser.getDialog(), nullptr);

    // Shown again it starts in the chosen file's folder; "Up" and a double click on a file.
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/sub/");
        click(*dialog, centreIn(*dialog, *pane->getUpButton()));
        EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/");
        // Row 2 is "b.txt". A double click on a file confirms it at once, without the "Open"
        // button, whereas on a folder it only leads inside.
        doubleClick(*dialog, rowIn(*dialog, *pane->getList(), 2));
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/b.txt").c_str());
    EXPECT_STREQ(chooser.getDirectory(), (folder() + "/").c_str());
}

TEST_F(FileDialogRun, CancelAndTheWindowManagersCloseAnswerNothing)
{
    ui::FileDialog chooser("Save", ui::FILE_DIALOG_SAVE);
    EXPECT_EQ(chooser.getMode(), ui::FILE_DIALOG_SAVE);
    chooser.setDirectory(folder().c_str());
    // Both ways out are tried on the same chooser. A file is selected first in each, so that the
    // null answers show that a selection is dropped, not merely that there was none.
    for (bool cancel : {true, false}) {
        during([&] {
            ui::Dialog* dialog = chooser.getDialog();
            ui::FileDialogPane* pane = chooser.getPane();
            EXPECT_STREQ(pane->getConfirmButton()->getText(), "Save");
            click(*dialog, rowIn(*dialog, *pane->getList(), 1));
            if (cancel) {
                click(*dialog, centreIn(*dialog, *pane->getCancelButton()));
            } else {
                windowOf(*dialog)->requestClose();
            }
        });
        chooser.show();
        EXPECT_EQ(chooser.getFile(), nullptr) << cancel;
        EXPECT_EQ(chooser.getDirectory(), nullptr) << cancel;
    }
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
}

TEST_F(FileDialogRun, AnUnreadableFolderIsSaidAndTheDialogStillAnswers)
{
    ui::FileDialog chooser;
    EXPECT_EQ(chooser.getMode(), ui::FILE_DIALOG_OPEN);
    chooser.setDirectory((folder() + "/missing").c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        EXPECT_EQ(pane->getModel()->getSize(), 0u);
        // The folder is reported with a trailing slash although it was set without one, and the
        // reason is the system's own text for a missing path.
        EXPECT_STREQ(pane->getMessageLabel()->getText(),
            ("Cannot read the folder \"" + folder() + "/missing/\": No such file or directory.").c_str());
        // "Open" with nothing selected does nothing; "Up" leads out.
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
        EXPECT_FALSE(pane->isFinished());
        click(*dialog, centreIn(*dialog, *pane->getUpButton()));
        EXPECT_EQ(pane->getModel()->getSize(), 3u);
        // A folder that can be read again clears the message to null, not to an empty string.
        EXPECT_EQ(pane->getMessageLabel()->getText(), nullptr);
        doubleClick(*dialog, rowIn(*dialog, *pane->getList(), 1));
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/a.txt").c_str());
}

TEST_F(FileDialogRun, ALongFolderIsListedInStepsDuringTheRun)
{
    // Three batches, so that the list is certain to be still incomplete when the first action
    // looks at it.
    const uint32_t count = 3 * ui::FileListModel::BATCH_SIZE;
    fs::create_directories(m_folder / "long");
    for (uint32_t i = 0; i < count; ++i) {
        std::ofstream(m_folder / "long" / ("f" + std::to_string(i)));
    }
    ui::FileDialog chooser;
    chooser.setDirectory((folder() + "/long").c_str());
    int steps = 0;
    std::string selected;
    uint32_t selectedAt = 0;
    // Declared apart from its assignment so that the lambda can name itself and post itself again.
    // It is captured by reference, which holds because show() returns only after the last pass.
    std::function<void()> watch;
    watch = [&] {
        ui::FileDialogPane* pane = chooser.getPane();
        ui::List* list = pane->getList();
        ++steps;
        if (pane->getModel()->isReading()) {
            // Only a batch at a time was listed so far.
            EXPECT_LT(pane->getModel()->getSize(), count);
            // The user selects the last entry listed; later batches move it down the list.
            if (selected.empty()) {
                // The last row listed is the one with most entries ahead of it. Entries of later
                // batches that sort before it push it down, so the path is remembered along with
                // the index: the index has to change, the path must not.
                list->setSelectedIndex(pane->getModel()->getSize() - 1);
                selectedAt = list->getSelectedIndex();
                selected = pane->getModel()->getPath(selectedAt);
            }
            // The next batch is due on the reading timer's next tick.
            clock.advance(0.01);
            // Posting itself again, instead of looping here, hands control back to the run loop,
            // whose timer reads the next batch. The manual clock stands still between passes, so
            // without the step above that timer would never come due.
            loop.post(watch);
            return;
        }
        EXPECT_EQ(pane->getModel()->getSize(), count);
        // The selection followed its entry.
        EXPECT_EQ(pane->getModel()->getPath(list->getSelectedIndex()), selected);
        EXPECT_GT(list->getSelectedIndex(), selectedAt);
        click(*chooser.getDialog(), centreIn(*chooser.getDialog(), *pane->getCancelButton()));
    };
    during(watch);
    chooser.show();
    EXPECT_GT(steps, 1);
    EXPECT_EQ(chooser.getFile(), nullptr);
}

TEST_F(FileDialogRun, TheSelectedRowIsDrawnInTheSelectionColour)
{
    ui::FileDialog chooser;
    chooser.setDirectory(folder().c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::List* list = chooser.getPane()->getList();
        list->setSelectedIndex(1);
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> image = pixels(*dialog, width, height);
        const ui::Color c = list->getSelectionBackground();
        // Colour channels run from 0 to 1 and are rounded to bytes the way the surface is read
        // back: 0.2 gives 51, and 0.5 gives 127.5, rounded to 128.
        const uint32_t selection = (static_cast<uint32_t>(std::lround(c.getRed() * 255)) << 16)
            | (static_cast<uint32_t>(std::lround(c.getGreen() * 255)) << 8)
            | static_cast<uint32_t>(std::lround(c.getBlue() * 255));
        // Counts the exact matches within the first 200 columns of a row, stopping at the image's
        // right edge when the panel is narrower than that.
        auto count = [&](uint32_t row) {
            const ui::Rectangle cell = list->getCellBounds(row, row);
            const ui::Point origin = ui::Utilities::convertPoint(*list, ui::Point(cell.x, cell.y), *dialog->getNativePanel());
            int same = 0;
            for (int y = origin.y; y < origin.y + cell.height; ++y) {
                for (int x = origin.x; x < origin.x + 200 && x < width; ++x) {
                    same += image[static_cast<size_t>(y) * width + x] == selection ? 1 : 0;
                }
            }
            return same;
        };
        // The threshold is 1800 pixels, the same as nine full lines of 200. It leaves room for
        // what is drawn over the selection, while the rows on either side may not have a single
        // pixel of its colour.
        EXPECT_GT(count(1), 200 * 18 / 2);
        EXPECT_EQ(count(0), 0);
        EXPECT_EQ(count(2), 0);
        click(*dialog, centreIn(*dialog, *chooser.getPane()->getCancelButton()));
    });
    chooser.show();
}

// --- the save mode's file name ---

class SaveDialogRun : public FileDialogRun {
protected:
    // A key press as the window system reports it, to the dialog's focus owner.
    void key(ui::Dialog& dialog, uint32_t keySym, char c)
    {
        NativeInput event;
        event.type = NativeInput::KEY_PRESS;
        event.keySym = keySym;
        event.text[0] = c;
        event.textLength = 1;
        // Each key gets a time of its own. The release reuses the event filled in for the press,
        // key and text included.
        clock.advance(0.05);
        peerOf(dialog)->inject(event);
        event.type = NativeInput::KEY_RELEASE;
        peerOf(dialog)->inject(event);
    }
    void type(ui::Dialog& dialog, const std::string& text)
    {
        for (char c : text) {
            // For the characters typed here the X key symbol equals the character code, 'a' being
            // 0x61. The cast to unsigned char comes first because a negative char would otherwise
            // widen to a huge value such as 0xffffffe9.
            key(dialog, static_cast<unsigned char>(c), c);
        }
    }
    // 0xff0d is the X key symbol for Return, and the text that goes with it is a carriage return.
    void pressReturn(ui::Dialog& dialog) { key(dialog, 0xff0d, '\r'); }
};

TEST_F(SaveDialogRun, ATypedNameIsSavedInTheListedFolder)
{
    ui::FileDialog chooser("Save the take", ui::FILE_DIALOG_SAVE);
    chooser.setDirectory(folder().c_str());
    chooser.setFile("ignored.wav");
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        ASSERT_NE(pane->getNameField(), nullptr);
        // setFile gave the field nothing; the field has the keys from the start.
        EXPECT_STREQ(pane->getNameField()->getText(), "");
        EXPECT_TRUE(pane->getNameField()->hasFocus());
        // Typed without a click into the field first, so this works only because the field has the
        // focus when the dialog opens.
        type(*dialog, "new take.wav");
        EXPECT_STREQ(pane->getNameField()->getText(), "new take.wav");
        // Into "sub/": the row under the pointer there is not taken for the name.
        doubleClick(*dialog, rowIn(*dialog, *pane->getList(), 0));
        EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/sub/");
        EXPECT_STREQ(pane->getNameField()->getText(), "new take.wav");
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/sub/new take.wav").c_str());
    EXPECT_STREQ(chooser.getDirectory(), (folder() + "/sub/").c_str());
    // The dialog only names the file. Creating it is left to the caller, so nothing may have
    // appeared on disk.
    EXPECT_FALSE(fs::exists(m_folder / "sub" / "new take.wav"));

    // Shown again the field starts empty.
    during([&] {
        EXPECT_STREQ(chooser.getPane()->getNameField()->getText(), "");
        click(*chooser.getDialog(), centreIn(*chooser.getDialog(), *chooser.getPane()->getCancelButton()));
    });
    chooser.show();
    EXPECT_EQ(chooser.getFile(), nullptr);
}

TEST_F(SaveDialogRun, ASelectedFileFillsTheNameAndReturnSavesIt)
{
    ui::FileDialog chooser(nullptr, ui::FILE_DIALOG_SAVE);
    chooser.setDirectory(folder().c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        ui::TextField* field = pane->getNameField();
        // A folder leaves the name alone; a file puts its own there.
        click(*dialog, rowIn(*dialog, *pane->getList(), 0));
        EXPECT_STREQ(field->getText(), "");
        click(*dialog, rowIn(*dialog, *pane->getList(), 2));
        EXPECT_STREQ(field->getText(), "b.txt");
        // Edited in the field, then Return there.
        click(*dialog, centreIn(*dialog, *field));
        // Keys go to the focus owner, so without the focus the typing below would reach another
        // component.
        ASSERT_TRUE(field->hasFocus());
        // The caret goes behind the "b", so the "2" typed next turns "b.txt" into "b2.txt" instead
        // of being added at the end.
        field->setCaretPosition(1);
        type(*dialog, "2");
        EXPECT_STREQ(field->getText(), "b2.txt");
        pressReturn(*dialog);
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/b2.txt").c_str());
    EXPECT_STREQ(chooser.getDirectory(), (folder() + "/").c_str());
}

TEST_F(SaveDialogRun, NamesThatCannotBeAFileAreRefusedInTheMessageLine)
{
    // NAME_MAX counts bytes without the terminating null; where it is 255, the last name is 256
    // long and just over the limit.
    struct Case {
        std::string name;
        std::string message;
    } const cases[] = {
        {"", "Type a name for the file."},
        {"sub/take.wav", "A file name cannot contain \"/\"."},
        {"/abs.wav", "A file name cannot contain \"/\"."},
        {".", "\".\" is not a file name."},
        {"..", "\"..\" is not a file name."},
        {std::string(NAME_MAX + 1, 'x'), "The file name is longer than " + std::to_string(NAME_MAX) + " bytes."},
    };
    ui::FileDialog chooser(nullptr, ui::FILE_DIALOG_SAVE);
    chooser.setDirectory(folder().c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        for (const Case& c : cases) {
            // One run serves all cases, because a refusal leaves the dialog open. setText()
            // replaces the whole name, so nothing of the previous case remains.
            pane->getNameField()->setText(c.name.c_str());
            click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
            EXPECT_FALSE(pane->isFinished()) << c.name;
            EXPECT_STREQ(pane->getMessageLabel()->getText(), c.message.c_str()) << c.name;
            // A refused name must not move the listing either: neither "sub/take.wav" nor ".." may
            // be taken as a path to follow.
            EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/") << c.name;
        }
        // A folder's name opens the folder and clears the refusal.
        pane->getNameField()->setText("sub");
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
        EXPECT_FALSE(pane->isFinished());
        EXPECT_EQ(pane->getModel()->getFolder(), folder() + "/sub/");
        EXPECT_EQ(pane->getMessageLabel()->getText(), nullptr);
        // The name has been used up by opening the folder, so the field is emptied; left there,
        // "sub" would be looked for again inside "sub/".
        EXPECT_STREQ(pane->getNameField()->getText(), "");
        // The longest name allowed is taken.
        pane->getNameField()->setText(std::string(NAME_MAX, 'x').c_str());
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
    });
    chooser.show();
    // The limit is inclusive: exactly NAME_MAX bytes are accepted, one more was refused above.
    EXPECT_STREQ(chooser.getFile(), (folder() + "/sub/" + std::string(NAME_MAX, 'x')).c_str());
}

TEST_F(SaveDialogRun, NothingIsSavedIntoAFolderThatCannotBeRead)
{
    ui::FileDialog chooser(nullptr, ui::FILE_DIALOG_SAVE);
    chooser.setDirectory((folder() + "/missing").c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::FileDialogPane* pane = chooser.getPane();
        pane->getNameField()->setText("new.wav");
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
        EXPECT_FALSE(pane->isFinished());
        EXPECT_STREQ(pane->getMessageLabel()->getText(), "Cannot save into a folder that cannot be read.");
        // Up, and the name saves there.
        click(*dialog, centreIn(*dialog, *pane->getUpButton()));
        // The name is not typed again: it stayed in the field through the refusal and the change
        // of folder, and now saves as "new.wav".
        click(*dialog, centreIn(*dialog, *pane->getConfirmButton()));
    });
    chooser.show();
    EXPECT_STREQ(chooser.getFile(), (folder() + "/new.wav").c_str());
}

TEST_F(SaveDialogRun, TheNameFieldIsDrawnOnlyInTheSaveMode)
{
    ui::FileDialog opener;
    // The pane can be asked for without a run, unlike the dialog. In the open mode, the default,
    // it has no name field at all, so callers must expect null.
    EXPECT_EQ(opener.getPane()->getNameField(), nullptr);

    ui::FileDialog chooser(nullptr, ui::FILE_DIALOG_SAVE);
    chooser.setDirectory(folder().c_str());
    during([&] {
        ui::Dialog* dialog = chooser.getDialog();
        ui::TextField* field = chooser.getPane()->getNameField();
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> image = pixels(*dialog, width, height);
        const ui::Color c = field->getBackgroundColor();
        const uint32_t background = (static_cast<uint32_t>(std::lround(c.getRed() * 255)) << 16)
            | (static_cast<uint32_t>(std::lround(c.getGreen() * 255)) << 8)
            | static_cast<uint32_t>(std::lround(c.getBlue() * 255));
        // The field's inside in its own background, which the pane around it is not.
        const ui::Point origin = ui::Utilities::convertPoint(*field, ui::Point(0, 0), *dialog->getNativePanel());
        // Rules out a pass on a tiny field: with a side of 8 pixels or less the loops below would
        // have nothing to count.
        ASSERT_GT(field->getWidth(), 100);
        ASSERT_GT(field->getHeight(), 10);
        int inside = 0;
        for (int y = origin.y + 4; y < origin.y + field->getHeight() - 4; ++y) {
            for (int x = origin.x + 4; x < origin.x + field->getWidth() - 4; ++x) {
                inside += image[static_cast<size_t>(y) * width + x] == background ? 1 : 0;
            }
        }
        // Four pixels are left out on each side for the edge. A field of 200 by 24 leaves 192 * 16
        // = 3072 pixels, of which more than 2764 must be plain background; the rest is room for
        // anything drawn on top.
        EXPECT_GT(inside, (field->getWidth() - 8) * (field->getHeight() - 8) * 9 / 10);
        const int aboveY = origin.y - 3;
        // The pixel 3 above the middle of the field must have another colour. Otherwise a field
        // that was never drawn could pass on a pane of the same colour.
        EXPECT_NE(image[static_cast<size_t>(aboveY) * width + origin.x + field->getWidth() / 2], background);
        click(*dialog, centreIn(*dialog, *chooser.getPane()->getCancelButton()));
    });
    chooser.show();
}

// --- the colour chooser ---

TEST_F(DialogRun, ColourChooserKeepsTheColourOnlyOnOk)
{
    ui::ColorChooser chooser;
    EXPECT_EQ(chooser.getColor(), ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
    chooser.setColor(ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
    struct Case {
        const char* how;
        // "ok" has to come last: it changes the kept colour, and each pass expects the bars to
        // start from the colour set above.
        bool answer;
    } const cases[] = {{"cancel", false}, {"close", false}, {"ok", true}};
    for (const Case& c : cases) {
        during([&] {
            ui::Dialog* dialog = chooser.getDialog();
            ASSERT_NE(dialog, nullptr);
            ui::ColorChooserPane* pane = chooser.getPane();
            // The bars start at the kept colour.
            EXPECT_EQ(pane->getBar(ui::ColorChooserPane::RED)->getValue(), 51);
            // Each bar shows its channel times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153 and
            // the opaque alpha 255. In the second and third pass this also proves that the red
            // moved to 255 before was forgotten.
            EXPECT_EQ(pane->getBar(ui::ColorChooserPane::GREEN)->getValue(), 102);
            EXPECT_EQ(pane->getBar(ui::ColorChooserPane::BLUE)->getValue(), 153);
            EXPECT_EQ(pane->getBar(ui::ColorChooserPane::ALPHA)->getValue(), 255);
            pane->getBar(ui::ColorChooserPane::RED)->setValue(255);
            EXPECT_STREQ(pane->getValueLabel(ui::ColorChooserPane::RED)->getText(), "255");
            // Wrapped in a std::string so that the text is compared, not the addresses of two
            // literals.
            if (std::string(c.how) == "cancel") {
                click(*dialog, centreIn(*dialog, *pane->getCancelButton()));
            } else if (std::string(c.how) == "close") {
                windowOf(*dialog)->requestClose();
            } else {
                click(*dialog, centreIn(*dialog, *pane->getOkButton()));
            }
        });
        EXPECT_EQ(chooser.show(), c.answer) << c.how;
        if (!c.answer) {
            EXPECT_EQ(chooser.getColor(), ui::Color(0.2f, 0.4f, 0.6f, 1.0f)) << c.how;
        }
    }
    // Only red was moved, and 255 comes back as 1.0. The bars left alone at 102 and 153 still give
    // 0.4 and 0.6.
    EXPECT_EQ(chooser.getColor(), ui::Color(1.0f, 0.4f, 0.6f, 1.0f));
}

TEST_F(DialogRun, ColourSwatchPixels)
{
    ui::ColorChooser chooser;
    struct Case {
        ui::Color color;
    } const cases[] = {{ui::Color(0.2f, 0.4f, 0.6f, 1.0f)}, {ui::Color(1.0f, 0.0f, 0.0f, 0.5f)}};
    // One opaque colour, which must hide the checks completely, and one at half alpha, through
    // which they must show.
    for (const Case& c : cases) {
        chooser.setColor(c.color);
        during([&] {
            ui::Dialog* dialog = chooser.getDialog();
            ui::Component* swatch = chooser.getPane()->getSwatch();
            int width = 0;
            int height = 0;
            const std::vector<uint32_t> image = pixels(*dialog, width, height);
            const ui::Point origin = ui::Utilities::convertPoint(*swatch, ui::Point(0, 0), *dialog->getNativePanel());
            ASSERT_EQ(swatch->getWidth(), 64);
            // The first check (light, 0.8) and the second (dark, 0.4) under the colour.
            const double checks[] = {0.8, 0.4};
            for (int check = 0; check < 2; ++check) {
                // The checks are 8 pixels wide, and the sample lies 3 pixels inside each, at x
                // offsets 3 and 11, clear of the edges between them.
                const int x = origin.x + 8 * check + 3;
                const int y = origin.y + 3;
                const uint32_t pixel = image[static_cast<size_t>(y) * width + x];
                const double a = c.color.getAlpha();
                // The usual blend, colour * a + check * (1 - a). Red 1.0 at alpha 0.5 gives 0.9
                // over the light check and 0.7 over the dark one, and green 0.0 gives 0.4 and 0.2.
                // With alpha 1 the check drops out and both samples are equal.
                const double expected[] = {c.color.getRed() * a + checks[check] * (1 - a),
                    c.color.getGreen() * a + checks[check] * (1 - a), c.color.getBlue() * a + checks[check] * (1 - a)};
                const int channels[] = {int(pixel >> 16) & 0xff, int(pixel >> 8) & 0xff, int(pixel) & 0xff};
                for (int k = 0; k < 3; ++k) {
                    // The tolerance covers rounding: 0.9 * 255 is 229.5, which may be stored as
                    // 229 or 230.
                    EXPECT_NEAR(channels[k], expected[k] * 255.0, 1.5) << "check " << check << " channel " << k;
                }
            }
            // Hiding the dialog ends the run without an answer, so the colour that the next pass
            // sets is the only one in play.
            dialog->hide();
        });
        chooser.show();
    }
}

} // namespace
