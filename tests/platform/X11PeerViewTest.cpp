#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "RecordingClient.h"
#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/SurfaceLimits.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "util/LogCapture.h"

namespace {

using platform::PeerEvent;
using platform::PeerRect;
using platform::X11ErrorTrap;
using platform::X11PeerView;

bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A host on its own Xvfb: a connection of the host, its top-level window (the parent) at (30, 40)
// on the screen, and our view in it at (10, 20), 100 x 80.
struct X11PeerViewTest : testing::Test {
    XvfbServer server;
    platform::RunLoop loop;
    Display* host = nullptr;
    Window parent = 0;
    RecordingClient client;
    std::unique_ptr<X11PeerView> view;

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        host = X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(host, nullptr);
        parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 30, 40, 300, 200, 0, 0, 0);
        XSelectInput(host, parent, SubstructureNotifyMask);
        XMapWindow(host, parent);
        XSync(host, False);
        view = std::make_unique<X11PeerView>(server.name().c_str());
        view->setClient(&client);
        view->setFrame({10, 20, 100, 80});
    }

    void TearDown() override
    {
        view.reset();
        X11ErrorTrap::close(host);
        EXPECT_EQ(X11ErrorTrap::getOpenCount(), 0);
    }

    // Runs the loop until the condition holds; false after 10 s of real time (events come from
    // the server, so there is no clock to drive).
    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            loop.runOnce(0.05);
        }
        return true;
    }

    std::vector<PeerEvent> eventsOf(PeerEvent::Type type) const
    {
        std::vector<PeerEvent> found;
        for (const PeerEvent& event : client.events) {
            if (event.type == type) {
                found.push_back(event);
            }
        }
        return found;
    }

    // The pointer to a point of the view (the parent is at (30, 40), the view at (10, 20) in it).
    void movePointerToView(int x, int y)
    {
        XTestFakeMotionEvent(host, DefaultScreen(host), 30 + 10 + x, 40 + 20 + y, 0);
        XSync(host, False); // the server has done it
    }

    void fakeKey(KeySym keySym, bool down)
    {
        XTestFakeKeyEvent(host, XKeysymToKeycode(host, keySym), down ? True : False, 0);
        XSync(host, False); // the server has done it
    }

    void fakeButton(unsigned int button, bool down)
    {
        XTestFakeButtonEvent(host, button, down ? True : False, 0);
        XSync(host, False); // the server has done it
    }
};

TEST_F(X11PeerViewTest, TheEmbedderFindsXembedInfoWhenItFirstSeesTheWindow)
{
    // An embedder on a connection of its own reads the property the moment it learns of the window.
    Display* embedder = X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(embedder, nullptr);
    XSelectInput(embedder, parent, SubstructureNotifyMask);
    XSync(embedder, False);
    const Atom infoAtom = XInternAtom(embedder, "_XEMBED_INFO", False);
    std::atomic<Window> seen{0};
    std::vector<long> info;
    Atom infoType = 0;
    int infoFormat = 0;
    std::thread reader([&] {
        XEvent event;
        do {
            XNextEvent(embedder, &event);
        } while (event.type != CreateNotify);
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(embedder, event.xcreatewindow.window, infoAtom, 0, 2, False, AnyPropertyType,
                &infoType, &infoFormat, &count, &after, &data)
                == Success
            && data != nullptr) {
            const long* values = reinterpret_cast<const long*>(data);
            info.assign(values, values + count);
            XFree(data);
        }
        seen = event.xcreatewindow.window;
    });

    ASSERT_TRUE(view->attach(parent));
    reader.join();
    X11ErrorTrap::close(embedder);

    EXPECT_EQ(seen.load(), view->getWindow());
    EXPECT_EQ(infoType, infoAtom);
    EXPECT_EQ(infoFormat, 32);
    EXPECT_EQ(info, (std::vector<long>{1, 0})); // version 1, not asking to be mapped
    EXPECT_EQ(client.attached, 1);

    // Then we map it ourselves.
    ASSERT_TRUE(pumpUntil([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(host, view->getWindow(), &attributes) != 0
            && attributes.map_state == IsViewable;
    }));
    EXPECT_EQ(view->getFrame(), (PeerRect{10, 20, 100, 80}));
}

TEST_F(X11PeerViewTest, ExposeDraws)
{
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    const int draws = client.draws;
    view->setNeedsDisplay();
    ASSERT_TRUE(pumpUntil([&] { return client.draws > draws; }));
    EXPECT_NE(view->getX11Drawable().display, nullptr);
    EXPECT_NE(view->getX11Drawable().display, view->getDisplay());
    EXPECT_EQ(view->getX11Drawable().window, view->getWindow());
}

