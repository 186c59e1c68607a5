#pragma once

namespace ui {

// Metrics of a line of text in panel units: descent is negative below the baseline.
class LineMetrics {
public:
    LineMetrics() = default;
    LineMetrics(float ascent, float descent, float leading);

    float getAscent() const { return m_ascent; }
    float getDescent() const { return m_descent; }
    float getLeading() const { return m_leading; }
    // ascent - descent + leading.
    float getHeight() const;

private:
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    float m_leading = 0.0f;
};

} // namespace ui
