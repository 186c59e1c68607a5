#pragma once

#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Color.h"

namespace ui {

// The look-and-feel's colours that the button looks use, by theme index.
enum ButtonThemeColor : unsigned {
    BUTTON_THEME_BACKGROUND = 0,
    BUTTON_THEME_CHECK_FACE = 0,
    BUTTON_THEME_CHECK_FACE_DISABLED = 1,
    BUTTON_THEME_CHECK_FACE_SELECTED = 2,
    BUTTON_THEME_FRAME = 3,
    BUTTON_THEME_FRAME_DISABLED = 4,
    BUTTON_THEME_CHECK_BACKGROUND = 5,
    BUTTON_THEME_MARK = 6,
    BUTTON_THEME_TEXT_DISABLED = 7,
    BUTTON_THEME_SELECTED_FACE = 12,
};

// The current look-and-feel's colour.
inline Color themeColor(ButtonThemeColor index)
{
    return LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(index);
}

} // namespace ui
