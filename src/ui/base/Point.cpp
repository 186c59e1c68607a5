/*
 * Holds a fractional position. The getters cut it to whole numbers, but translate works on the
 * full values, so repeated small moves add up.
 */
#include "ui/base/Point.h"

#include "ui/base/Truncate.h"

namespace ui {

Point::Point(int x, int y) : x(x), y(y) {}

Point::Point(double x, double y) : x(x), y(y) {}

int32_t Point::getX() const
{
    return truncateToInt(x);
}

int32_t Point::getY() const
{
    return truncateToInt(y);
}

void Point::setLocation(double x, double y)
{
    this->x = x;
    this->y = y;
}

void Point::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void Point::translate(double dx, double dy)
{
    x += dx;
    y += dy;
}

} // namespace ui
