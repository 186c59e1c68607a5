/*
 * Measures the default X screen over a short-lived connection and derives a horizontal resolution
 * from its pixels and millimetres.
 */
#include "platform/Screen.h"

#include <X11/Xlib.h>

namespace platform {

ScreenSize getMainScreenSize()
{
    ScreenSize size;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return size;
    }
    const int screen = DefaultScreen(display);
    size.widthPixels = DisplayWidth(display, screen);
    size.widthMillimetres = DisplayWidthMM(display, screen);
    size.heightPixels = DisplayHeight(display, screen);
    XCloseDisplay(display);
    return size;
}

int32_t getDotsPerInch(const ScreenSize& size)
{
    if (size.widthMillimetres <= 0) {
        return 72;
    }
    // Truncated, not rounded: 1920 pixels over 344 mm are 141.77, which gives 141.
    return static_cast<int32_t>(static_cast<double>(size.widthPixels) * 25.4 / size.widthMillimetres);
}

} // namespace platform
