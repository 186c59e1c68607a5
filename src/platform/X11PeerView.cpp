#include "platform/X11PeerView.h"
#include "platform/SurfaceLimits.h"

// Sections: helpers; attach and detach; frame, drawing and coordinates; events; keyboard.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/MacKeyCode.h"
#include "platform/PeerViewClient.h"
#include "platform/RunLoop.h"
#include "platform/SystemClock.h"
#include "platform/X11ErrorTrap.h"
#include "util/Log.h"

namespace platform {

// --- helpers

namespace {

constexpr long XEMBED_VERSION = 1;
constexpr long XEMBED_EMBEDDED_NOTIFY = 0;
constexpr long XEMBED_REQUEST_FOCUS = 3;

constexpr long EVENT_MASK = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask
    | PointerMotionMask | KeyPressMask | KeyReleaseMask | LeaveWindowMask | FocusChangeMask;

// Windows above ours that are watched at most: deeper trees are not made by hosts.
constexpr size_t MAX_ANCESTORS = 64;

// Events handled in one pass of the run loop at most.
constexpr int EVENTS_PER_PASS = 256;

constexpr double MAX_SIDE = 32767.0;
constexpr double MIN_POSITION = -32768.0;
constexpr double MAX_POSITION = 32767.0;

double clampRounded(double value, double low, double high)
{
    if (!std::isfinite(value)) {
        return value > 0.0 ? high : low < 0.0 ? 0.0 : low;
    }
    return std::clamp(std::round(value), low, high);
}

// Whole pixels within X11's limits; a side of 0 stays 0 here (the window itself is at least 1).
PeerRect normalize(const PeerRect& frame)
{
    return {clampRounded(frame.x, MIN_POSITION, MAX_POSITION), clampRounded(frame.y, MIN_POSITION, MAX_POSITION),
        clampRounded(frame.width, 0.0, MAX_SIDE), clampRounded(frame.height, 0.0, MAX_SIDE)};
}

unsigned int windowSide(double side)
{
    return static_cast<unsigned int>(std::max(1.0, side));
}

} // namespace

struct X11PeerView::Atoms {
    Atom xembed = 0;
    Atom xembedInfo = 0;
};

X11PeerView::X11PeerView(const char* displayName, Clock* clock)
    : m_displayName(displayName != nullptr ? displayName : ""), m_useDefaultDisplay(displayName == nullptr),
      m_clock(clock != nullptr ? clock : &SystemClock::instance()), m_alive(std::make_shared<bool>(true)),
      m_atoms(std::make_unique<Atoms>())
{
}

X11PeerView::~X11PeerView()
{
    *m_alive = false;
    teardown();
}

// --- attach and detach

bool X11PeerView::attach(uint64_t parent)
{
    detach();
    if (m_display != nullptr) {
        return false; // the client attached again from peerDetaching
    }
    RunLoop* loop = RunLoop::current();
    if (loop == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11PeerView: no run loop on this thread.";
        return false;
    }
    if (parent == 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11PeerView: no parent window.";
        return false;
    }
    Display* display = X11ErrorTrap::open(m_useDefaultDisplay ? nullptr : m_displayName.c_str());
    if (display == nullptr) {
        return false;
    }
    const auto parentWindow = static_cast<Window>(parent);
    XWindowAttributes parentAttributes;
    if (XGetWindowAttributes(display, parentWindow, &parentAttributes) == 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11PeerView: parent window 0x" << std::hex << parent << std::dec
                                          << " not found.";
        X11ErrorTrap::close(display);
        return false;
    }
    // What the server takes in one request bounds the width of what we draw (SurfaceLimits).
    SurfaceLimits::askServerOnce(display);
    SurfaceLimits::clamp(m_frame.width, m_frame.height, "X11PeerView::attach");
    // Round trips before the window's batch.
    m_atoms->xembed = XInternAtom(display, "_XEMBED", False);
    m_atoms->xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);

