#pragma once

#include "ui/graphics/LineMetrics.h"

namespace ui {

// Metrics of a font in panel units. Text is single-byte: the advance table covers the codes 0 to
// 127, and every other byte (128 to 255, or a negative char) measures as an undefined glyph,
// which has no width.
class FontMetrics {
public:
    static constexpr int CHARACTER_COUNT = 128;

    // All zero: what a font that does not load measures as.
    FontMetrics();
    FontMetrics(const double advances[CHARACTER_COUNT], int ascent, int descent, int leading,
                int maxAdvance, int maxAscent, int maxDescent);

    // The advance of the code, truncated; 0 for a byte outside the table.
    int charWidth(char c) const;
    int getAscent() const { return m_ascent; }
    // Negative below the baseline.
    int getDescent() const { return m_descent; }
    int getLeading() const { return m_leading; }
    int getMaxAdvance() const { return m_maxAdvance; }
    int getMaxAscent() const { return m_maxAscent; }
    int getMaxDescent() const { return m_maxDescent; }
    // ascent + leading - descent.
    int getHeight() const;
    LineMetrics getLineMetrics() const;
    // The advances of the bytes summed in double and truncated; 0 for null.
    int stringWidth(const char* text) const;

private:
    double m_advances[CHARACTER_COUNT];
    int m_ascent;
    int m_descent;
    int m_leading;
    int m_maxAdvance;
    int m_maxAscent;
    int m_maxDescent;
};

} // namespace ui
