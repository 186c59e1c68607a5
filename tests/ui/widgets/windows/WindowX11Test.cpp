/*
 * Drives top-level windows, frames and dialogs against a real X server and checks both sides: what
 * the toolkit reports to its listeners, and what the server holds as properties, geometry and
 * pixels. The tests play the window manager themselves over the host's display connection, then
 * pump the run loop until the toolkit has caught up. Host and windows use separate connections, so
 * state that crosses between them is mostly waited for instead of read once. Showing a modal
 * dialog blocks, so those tests do their work from timers or posted tasks that run inside the
 * dialog's own loop.
 */
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GlDriver.h"
#include "../../support/X11HostWindow.h"
#include "X11TopLevels.h"
#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/TopLevelWindow.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "platform/X11TopLevelWindow.h"
#include "ui/core/Event.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/KeyEvent.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "ui/widgets/windows/WindowEvent.h"
#include "util/AutoRef.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// LeakSanitizer looks this function up by name when it starts, so it needs C linkage and has to
// stay outside the anonymous namespace.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

namespace {

// The initialiser is there for its call, which runs during static initialisation and so before the
// first test opens a window.
const bool s_driverKept = testsupport::keepGlDriverLoaded();

using platform::X11ErrorTrap;

// Appends the id of each event in order of arrival, repeats included, so a test can check order
// and number as well as presence.
class Recorder : public ui::WindowListener {
public:
    std::vector<uint32_t> ids;
    void windowActivated(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowClosed(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowClosing(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowDeactivated(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowDeiconified(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowIconified(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    void windowOpened(ui::WindowEvent& e) override { ids.push_back(e.getId()); }
    // The record is never cleared, so this stays true after the first report. A second report of
    // the same kind has to be checked by counting.
    bool heard(uint32_t id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// Fills itself with its colour.
class Swatch : public ui::Component {
public:
    explicit Swatch(ui::Color colour) : m_colour(colour) {}

protected:
    void paintComponent(ui::Graphics& g) override
    {
        g.setColor(m_colour);
        // The fill starts at the component's own origin, so the bounds given by the parent decide
        // where it lands: bounds of 40, 30, 20, 10 colour x 40 to 59 and y 30 to 39.
        g.fillRect(0, 0, getWidth(), getHeight());
    }

private:
    ui::Color m_colour;
};

// Takes the focus when pressed and counts the keys pressed while it has it.
class KeyTarget : public ui::Component {
public:
    int keys = 0;
    int presses = 0;

    KeyTarget() { setFocusable(true); }

protected:
    // Events are not handed on to ui::Component, so the base class's own handling does not run for
    // this component.
    void processEvent(ui::Event& event) override
    {
        if (event.getId() == ui::MOUSE_EVENT_TYPE_PRESSED) {
            ++presses;
            requestFocusInWindow();
        } else if (event.getId() == ui::KEY_EVENT_TYPE_PRESSED) {
            ++keys;
        }
    }
};

// A host on its own Xvfb without a window manager: its top-level window holds the editor's
// panel in a child window; the windows opened for the panel are top-level windows of their own.
struct WindowX11Test : testing::Test, testsupport::X11HostWindow {
    void SetUp() override
    {
        openHost({30, 40, 400, 300}, true, {5, 5, 300, 200}, {0, 0, 300, 200});
        // A fatal failure here makes the test body be skipped, but TearDown still runs.
        ASSERT_TRUE(attachPanel());
    }

    void TearDown() override
    {
        closePanel();
        // Counted once the panel has gone and before the host goes, so a window left open fails
        // the test that opened it. A non-fatal check lets closeHost run even then.
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
        closeHost();
    }

    // Gives 0, which X uses for no window, when there is no native window. The id comes from the
    // live native window, so a test that still needs it after dispose has to read it first.
    static Window idOf(const ui::Window& window)
    {
        platform::TopLevelWindow* native = window.getNativeWindow()->getWindow();
        return native != nullptr ? static_cast<Window>(native->getId()) : 0;
    }

    // IsViewable means that the window and its ancestors are all mapped, so a mapped window inside
    // an unmapped parent does not count. A destroyed window makes the call return 0 and counts as
    // not viewable.
    bool viewable(Window window)
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(host, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    // Returns an empty vector when the property is missing, has another type or is not made of
    // 32-bit items, so callers can compare the result directly without a separate check for
    // failure.
    std::vector<long> property(Window window, const char* name, Atom type)
    {
        std::vector<long> values;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length of 64 is counted in 32-bit units, so at most 64 items are read; the
        // properties tested here hold five or fewer.
        if (XGetWindowProperty(host, window, XInternAtom(host, name, False), 0, 64, False, type, &actual, &format,
                &count, &after, &data)
                == Success
            && data != nullptr && format == 32) {
            // Xlib delivers 32-bit items as an array of long, even where long has 64 bits. Reading
            // them as 32-bit integers would split each item in two there.
            const auto* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        // Outside the branch above because Xlib may also allocate a buffer for a property whose
        // format was not accepted.
        if (data != nullptr) {
            XFree(data);
        }
        return values;
    }

    // Failure gives 0xffffffff, which no real result can equal since those are masked to 24 bits.
    // The server refuses to read from a window that is not viewable, so check that before calling.
    unsigned long pixel(Window window, int x, int y)
    {
        XImage* image = XGetImage(host, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xffffffffu;
        }
        const unsigned long value = XGetPixel(image, 0, 0) & 0xffffffu;
        XDestroyImage(image);
        return value;
    }
};

TEST_F(WindowX11Test, ADialogIsATransientTopLevelWindowWithTheHintsOfItsKind)
{
    // The three windows are created before the loop and are open together at first; each round
    // disposes and releases its own.
    struct Case {
        const char* name;
        ui::Window* window;
        const char* type;
        long decorations;
    } cases[] = {
        {"dialog", new ui::Dialog(panel, "Settings", false), "_NET_WM_WINDOW_TYPE_DIALOG", 2 | 8 | 16},
        {"frame", new ui::Frame(panel), "_NET_WM_WINDOW_TYPE_NORMAL", 2 | 4 | 8 | 16 | 32 | 64},
        {"window", new ui::Window(panel), "_NET_WM_WINDOW_TYPE_NORMAL", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window id = idOf(*c.window);
        ASSERT_NE(id, 0u);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        ASSERT_NE(XQueryTree(host, id, &root, &parent, &children, &count), 0);
        // This server has no window manager to put the window into a frame, so its parent stays
        // the root.
        EXPECT_EQ(parent, root) << "top-level";
        EXPECT_EQ(count, 1u) << "the panel's child window";
        if (children != nullptr) {
            XFree(children);
        }
        Window transientFor = 0;
        ASSERT_NE(XGetTransientForHint(host, id, &transientFor), 0);
        EXPECT_EQ(transientFor, hostWindow) << "the host's top-level window, above the editor's parent";
        EXPECT_EQ(property(id, "_NET_WM_WINDOW_TYPE", XA_ATOM),
            (std::vector<long>{static_cast<long>(XInternAtom(host, c.type, False))}));
        const std::vector<long> motif = property(id, "_MOTIF_WM_HINTS", AnyPropertyType);
        ASSERT_EQ(motif.size(), 5u);
        // The five items are flags, functions, decorations, input mode and status. The dialog's
        // bits are border, title and menu, 26 in total; the frame adds resize handles, minimise
        // and maximise for 126; the plain window asks for no decorations.
        EXPECT_EQ(motif[2], c.decorations);
        Atom* protocols = nullptr;
        int protocolCount = 0;
        ASSERT_NE(XGetWMProtocols(host, id, &protocols, &protocolCount), 0);
        ASSERT_EQ(protocolCount, 1);
        EXPECT_EQ(protocols[0], XInternAtom(host, "WM_DELETE_WINDOW", False));
        XFree(protocols);
        XWindowAttributes attributes{};
        ASSERT_NE(XGetWindowAttributes(host, id, &attributes), 0);
        // No bounds have been set yet, so this is the geometry a new window starts with.
        EXPECT_EQ(attributes.x, 50);
        EXPECT_EQ(attributes.y, 50);
        EXPECT_EQ(attributes.width, 100);
        EXPECT_EQ(attributes.height, 100);
        // Dispose destroys the X window, and this is expected to be visible as soon as it returns.
        // The object itself lives until its reference is released, so both calls are needed.
        c.window->dispose();
        EXPECT_EQ(XGetWindowAttributes(host, id, &attributes), 0) << "destroyed";
        util::release(c.window);
    }
    // The window's own connection flushes its requests; the server may still serve the host's
    // first, so the host reads until they have come.
    auto* titled = new ui::Frame(panel);
    titled->setTitle("K-14 meter");
    std::string title;
    EXPECT_TRUE(pumpUntil([&] {
        char* name = nullptr;
        // XFetchName hands over a string that the caller frees. The copy is kept outside the
        // lambda so that a failure can show the last title read.
        if (XFetchName(host, idOf(*titled), &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
        return title == "K-14 meter";
    })) << "title read: \"" << title << "\"";
    titled->setAlwaysOnTop(true);
    const std::vector<long> above{static_cast<long>(XInternAtom(host, "_NET_WM_STATE_ABOVE", False))};
    // The frame has not been shown, and the state property of an unmapped window is written by its
    // own client, so it appears without a window manager. Comparing the whole vector also rules
    // out further states.
    EXPECT_TRUE(pumpUntil([&] { return property(idOf(*titled), "_NET_WM_STATE", XA_ATOM) == above; }));
    titled->dispose();
    util::release(titled);
}

TEST_F(WindowX11Test, ShowFocusesAndTheWindowManagersCloseAndIconifyAreReported)
{
    auto* frame = new ui::Frame(panel);
    Recorder recorder;
    frame->addWindowListener(&recorder);
    frame->setBounds(120, 80, 200, 150);
    frame->show();
    const Window id = idOf(*frame);
    // One half asks the server and the other the toolkit. They change at different moments, so
    // both are waited for.
    ASSERT_TRUE(pumpUntil([&] { return viewable(id) && frame->isActive(); }));
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(120, 80, 200, 150));
    EXPECT_EQ(frame->getNativePanel()->getBounds(), ui::Rectangle(0, 0, 200, 150));
    // Keys go to the panel's window.
    auto* peer = static_cast<platform::X11PeerView*>(frame->getNativePanel()->getView()->getPeerView());
    // This is the child window inside the top-level one, so the focus is expected here and not on
    // id.
    const Window content = peer->getWindow();
    ASSERT_TRUE(pumpUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(host, &focus, &revert);
        return focus == content;
    }));
    EXPECT_TRUE(frame->isActive()) << "still key with the focus in its content";
    // Resized by someone else (a window manager): the panel follows.
    XResizeWindow(host, id, 220, 160);
    // The condition below reads toolkit state and makes no round trip on the host's connection.
    // Without the flush the request could stay in Xlib's buffer and the wait would run out.
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return frame->getNativePanel()->getBounds() == ui::Rectangle(0, 0, 220, 160); }));
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(120, 80, 220, 160));

    // Iconifying under X unmaps the window, so an unmap that the toolkit did not ask for is
    // reported as iconified, and the map that follows as deiconified.
    XUnmapWindow(host, id);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return recorder.heard(ui::WINDOW_EVENT_TYPE_ICONIFIED); }));
    EXPECT_FALSE(frame->isShowing());
    XMapWindow(host, id);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return recorder.heard(ui::WINDOW_EVENT_TYPE_DEICONIFIED); }));
    EXPECT_TRUE(frame->isShowing());