    XSetWindowAttributes attributes{};
    unsigned long mask = CWEventMask | CWBackPixmap | CWBorderPixel;
    attributes.event_mask = EVENT_MASK;
    attributes.background_pixmap = None; // the GL context paints every pixel: no flash of a background
    attributes.border_pixel = 0;
    int depth = CopyFromParent;
    Visual* visual = nullptr; // CopyFromParent
    Colormap colormap = 0;
    if (m_visualId != 0) {
        XVisualInfo wanted{};
        wanted.visualid = m_visualId;
        int count = 0;
        XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
        if (found != nullptr && count > 0) {
            depth = found->depth;
            visual = found->visual;
            colormap = XCreateColormap(display, parentWindow, visual, AllocNone);
            attributes.colormap = colormap;
            mask |= CWColormap;
        } else {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11PeerView: visual 0x" << std::hex << m_visualId << std::dec
                                              << " not found; the parent's is used.";
        }
        if (found != nullptr) {
            XFree(found);
        }
    }

    // The window and its _XEMBED_INFO in one batch, unmapped: an embedder reads the property as
    // soon as it sees the window.
    m_configureSerial = NextRequest(display);
    const Window window = XCreateWindow(display, parentWindow, static_cast<int>(m_frame.x), static_cast<int>(m_frame.y),
        windowSide(m_frame.width), windowSide(m_frame.height), 0, depth, InputOutput, visual, mask, &attributes);
    const long xembedInfo[2] = {XEMBED_VERSION, 0};
    XChangeProperty(display, window, m_atoms->xembedInfo, m_atoms->xembedInfo, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(xembedInfo), 2);
    XFlush(display);
    XMapWindow(display, window);
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(display, True, &detectable);
    // Sends the map and brings back the errors of the batch (an input-only parent, a visual that
    // the parent refuses).
    XSync(display, False);
    const bool created = X11ErrorTrap::getErrorCount(display) == 0;
    Display* renderDisplay = created ? X11ErrorTrap::open(DisplayString(display)) : nullptr;
    if (renderDisplay == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << (created ? "X11PeerView: cannot open the rendering connection."
                                                      : "X11PeerView: cannot create the window.");
        XDestroyWindow(display, window);
        if (colormap != 0) {
            XFreeColormap(display, colormap);
        }
        XSync(display, False);
        X11ErrorTrap::close(display);
        return false;
    }

    m_display = display;
    m_renderDisplay = renderDisplay;
    m_window = window;
    m_windowWidth = static_cast<int>(windowSide(m_frame.width));
    m_windowHeight = static_cast<int>(windowSide(m_frame.height));
    m_redirected = (parentAttributes.all_event_masks & SubstructureRedirectMask) != 0;
    m_root = parentAttributes.root;
    m_colormap = colormap;
    m_loop = loop;
    m_watch = loop->addWatch(ConnectionNumber(display), RunLoop::WATCH_READ,
        [this, alive = m_alive](int, unsigned) {
            if (*alive) {
                processEvents();
            }
        });
    markAttached();
    m_mapped = true;
    watchAncestors();
    m_viewable = std::all_of(m_ancestors.begin(), m_ancestors.end(), [](const Ancestor& a) { return a.mapped; });

    const std::shared_ptr<bool> alive = m_alive;
    notifyAttached();
    if (*alive && m_display != nullptr && !m_viewable) {
        notifyVisibility(false);
    }
    if (*alive) {
        scheduleDrain();
    }
    return true;
}

void X11PeerView::detach()
{
    if (m_display == nullptr) {
        return;
    }
    const std::shared_ptr<bool> alive = m_alive;
    notifyDetaching();
    if (*alive) {
        teardown();
    }
}

