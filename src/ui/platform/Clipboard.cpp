/*
 * Passes text between the platform clipboard and C strings: getText() returns a malloc() copy for
 * the caller to free(), or null if allocation fails, and setText() treats null as empty text.
 */
#include "ui/platform/Clipboard.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Clipboard.h"

namespace ui {

char* Clipboard::getText(util::ByteBudget* budget)
{
    const std::string text = platform::Clipboard::get().getText(budget);
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.c_str(), text.size() + 1);
    }
    return copy;
}

void Clipboard::setText(const char* text) { platform::Clipboard::get().setText(text != nullptr ? text : ""); }

} // namespace ui
