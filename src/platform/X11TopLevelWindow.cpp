/*
 * Runs a top-level X11 window on its own server connection and reports its life to a client: close
 * requests, key status, miniaturizing, closing. Calls such as setFrame and setLevel send requests,
 * while the state they lead to (mapped, key, miniaturized) is recorded when the matching event
 * comes back through processEvents and handleEvent. A run loop watch on the connection starts that
 * path, and scheduleDrain covers events Xlib has already read. create must succeed before the
 * other calls have an effect on screen, and a content view is kept only while a window exists.
 * Since client callbacks may delete the window, code that goes on after one first checks the
 * shared flag m_alive.
 */
#include "platform/X11TopLevelWindow.h"
#include "platform/SurfaceLimits.h"

// Sections: helpers; create and close; showing; geometry and properties; events.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/RunLoop.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "util/Log.h"

namespace platform {

// --- helpers

namespace {

// Structure events bring map, unmap, reparent, configure and destroy notices; property events are
// needed for WM_STATE. The close request is a ClientMessage and arrives whatever the mask says.
constexpr long EVENT_MASK = StructureNotifyMask | FocusChangeMask | PropertyChangeMask;

// Windows walked up at most when looking for a top-level window.
constexpr int MAX_DEPTH = 64;
// Bounds one run of processEvents, so that a flood of events cannot keep other work on the run
// loop waiting.
constexpr int EVENTS_PER_PASS = 256;
constexpr double MAX_SIDE = 32767.0;
// Window coordinates are signed 16-bit values in the X protocol; a larger number would wrap on its
// way to the server.
constexpr double MAX_POSITION = 32767.0;

// _MOTIF_WM_HINTS: flags, then function and decoration bits.
constexpr long MWM_HINTS_FUNCTIONS = 1;
constexpr long MWM_HINTS_DECORATIONS = 2;
constexpr long MWM_FUNC_RESIZE = 2;
constexpr long MWM_FUNC_MOVE = 4;
constexpr long MWM_FUNC_MINIMIZE = 8;
constexpr long MWM_FUNC_MAXIMIZE = 16;
constexpr long MWM_FUNC_CLOSE = 32;
constexpr long MWM_DECOR_BORDER = 2;
constexpr long MWM_DECOR_RESIZEH = 4;
constexpr long MWM_DECOR_TITLE = 8;
constexpr long MWM_DECOR_MENU = 16;
constexpr long MWM_DECOR_MINIMIZE = 32;
constexpr long MWM_DECOR_MAXIMIZE = 64;

// _NET_WM_STATE actions.
constexpr long NET_WM_STATE_REMOVE = 0;
constexpr long NET_WM_STATE_ADD = 1;

// The order must match ATOM_NAMES entry by entry: XInternAtoms fills the array by position and
// these values index it. ATOM_COUNT stays last because it sizes both arrays.
enum AtomIndex {
    WM_PROTOCOLS_ATOM,
    WM_DELETE_WINDOW_ATOM,
    WM_STATE_ATOM,
    NET_WM_WINDOW_TYPE,
    NET_WM_WINDOW_TYPE_NORMAL,
    NET_WM_WINDOW_TYPE_DIALOG,
    MOTIF_WM_HINTS,
    NET_WM_STATE,
    NET_WM_STATE_ABOVE,
    NET_FRAME_EXTENTS,
    NET_ACTIVE_WINDOW,
    NET_WM_NAME,
    UTF8_STRING,
    NET_WM_PID,
    ATOM_COUNT,
};

const char* const ATOM_NAMES[ATOM_COUNT] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_MOTIF_WM_HINTS", "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_ACTIVE_WINDOW", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID"};

// Rounds to a whole coordinate within -32768 to 32767, so 40000.4 gives 32767. NaN and infinities
// become 0, since converting them to int is undefined.
int position(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::round(value), -MAX_POSITION - 1.0, MAX_POSITION));
}

unsigned side(double value)
{
    return std::isfinite(value) ? static_cast<unsigned>(std::clamp(std::round(value), 1.0, MAX_SIDE)) : 1u;
}