    testsupport::sendWindowDelete(host, id);
    // The recorder does nothing on closing, so the default applies: the frame is taken off the
    // screen and reports closed. It still has to be disposed below.
    ASSERT_TRUE(pumpUntil([&] { return recorder.heard(ui::WINDOW_EVENT_TYPE_CLOSED); }));
    EXPECT_FALSE(frame->isShowing());
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return !viewable(id); }));
    // Opened as show returns, activated when the server's focus comes; each report once, in order.
    const std::vector<uint32_t> expected{ui::WINDOW_EVENT_TYPE_OPENED, ui::WINDOW_EVENT_TYPE_ACTIVATED,
        ui::WINDOW_EVENT_TYPE_ICONIFIED, ui::WINDOW_EVENT_TYPE_DEICONIFIED, ui::WINDOW_EVENT_TYPE_CLOSING,
        ui::WINDOW_EVENT_TYPE_CLOSED};
    // Keeps the first report of each kind. The focus may leave and return while the window is
    // unmapped and mapped, so deactivations are dropped and a second activation is ignored:
    // opened, activated, iconified, deactivated, deiconified, activated, closing, closed becomes
    // the six expected.
    std::vector<uint32_t> seen;
    // Here id is an event id and hides the window id of the same name.
    for (uint32_t id : recorder.ids) {
        const bool again = std::find(seen.begin(), seen.end(), id) != seen.end();
        if (id != ui::WINDOW_EVENT_TYPE_DEACTIVATED && !again) {
            seen.push_back(id);
        }
    }
    EXPECT_EQ(seen, expected);
    frame->dispose();
    util::release(frame);
}

