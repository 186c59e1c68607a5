#pragma once

#include <cstdint>

namespace ui {

// Margins in whole units, in the order top, left, bottom, right.
class Insets {
public:
    Insets(int top, int left, int bottom, int right);

    bool operator==(const Insets& other) const;
    bool operator!=(const Insets& other) const;

    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

} // namespace ui