// Asks for zero bytes of the value: the reply still names the property's type, and None there
// means that the window has no such property. Xlib may allocate a buffer even for an empty value,
// hence the free.
bool hasProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return status == Success && type != None;
}

// The title as WM_NAME's Latin-1 can hold it: bytes outside ASCII become '?'.
std::string asciiOf(const std::string& text)
{
    std::string ascii = text;
    for (char& c : ascii) {
        // Works byte by byte, so a character that takes two bytes in UTF-8 becomes two question
        // marks. Control characters other than tab are replaced as well.
        if (static_cast<unsigned char>(c) > 126 || (static_cast<unsigned char>(c) < 32 && c != '\t')) {
            c = '?';
        }
    }
    return ascii;
}

} // namespace

struct X11TopLevelWindow::Atoms {
    Atom atoms[ATOM_COUNT] = {};
    Atom operator[](AtomIndex index) const { return atoms[index]; }
};

// A null name is remembered in a flag of its own, because the string cannot tell it from an empty
// one; getDisplayName turns the flag back into null.
X11TopLevelWindow::X11TopLevelWindow(const char* displayName)
    : m_displayName(displayName != nullptr ? displayName : ""), m_useDefaultDisplay(displayName == nullptr),
      m_atoms(std::make_unique<Atoms>())
{
}

// Clearing the shared flag first disarms the watch and any posted drain, which hold their own copy
// of it, and tells a processEvents or close further up the stack to stop touching members.
X11TopLevelWindow::~X11TopLevelWindow()
{
    *m_alive = false;
    // The content view belongs to its panel, which has left (or will leave) it by itself.
    m_content = nullptr;
    destroy();
}

const char* X11TopLevelWindow::getDisplayName() const
{
    return m_useDefaultDisplay ? nullptr : m_displayName.c_str();
}

// The view gets the same display name as this window: attach is given this window's id, which has
// a meaning only on the same server.
std::unique_ptr<PeerView> X11TopLevelWindow::makeContentView(Clock* clock) const
{
    return std::make_unique<X11PeerView>(getDisplayName(), clock);
}

// Climbs from the given window towards the root. If 0x30 lies in 0x20, which lies in a frame 0x10
// directly below the root, the result is 0x20 when that carries WM_STATE, and 0x10 when none of
// the three does.
unsigned long X11TopLevelWindow::findTopLevel(Display* display, unsigned long window)
{
    if (display == nullptr || window == 0) {
        return 0;
    }
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Window current = window;
    Window childOfRoot = 0;
    for (int depth = 0; depth < MAX_DEPTH; ++depth) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
            // A failed query ends the walk with the last window that could be read, or 0 if the
            // starting window itself cannot be queried.
            return childOfRoot;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // The window manager's client window: the nearest one with WM_STATE.
        if (hasProperty(display, current, wmState)) {
            return current;
        }
        // Holds the last window passed, which is a child of the root only if the walk gets that
        // far; at the depth limit it is simply the highest one reached.
        childOfRoot = current;
        if (parent == 0 || parent == root) {
            break;
        }
        current = parent;
    }
    return childOfRoot;
}

// --- create and close

