#pragma once

// Top-level windows as another client of the X server sees them, without a window manager: found
// by title, and closed as the window manager's close button would (WM_DELETE_WINDOW).

#include <string>

#include <X11/Xlib.h>

namespace testsupport {

// The first top-level window titled `title` (and viewable, when asked); 0 when there is none.
inline Window findTopLevel(Display* display, const char* title, bool viewable = false)
{
    Window root = 0;
    Window parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &list, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, list[i], &name) == 0 || name == nullptr) {
                continue;
            }
            XWindowAttributes attributes{};
            if (std::string(name) == title
                && (!viewable
                    || (XGetWindowAttributes(display, list[i], &attributes) != 0
                        && attributes.map_state == IsViewable))) {
                found = list[i];
            }
            XFree(name);
        }
    }
    if (list != nullptr) {
        XFree(list);
    }
    return found;
}

// The window manager's close button, pressed by another client, synced so that it is on its way
// when this returns.
inline void sendWindowDelete(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace testsupport
