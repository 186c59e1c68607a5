#pragma once

#include <cstdint>
#include <vector>

#include "ui/base/Rectangle.h"

namespace ui {

// The coverage of one rendered glyph as a plain buffer: white pixels whose alpha is the coverage.
// Bounds are (left, top - rows, width, rows) in FreeType's pixel space; pixel (c, r) is at
// coverage[r * width + c], row 0 being the top row of the glyph.
struct GlyphBitmap {
    Rectangle bounds;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> coverage;
};

} // namespace ui
