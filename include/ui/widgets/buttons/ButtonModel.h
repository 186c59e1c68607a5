#pragma once

#include <optional>
#include <string>

#include "ui/base/Object.h"
#include "ui/core/ChangeListener.h"
#include "util/ListenerList.h"

namespace ui {

// The state of a button: armed (a press that a release would complete), enabled, pressed,
// rollover (under the pointer) and selected, and the command its actions carry. Every change
// is told to the change listeners present when it starts. A disabled model ignores the four
// state setters. Main thread.
class ButtonModel : public Object {
public:
    ButtonModel();
    ~ButtonModel() override;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

    // Null when there is none; valid until the command changes.
    const char* getActionCommand() const { return m_actionCommand ? m_actionCommand->c_str() : nullptr; }
    bool isArmed() const { return m_armed; }
    bool isEnabled() const { return m_enabled; }
    bool isPressed() const { return m_pressed; }
    bool isRollover() const { return m_rollover; }
    bool isSelected() const { return m_selected; }

    // A copy replaces the command; an equal text changes nothing.
    void setActionCommand(const char* command);
    void setArmed(bool armed);
    // Disabling also clears armed, pressed and rollover; selected stays.
    void setEnabled(bool enabled);
    void setPressed(bool pressed);
    void setRollover(bool rollover);
    void setSelected(bool selected);

private:
    void setFlag(bool& flag, bool value);
    void fireStateChanged();

    util::ListenerList<ChangeListener> m_changeListeners;
    std::optional<std::string> m_actionCommand;
    bool m_armed = false;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_rollover = false;
    bool m_selected = false;
};

} // namespace ui
