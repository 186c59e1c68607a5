/*
 * Answers text widths and line sizes from a table of advances copied in at construction, so
 * measuring a text needs no face; bytes from CHARACTER_COUNT up have no width.
 */
#include "ui/graphics/FontMetrics.h"

namespace ui {

FontMetrics::FontMetrics()
    : m_advances{}, m_ascent(0), m_descent(0), m_leading(0), m_maxAdvance(0), m_maxAscent(0),
      m_maxDescent(0)
{
}

FontMetrics::FontMetrics(const double advances[CHARACTER_COUNT], int ascent, int descent,
                         int leading, int maxAdvance, int maxAscent, int maxDescent)
    : m_ascent(ascent), m_descent(descent), m_leading(leading), m_maxAdvance(maxAdvance),
      m_maxAscent(maxAscent), m_maxDescent(maxDescent)
{
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
        m_advances[c] = advances[c];
    }
}

int FontMetrics::charWidth(char c) const
{
    const unsigned char code = static_cast<unsigned char>(c);
    return code < CHARACTER_COUNT ? static_cast<int>(m_advances[code]) : 0;
}

int FontMetrics::getHeight() const
{
    // The descent is negative below the baseline, so subtracting it adds to the height: ascent 9,
    // leading 1 and descent -3 give 13.
    return m_ascent + m_leading - m_descent;
}

LineMetrics FontMetrics::getLineMetrics() const
{
    return LineMetrics(static_cast<float>(m_ascent), static_cast<float>(m_descent),
                       static_cast<float>(m_leading));
}

int FontMetrics::stringWidth(const char* text) const
{
    if (text == nullptr) {
        return 0;
    }
    // Fractions are summed and cut once at the end: three advances of 5.5 give 16, while three
    // charWidth calls would add up to 15.
    double width = 0.0;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte) {
        if (*byte < CHARACTER_COUNT) {
            width += m_advances[*byte];
        }
    }
    return static_cast<int>(width);
}

} // namespace ui