bool X11TopLevelWindow::create(uint64_t owner, const PeerRect& content, unsigned styleMask)
{
    // One window at a time: a second create fails until the first window is destroyed. The run
    // loop is checked before the connection is opened, so failing there leaves nothing to undo.
    if (m_window != 0) {
        return false;
    }
    RunLoop* loop = RunLoop::current();
    if (loop == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11TopLevelWindow: no run loop on this thread.";
        return false;
    }
    if (m_display == nullptr) {
        m_display = X11ErrorTrap::open(m_useDefaultDisplay ? nullptr : m_displayName.c_str());
        if (m_display == nullptr) {
            return false;
        }
        SurfaceLimits::askServerOnce(m_display);
    }
    Display* display = m_display;
    m_root = DefaultRootWindow(display);
    XInternAtoms(display, const_cast<char**>(ATOM_NAMES), ATOM_COUNT, False, m_atoms->atoms);
    const Atoms& atom = *m_atoms;

    // An owner may be given as a nested window, but the transient hint needs the window that the
    // window manager knows, so it is looked up first. Failure costs the owner relation, not the
    // window.
    Window ownerWindow = 0;
    if (owner != 0) {
        ownerWindow = findTopLevel(display, static_cast<Window>(owner));
        if (ownerWindow == 0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11TopLevelWindow: owner window 0x" << std::hex << owner << std::dec
                                              << " not found; the window has no owner.";
        }
    }
    m_owner = ownerWindow;
    m_styleMask = styleMask;
    double contentWidth = content.width;
    double contentHeight = content.height;
    SurfaceLimits::clamp(contentWidth, contentHeight, "X11TopLevelWindow");
    m_width = side(contentWidth);
    m_height = side(contentHeight);

    XSetWindowAttributes attributes{};
    attributes.event_mask = EVENT_MASK;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, m_root, position(content.x), position(content.y), side(m_width),
        side(m_height), 0, CopyFromParent, InputOutput, nullptr, CWEventMask | CWBackPixel | CWBorderPixel,
        &attributes);

    // Announcing WM_DELETE_WINDOW makes the window manager send a message on close, which
    // handleEvent passes on as a request; without it the manager may cut the connection instead.
    Atom protocols[] = {atom[WM_DELETE_WINDOW_ATOM]};
    XSetWMProtocols(display, window, protocols, 1);
    if (ownerWindow != 0) {
        XSetTransientForHint(display, window, ownerWindow);
    }
    const Atom type = (styleMask & STYLE_TITLED) != 0 && (styleMask & STYLE_RESIZABLE) == 0
        ? atom[NET_WM_WINDOW_TYPE_DIALOG]
        : atom[NET_WM_WINDOW_TYPE_NORMAL];
    XChangeProperty(display, window, atom[NET_WM_WINDOW_TYPE], XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&type), 1);

    // A titled, resizable window ends up with functions 4+32+2+16 = 54 and decorations 2+8+16+4+64
    // = 94. With no style bits it is movable and has no decorations.
    long functions = MWM_FUNC_MOVE;
    long decorations = 0;
    if ((styleMask & STYLE_TITLED) != 0) {
        // The window manager's close becomes a close request (a dialog's cancel) for every titled window.
        functions |= MWM_FUNC_CLOSE;
        decorations |= MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU;
    }
    if ((styleMask & STYLE_MINIATURIZABLE) != 0) {
        functions |= MWM_FUNC_MINIMIZE;
        decorations |= MWM_DECOR_MINIMIZE;
    }
    if ((styleMask & STYLE_RESIZABLE) != 0) {
        functions |= MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE;
        decorations |= MWM_DECOR_RESIZEH | MWM_DECOR_MAXIMIZE;
    }
    // Xlib takes properties of format 32 as an array of long, even where long has 64 bits, so the
    // element type must stay long. The same holds for the process id below.
    const long motif[5] = {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, functions, decorations, 0, 0};
    XChangeProperty(display, window, atom[MOTIF_WM_HINTS], atom[MOTIF_WM_HINTS], 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(motif), 5);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    // Tells the window manager that it may give this window the keyboard focus itself.
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, atom[NET_WM_PID], XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);

    // Must be set before setFrame, which returns at once while there is no window.
    m_window = window;
    m_loop = loop;
    setFrame({content.x, content.y, content.width, content.height});
    // The callback holds a copy of the flag, so checking it stays valid even after this object is
    // gone.
    m_watch = loop->addWatch(ConnectionNumber(display), RunLoop::WATCH_READ,
        [this, alive = m_alive](int, unsigned) {
            if (*alive) {
                processEvents();
            }
        });
    XFlush(display);
    // Replies awaited during setup may have brought events into Xlib's queue already, and the
    // watch would not fire for those.
    scheduleDrain();
    return true;
}

void X11TopLevelWindow::close()
{
    if (m_window == 0) {
        return;
    }
    // A local copy keeps the flag readable if the client deletes this window inside
    // windowWillClose.
    const std::shared_ptr<bool> alive = m_alive;
    orderOut();
    if (m_client != nullptr) {
        m_client->windowWillClose();
        if (!*alive) {
            return;
        }
    }
    // The content leaves while its parent still exists; destroying the parent first would make the
    // server destroy the child window with it.
    setContentView(nullptr);
    destroy();
}

