/*
 * Four edge widths, given in the order top, left, bottom, right; two insets are equal when all
 * four match.
 */
#include "ui/base/Insets.h"

namespace ui {

Insets::Insets(int top, int left, int bottom, int right) : top(top), left(left), bottom(bottom), right(right) {}

bool Insets::operator==(const Insets& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

bool Insets::operator!=(const Insets& other) const
{
    return !(*this == other);
}

} // namespace ui
