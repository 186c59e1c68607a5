/*
 * Holds the meter's values and keeps them consistent whatever is passed in. A setter first brings
 * its value into range where one applies, then compares it with the stored one, and fires only on
 * a difference. Moving a bound may drag the other bound, level, hold mark and headroom along; all
 * of them are settled before the single notification, so listeners never see a half-updated scale.
 */
#include "product/editor/LevelMeterModel.h"

#include <cmath>

#include "ui/core/ChangeEvent.h"
#include "util/Log.h"

namespace vantor {

namespace {

// Whether a stored float changes: any difference, or NaN on either side.
bool differs(float a, float b) { return a != b || std::isnan(a) || std::isnan(b); }

} // namespace

LevelMeterModel::LevelMeterModel(float minimum, float maximum, float level)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "LevelMeterModel: scale " << minimum << " to " << maximum
                                          << " is not finite; 0 to 1.";
        minimum = 0.0f;
        // For example, a minimum of 0 with a maximum of -10 gives the scale 0 to 0, and a level of
        // 5 then becomes 0.
        maximum = 1.0f;
    } else if (minimum > maximum) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "LevelMeterModel: minimum " << minimum << " above maximum " << maximum
                                          << "; maximum " << minimum << ".";
        maximum = minimum;
    }
    m_minLevel = minimum;
    m_maxLevel = maximum;
    // With amber and red at the maximum the bar is green over its whole length until they are set.
    m_amberLevel = maximum;
    m_redLevel = maximum;
    // clampLevel reads the bounds, so they must be stored by now.
    m_level = clampLevel(level);
    m_holdLevel = m_level;
}

LevelMeterModel::~LevelMeterModel() = default;

float LevelMeterModel::clampLevel(float level) const
{
    // NaN compares false with both bounds and would pass through without its own test.
    if (std::isnan(level) || level < m_minLevel) {
        return m_minLevel;
    }
    return level > m_maxLevel ? m_maxLevel : level;
}

void LevelMeterModel::confine()
{
    // Tells nobody; the calling setter fires afterwards.
    m_level = clampLevel(m_level);
    m_holdLevel = clampLevel(m_holdLevel);
    if (m_headroom > m_maxLevel - m_minLevel) {
        m_headroom = m_maxLevel - m_minLevel;
    }
}

void LevelMeterModel::fireStateChanged()
{
    ui::ChangeEvent event(this);
    m_changeListeners.deliver([&](ui::ChangeListener* listener) { listener->stateChanged(event); });
}

void LevelMeterModel::setAmberLevel(float level)
{
    // NaN counts as different even from itself, so setting NaN twice notifies twice.
    if (differs(level, m_amberLevel)) {
        m_amberLevel = level;
        fireStateChanged();
    }
}

void LevelMeterModel::setRedLevel(float level)
{
    if (differs(level, m_redLevel)) {
        m_redLevel = level;
        fireStateChanged();
    }
}

void LevelMeterModel::setLevel(float level)
{
    // Clamping before comparing keeps an overloaded meter quiet: with the level already at a
    // maximum of 0, setting 3 clamps to 0 and fires nothing.
    level = clampLevel(level);
    if (level != m_level) {
        m_level = level;
        fireStateChanged();
    }
}

void LevelMeterModel::setHoldLevel(float level)
{
    level = clampLevel(level);
    if (level != m_holdLevel) {
        m_holdLevel = level;
        fireStateChanged();
    }
}

void LevelMeterModel::setHeadroom(float headroom)
{
    if (std::isnan(headroom) || headroom < 0.0f) {
        headroom = 0.0f;
    } else if (headroom > m_maxLevel - m_minLevel) {
        headroom = m_maxLevel - m_minLevel;
    }
    if (headroom != m_headroom) {
        m_headroom = headroom;
        fireStateChanged();
    }
}

void LevelMeterModel::setMaxLevel(float level)
{
    if (!std::isfinite(level)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "LevelMeterModel::setMaxLevel: " << level << " is not finite.";
        return;
    }
    if (level == m_maxLevel) {
        return;
    }
    m_maxLevel = level;
    // On a scale of -60 to 0, a new maximum of -70 pulls the minimum down to -70 too; level and
    // hold become -70 and the headroom 0. Amber and red stay.
    if (m_minLevel > level) {
        m_minLevel = level;
    }
    confine();
    fireStateChanged();
}

void LevelMeterModel::setMinLevel(float level)
{
    if (!std::isfinite(level)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "LevelMeterModel::setMinLevel: " << level << " is not finite.";
        return;
    }
    if (level == m_minLevel) {
        return;
    }
    m_minLevel = level;
    // The mirror case: a minimum of 6 on that scale gives 6 to 6, for which levelToPixel returns
    // 0.
    if (m_maxLevel < level) {
        m_maxLevel = level;
    }
    confine();
    fireStateChanged();
}

void LevelMeterModel::setTickAlignment(ui::VerticalAlignment alignment)
{
    if (alignment != m_tickAlignment) {
        m_tickAlignment = alignment;
        fireStateChanged();
    }
}

void LevelMeterModel::setTickWidth(int32_t width)
{
    // A negative width is stored as given; LevelMeterUi::layout treats it as 0.
    if (width != m_tickWidth) {
        m_tickWidth = width;
        fireStateChanged();
    }
}

void LevelMeterModel::setTickLabelsEnabled(bool enabled)
{
    if (enabled != m_tickLabelsEnabled) {
        m_tickLabelsEnabled = enabled;
        fireStateChanged();
    }
}

void LevelMeterModel::setTicksEnabled(bool enabled)
{
    if (enabled != m_ticksEnabled) {
        m_ticksEnabled = enabled;
        fireStateChanged();
    }
}

} // namespace vantor