// Destroys the window (unless the server did) and closes the connection.
void X11TopLevelWindow::destroy()
{
    // The watch goes before the connection, as it refers to the connection's descriptor. A
    // repeated call finds no watch and no display and just resets the state.
    if (m_watch != 0 && m_loop != nullptr) {
        m_loop->removeWatch(m_watch);
    }
    m_watch = 0;
    if (m_display != nullptr) {
        if (m_window != 0) {
            XDestroyWindow(m_display, m_window);
        }
        // Waits until the server has handled the destroy request, so that errors from it come in
        // while the connection is still open.
        XSync(m_display, False);
        X11ErrorTrap::close(m_display);
    }
    m_display = nullptr;
    m_window = 0;
    m_mapped = false;
    m_shown = false;
    m_key = false;
    m_miniaturized = false;
}

void X11TopLevelWindow::setContentView(PeerView* view)
{
    if (view == m_content) {
        return;
    }
    PeerView* old = m_content;
    // Cleared before detach, so that calls coming back from the view find no content here.
    m_content = nullptr;
    if (old != nullptr && old->isAttached()) {
        old->detach();
    }
    // Without a window the view is not remembered, so it has to be set again after create. The
    // pointer is not owned; the caller keeps the view alive while it is set.
    if (view == nullptr || m_window == 0) {
        return;
    }
    m_content = view;
    view->setFrame({0.0, 0.0, m_width, m_height});
    view->attach(m_window);
}

// --- showing