void X11PeerView::teardown()
{
    if (m_display == nullptr) {
        return;
    }
    markDetached();
    // The loop is gone when its thread ended it before detaching us: then there is no watch left.
    if (m_watch != 0 && RunLoop::current() == m_loop) {
        m_loop->removeWatch(m_watch);
    }
    X11ErrorTrap::close(m_renderDisplay);
    if (!m_windowDestroyed && !X11ErrorTrap::isBroken(m_display)) {
        // The host may have destroyed its window, and ours with it, since the last events were
        // read: the server's notice is in the queue after a round trip.
        XSync(m_display, False);
        XEvent destroyed;
        m_windowDestroyed = XCheckTypedWindowEvent(m_display, m_window, DestroyNotify, &destroyed) != 0;
    }
    if (!m_windowDestroyed && !X11ErrorTrap::isBroken(m_display)) {
        // Errors come back in the sync, trapped: the host may have destroyed its window already.
        XDestroyWindow(m_display, m_window);
        if (m_colormap != 0) {
            XFreeColormap(m_display, m_colormap);
        }
        XSync(m_display, False);
    }
    X11ErrorTrap::close(m_display);
    m_display = nullptr;
    m_renderDisplay = nullptr;
    m_window = 0;
    m_root = 0;
    m_colormap = 0;
    m_embedder = 0;
    m_watch = 0;
    m_loop = nullptr;
    m_windowDestroyed = false;
    m_windowWidth = 0;
    m_windowHeight = 0;
    m_redirected = false;
    m_ancestorsMoved = false;
    m_viewable = false;
    m_mapped = false;
    m_ancestors.clear();
    m_drainPosted = false;
    m_haveServerTime = false;
}

// --- frame, drawing and coordinates

void X11PeerView::setFrame(const PeerRect& frame)
{
    PeerRect normalized = normalize(frame);
    SurfaceLimits::clamp(normalized.width, normalized.height, "X11PeerView::setFrame");
    if (normalized == m_frame) {
        return;
    }
    const double scale = getBackingScale();
    if (!chargeSurface(normalized.width * scale, normalized.height * scale, "X11PeerView::setFrame")) {
        return;
    }
    m_frame = normalized;
    if (m_display != nullptr) {
        // ConfigureNotify events of earlier requests are stale from here on.
        m_configureSerial = NextRequest(m_display);
        XMoveResizeWindow(m_display, m_window, static_cast<int>(m_frame.x), static_cast<int>(m_frame.y),
            windowSide(m_frame.width), windowSide(m_frame.height));
        // The window's size as the request took effect: ours, or the old one when the parent's
        // owner redirects our requests (it sets the size later, as it chooses).
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        if (XGetGeometry(m_display, m_window, &root, &x, &y, &width, &height, &border, &depth) != 0) {
            m_windowWidth = static_cast<int>(width);
            m_windowHeight = static_cast<int>(height);
        }
        m_redirected = parentRedirects();
        scheduleDrain();
    }
    notifyReshape();
}

void X11PeerView::setNeedsDisplay()
{
    if (m_display == nullptr) {
        return;
    }
    XClearArea(m_display, m_window, 0, 0, 0, 0, True);
    XFlush(m_display);
    scheduleDrain();
}

bool X11PeerView::viewToScreen(double& x, double& y) const
{
    if (m_display == nullptr) {
        return false;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    const Bool sameScreen =
        XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &rootX, &rootY, &child);
    scheduleDrain();
    if (sameScreen == 0) {
        return false;
    }
    x += rootX;
    y += rootY;
    return true;
}

bool X11PeerView::screenToView(double& x, double& y) const
{
    double originX = 0.0;
    double originY = 0.0;
    if (!viewToScreen(originX, originY)) {
        return false;
    }
    x -= originX;
    y -= originY;
    return true;
}

PeerView::X11Drawable X11PeerView::getX11Drawable() const
{
    if (m_display == nullptr) {
        return {};
    }
    return {m_renderDisplay, m_window};
}

// --- visibility