TEST_F(X11PeerViewTest, ClicksReachThePointerCallback)
{
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; })); // mapped and viewable

    movePointerToView(25, 15);
    fakeKey(XK_Control_L, true);
    // The double click goes in one request batch, so that the server stamps its presses
    // together, however late this thread runs between them.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(host, 1, True, 0);
        XTestFakeButtonEvent(host, 1, False, 0);
    }
    XSync(host, False);
    fakeKey(XK_Control_L, false);
    ASSERT_TRUE(pumpUntil([&] { return eventsOf(PeerEvent::MOUSE_RELEASED).size() == 2; }));

    const auto presses = eventsOf(PeerEvent::MOUSE_PRESSED);
    const auto releases = eventsOf(PeerEvent::MOUSE_RELEASED);
    ASSERT_EQ(presses.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(presses[i].x, 25.0);
        EXPECT_EQ(presses[i].y, 15.0);
        EXPECT_EQ(presses[i].modifiers, PeerEvent::MODIFIER_META | PeerEvent::MODIFIER_BUTTON1);
        EXPECT_EQ(presses[i].clickCount, i + 1);
        EXPECT_EQ(releases[i].clickCount, i + 1);
        EXPECT_EQ(releases[i].modifiers, PeerEvent::MODIFIER_META | PeerEvent::MODIFIER_BUTTON1);
    }
}

TEST_F(X11PeerViewTest, DragsFollowThePointerOutsideTheView)
{
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));

    movePointerToView(50, 40);
    fakeButton(3, true);
    movePointerToView(200, 150); // outside the view
    fakeButton(3, false);
    movePointerToView(50, 40);
    fakeButton(4, true);
    fakeButton(4, false);
    ASSERT_TRUE(pumpUntil([&] { return !eventsOf(PeerEvent::MOUSE_WHEEL).empty(); }));

    const auto drags = eventsOf(PeerEvent::MOUSE_DRAGGED);
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.back().x, 200.0);
    EXPECT_EQ(drags.back().y, 150.0);
    EXPECT_EQ(drags.back().modifiers, 0u);
    const auto releases = eventsOf(PeerEvent::MOUSE_RELEASED);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].modifiers, PeerEvent::MODIFIER_BUTTON3);
    EXPECT_EQ(releases[0].x, 200.0);
    const auto wheels = eventsOf(PeerEvent::MOUSE_WHEEL);
    EXPECT_EQ(wheels[0].deltaY, 1.0);
}

TEST_F(X11PeerViewTest, KeysAndTheKeyboardSnapshot)
{
    X11PeerView::KeyMap map;
    EXPECT_FALSE(view->readKeyboard(map)); // not attached
    EXPECT_EQ(platform::PeerView::getLastAttached(), nullptr);
    ASSERT_TRUE(view->attach(parent));
    EXPECT_EQ(platform::PeerView::getLastAttached(), view.get());
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    movePointerToView(5, 5); // the focus follows the pointer on a bare server

    fakeKey(XK_a, true);
    ASSERT_TRUE(pumpUntil([&] { return !eventsOf(PeerEvent::KEY_PRESSED).empty(); }));
    ASSERT_TRUE(view->readKeyboard(map));
    EXPECT_EQ(map[0] & 1, 1); // KEY_A is 0
    EXPECT_EQ(map[11 / 8] & (1 << (11 % 8)), 0); // KEY_B is up
    fakeKey(XK_a, false);
    fakeKey(XK_Control_L, true);
    fakeKey(XK_c, true);
    fakeKey(XK_c, false);
    fakeKey(XK_Control_L, false);
    ASSERT_TRUE(pumpUntil([&] { return eventsOf(PeerEvent::KEY_RELEASED).size() == 2; }));
    ASSERT_TRUE(view->readKeyboard(map));
    EXPECT_EQ(map, X11PeerView::KeyMap{});
    // Held keys repeat as presses without releases in between.
    Bool supported = False;
    EXPECT_TRUE(XkbGetDetectableAutoRepeat(view->getDisplay(), &supported));

    const auto presses = eventsOf(PeerEvent::KEY_PRESSED);
    ASSERT_EQ(presses.size(), 2u); // Ctrl alone sends nothing
    EXPECT_EQ(presses[0].keyCode, 0);
    EXPECT_STREQ(presses[0].text, "a");
    EXPECT_EQ(presses[0].modifiers, 0u);
    EXPECT_EQ(presses[1].keyCode, 8);
    EXPECT_EQ(presses[1].modifiers, PeerEvent::MODIFIER_META);
}

