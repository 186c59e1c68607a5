#pragma once

#include <cstdint>
#include <string>

#include "ui/core/InputEvent.h"

namespace ui {

// An action of a component, with an optional command text (an owned copy).
class ActionEvent : public InputEvent {
public:
    ActionEvent(Component* source, double when, uint32_t modifiers, const char* command);
    ActionEvent(const ActionEvent& other);
    ActionEvent& operator=(const ActionEvent& other);
    ~ActionEvent() override;

    // The command text, or null when none was given. Valid while the event lives.
    const char* getActionCommand() const;

private:
    std::string m_command;
    bool m_hasCommand;
};

} // namespace ui
