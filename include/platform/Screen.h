#pragma once

#include <cstdint>

namespace platform {

// The main screen's width in pixels and in millimetres, as the display reports them.
struct ScreenSize {
    int32_t widthPixels = 0;
    int32_t widthMillimetres = 0;
    int32_t heightPixels = 0;
};

// The default screen of the X display named by DISPLAY; zeros when there is none.
ScreenSize getMainScreenSize();

// Pixels per inch across the width, truncated; 72 when the width in millimetres is unknown (0).
int32_t getDotsPerInch(const ScreenSize& size);

} // namespace platform
