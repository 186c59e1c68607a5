#include "ui/core/DefaultLookAndFeel.h"

#include "util/Log.h"

namespace ui {

DefaultLookAndFeel::DefaultLookAndFeel()
    : m_colors{
        Color(0.96f, 0.96f, 0.96f, 1.0f), // button background, check-box face
        Color(0.96f, 0.96f, 0.96f, 1.0f), // check-box face, disabled
        Color(1.0f, 1.0f, 1.0f, 1.0f), // check-box face, selected
        Color(0.54f, 0.54f, 0.54f, 1.0f), // button and check-box frame
        Color(0.72f, 0.72f, 0.72f, 1.0f), // button and check-box frame, disabled
        Color(0.93f, 0.93f, 0.93f, 1.0f), // component background
        Color(0.0f, 0.0f, 0.0f, 1.0f), // component foreground
        Color(0.54f, 0.54f, 0.54f, 1.0f), // disabled text and marks
        Color(1.0f, 1.0f, 1.0f, 1.0f), // text field background
        Color(0.8f, 0.8f, 0.8f, 1.0f), // text field frame
        Color(0.3f, 0.3f, 0.3f, 1.0f), // text field top line
        Color(0.0f, 0.0f, 0.0f, 1.0f), // caret
        Color(0.72f, 0.84f, 0.97f, 0.8f), // focus frame and selection
        Color(0.99f, 0.97f, 0.77f, 1.0f), // tool tip background
        Color(0.0f, 0.0f, 0.0f, 1.0f), // tool tip foreground
    }
{
    m_colors[14] = m_colors[LOOK_AND_FEEL_COLOR_FOREGROUND];
}

DefaultLookAndFeel::~DefaultLookAndFeel() = default;

Color DefaultLookAndFeel::getColor(unsigned index) const
{
    if (index >= LOOK_AND_FEEL_COLOR__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultLookAndFeel::getColor: no colour " << index << ".";
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return m_colors[index];
}

void DefaultLookAndFeel::setColor(unsigned index, const Color& color)
{
    if (index >= LOOK_AND_FEEL_COLOR__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultLookAndFeel::setColor: no colour " << index << ".";
        return;
    }
    m_colors[index] = color;
}

} // namespace ui
