#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "ui/base/VerticalAlignment.h"
#include "ui/core/ChangeListener.h"
#include "util/ListenerList.h"

namespace vantor {

// The state of a level meter, levels in dB: the scale from minimum to maximum, the level and
// hold mark inside it, the zone boundaries and the tick rows. Setters clamp, store, and tell
// the change listeners once per change (the count re-read before every call). Main thread.
// Kept: minimum <= maximum, both finite; level and hold within them, never NaN;
// 0 <= headroom <= maximum - minimum. Amber and red are stored as given.
class LevelMeterModel : public ui::Object {
public:
    // Non-finite bounds are logged and replaced by 0 and 1; a minimum above the maximum is
    // logged and raises the maximum to it.
    explicit LevelMeterModel(float minimum = 0.0f, float maximum = 1.0f, float level = 0.0f);
    ~LevelMeterModel() override;

    void addChangeListener(ui::ChangeListener* listener) { m_changeListeners.addListener(listener); }
    void removeChangeListener(ui::ChangeListener* listener) { m_changeListeners.removeListener(listener); }

    float getAmberLevel() const { return m_amberLevel; }
    float getHeadroom() const { return m_headroom; }
    float getHoldLevel() const { return m_holdLevel; }
    float getLevel() const { return m_level; }
    float getMaxLevel() const { return m_maxLevel; }
    float getMinLevel() const { return m_minLevel; }
    float getRedLevel() const { return m_redLevel; }
    ui::VerticalAlignment getTickAlignment() const { return m_tickAlignment; }
    int32_t getTickWidth() const { return m_tickWidth; }
    bool areTickLabelsEnabled() const { return m_tickLabelsEnabled; }
    bool areTicksEnabled() const { return m_ticksEnabled; }

    void setAmberLevel(float level);
    void setRedLevel(float level);
    // Clamped to the scale; NaN reads as the minimum.
    void setLevel(float level);
    void setHoldLevel(float level);
    // Clamped to [0, maximum - minimum]; NaN gives 0.
    void setHeadroom(float headroom);
    // A non-finite bound is logged and ignored. The other values follow the new bound.
    void setMaxLevel(float level);
    void setMinLevel(float level);
    void setTickAlignment(ui::VerticalAlignment alignment);
    void setTickWidth(int32_t width);
    void setTickLabelsEnabled(bool enabled);
    void setTicksEnabled(bool enabled);

private:
    float clampLevel(float level) const;
    // Brings the level, hold and headroom inside the bounds.
    void confine();
    void fireStateChanged();

    util::ListenerList<ui::ChangeListener> m_changeListeners;
    ui::VerticalAlignment m_tickAlignment = ui::ALIGN_VERTICAL_CENTER;
    float m_amberLevel;
    float m_headroom = 0.0f;
    float m_holdLevel;
    float m_level;
    float m_maxLevel;
    float m_minLevel;
    float m_redLevel;
    int32_t m_tickWidth = 4;
    bool m_tickLabelsEnabled = false;
    bool m_ticksEnabled = false;
};

} // namespace vantor