void X11TopLevelWindow::makeKeyAndOrderFront()
{
    if (m_window == 0) {
        return;
    }
    m_shown = true;
    // The server refuses the focus to a window that is not viewable, so for an unmapped one the
    // wish is stored and carried out at MapNotify.
    if (!m_mapped) {
        m_focusOnMap = true;
        XMapRaised(m_display, m_window);
    } else {
        XRaiseWindow(m_display, m_window);
        requestFocus();
    }
    // A window manager activates on request.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = (*m_atoms)[NET_ACTIVE_WINDOW];
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // from an application
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

// Gives the focus to the outer window; the FocusIn event that follows makes handleEvent call
// focusContent, which hands it on to the content.
void X11TopLevelWindow::requestFocus()
{
    if (m_window == 0 || !m_mapped) {
        return;
    }
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XFlush(m_display);
}

// The window itself has the focus: the content takes it, so that keys reach the panel wherever the
// pointer is.
void X11TopLevelWindow::focusContent()
{
    auto* content = dynamic_cast<X11PeerView*>(m_content);
    if (content == nullptr || !content->isAttached() || m_display == nullptr) {
        return;
    }
    XSetInputFocus(m_display, content->getWindow(), RevertToParent, CurrentTime);
    XFlush(m_display);
}

void X11TopLevelWindow::orderFront()
{
    if (m_window == 0) {
        return;
    }
    m_shown = true;
    XMapRaised(m_display, m_window);
    XFlush(m_display);
}

void X11TopLevelWindow::orderBack()
{
    if (m_window == 0) {
        return;
    }
    m_shown = true;
    // Mapped without raising and then lowered, so that a window already on screen moves to the
    // back too.
    XMapWindow(m_display, m_window);
    XLowerWindow(m_display, m_window);
    XFlush(m_display);
}

void X11TopLevelWindow::orderOut()
{
    if (m_window == 0) {
        return;
    }
    m_shown = false;
    // A MapNotify still on its way must not take the focus for a window that has just been hidden.
    m_focusOnMap = false;
    // Counts the UnmapNotify that this call will cause, so that handleEvent does not take it for
    // the user iconifying the window. An unmapped window produces no such event and is not
    // counted.
    if (m_mapped) {
        ++m_unmapsPending;
    }
    // Withdrawn, also from the iconic state.
    XWithdrawWindow(m_display, m_window, DefaultScreen(m_display));
    m_miniaturized = false;
    XFlush(m_display);
}

// --- geometry and properties

void X11TopLevelWindow::setTitle(const std::string& title)
{
    m_title = title;
    if (m_window == 0) {
        return;
    }
    // WM_NAME gets the ASCII form for older window managers, _NET_WM_NAME the full UTF-8 text.
    const std::string ascii = asciiOf(title);
    XStoreName(m_display, m_window, ascii.c_str());
    XChangeProperty(m_display, m_window, (*m_atoms)[NET_WM_NAME], (*m_atoms)[UTF8_STRING], 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XFlush(m_display);
}

// Reads the frame widths that the window manager publishes. They stay at the defaults of
// WindowInsets while the property is missing or malformed, as can be the case before the window is
// first mapped.
WindowInsets X11TopLevelWindow::getInsets() const
{
    WindowInsets insets;
    if (m_window == 0) {
        return insets;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, m_window, (*m_atoms)[NET_FRAME_EXTENTS], 0, 4, False, XA_CARDINAL, &type,
            &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
        // The property's order is left, right, top, bottom, in longs. Clamping keeps odd values
        // from upsetting the frame arithmetic.
        const auto* extents = reinterpret_cast<const long*>(data);
        auto clamp = [](long v) { return static_cast<int>(std::clamp(v, 0L, 4096L)); };
        insets.left = clamp(extents[0]);
        insets.right = clamp(extents[1]);
        insets.top = clamp(extents[2]);
        insets.bottom = clamp(extents[3]);
    }
    if (data != nullptr) {
        XFree(data);
    }
    // Waiting for the reply can pull events into Xlib's queue without the descriptor becoming
    // readable again.
    const_cast<X11TopLevelWindow*>(this)->scheduleDrain();
    return insets;
}

PeerRect X11TopLevelWindow::getFrame() const
{
    if (m_window == 0) {
        return PeerRect();
    }
    // The position is asked from the server, since it is not tracked here. Content at (105, 130)
    // with insets of 5 on the left and 30 on top gives a frame at (100, 100).
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &x, &y, &child);
    const WindowInsets insets = getInsets();
    return {static_cast<double>(x - insets.left), static_cast<double>(y - insets.top),
        m_width + insets.left + insets.right, m_height + insets.top + insets.bottom};
}

// Takes the outer frame and derives the content size: 810 by 640 with insets 5, 5, 30 and 5 (left,
// right, top, bottom) gives 800 by 605.
void X11TopLevelWindow::setFrame(const PeerRect& frame)
{
    if (m_window == 0) {
        return;
    }
    const WindowInsets insets = getInsets();
    double contentWidth = frame.width - insets.left - insets.right;
    double contentHeight = frame.height - insets.top - insets.bottom;
    SurfaceLimits::clamp(contentWidth, contentHeight, "X11TopLevelWindow::setFrame");
    unsigned width = side(contentWidth);
    unsigned height = side(contentHeight);
    // A content surface beyond the memory budget leaves the window at its size.
    if (m_content != nullptr && (width != m_width || height != m_height)) {
        const double scale = m_content->getBackingScale();
        // The charge is made before the resize request. If it is refused, the old size goes into
        // the hints and the request, while the move still takes place.
        if (!m_content->chargeSurface(width * scale, height * scale, "X11TopLevelWindow::setFrame")) {
            width = side(m_width);
            height = side(m_height);
        }
    }
    XSizeHints hints{};
    // Where we ask, also under a window manager; a window that cannot be resized keeps its size.
    hints.flags = USPosition | USSize | PWinGravity;
    // Not shifted by the insets: with north-west gravity the window manager places the corner of
    // its frame at this point.
    hints.x = position(frame.x);
    hints.y = position(frame.y);
    hints.width = static_cast<int>(width);
    hints.height = static_cast<int>(height);
    hints.win_gravity = NorthWestGravity;
    // Equal minimum and maximum sizes are how X expresses a fixed size. They are renewed on each
    // call, so setFrame itself can still resize such a window.
    if ((m_styleMask & STYLE_RESIZABLE) == 0) {
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = hints.width;
        hints.min_height = hints.max_height = hints.height;
    }
    XSetWMNormalHints(m_display, m_window, &hints);
    XMoveResizeWindow(m_display, m_window, hints.x, hints.y, width, height);
    XFlush(m_display);
    fitContent(width, height);
}

// Shared by setFrame and ConfigureNotify. Once setFrame has stored a size, the server's echo of it
// changes nothing. Both callers pass whole numbers, so the exact comparison is reliable.
void X11TopLevelWindow::fitContent(double width, double height)
{
    if (width == m_width && height == m_height) {
        return;
    }
    m_width = width;
    m_height = height;
    if (m_content != nullptr) {
        m_content->setFrame({0.0, 0.0, width, height});
    }
}

// Levels collapse to two cases: above LEVEL_NORMAL the window is kept on top, otherwise it is not.
void X11TopLevelWindow::setLevel(int level)
{
    if (m_window == 0) {
        return;
    }
    m_level = level;
    const bool above = level > LEVEL_NORMAL;
    const Atom aboveAtom = (*m_atoms)[NET_WM_STATE_ABOVE];
    if (m_mapped) {
        // A mapped window's state belongs to the window manager: it is asked.
        sendState(above, aboveAtom);
    } else if (above) {
        // Before mapping, the property is written directly, and the window manager reads it when
        // the window is mapped.
        XChangeProperty(m_display, m_window, (*m_atoms)[NET_WM_STATE], XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&aboveAtom), 1);
    } else {
        XDeleteProperty(m_display, m_window, (*m_atoms)[NET_WM_STATE]);
    }
    XFlush(m_display);
}