TEST_F(X11PeerViewTest, AFloodOfEventsLeavesTheLoopItsTurn)
{
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    constexpr size_t FLOOD = 600;
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.display = host;
    key.xkey.window = view->getWindow();
    key.xkey.root = DefaultRootWindow(host);
    key.xkey.same_screen = True;
    key.xkey.keycode = XKeysymToKeycode(host, XK_a);
    for (size_t i = 0; i < FLOOD; ++i) {
        XSendEvent(host, view->getWindow(), False, KeyPressMask, &key);
    }
    XSync(host, False);
    size_t seenByTask = FLOOD;
    loop.post([&] { seenByTask = client.events.size(); });
    ASSERT_TRUE(pumpUntil([&] { return client.events.size() == FLOOD; }));
    EXPECT_LT(seenByTask, FLOOD);
    EXPECT_EQ(client.events.back().keyCode, 0);
}

TEST_F(X11PeerViewTest, FramesFromUsAndFromTheHost)
{
    ASSERT_TRUE(view->attach(parent));
    client.reshapes = 0;
    view->setFrame({0, 0, 120, 90});
    view->setFrame({5, 6, 140, 70});
    EXPECT_EQ(client.reshapes, 2); // each at once
    // The server's notices of the first request are stale and change nothing.
    ASSERT_TRUE(pumpUntil([&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(host, view->getWindow(), &attributes);
        return attributes.width == 140 && client.draws >= 1;
    }));
    loop.runOnce(0.1);
    EXPECT_EQ(client.reshapes, 2);
    EXPECT_EQ(view->getFrame(), (PeerRect{5, 6, 140, 70}));

    XResizeWindow(host, view->getWindow(), 50, 60);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return client.reshapes == 3; }));
    EXPECT_EQ(view->getFrame(), (PeerRect{5, 6, 50, 60}));

    double x = 1;
    double y = 2;
    ASSERT_TRUE(view->viewToScreen(x, y));
    EXPECT_EQ(x, 30 + 5 + 1);
    EXPECT_EQ(y, 40 + 6 + 2);
    ASSERT_TRUE(view->screenToView(x, y));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
}

// An embedder's synthetic ConfigureNotify (a GTK socket answers each configure request so)
// carries our window's origin on the root and its own allocation: no geometry of ours.
TEST_F(X11PeerViewTest, ASyntheticConfigureNotifyChangesNothing)
{
    ASSERT_TRUE(view->attach(parent));
    view->setFrame({0, 0, 140, 70});
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    const int reshapes = client.reshapes;
    XEvent configure{};
    configure.xconfigure.type = ConfigureNotify;
    configure.xconfigure.event = view->getWindow();
    configure.xconfigure.window = view->getWindow();
    configure.xconfigure.x = 561;
    configure.xconfigure.y = 164;
    configure.xconfigure.width = 700;
    configure.xconfigure.height = 300;
    XSendEvent(host, view->getWindow(), False, StructureNotifyMask, &configure);
    // A request of the host's after it, so that the view has read the event once it answers.
    XMapWindow(host, parent);
    XSync(host, False);
    loop.runOnce(0.2);
    loop.runOnce(0.2);
    EXPECT_EQ(view->getFrame(), (PeerRect{0, 0, 140, 70}));
    EXPECT_EQ(client.reshapes, reshapes);
}

// Under a parent whose children's requests another client redirects, the embedder sets our
// window's size as it lays its own window out: the frame stays ours, and each new size of the
// window is reported so that the picture is put in it again.
TEST_F(X11PeerViewTest, UnderARedirectingParentTheFrameStaysOurs)
{
    XSelectInput(host, parent, SubstructureNotifyMask | SubstructureRedirectMask);
    XSync(host, False);
    ASSERT_TRUE(view->attach(parent));
    client.reshapes = 0;
    view->setFrame({0, 0, 140, 70});
    EXPECT_EQ(client.reshapes, 1);
    double width = 0;
    double height = 0;
    view->getSurfaceSize(width, height);
    EXPECT_EQ(width, 100.0) << "the request went to the embedder, the window kept its size";
    EXPECT_EQ(height, 80.0);

    XResizeWindow(host, view->getWindow(), 120, 90);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return client.reshapes == 2; }));
    EXPECT_EQ(view->getFrame(), (PeerRect{0, 0, 140, 70}));
    view->getSurfaceSize(width, height);
    EXPECT_EQ(width, 120.0);
    EXPECT_EQ(height, 90.0);
    XResizeWindow(host, view->getWindow(), 140, 70);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return client.reshapes == 3; }));
    EXPECT_EQ(view->getFrame(), (PeerRect{0, 0, 140, 70}));
    view->getSurfaceSize(width, height);
    EXPECT_EQ(width, 140.0);
    EXPECT_EQ(height, 70.0);
}

