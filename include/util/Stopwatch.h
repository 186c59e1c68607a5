#pragma once

namespace util {

// Measures time on the uptime (monotonic) clock. Not shared between threads.
class Stopwatch {
public:
    Stopwatch() = default;

    // Starts measuring from now.
    void mark();
    // Seconds since the last mark; before the first mark, since system start.
    float getTimeSinceMark() const;

private:
    double m_mark = 0.0;
    bool m_marked = false;
};

} // namespace util
