#pragma once

#include "ui/core/PointerInfo.h"

namespace ui {

// The mouse as a whole: its buttons and where the pointer is. Main thread.
class MouseInfo {
public:
    MouseInfo() = default;

    static int getNumberOfButtons() { return 3; }
    // The pointer on the screen, y measured downwards from the top; (0, 0) without a display.
    static PointerInfo getPointerInfo();
};

} // namespace ui
