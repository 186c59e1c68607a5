#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/base/Object.h"
#include "ui/core/ChangeListener.h"
#include "util/ListenerList.h"

namespace ui {

// The state of a dial: one angle in degrees per tick, the selected tick, the tick shown while
// the dial is pressed, and the enabled, pressed and rollover flags. Every change tells the change
// listeners (the model is the source). A tick index outside the ticks is logged and ignored.
// Main thread.
class DialModel : public Object {
public:
    // More ticks are refused (logged): a dial is a strip of pictures, not a fine scale.
    static constexpr uint32_t MAX_TICK_COUNT = 4096;

    DialModel();
    ~DialModel() override;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

    // Null when none was set.
    const char* getActionCommand() const;
    // The tick whose angle is nearest to the angle (no wrap-around at 360), the lowest of equally
    // near ones; 0 with fewer than two ticks or for an angle that is not a number.
    int32_t getClosestTick(float angle) const;
    int32_t getPressedTick() const { return m_pressedTick; }
    int32_t getSelectedTick() const { return m_selectedTick; }
    // 0 for a tick outside the ticks.
    float getTickAngle(int32_t tick) const;
    uint32_t getTickCount() const { return m_tickCount; }
    bool isEnabled() const { return m_enabled; }
    bool isPressed() const { return m_pressed; }
    bool isRollover() const { return m_rollover; }

    // Stores a copy; the same text changes nothing.
    void setActionCommand(const char* command);
    void setEnabled(bool enabled);
    // Only while enabled.
    void setPressed(bool pressed);
    // Only while enabled.
    void setPressedTick(int32_t tick);
    void setRollover(bool rollover);
    // Selects the tick and shows it as pressed too, enabled or not.
    void setSelectedTick(int32_t tick);
    // A finite angle only.
    void setTickAngle(int32_t tick, float angle);
    // Keeps the angles of the ticks that remain (new ticks at 0); a selected tick that no longer
    // exists becomes tick 0, and a pressed one the selected tick.
    void setTickCount(uint32_t count);

private:
    bool isTick(int32_t tick) const { return tick >= 0 && static_cast<uint32_t>(tick) < m_tickCount; }
    void fireStateChanged();

    util::ListenerList<ChangeListener> m_changeListeners;
    std::vector<float> m_tickAngles;
    std::string m_actionCommand;
    bool m_hasActionCommand = false;
    uint32_t m_tickCount = 0;
    int32_t m_pressedTick = 0;
    int32_t m_selectedTick = 0;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_rollover = false;
};

} // namespace ui
