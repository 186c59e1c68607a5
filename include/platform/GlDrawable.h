#pragma once

#include <cstdint>

namespace platform {

// What a GL context draws into: an X11 window on a display connection, or an off-screen surface
// whose size its owner sets. The owner keeps the record alive as long as a context uses it.
struct GlDrawable {
    enum Kind : int32_t {
        // Off-screen, on the EGL surfaceless platform; needs no X server.
        HEADLESS = 0,
        // An X11 window, rendered through GLX.
        X11_WINDOW = 1,
    };

    Kind kind = HEADLESS;
    // Off-screen: the size in pixels; the context follows it at its next update.
    int32_t width = 0;
    int32_t height = 0;
    // X11: the connection (a Display*) and the window.
    void* display = nullptr;
    unsigned long window = 0;
};

} // namespace platform