void X11PeerView::watchAncestors()
{
    std::vector<Ancestor> ancestors;
    Window current = m_window;
    while (ancestors.size() < MAX_ANCESTORS) {
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        const Status found = XQueryTree(m_display, current, &root, &up, &children, &count);
        if (children != nullptr) {
            XFree(children);
        }
        if (found == 0 || up == 0 || up == root) {
            break;
        }
        ancestors.push_back({up, false});
        current = up;
    }
    // Our own event mask on each (the host's connections keep theirs), selected before the
    // state is asked, so that no change in between is missed. A window destroyed in between
    // gives a trapped error. A window that is no longer above ours is left as it is: it is often
    // on its way out (a window manager's frame, destroyed as it lets the host's window go, maybe
    // after this pass), and its events are not ours to handle.
    for (Ancestor& ancestor : ancestors) {
        const auto known = std::find_if(m_ancestors.begin(), m_ancestors.end(),
            [&](const Ancestor& a) { return a.window == ancestor.window; });
        if (known != m_ancestors.end()) {
            ancestor.mapped = known->mapped;
            continue;
        }
        XSelectInput(m_display, ancestor.window, StructureNotifyMask);
        XWindowAttributes attributes{};
        ancestor.mapped =
            XGetWindowAttributes(m_display, ancestor.window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    }
    m_ancestors = std::move(ancestors);
    scheduleDrain();
}

bool X11PeerView::noteMapped(unsigned long window, bool mapped)
{
    if (window == m_window) {
        m_mapped = mapped;
        return true;
    }
    for (Ancestor& ancestor : m_ancestors) {
        if (ancestor.window == window) {
            ancestor.mapped = mapped;
            return true;
        }
    }
    return false;
}

void X11PeerView::updateViewable()
{
    // The chain above is read again once the queue is drained; until then the old one is wrong.
    if (m_ancestorsMoved) {
        return;
    }
    const bool viewable =
        m_mapped && std::all_of(m_ancestors.begin(), m_ancestors.end(), [](const Ancestor& a) { return a.mapped; });
    if (viewable != m_viewable) {
        m_viewable = viewable;
        notifyVisibility(viewable);
    }
}

// --- events

void X11PeerView::scheduleDrain() const
{
    if (m_drainPosted || m_display == nullptr || XEventsQueued(m_display, QueuedAfterReading) == 0) {
        return;
    }
    m_drainPosted = true;
    auto* self = const_cast<X11PeerView*>(this);
    m_loop->post([self, alive = m_alive] {
        if (*alive) {
            self->m_drainPosted = false;
            self->processEvents();
        }
    });
}

void X11PeerView::processEvents()
{
    // Re-entered from nested runs (a modal loop inside a callback): each pass takes a new event.
    const std::shared_ptr<bool> alive = m_alive;
    for (int count = 0; *alive && m_display != nullptr && XPending(m_display) > 0; ++count) {
        if (count == EVENTS_PER_PASS) {
            // A flood of events leaves the loop's timers and tasks their turn.
            scheduleDrain();
            return;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        handleEvent(event);
    }
    // After the queue is drained: the destructions that came with a reparenting are known by
    // then, so no request goes to a window that is gone.
    if (*alive && m_display != nullptr && m_ancestorsMoved && XPending(m_display) == 0) {
        m_ancestorsMoved = false;
        watchAncestors();
        m_redirected = parentRedirects();
        updateViewable();
    }
    if (*alive && m_display != nullptr && X11ErrorTrap::isBroken(m_display)) {
        notifyDetaching();
        if (*alive) {
            teardown();
        }
    }
}

double X11PeerView::serverSeconds(unsigned long time)
{
    const auto now = static_cast<uint32_t>(time);
    if (!m_haveServerTime) {
        m_haveServerTime = true;
        m_serverSeconds = now / 1000.0;
    } else {
        // Signed difference: continues across the wrap of the 32-bit millisecond counter.
        m_serverSeconds += static_cast<int32_t>(now - m_lastServerTime) / 1000.0;
    }
    m_lastServerTime = now;
    return m_serverSeconds;
}

void X11PeerView::handleEvent(XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.window == m_window && event.xexpose.count == 0) {
            notifyDraw();
        }
        break;
    case ConfigureNotify:
        handleConfigure(event);
        break;
    case DestroyNotify:
        // A window above ours that is gone takes no more requests (its selection went with it).
        m_ancestors.erase(std::remove_if(m_ancestors.begin(), m_ancestors.end(),
                              [&](const Ancestor& a) { return a.window == event.xdestroywindow.window; }),
            m_ancestors.end());
        if (event.xdestroywindow.window == m_window) {
            // The host destroyed its window, and ours with it.
            m_windowDestroyed = true;
            const std::shared_ptr<bool> alive = m_alive;
            notifyDetaching();
            if (*alive) {
                teardown();
            }
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type == m_atoms->xembed && event.xclient.format == 32
            && event.xclient.data.l[1] == XEMBED_EMBEDDED_NOTIFY) {
            m_embedder = static_cast<Window>(event.xclient.data.l[3]);
            XMapWindow(m_display, m_window);
            XFlush(m_display);
        }
        break;
    case MapNotify:
        if (noteMapped(event.xmap.window, true)) {
            updateViewable();
        }
        break;
    case UnmapNotify:
        if (noteMapped(event.xunmap.window, false)) {
            updateViewable();
        }
        break;
    case ReparentNotify:
        // Our window or one above it moved to another parent: the chain above is new.
        if (event.xreparent.window == m_window
            || std::any_of(m_ancestors.begin(), m_ancestors.end(),
                [&](const Ancestor& a) { return a.window == event.xreparent.window; })) {
            m_ancestorsMoved = true;
        }
        break;
    case LeaveNotify:
        // Into a window of the host or out of the screen; not the pointer grab of a press.
        if (event.xcrossing.window == m_window && event.xcrossing.mode == NotifyNormal
            && event.xcrossing.detail != NotifyInferior) {
            notifyPointerLeft();
        }
        break;
    case FocusOut:
        if (event.xfocus.window == m_window && event.xfocus.mode == NotifyNormal
            && event.xfocus.detail != NotifyInferior) {
            notifyPointerLeft();
        }
        break;
    case MappingNotify:
        XRefreshKeyboardMapping(&event.xmapping);
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        handlePointer(event);
        break;
    case KeyPress:
    case KeyRelease:
        handleKey(event);
        break;
    default:
        break;
    }
}

