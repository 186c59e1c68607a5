#pragma once

#include "ui/base/Point.h"

namespace ui {

// Where the pointer is on screen.
class PointerInfo {
public:
    explicit PointerInfo(const Point& location) : m_location(location) {}

    Point getLocation() const { return m_location; }

private:
    Point m_location;
};

} // namespace ui
