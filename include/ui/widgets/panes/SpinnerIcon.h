#pragma once

#include <cstdint>

#include "ui/graphics/Icon.h"
#include "util/Ref.h"

namespace ui {

// A busy indicator: another icon drawn turned about its centre, one turn a second by the
// event clock, continuously or in a fixed number of steps. It does not animate by itself:
// whoever shows it repaints it. Main thread.
class SpinnerIcon : public Icon {
public:
    SpinnerIcon();
    explicit SpinnerIcon(Icon* icon);
    ~SpinnerIcon() override;

    // Both the whole part of the base icon's diagonal, so every angle fits; 0 without one.
    int getHeight() const override;
    int getWidth() const override;
    // Draws at the current time; nothing without a base icon or on a graphics without a
    // transform.
    void paint(Graphics& g, int x, int y) const override;

    // The same, at the given time of the event clock in seconds.
    void paintAt(Graphics& g, int x, int y, double time) const;
    // The angle in degrees at a time: one turn a second, snapped to the steps when there are any.
    double getAngle(double time) const;

    Icon* getIcon() const { return m_icon.get(); }
    void setIcon(Icon* icon);
    int32_t getStepCount() const { return m_stepCount; }
    void setStepCount(int32_t steps) { m_stepCount = steps; }

private:
    util::Ref<Icon> m_icon;
    int32_t m_stepCount = 0;
};

} // namespace ui
