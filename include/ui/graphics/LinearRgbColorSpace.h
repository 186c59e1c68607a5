#pragma once

#include "ui/graphics/ColorSpace.h"

namespace ui {

// Linear RGB, three components from 0 to 1; conversion to and from sRGB is the identity.
class LinearRgbColorSpace : public ColorSpace {
public:
    LinearRgbColorSpace();
    ~LinearRgbColorSpace() override;

    // Leaves the output untouched.
    void convertFromCiexyz(const float* in, float* out) const override;
    // Copies the three components.
    void convertFromSrgb(const float* in, float* out) const override;
    // 1 for every component.
    float getMaxValue(int component) const override;
    // 0 for every component.
    float getMinValue(int component) const override;
    // "G" for 1, "B" for 2, "R" otherwise.
    const char* getName(int component) const override;
    // Leaves the output untouched.
    void convertToCiexyz(const float* in, float* out) const override;
    // Copies the three components.
    void convertToSrgb(const float* in, float* out) const override;
};

} // namespace ui
