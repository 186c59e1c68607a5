#pragma once

// The window manager's close button, pressed by another client: WM_DELETE_WINDOW sent to the
// window through the X server, and synced so that it is on its way when this returns.

#include <X11/Xlib.h>

namespace testsupport {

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
