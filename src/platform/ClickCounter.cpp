#include "platform/ClickCounter.h"

#include <cmath>

namespace platform {

namespace {

// Times are sums of rounded steps: a press exactly INTERVAL later must not miss by a rounding.
constexpr double TOLERANCE = 1e-9;

} // namespace

uint32_t ClickCounter::press(uint32_t button, double x, double y, double time)
{
    const double elapsed = time - m_time;
    // Written so that NaN anywhere starts a new series.
    const bool continues = m_count > 0 && button == m_button && elapsed >= 0.0 && elapsed <= INTERVAL + TOLERANCE
        && std::fabs(x - m_x) <= DISTANCE && std::fabs(y - m_y) <= DISTANCE;
    m_count = continues ? m_count + 1 : 1;
    m_button = button;
    m_x = x;
    m_y = y;
    m_time = time;
    return m_count;
}

} // namespace platform
