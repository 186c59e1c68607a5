/*
 * Holds a button's state as flags plus an action command, and sends one change event for each real
 * change. Armed, pressed, rollover and selected pass through setFlag, which refuses them while the
 * model is disabled. Listeners are told after the new state is stored, so they can read it back
 * from the model.
 */
#include "ui/widgets/buttons/ButtonModel.h"

#include <cstring>
#include <utility>

#include "ui/core/ChangeEvent.h"
#include "util/Ref.h"

namespace ui {

ButtonModel::ButtonModel() = default;

ButtonModel::~ButtonModel() = default;

void ButtonModel::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void ButtonModel::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void ButtonModel::setActionCommand(const char* command)
{
    // Null matches only a missing command, not an empty one; an equal command sends no event.
    if (command == nullptr ? !m_actionCommand
                           : (m_actionCommand && std::strcmp(m_actionCommand->c_str(), command) == 0)) {
        return;
    }
    if (command == nullptr) {
        m_actionCommand.reset();
    } else {
        // Copied first: the text may lie inside the old one.
        std::string copy(command);
        m_actionCommand = std::move(copy);
    }
    fireStateChanged();
}

// The flag is one of this model's own members. A press on a disabled button thus never arms it,
// and the later release finds nothing to fire.
void ButtonModel::setFlag(bool& flag, bool value)
{
    if (!m_enabled || flag == value) {
        return;
    }
    flag = value;
    fireStateChanged();
}

void ButtonModel::setArmed(bool armed) { setFlag(m_armed, armed); }

void ButtonModel::setPressed(bool pressed) { setFlag(m_pressed, pressed); }

void ButtonModel::setRollover(bool rollover) { setFlag(m_rollover, rollover); }

void ButtonModel::setSelected(bool selected) { setFlag(m_selected, selected); }

void ButtonModel::setEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // Written directly, since setFlag would refuse once the model is disabled and would otherwise
    // send an event for each flag. Selected is left alone: a checked button stays checked while
    // disabled.
    m_armed = false;
    m_pressed = false;
    m_rollover = false;
    fireStateChanged();
}

void ButtonModel::fireStateChanged()
{
    // A listener may drop the last other reference (a button given another model).
    const util::Ref<ButtonModel> keepAlive(this);
    ChangeEvent event(this);
    m_changeListeners.deliverToCurrent([&event](ChangeListener* listener) { listener->stateChanged(event); });
}

} // namespace ui