// Only the server's own notices tell our window's geometry. An embedder's synthetic one (a GTK
// socket answers each configure request so) has the window's origin on the root and the
// embedder's allocation of that moment, which may still be the size before our request. Notices
// older than our last request are stale: setFrame read the window's size as it took effect.
void X11PeerView::handleConfigure(const XEvent& event)
{
    const XConfigureEvent& configure = event.xconfigure;
    if (configure.window != m_window || configure.send_event || configure.serial < m_configureSerial) {
        return;
    }
    const bool windowResized = configure.width != m_windowWidth || configure.height != m_windowHeight;
    m_windowWidth = configure.width;
    m_windowHeight = configure.height;
    // An embedder that redirects our requests sets the window's size as it lays its own window
    // out, on its way to our size (sizes laid out before our last request too): the frame stays
    // ours, and the picture is put in the window as it is.
    if (m_redirected) {
        if (windowResized) {
            notifyReshape();
        }
        return;
    }
    PeerRect frame{static_cast<double>(configure.x), static_cast<double>(configure.y),
        static_cast<double>(configure.width), static_cast<double>(configure.height)};
    // A side asked to be 0 is 1 in X11.
    if (m_frame.width == 0.0 && configure.width == 1) {
        frame.width = 0.0;
    }
    if (m_frame.height == 0.0 && configure.height == 1) {
        frame.height = 0.0;
    }
    if (!(frame == m_frame)) {
        // A size the host set is bounded and charged as our own are; one refused leaves the
        // frame as it was, and the picture is put in the window as it is.
        SurfaceLimits::clamp(frame.width, frame.height, "X11PeerView: the host's size");
        const double scale = getBackingScale();
        if (chargeSurface(frame.width * scale, frame.height * scale, "X11PeerView: the host's size")) {
            m_frame = frame;
            notifyReshape();
            return;
        }
    }
    // A size the frame could not take: the picture is put in the window as it is.
    if (windowResized) {
        notifyReshape();
    }
}

