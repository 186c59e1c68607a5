/*
 * Holds a width and height as doubles. The getters cut them to whole numbers while the comparison
 * uses the full values, so two sizes whose getters agree can still be unequal.
 */
#include "ui/base/Dimension.h"

#include "ui/base/Truncate.h"

namespace ui {

Dimension::Dimension(int width, int height) : width(width), height(height) {}

Dimension::Dimension(double width, double height) : width(width), height(height) {}

int32_t Dimension::getHeight() const
{
    return truncateToInt(height);
}

int32_t Dimension::getWidth() const
{
    return truncateToInt(width);
}

void Dimension::setSize(double width, double height)
{
    this->width = width;
    this->height = height;
}

bool Dimension::operator==(const Dimension& other) const
{
    return width == other.width && height == other.height;
}

bool Dimension::operator!=(const Dimension& other) const
{
    return !(*this == other);
}

} // namespace ui
