/*
 * Holds the state of a dial: the tick angles, the selected and the pressed tick, some flags and
 * the action command. A setter returns early when the value is unchanged, and otherwise stores it
 * before it fires the change event, so listeners read the new state and may set the same value
 * again without a loop. Ticks must be counted first, because tick numbers out of range are refused
 * with a warning.
 */
#include "ui/widgets/buttons/DialModel.h"

#include <cmath>
#include <cstring>

#include "ui/core/ChangeEvent.h"
#include "util/Log.h"

namespace ui {

DialModel::DialModel() = default;

DialModel::~DialModel() = default;

void DialModel::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void DialModel::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void DialModel::fireStateChanged()
{
    ChangeEvent event(this);
    m_changeListeners.deliver([&](ChangeListener* listener) { listener->stateChanged(event); });
}

// Null says that no command is set, which is not the same as an empty one. The pointer holds only
// until the command changes.
const char* DialModel::getActionCommand() const { return m_hasActionCommand ? m_actionCommand.c_str() : nullptr; }

int32_t DialModel::getClosestTick(float angle) const
{
    int32_t closest = 0;
    // Fewer than two ticks leave nothing to compare, and NaN is near to none. The result is 0 even
    // if there are no ticks, so callers check the count.
    if (m_tickCount < 2 || std::isnan(angle)) {
        return closest;
    }
    float nearest = std::fabs(m_tickAngles[0] - angle);
    for (uint32_t tick = 1; tick < m_tickCount; ++tick) {
        // A plain distance that does not wrap at 360: with ticks at 0 and 300, an angle of 350 is
        // 50 away from the second and picks it.
        const float difference = std::fabs(m_tickAngles[tick] - angle);
        // On a tie the lower tick wins: 45 between ticks at 0 and 90 gives the one at 0.
        if (difference < nearest) {
            nearest = difference;
            closest = static_cast<int32_t>(tick);
        }
    }
    return closest;
}

float DialModel::getTickAngle(int32_t tick) const
{
    return isTick(tick) ? m_tickAngles[static_cast<size_t>(tick)] : 0.0f;
}

void DialModel::setActionCommand(const char* command)
{
    // The first test covers null on both sides and the model's own pointer handed back; strcmp
    // runs only with two real strings.
    if (command == getActionCommand() ||
        (command != nullptr && m_hasActionCommand && std::strcmp(command, m_actionCommand.c_str()) == 0)) {
        return;
    }
    m_hasActionCommand = command != nullptr;
    m_actionCommand = command != nullptr ? command : "";
    fireStateChanged();
}

void DialModel::setEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        fireStateChanged();
    }
}

void DialModel::setPressed(bool pressed)
{
    if (m_enabled && pressed != m_pressed) {
        m_pressed = pressed;
        fireStateChanged();
    }
}

void DialModel::setPressedTick(int32_t tick)
{
    if (!m_enabled || tick == m_pressedTick) {
        return;
    }
    if (!isTick(tick)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DialModel::setPressedTick: no tick " << tick << " of " << m_tickCount
                                          << ".";
        return;
    }
    m_pressedTick = tick;
    fireStateChanged();
}

void DialModel::setRollover(bool rollover)
{
    // Tracked while disabled too, so the state is right once the model is enabled again.
    if (rollover != m_rollover) {
        m_rollover = rollover;
        fireStateChanged();
    }
}

void DialModel::setSelectedTick(int32_t tick)
{
    if (tick == m_selectedTick) {
        return;
    }
    if (!isTick(tick)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DialModel::setSelectedTick: no tick " << tick << " of " << m_tickCount
                                          << ".";
        return;
    }
    m_selectedTick = tick;
    // Moves along with the selection, so that a release selecting the pressed tick does not bring
    // back an older one.
    m_pressedTick = tick;
    fireStateChanged();
}

void DialModel::setTickAngle(int32_t tick, float angle)
{
    if (!isTick(tick)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DialModel::setTickAngle: no tick " << tick << " of " << m_tickCount
                                          << ".";
        return;
    }
    // A NaN stored for tick 0 would make every comparison in getClosestTick false.
    if (!std::isfinite(angle)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DialModel::setTickAngle: angle " << angle << " of tick " << tick
                                          << " is not finite.";
        return;
    }
    float& stored = m_tickAngles[static_cast<size_t>(tick)];
    if (angle != stored) {
        stored = angle;
        fireStateChanged();
    }
}

void DialModel::setTickCount(uint32_t count)
{
    if (count == m_tickCount) {
        return;
    }
    // Too large a count is refused as a whole and not cut to the limit; callers can see this from
    // an unchanged getTickCount.
    if (count > MAX_TICK_COUNT) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DialModel::setTickCount: " << count << " ticks are more than "
                                          << MAX_TICK_COUNT << ".";
        return;
    }
    // Remaining ticks keep their angles and new ones start at 0. Angles and count must both be
    // changed before the event, as getClosestTick uses the count to index the angles.
    m_tickAngles.resize(count, 0.0f);
    m_tickCount = count;
    if (!isTick(m_selectedTick)) {
        // Going from 5 ticks to 4 with tick 4 selected and tick 3 pressed, the selection falls
        // back to 0 and the pressed tick stays 3. With no ticks left both rest at 0.
        m_selectedTick = 0;
    }
    // The pressed tick is shown and selected on release: it must exist too.
    if (!isTick(m_pressedTick)) {
        m_pressedTick = m_selectedTick;
    }
    fireStateChanged();
}

} // namespace ui
