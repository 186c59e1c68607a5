#pragma once

#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Color.h"

namespace ui {

// The look-and-feel's colours that the text field uses, by theme index.
enum TextThemeColor : unsigned {
    TEXT_THEME_TEXT_DISABLED = 7,
    TEXT_THEME_BACKGROUND = 8,
    TEXT_THEME_FRAME = 9,
    TEXT_THEME_FRAME_TOP = 10,
    TEXT_THEME_CARET = 11,
    // The selection and the focus ring.
    TEXT_THEME_HIGHLIGHT = 12,
};

// The current look-and-feel's colour.
inline Color textThemeColor(TextThemeColor index)
{
    return LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(index);
}

} // namespace ui
