/*
 * A rectangle kept as a position and a size in doubles. The int overloads convert and pass on to
 * the double ones, so the arithmetic stands in one place, and the int getters cut the stored
 * values for callers that need whole numbers. A negative width or height marks a rectangle that
 * holds nothing yet, which add replaces by the point; a zero size is a real place from which later
 * adds grow.
 */
#include "ui/base/Rectangle.h"

#include <algorithm>

#include "ui/base/Truncate.h"

namespace ui {

Rectangle::Rectangle(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

Rectangle::Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

void Rectangle::add(const Point& point)
{
    add(point.x, point.y);
}

void Rectangle::add(int px, int py)
{
    // The casts select the double overload; plain ints would call this same method again without
    // end.
    add(static_cast<double>(px), static_cast<double>(py));
}

void Rectangle::add(double px, double py)
{
    if (width < 0.0 || height < 0.0) {
        setBounds(px, py, 0.0, 0.0);
        return;
    }
    // Both far edges are worked out before x and y change, as they depend on the old position.
    // Adding (15, -5) to (0, 0, 10, 10) gives right 15 and bottom 10, so the result is (0, -5, 15,
    // 15).
    const double right = std::max(x + width, px);
    const double bottom = std::max(y + height, py);
    x = std::min(x, px);
    y = std::min(y, py);
    width = right - x;
    height = bottom - y;
}

bool Rectangle::contains(const Point& point) const
{
    return contains(point.x, point.y);
}

bool Rectangle::contains(int px, int py) const
{
    return contains(static_cast<double>(px), static_cast<double>(py));
}

bool Rectangle::contains(double px, double py) const
{
    // Points on any of the four edges count as inside, so a zero-size rectangle still contains its
    // own corner.
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

int32_t Rectangle::getHeight() const
{
    return truncateToInt(height);
}

Rectangle Rectangle::getIntersection(const Rectangle& other) const
{
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const double right = std::min(x + width, other.x + other.width);
    const double bottom = std::min(y + height, other.y + other.height);
    // Without overlap the differences are negative and become 0: (0, 0, 10, 10) with (20, 0, 5,
    // 10) has left 20 and right 10, which gives the empty (20, 0, 0, 10).
    return Rectangle(left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0));
}

Dimension Rectangle::getSize() const
{
    return Dimension(width, height);
}

Rectangle Rectangle::getUnion(const Rectangle& other) const
{
    // Empty operands are not skipped; their position stretches the result too.
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    const double right = std::max(x + width, other.x + other.width);
    const double bottom = std::max(y + height, other.y + other.height);
    return Rectangle(left, top, right - left, bottom - top);
}

int32_t Rectangle::getWidth() const
{
    return truncateToInt(width);
}

int32_t Rectangle::getX() const
{
    return truncateToInt(x);
}

int32_t Rectangle::getY() const
{
    return truncateToInt(y);
}

void Rectangle::grow(int dx, int dy)
{
    grow(static_cast<double>(dx), static_cast<double>(dy));
}

void Rectangle::grow(double dx, double dy)
{
    // Half the growth goes to each side, so the centre stays put: growing (10, 10, 20, 20) by 4
    // and 4 gives (8, 8, 24, 24).
    x -= dx / 2.0;
    y -= dy / 2.0;
    width += dx;
    height += dy;
}

bool Rectangle::intersects(const Rectangle& other) const
{
    // The overlap must be more than zero both ways, so rectangles that merely share an edge do not
    // intersect, although contains accepts a point on that edge.
    return std::min(x + width, other.x + other.width) - std::max(x, other.x) > 0.0
        && std::min(y + height, other.y + other.height) - std::max(y, other.y) > 0.0;
}

bool Rectangle::isEmpty() const
{
    return width <= 0.0 || height <= 0.0;
}

void Rectangle::scale(int sx, int sy)
{
    scale(static_cast<double>(sx), static_cast<double>(sy));
}

void Rectangle::scale(double sx, double sy)
{
    x *= sx;
    y *= sy;
}

void Rectangle::setBounds(int x, int y, int width, int height)
{
    setBounds(static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
        static_cast<double>(height));
}

void Rectangle::setBounds(double x, double y, double width, double height)
{
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
}

void Rectangle::setLocation(const Point& point)
{
    setLocation(point.x, point.y);
}

void Rectangle::setLocation(int x, int y)
{
    setLocation(static_cast<double>(x), static_cast<double>(y));
}

void Rectangle::setLocation(double x, double y)
{
    this->x = x;
    this->y = y;
}

void Rectangle::setSize(const Dimension& size)
{
    setSize(size.width, size.height);
}

void Rectangle::setSize(int width, int height)
{
    setSize(static_cast<double>(width), static_cast<double>(height));
}

void Rectangle::setSize(double width, double height)
{
    this->width = width;
    this->height = height;
}

void Rectangle::translate(int dx, int dy)
{
    translate(static_cast<double>(dx), static_cast<double>(dy));
}

void Rectangle::translate(double dx, double dy)
{
    x += dx;
    y += dy;
}

bool Rectangle::operator==(const Rectangle& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

bool Rectangle::operator!=(const Rectangle& other) const
{
    return !(*this == other);
}

} // namespace ui
