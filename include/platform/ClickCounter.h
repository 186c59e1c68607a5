#pragma once

#include <cstdint>

namespace platform {

// Counts the clicks of multiple clicks: a press continues the series when it is of the same
// button, comes at most INTERVAL seconds after the previous press and lies at most DISTANCE
// pixels from it on each axis; otherwise it starts a new series.
class ClickCounter {
public:
    static constexpr double INTERVAL = 0.4;
    static constexpr double DISTANCE = 5.0;

    // The press's click count: 1 for the first press of a series.
    uint32_t press(uint32_t button, double x, double y, double time);
    // The next press starts a new series.
    void reset() { m_count = 0; }

private:
    uint32_t m_button = 0;
    uint32_t m_count = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_time = 0.0;
};

} // namespace platform
