#pragma once

#include "util/ByteBudget.h"

namespace ui {

// Plain text (UTF-8) on the desktop's clipboard: the X11 CLIPBOARD selection when there is a
// display, the process's own clipboard otherwise. Main thread.
class Clipboard {
public:
    Clipboard() = default;

    // A new text that the caller frees with std::free; empty when the clipboard holds no text
    // or when what the read holds meanwhile is beyond the memory budget (when one is given),
    // null when there is no memory for it.
    static char* getText(util::ByteBudget* budget = nullptr);
    // Takes the clipboard with a copy of the text; null counts as empty.
    static void setText(const char* text);
};

} // namespace ui