// The server's request limit is asked once, as the first view connects: it bounds the scan line
// that one PutImage request of a frame carries.
TEST_F(X11PeerViewTest, TheServersRequestLimitIsAskedAsAViewConnects)
{
    const int64_t before = platform::SurfaceLimits::getRequestBytes();
    ASSERT_TRUE(view->attach(parent));
    const long units = XExtendedMaxRequestSize(host) > 0 ? XExtendedMaxRequestSize(host) : XMaxRequestSize(host);
    EXPECT_EQ(platform::SurfaceLimits::getRequestBytes(),
        4 * std::min<int64_t>(units, platform::SurfaceLimits::XLIB_PUT_IMAGE_UNITS));
    EXPECT_LE(platform::SurfaceLimits::getRequestBytes(), before);
    EXPECT_EQ(platform::SurfaceLimits::getMaxSurfaceWidth(),
        std::min<int64_t>((platform::SurfaceLimits::getRequestBytes() - 24) / 4,
            platform::SurfaceLimits::getMaxSurfaceSide()));
}

TEST_F(X11PeerViewTest, FramesOutsideX11sLimitsAreBroughtWithin)
{
    // A height past what X and the driver draw is clamped to the largest surface side.
    view->setFrame({std::nan(""), 1e12, -5, 1e9});
    EXPECT_EQ(view->getFrame(), (PeerRect{0, 32767, 0, double(platform::SurfaceLimits::getMaxSurfaceSide())}));
    view->setFrame({-1e6, 2.6, 0, 0.4});
    EXPECT_EQ(view->getFrame(), (PeerRect{-32768, 3, 0, 0}));
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(host, view->getWindow(), &attributes) != 0 && attributes.width == 1
            && attributes.height == 1 && attributes.x == -32768 && attributes.y == 3;
    }));
    view->setFrame({1, 2, 3, 4});
    XSync(view->getDisplay(), False);
    EXPECT_EQ(X11ErrorTrap::getErrorCount(view->getDisplay()), 0u); // no request was refused
    EXPECT_EQ(view->getFrame(), (PeerRect{1, 2, 3, 4}));
}

TEST_F(X11PeerViewTest, TheClientMayDeleteTheViewFromAnEvent)
{
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    client.onEvent = [&] { view.reset(); };
    movePointerToView(20, 20);
    fakeButton(1, true);
    fakeButton(1, false);
    movePointerToView(30, 30);
    ASSERT_TRUE(pumpUntil([&] { return view == nullptr; }));
    loop.runOnce(0.1); // the rest of the events find no view and no watch
    EXPECT_EQ(client.events.size(), 1u);
    EXPECT_EQ(X11ErrorTrap::getOpenCount(), 1); // only the host's connection is left
}

TEST_F(X11PeerViewTest, RemovingTheViewDestroysItsWindow)
{
    ASSERT_TRUE(view->attach(parent));
    const Window window = view->getWindow();
    view.reset();
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    ASSERT_NE(XQueryTree(host, parent, &root, &parentOfParent, &children, &count), 0);
    if (children != nullptr) {
        XFree(children);
    }
    EXPECT_EQ(count, 0u);
    EXPECT_NE(window, 0u);
    EXPECT_EQ(client.detaching, 0); // the owner tears its side down itself
}

TEST_F(X11PeerViewTest, RemovingTheViewAfterTheHostDestroyedItsWindowIsHarmless)
{
    testsupport::LogCapture log;
    ASSERT_TRUE(view->attach(parent));
    XDestroyWindow(host, parent);
    XSync(host, False);
    // Before the view heard of it: it finds the destruction in the server's answer and sends no
    // request to the window that is gone.
    view.reset();
    EXPECT_FALSE(contains(log.lines(), "X11: request")) << "an X error";
}