bool X11PeerView::parentRedirects() const
{
    const unsigned long parent = m_ancestors.empty() ? m_root : m_ancestors.front().window;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, parent, &attributes) != 0
        && (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

void X11PeerView::getSurfaceSize(double& width, double& height) const
{
    if (m_display == nullptr) {
        PeerView::getSurfaceSize(width, height);
        return;
    }
    width = m_windowWidth;
    height = m_windowHeight;
}

void X11PeerView::handlePointer(XEvent& event)
{
    NativeInput input;
    if (event.type == MotionNotify) {
        // Only the latest of the queued moves with the same state matters.
        XEvent next;
        while (XEventsQueued(m_display, QueuedAlready) > 0) {
            XPeekEvent(m_display, &next);
            if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window
                || next.xmotion.state != event.xmotion.state) {
                break;
            }
            XNextEvent(m_display, &event);
        }
        input.type = NativeInput::MOTION;
        input.x = event.xmotion.x;
        input.y = event.xmotion.y;
        input.state = event.xmotion.state;
        input.time = serverSeconds(event.xmotion.time);
    } else {
        input.type = event.type == ButtonPress ? NativeInput::BUTTON_PRESS : NativeInput::BUTTON_RELEASE;
        input.x = event.xbutton.x;
        input.y = event.xbutton.y;
        input.state = event.xbutton.state;
        input.button = event.xbutton.button;
        input.time = serverSeconds(event.xbutton.time);
    }
    const std::shared_ptr<bool> alive = m_alive;
    deliver(input, m_clock->getTime(), alive);
    if (*alive && event.type == ButtonPress && event.xbutton.button <= 3 && getClient() != nullptr
        && getClient()->peerWantsKeyboardFocus()) {
        takeKeyboardFocus(event.xbutton.time);
    }
}

void X11PeerView::takeKeyboardFocus(unsigned long time)
{
    if (m_window == 0 || X11ErrorTrap::isBroken(m_display)) {
        return;
    }
    if (m_embedder != 0) {
        // An XEmbed embedder keeps its own record of the focus: it is asked first.
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = m_embedder;
        request.xclient.message_type = m_atoms->xembed;
        request.xclient.format = 32;
        request.xclient.data.l[0] = static_cast<long>(time);
        request.xclient.data.l[1] = XEMBED_REQUEST_FOCUS;
        XSendEvent(m_display, m_embedder, False, NoEventMask, &request);
    }
    // Hosts that embed without XEmbed forward no keys: the keys come to our window directly. A
    // window that is not viewable cannot take the focus (the trap logs the error).
    if (m_viewable) {
        XSetInputFocus(m_display, m_window, RevertToParent, time);
    }
    XFlush(m_display);
    scheduleDrain();
}

void X11PeerView::handleKey(XEvent& event)
{
    NativeInput input;
    input.type = event.type == KeyPress ? NativeInput::KEY_PRESS : NativeInput::KEY_RELEASE;
    input.state = event.xkey.state;
    input.x = event.xkey.x;
    input.y = event.xkey.y;
    input.time = serverSeconds(event.xkey.time);
    input.keySym = static_cast<uint32_t>(XLookupKeysym(&event.xkey, 0));
    if (event.type == KeyPress) {
        KeySym produced = NoSymbol;
        const int length = XLookupString(&event.xkey, input.text, static_cast<int>(NativeInput::MAX_TEXT), &produced,
            nullptr);
        input.textLength = static_cast<size_t>(std::clamp(length, 0, static_cast<int>(NativeInput::MAX_TEXT)));
        input.text[input.textLength] = '\0';
    }
    deliver(input, m_clock->getTime(), m_alive);
}

// --- keyboard

bool X11PeerView::readKeyboard(KeyMap& map) const
{
    map.fill(0);
    if (m_display == nullptr) {
        return false;
    }
    Display* display = m_display;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int keyCode = 8; keyCode < 256; ++keyCode) {
        if ((keys[keyCode / 8] & (1 << (keyCode % 8))) == 0) {
            continue;
        }
        const KeySym keySym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keyCode), 0, 0);
        const int32_t code = MacKeyCode::fromKeySym(static_cast<uint32_t>(keySym));
        if (code >= 0 && code < 128) {
            map[static_cast<size_t>(code) / 8] |= static_cast<uint8_t>(1u << (code % 8));
        }
    }
    scheduleDrain();
    return true;
}

bool X11PeerView::readPointer(double& x, double& y) const
{
    x = 0.0;
    y = 0.0;
    if (m_display == nullptr) {
        return false;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    const bool found =
        XQueryPointer(m_display, m_root, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask) != 0;
    scheduleDrain();
    if (!found) {
        return false;
    }
    x = rootX;
    y = rootY;
    return true;
}

} // namespace platform
