#pragma once

#include <cstdint>

namespace ui {

// A size in toolkit units. Integer getters truncate toward zero and saturate.
class Dimension {
public:
    // An unbounded extent, wherever a maximum size is needed.
    static constexpr double MAX_WIDTH = 1000000.0;
    static constexpr double MAX_HEIGHT = 1000000.0;

    Dimension() = default;
    Dimension(int width, int height);
    Dimension(double width, double height);

    int32_t getHeight() const;
    int32_t getWidth() const;
    void setSize(double width, double height);

    bool operator==(const Dimension& other) const;
    bool operator!=(const Dimension& other) const;

    double width = 0.0;
    double height = 0.0;
};

} // namespace ui
