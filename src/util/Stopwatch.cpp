/*
 * Measures the seconds elapsed since the last mark, using the get_time clock.
 */
#include "util/Stopwatch.h"

#include "util/services.h"

namespace util {

void Stopwatch::mark()
{
    m_marked = true;
    m_mark = get_time();
}

float Stopwatch::getTimeSinceMark() const
{
    return static_cast<float>(get_time() - m_mark);
}

} // namespace util
