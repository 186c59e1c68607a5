#pragma once

#include <cstdint>

#include "ui/base/Dimension.h"
#include "ui/base/Point.h"

namespace ui {

// A rectangle in toolkit units. Width and height may be zero or negative; nothing normalises
// them. Integer getters truncate toward zero and saturate.
class Rectangle {
public:
    Rectangle() = default;
    Rectangle(int x, int y, int width, int height);
    Rectangle(double x, double y, double width, double height);

    // Extends the rectangle to take in the point; a negative width or height starts it afresh
    // at the point with zero size.
    void add(const Point& point);
    void add(int px, int py);
    void add(double px, double py);
    // All four edges count as inside.
    bool contains(const Point& point) const;
    bool contains(int px, int py) const;
    bool contains(double px, double py) const;
    int32_t getHeight() const;
    // The overlap; disjoint rectangles give a zero width or height, never a negative one.
    Rectangle getIntersection(const Rectangle& other) const;
    Dimension getSize() const;
    Rectangle getUnion(const Rectangle& other) const;
    int32_t getWidth() const;
    int32_t getX() const;
    int32_t getY() const;
    // Grows by half the amount on each side, keeping the centre.
    void grow(int dx, int dy);
    void grow(double dx, double dy);
    // Rectangles that only touch do not intersect.
    bool intersects(const Rectangle& other) const;
    bool isEmpty() const;
    // Scales the position only; the size is left as it is.
    void scale(int sx, int sy);
    void scale(double sx, double sy);
    void setBounds(int x, int y, int width, int height);
    void setBounds(double x, double y, double width, double height);
    void setLocation(const Point& point);
    void setLocation(int x, int y);
    void setLocation(double x, double y);
    void setSize(const Dimension& size);
    void setSize(int width, int height);
    void setSize(double width, double height);
    void translate(int dx, int dy);
    void translate(double dx, double dy);

    bool operator==(const Rectangle& other) const;
    bool operator!=(const Rectangle& other) const;

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace ui