// What a window manager tells through properties: the iconic state of a window it keeps mapped,
// and the decorations around the content.
TEST_F(WindowX11Test, TheWindowManagersStateAndFrameExtentsAreFollowed)
{
    auto* frame = new ui::Frame(panel);
    Recorder recorder;
    frame->addWindowListener(&recorder);
    frame->setBounds(100, 60, 200, 120);
    frame->show();
    const Window id = idOf(*frame);
    ASSERT_TRUE(pumpUntil([&] { return viewable(id); }));

    const Atom wmState = XInternAtom(host, "WM_STATE", False);
    const long iconic[2] = {IconicState, None};
    // WM_STATE is both the name and the type of the property, and its two items are the state and
    // the icon window. They are passed as long because Xlib expects that for format 32.
    XChangeProperty(host, id, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(iconic), 2);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return recorder.heard(ui::WINDOW_EVENT_TYPE_ICONIFIED); }));
    // The server still has the window mapped, so isShowing has to follow the reported state and
    // not the mapping.
    EXPECT_FALSE(frame->isShowing());
    const long normal[2] = {NormalState, None};
    XChangeProperty(host, id, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal), 2);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return recorder.heard(ui::WINDOW_EVENT_TYPE_DEICONIFIED); }));
    EXPECT_TRUE(frame->isShowing());
    // The count of one is the baseline for the check after the reparenting below.
    EXPECT_EQ(std::count(recorder.ids.begin(), recorder.ids.end(), ui::WINDOW_EVENT_TYPE_ICONIFIED), 1);

    // A window manager that takes the window while it shows unmaps and maps it: no iconify.
    const Window decoration = XCreateSimpleWindow(host, DefaultRootWindow(host), 90, 30, 300, 300, 0, 0, 0);
    // Mapped before it takes the window, which could not become viewable inside an unmapped
    // parent.
    XMapWindow(host, decoration);
    // The server unmaps a mapped window, moves it and maps it again, which looks like an iconify
    // followed by its undoing. The offset keeps the content in place: 90 + 10 is 100 and 30 + 30
    // is 60, the position set above.
    XReparentWindow(host, id, decoration, 10, 30);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return viewable(id); }));
    // An event that must not come cannot be waited for, so the loop runs ten short rounds to give
    // a wrong report time to arrive.
    for (int i = 0; i < 10; ++i) {
        loop.runOnce(0.01);
    }
    EXPECT_EQ(std::count(recorder.ids.begin(), recorder.ids.end(), ui::WINDOW_EVENT_TYPE_ICONIFIED), 1);
    EXPECT_TRUE(frame->isShowing());

    // Left, right, top, bottom.
    const long extents[4] = {2, 3, 20, 4};
    XChangeProperty(host, id, XInternAtom(host, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(extents), 4);
    // Makes sure the server has stored the property before the toolkit is asked. The loop is not
    // pumped in between, so getInsets has to notice the change by itself.
    XSync(host, False);
    const ui::Insets insets = frame->getInsets();
    // The property lists left, right, top, bottom, while Insets takes top, left, bottom, right, so
    // 2, 3, 20, 4 becomes 20, 2, 4, 3.
    EXPECT_EQ(insets, ui::Insets(20, 2, 4, 3));
    // The bounds grow outwards around the content: x is 100 - 2, y is 60 - 20, the width 200 + 2 +
    // 3 and the height 120 + 20 + 4.
    EXPECT_EQ(frame->getBounds(), ui::Rectangle(98, 40, 205, 144)) << "the content where it is, framed";
    auto* content = new Swatch(ui::Color(0.0f, 0.0f, 1.0f));
    content->setPreferredSize(150, 90);
    frame->getContentPane()->add(content);
    // The pane holds a reference of its own by now, so the test can give up its own before pack
    // measures the swatch.
    util::release(content);
    frame->pack();
    // Pack fits the content to the preferred 150 by 90 and adds the insets: 150 + 2 + 3 is 155,
    // and 90 + 20 + 4 is 114.
    EXPECT_EQ(frame->getBounds().getWidth(), 155);
    EXPECT_EQ(frame->getBounds().getHeight(), 114);
    ASSERT_TRUE(pumpUntil([&] { return frame->getNativePanel()->getBounds() == ui::Rectangle(0, 0, 150, 90); }));
    frame->dispose();
    util::release(frame);
}