// Sent to the root window, where the window manager listens. The untouched second property slot
// stays 0, meaning that a single state is changed.
void X11TopLevelWindow::sendState(bool add, unsigned long state)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = (*m_atoms)[NET_WM_STATE];
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// --- events

// A window manager that iconifies without unmapping says so in WM_STATE (and restores the same
// way). Reports follow the state once, whichever way it is learnt.
void X11TopLevelWindow::noteWmState()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Matches neither state tested below, so a missing or malformed property reports nothing.
    long state = -1;
    const Atom wmState = (*m_atoms)[WM_STATE_ATOM];
    if (XGetWindowProperty(m_display, m_window, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data)
            == Success
        && type == wmState && format == 32 && count >= 1 && data != nullptr) {
        state = reinterpret_cast<const long*>(data)[0];
    }
    if (data != nullptr) {
        XFree(data);
    }
    scheduleDrain();
    // m_shown keeps a withdrawn window silent, and m_miniaturized prevents a second report if
    // UnmapNotify was handled first. The client call comes last because the client may delete this
    // window in it.
    if (state == IconicState && m_shown && !m_miniaturized) {
        m_miniaturized = true;
        if (m_client != nullptr) {
            m_client->windowMiniaturized();
        }
    } else if (state == NormalState && m_miniaturized && m_mapped) {
        m_miniaturized = false;
        if (m_client != nullptr) {
            m_client->windowDeminiaturized();
        }
    }
}

// Events that Xlib read during our own requests leave the descriptor quiet: they are handled
// from a task.
void X11TopLevelWindow::scheduleDrain()
{
    // QueuedAlready looks at Xlib's queue without reading from the connection. One posted task is
    // enough, since it works through whatever is queued by then.
    if (m_drainPosted || m_display == nullptr || m_loop == nullptr || XEventsQueued(m_display, QueuedAlready) == 0) {
        return;
    }
    m_drainPosted = true;
    m_loop->post([this, alive = m_alive] {
        if (*alive) {
            // Reset before processing, so that a pass stopped by the limit can post the next one.
            m_drainPosted = false;
            processEvents();
        }
    });
}

