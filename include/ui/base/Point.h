#pragma once

#include <cstdint>

namespace ui {

// A position in toolkit units. Integer getters truncate toward zero and saturate.
class Point {
public:
    Point() = default;
    Point(int x, int y);
    Point(double x, double y);

    int32_t getX() const;
    int32_t getY() const;
    void setLocation(double x, double y);
    void translate(int dx, int dy);
    void translate(double dx, double dy);

    double x = 0.0;
    double y = 0.0;
};

} // namespace ui