TEST_F(WindowX11Test, AModalDialogDrawsItsContentAndEndsWhenTheWindowManagerClosesIt)
{
    // Without a false third argument the dialog is modal, so show does not return until the dialog
    // is closed or hidden.
    auto* dialog = new ui::Dialog(panel, "Calibrate");
    ui::Container* content = dialog->getContentPane();
    ASSERT_NE(content, nullptr);
    // With no layout the swatch keeps the bounds given by hand, on which the pixel positions below
    // depend.
    content->setLayout(nullptr);
    content->setBackgroundColor(ui::Color(1.0f, 0.0f, 0.0f));
    content->setOpaque(true);
    auto* swatch = new Swatch(ui::Color(0.0f, 1.0f, 0.0f));
    dialog->add(swatch);
    swatch->setBounds(40, 30, 20, 10);
    util::release(swatch);
    // Placed and sized before it shows: the content is drawn at the new size.
    dialog->setBounds(60, 70, 160, 90);
    const Window id = idOf(*dialog);
    unsigned long background = 0;
    unsigned long inside = 0;
    unsigned long outside = 0;
    bool sent = false;
    // Inside the run: once the content shows, the pixels are read and the close button pressed.
    platform::RunLoopTimer* watcher = loop.addTimer(0.02, 0.02, true, [&] {
        // The order matters: a pixel may be read only once the window is viewable. The point lies
        // inside the swatch, which is painted over the background, so green there means that both
        // have been drawn.
        if (sent || !viewable(id) || pixel(id, 45, 35) != 0x00ff00u) {
            return;
        }
        // Beyond the initial width of 100, so this is red only if the content was drawn at the new
        // size of 160 by 90.
        background = pixel(id, 155, 85);
        // The swatch ends at 40 + 20 and 30 + 10, so 59, 39 is its last pixel and 60, 40 the first
        // one past its corner.
        inside = pixel(id, 59, 39);
        outside = pixel(id, 60, 40);
        testsupport::sendWindowDelete(host, id);
        sent = true;
    });
    // Ends the run after 20 seconds if the close never arrives, so that the test fails instead of
    // hanging.
    platform::RunLoopTimer* guard = loop.addTimer(20.0, 0.0, false, [&] { dialog->hide(); });
    dialog->show();
    // The callbacks capture locals by reference, so the timers are stopped before the test leaves
    // this scope and the loop can run again.
    watcher->invalidate();
    guard->invalidate();
    util::release(watcher);
    util::release(guard);
    EXPECT_TRUE(sent) << "the content was never drawn";
    EXPECT_EQ(background, 0xff0000u);
    EXPECT_EQ(inside, 0x00ff00u);
    EXPECT_EQ(outside, 0xff0000u);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_TRUE(dialog->isLoopIdle());
    dialog->dispose();
    util::release(dialog);
}

