/*
 * An input event with a command text. A null command is stored as an empty string plus a flag, so
 * getActionCommand can return null for it and still report a real empty command.
 */
#include "ui/core/ActionEvent.h"

#include "ui/core/Component.h"

namespace ui {

ActionEvent::ActionEvent(Component* source, double when, uint32_t modifiers, const char* command)
    : InputEvent(source, ACTION_EVENT, when, modifiers),
      m_command(command != nullptr ? command : ""),
      m_hasCommand(command != nullptr)
{
}

ActionEvent::ActionEvent(const ActionEvent& other) = default;

ActionEvent& ActionEvent::operator=(const ActionEvent& other) = default;

ActionEvent::~ActionEvent() = default;

const char* ActionEvent::getActionCommand() const
{
    return m_hasCommand ? m_command.c_str() : nullptr;
}

} // namespace ui
