/*
 * Builds a window event with its opposite window and old and new states; getWindow casts the
 * event's component and gives null for a non-Window.
 */
#include "ui/widgets/windows/WindowEvent.h"

#include "ui/widgets/windows/Window.h"

namespace ui {

WindowEvent::WindowEvent(Window* window, uint32_t id, Window* opposite, uint32_t oldState, uint32_t newState)
    : ComponentEvent(window, id), m_opposite(opposite), m_newState(newState), m_oldState(oldState)
{
}

WindowEvent::~WindowEvent() = default;

Window* WindowEvent::getWindow() const { return dynamic_cast<Window*>(getComponent()); }

} // namespace ui