TEST_F(WindowX11Test, KeysReachTheDialogsFocusedComponentWhereverThePointerIs)
{
    auto* dialog = new ui::Dialog(panel, "Keys", false);
    ui::Container* content = dialog->getContentPane();
    content->setLayout(nullptr);
    auto* target = new KeyTarget();
    dialog->add(target);
    target->setBounds(10, 10, 40, 30);
    dialog->setBounds(200, 150, 120, 80);
    dialog->show();
    const Window id = idOf(*dialog);
    ASSERT_TRUE(pumpUntil([&] { return viewable(id) && dialog->isActive(); }));
    // The position is on the screen: the undecorated dialog starts at 200, 150, so this is 20, 20
    // inside it, within the target's 10 to 49 by 10 to 39.
    XTestFakeMotionEvent(host, DefaultScreen(host), 200 + 20, 150 + 20, 0);
    // XTest input passes through the server like that of a real device, so it is routed by pointer
    // position and focus.
    XTestFakeButtonEvent(host, 1, True, 0);
    XTestFakeButtonEvent(host, 1, False, 0);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return target->presses == 1 && target->hasFocus(); }));
    // The pointer leaves the dialog; the keys still go to it.
    XTestFakeMotionEvent(host, DefaultScreen(host), 5, 5, 0);
    // Fake keys are given as keycodes, which depend on the server's keyboard mapping, so the code
    // is looked up from the keysym.
    const KeyCode a = XKeysymToKeycode(host, XK_a);
    XTestFakeKeyEvent(host, a, True, 0);
    XTestFakeKeyEvent(host, a, False, 0);
    XFlush(host);
    EXPECT_TRUE(pumpUntil([&] { return target->keys == 1; }));
    // Held until here because the waits above read its counters.
    util::release(target);
    dialog->dispose();
    util::release(dialog);
}