TEST_F(X11PeerViewTest, TheHostDestroysItsWindowWhileAnotherThreadDraws)
{
    testsupport::LogCapture log;
    ASSERT_TRUE(view->attach(parent));
    const platform::PeerView::X11Drawable drawable = view->getX11Drawable();
    std::atomic<bool> drawing{true};
    std::atomic<uint64_t> drawErrors{0};
    std::thread renderer([&] {
        GC gc = XCreateGC(drawable.display, drawable.window, 0, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Draws until the window is gone and the errors came back, as a display link would.
        while (drawErrors == 0 && std::chrono::steady_clock::now() < deadline) {
            XFillRectangle(drawable.display, drawable.window, gc, 0, 0, 100, 80);
            XSync(drawable.display, False);
            drawErrors = X11ErrorTrap::getErrorCount(drawable.display);
        }
        XFreeGC(drawable.display, gc);
        XSync(drawable.display, False);
        drawing = false;
    });
    // The view's owner stops its drawing when told that the window goes.
    client.onDetaching = [&] { renderer.join(); };

    XDestroyWindow(host, parent);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return client.detaching == 1; }));
    EXPECT_FALSE(drawing.load());
    EXPECT_FALSE(view->isAttached());
    EXPECT_GE(drawErrors.load(), 1u);
    EXPECT_TRUE(contains(log.lines(), "failed with error 9 (BadDrawable")) << "BadDrawable of the drawing";
    view.reset();
}

TEST_F(X11PeerViewTest, AttachFailuresAreLogged)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(view->attach(0));
    EXPECT_FALSE(view->attach(0x7654321)); // no such window
    std::thread noLoop([&] {
        X11PeerView other(server.name().c_str());
        EXPECT_FALSE(other.attach(parent));
    });
    noLoop.join();
    X11PeerView nowhere(":32760");
    EXPECT_FALSE(nowhere.attach(parent));
    const Window inputOnly = XCreateWindow(host, DefaultRootWindow(host), 0, 0, 10, 10, 0, 0, InputOnly,
        CopyFromParent, 0, nullptr);
    XSync(host, False);
    EXPECT_FALSE(view->attach(inputOnly)); // no drawable child in an input-only window
    EXPECT_EQ(client.attached, 0);
    const auto lines = log.lines();
    EXPECT_TRUE(contains(lines, "X11PeerView: no parent window."));
    EXPECT_TRUE(contains(lines, "X11PeerView: parent window 0x7654321 not found."));
    EXPECT_TRUE(contains(lines, "X11PeerView: no run loop on this thread."));
    EXPECT_TRUE(contains(lines, "X11: cannot open display ':32760'."));
    EXPECT_TRUE(contains(lines, "X11PeerView: cannot create the window."));
    EXPECT_EQ(X11ErrorTrap::getOpenCount(), 1); // the host's
}

TEST_F(X11PeerViewTest, TheEmbeddersNoticeMapsAgainAndClicksAskItForTheFocus)
{
    ASSERT_TRUE(view->attach(parent));
    const Atom xembed = XInternAtom(host, "_XEMBED", False);
    XEvent notice{};
    notice.xclient.type = ClientMessage;
    notice.xclient.window = view->getWindow();
    notice.xclient.message_type = xembed;
    notice.xclient.format = 32;
    notice.xclient.data.l[1] = 0; // EMBEDDED_NOTIFY
    notice.xclient.data.l[3] = static_cast<long>(parent);
    notice.xclient.data.l[4] = 1;
    XSendEvent(host, view->getWindow(), False, NoEventMask, &notice);
    XFlush(host);
    ASSERT_TRUE(pumpUntil([&] { return client.draws >= 1; }));
    loop.runOnce(0.05);

    movePointerToView(3, 3);
    fakeButton(1, true);
    fakeButton(1, false);
    ASSERT_TRUE(pumpUntil([&] { return !eventsOf(PeerEvent::MOUSE_RELEASED).empty(); }));
    XSync(view->getDisplay(), False); // the server has taken our request...
    XSync(host, False);               // ...and the host has the message
    bool asked = false;
    XEvent event;
    while (XCheckTypedEvent(host, ClientMessage, &event)) {
        asked = asked || (event.xclient.message_type == xembed && event.xclient.data.l[1] == 3);
    }
    EXPECT_TRUE(asked);
}

} // namespace

