#pragma once

namespace ui {

class Color;

// The colour source that a graphics samples at each vertex.
class PaintPattern {
public:
    virtual ~PaintPattern();

    // A heap copy owned by the caller.
    virtual PaintPattern* clone() const = 0;
    // The colour at the user point (x, y).
    virtual Color getColor(double x, double y) const = 0;
};

} // namespace ui