TEST_F(WindowX11Test, NestedModalDialogsEachEndWithTheirOwnClose)
{
    auto* outer = new ui::Dialog(panel, "Outer");
    auto* inner = new ui::Dialog(outer, "Inner");
    const Window outerId = idOf(*outer);
    const Window innerId = idOf(*inner);
    Window transientFor = 0;
    ASSERT_NE(XGetTransientForHint(host, innerId, &transientFor), 0);
    EXPECT_EQ(transientFor, outerId) << "the inner dialog is transient for the outer one";
    std::vector<std::string> log;
    bool innerShown = false;
    bool innerClosed = false;
    bool outerClosed = false;
    // A timer does not run again while its own callback runs: one shows the inner dialog, the
    // other closes the dialogs as the window manager would.
    platform::RunLoopTimer* opener = loop.addTimer(0.02, 0.02, true, [&] {
        if (!innerShown && viewable(outerId)) {
            // Set before show, which blocks this callback until the inner dialog has ended.
            innerShown = true;
            log.push_back("inner shows");
            inner->show();
            log.push_back("inner returned");
        }
    });
    platform::RunLoopTimer* closer = loop.addTimer(0.02, 0.02, true, [&] {
        if (innerShown && !innerClosed && viewable(innerId)) {
            innerClosed = true;
            // Both dialogs are running here, the inner one's loop nested in the outer one's.
            EXPECT_EQ(ui::Dialog::getModalRunDepth(), 2);
            testsupport::sendWindowDelete(host, innerId);
        } else if (innerClosed && !outerClosed && log.size() == 2) {
            // Two log entries mean that the inner show has returned, so the outer dialog is closed
            // from its own run and not from within the inner one.
            outerClosed = true;
            testsupport::sendWindowDelete(host, outerId);
        }
    });
    // The inner dialog is hidden first because its show sits on the stack above the outer one's,
    // which cannot return before it.
    platform::RunLoopTimer* guard = loop.addTimer(20.0, 0.0, false, [&] {
        inner->hide();
        outer->hide();
    });
    outer->show();
    log.push_back("outer returned");
    for (platform::RunLoopTimer* timer : {opener, closer, guard}) {
        timer->invalidate();
        util::release(timer);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"inner shows", "inner returned", "outer returned"}));
    // The log could read the same after the guard had ended both runs, so this tells the two cases
    // apart.
    EXPECT_TRUE(outerClosed) << "ended by the guard";
    EXPECT_FALSE(outer->isShowing());
    inner->dispose();
    outer->dispose();
    util::release(inner);
    util::release(outer);
}

