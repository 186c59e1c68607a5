/*
 * Describes a three-component RGB space with values from 0 to 1 whose conversions from and to sRGB
 * copy the components unchanged.
 */
#include "ui/graphics/LinearRgbColorSpace.h"

namespace ui {

LinearRgbColorSpace::LinearRgbColorSpace()
    : ColorSpace(COLOR_SPACE_GROUP_RGB, 3)
{
}

LinearRgbColorSpace::~LinearRgbColorSpace() = default;

void LinearRgbColorSpace::convertFromCiexyz(const float*, float*) const
{
}

void LinearRgbColorSpace::convertFromSrgb(const float* in, float* out) const
{
    if (in == nullptr || out == nullptr) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        out[i] = in[i];
    }
}

float LinearRgbColorSpace::getMaxValue(int) const
{
    return 1.0f;
}

float LinearRgbColorSpace::getMinValue(int) const
{
    return 0.0f;
}

const char* LinearRgbColorSpace::getName(int component) const
{
    switch (component) {
    case 1:
        return "G";
    case 2:
        return "B";
    // Component 0 and indexes out of range both end here.
    default:
        return "R";
    }
}

void LinearRgbColorSpace::convertToCiexyz(const float*, float*) const
{
}

void LinearRgbColorSpace::convertToSrgb(const float* in, float* out) const
{
    // A plain copy is its own inverse, so one routine serves both directions, its null test
    // included.
    convertFromSrgb(in, out);
}

} // namespace ui