void X11TopLevelWindow::processEvents()
{
    const std::shared_ptr<bool> alive = m_alive;
    for (int count = 0; *alive && m_display != nullptr && XPending(m_display) > 0; ++count) {
        // With 300 events waiting, 256 are handled now and the other 44 from the posted task.
        if (count == EVENTS_PER_PASS) {
            scheduleDrain();
            return;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        handleEvent(event);
    }
    // A lost connection ends the window as a close does: the client is told, then the content is
    // detached and the state reset.
    if (*alive && m_display != nullptr && X11ErrorTrap::isBroken(m_display)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11TopLevelWindow: the connection to the X server was lost.";
        if (m_client != nullptr) {
            m_client->windowWillClose();
        }
        if (*alive) {
            setContentView(nullptr);
            destroy();
        }
    }
}

void X11TopLevelWindow::handleEvent(XEvent& event)
{
    if (event.xany.window != m_window || m_window == 0) {
        return;
    }
    const Atoms& atom = *m_atoms;
    switch (event.type) {
    case ClientMessage:
        if (event.xclient.message_type == atom[WM_PROTOCOLS_ATOM] && event.xclient.format == 32
            && static_cast<Atom>(event.xclient.data.l[0]) == atom[WM_DELETE_WINDOW_ATOM] && m_client != nullptr) {
            m_client->windowCloseRequested();
        }
        break;
    case FocusIn:
        // Grabs move the focus for a moment, and NotifyPointer concerns the pointer's position;
        // neither changes which window is key.
        if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab
            || event.xfocus.detail == NotifyPointer) {
            break;
        }
        // These details mean that the window itself now has the focus. The virtual ones mean that
        // it went to a window inside, so the window becomes key but the focus stays where it is.
        if (event.xfocus.detail == NotifyAncestor || event.xfocus.detail == NotifyNonlinear
            || event.xfocus.detail == NotifyInferior) {
            focusContent();
        }
        if (!m_key) {
            m_key = true;
            if (m_client != nullptr) {
                m_client->windowBecameKey();
            }
        }
        break;
    case FocusOut:
        // Into the content view: still ours.
        if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab
            || event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer) {
            break;
        }
        if (m_key) {
            m_key = false;
            if (m_client != nullptr) {
                m_client->windowResignedKey();
            }
        }
        break;
    case MapNotify:
        m_mapped = true;
        if (m_focusOnMap) {
            m_focusOnMap = false;
            requestFocus();
        }
        if (m_miniaturized) {
            m_miniaturized = false;
            m_shown = true;
            if (m_client != nullptr) {
                m_client->windowDeminiaturized();
            }
        }
        break;
    case UnmapNotify:
        // Synthetic notices, sent by a client rather than the server, say nothing reliable about
        // the mapping.
        if (event.xunmap.send_event) {
            break;
        }
        m_mapped = false;
        // The check below takes the ReparentNotify out of the queue, which loses nothing as
        // handleEvent has no case for it. This must come before the iconify test, or a window
        // being framed would be reported as miniaturized.
        XEvent reparent;
        if (m_unmapsPending > 0) {
            --m_unmapsPending;
        } else if (XCheckTypedWindowEvent(m_display, m_window, ReparentNotify, &reparent)) {
            // Unmapped to be reparented (a window manager taking the window): mapped again next.
        } else if (m_shown && !m_miniaturized) {
            // Not ours: the window manager (or another client) iconified the window.
            m_miniaturized = true;
            if (m_client != nullptr) {
                m_client->windowMiniaturized();
            }
        }
        break;
    case ConfigureNotify:
        // Covers resizing by the user or the window manager. The position in the event is ignored,
        // as getFrame asks for it when needed.
        fitContent(event.xconfigure.width, event.xconfigure.height);
        break;
    case PropertyNotify:
        if (event.xproperty.atom == atom[WM_STATE_ATOM]) {
            noteWmState();
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == m_window) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11TopLevelWindow: window 0x" << std::hex << m_window << std::dec
                                              << " was destroyed by someone else.";
            const std::shared_ptr<bool> alive = m_alive;
            // Cleared before the client is called: the id is dead, so calls the client makes back
            // into this object return early, and destroy sends no request for it.
            m_window = 0;
            if (m_client != nullptr) {
                m_client->windowWillClose();
            }
            if (*alive) {
                PeerView* content = std::exchange(m_content, nullptr);
                if (content != nullptr && content->isAttached()) {
                    content->detach();
                }
                destroy();
            }
        }
        break;
    default:
        break;
    }
}

} // namespace platform