TEST_F(WindowX11Test, TheHostDestroyingItsWindowsDuringAModalRunEndsIt)
{
    auto* dialog = new ui::Dialog(panel, "Busy");
    // The dialog is disposed during its own run. This reference keeps the object alive for the
    // checks after show, once the one from its creation is given up.
    util::AutoRef keep(dialog);
    util::release(dialog);
    // Posted work waits for the loop, so it runs inside the modal run that show starts. Destroying
    // the host's window also destroys its child windows, but not the dialog, which is a top-level
    // window: the toolkit has to end that itself.
    loop.post([&] {
        // The host destroys its window without closing the editor first.
        XDestroyWindow(host, hostWindow);
        XSync(host, False);
    });
    platform::RunLoopTimer* guard = loop.addTimer(20.0, 0.0, false, [&] { dialog->hide(); });
    dialog->show();
    guard->invalidate();
    util::release(guard);
    EXPECT_EQ(dialog->getNativePanel(), nullptr) << "disposed as the editor's panel left its window";
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
}

// Disposes and releases its window when the window manager asks it to close.
class Closer : public Recorder {
public:
    ui::Window* window = nullptr;
    void windowClosing(ui::WindowEvent& e) override
    {
        // Recorded first, since the test waits for this id and the window may be gone after the
        // next lines.
        Recorder::windowClosing(e);
        window->dispose();
        // The member is cleared before the reference is dropped, so it never points to a destroyed
        // window. This happens while the event is still being delivered.
        util::release(std::exchange(window, nullptr));
    }
};

TEST_F(WindowX11Test, AListenerMayDisposeTheWindowFromTheWindowManagersClose)
{
    Closer closer;
    auto* frame = new ui::Frame(panel);
    closer.window = frame;
    frame->addWindowListener(&closer);
    frame->show();
    // Taken now because frame may no longer be used once the listener has released it; the last
    // check needs just the id.
    const Window id = idOf(*frame);
    ASSERT_TRUE(pumpUntil([&] { return viewable(id); }));
    testsupport::sendWindowDelete(host, id);
    ASSERT_TRUE(pumpUntil([&] { return closer.heard(ui::WINDOW_EVENT_TYPE_CLOSING); }));
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
    XWindowAttributes attributes{};
    EXPECT_EQ(XGetWindowAttributes(host, id, &attributes), 0) << "destroyed";
}

TEST_F(WindowX11Test, MouseInfoReadsThePointerOnTheScreen)
{
    // With no source window the move is unconditional, and the root as destination makes 123, 45 a
    // screen position.
    XWarpPointer(host, None, DefaultRootWindow(host), 0, 0, 0, 0, 123, 45);
    // The server has to move the pointer before the toolkit asks for it, possibly over another
    // connection.
    XSync(host, False);
    const ui::Point location = ui::MouseInfo::getPointerInfo().getLocation();
    EXPECT_EQ(location.x, 123.0);
    EXPECT_EQ(location.y, 45.0);
    EXPECT_EQ(ui::MouseInfo::getNumberOfButtons(), 3);
}

} // namespace