// Without an embedder, a press that focuses a component sets the X input focus on our window, so
// that keys typed next arrive there wherever the pointer is; a press that focuses nothing leaves
// the focus where it was.
TEST_F(X11PeerViewTest, APressThatFocusesAComponentTakesTheXFocus)
{
    // The focus starts on another window of the host.
    const Window other = XCreateSimpleWindow(host, DefaultRootWindow(host), 400, 300, 50, 50, 0, 0, 0);
    XMapWindow(host, other);
    XSync(host, False);
    XSetInputFocus(host, other, RevertToParent, CurrentTime);
    ASSERT_TRUE(view->attach(parent));
    ASSERT_TRUE(pumpUntil([&] { return view->isViewable() && client.draws >= 1; }));
    auto focus = [&] {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(host, &window, &revert);
        return window;
    };
    ASSERT_EQ(focus(), other);

    client.wantsFocus = false;
    movePointerToView(5, 5);
    fakeButton(1, true);
    fakeButton(1, false);
    ASSERT_TRUE(pumpUntil([&] { return eventsOf(PeerEvent::MOUSE_RELEASED).size() == 1; }));
    EXPECT_EQ(client.focusQuestions, 1) << "asked once, on the press";
    EXPECT_EQ(focus(), other);

    client.wantsFocus = true;
    fakeButton(1, true);
    fakeButton(1, false);
    ASSERT_TRUE(pumpUntil([&] { return eventsOf(PeerEvent::MOUSE_RELEASED).size() == 2; }));
    EXPECT_TRUE(pumpUntil([&] { return focus() == view->getWindow(); }));

    // A key typed with the pointer outside the view still comes to it.
    XTestFakeMotionEvent(host, DefaultScreen(host), 420, 320, 0);
    fakeKey(XK_a, true);
    fakeKey(XK_a, false);
    EXPECT_TRUE(pumpUntil([&] { return eventsOf(PeerEvent::KEY_RELEASED).size() == 1; }));
    EXPECT_EQ(X11ErrorTrap::getErrorCount(view->getDisplay()), 0u);
}

TEST_F(X11PeerViewTest, HidingAWindowAboveTheViewIsReportedAlsoAfterReparenting)
{
    ASSERT_TRUE(view->attach(parent));
    EXPECT_TRUE(view->isViewable());
    // Another top-level window, unmapped, that the host's window moves into.
    const Window frame = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 400, 300, 0, 0, 0);
    XSync(host, False);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool viewable;
    };
    const Step steps[] = {
        {"the host hides its window", [&] { XUnmapWindow(host, parent); }, false},
        {"and shows it again", [&] { XMapWindow(host, parent); }, true},
        {"our own window unmapped", [&] { XUnmapWindow(host, view->getWindow()); }, false},
        {"and mapped", [&] { XMapWindow(host, view->getWindow()); }, true},
        {"moved into a hidden frame", [&] { XReparentWindow(host, parent, frame, 0, 0); }, false},
        {"the frame shown", [&] { XMapWindow(host, frame); }, true},
        {"the frame hidden", [&] { XUnmapWindow(host, frame); }, false},
        {"moved back to the root", [&] { XReparentWindow(host, parent, DefaultRootWindow(host), 30, 40); }, true},
        {"the old frame no longer counts", [&] { XMapWindow(host, frame); XUnmapWindow(host, frame); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t reports = client.visibility.size();
        step.act();
        XSync(host, False);
        // A change is reported once; no change is not reported. The server's state agrees.
        if (step.viewable != view->isViewable()) {
            ASSERT_TRUE(pumpUntil([&] { return client.visibility.size() > reports; }));
        } else {
            for (int i = 0; i < 4; ++i) {
                loop.runOnce(0.05);
            }
        }
        EXPECT_EQ(view->isViewable(), step.viewable);
        ASSERT_FALSE(client.visibility.empty());
        EXPECT_EQ(client.visibility.back(), step.viewable);
        XWindowAttributes attributes{};
        ASSERT_NE(XGetWindowAttributes(host, view->getWindow(), &attributes), 0);
        EXPECT_EQ(attributes.map_state == IsViewable, step.viewable);
    }
    EXPECT_EQ(client.visibility, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    XDestroyWindow(host, frame);
}

TEST_F(X11PeerViewTest, AViewAttachedToAHiddenWindowReportsSoAtOnce)
{
    XUnmapWindow(host, parent);
    XSync(host, False);
    ASSERT_TRUE(view->attach(parent));
    EXPECT_FALSE(view->isViewable());
    EXPECT_EQ(client.visibility, std::vector<bool>{false});
    XMapWindow(host, parent);
    XSync(host, False);
    ASSERT_TRUE(pumpUntil([&] { return view->isViewable(); }));
    EXPECT_EQ(client.visibility, (std::vector<bool>{false, true}));
}
