#pragma once

#include <cstdint>

#include "ui/base/Object.h"

namespace ui {

enum ColorSpaceType : int32_t {
    COLOR_SPACE_TYPE_CIEXYZ = 0,
    COLOR_SPACE_TYPE_GRAY = 1,
    COLOR_SPACE_TYPE_LINEAR_RGB = 2,
    COLOR_SPACE_TYPE_PYCC = 3,
    COLOR_SPACE_TYPE_SRGB = 4,
    COLOR_SPACE_TYPE__count = 5,
};

enum ColorSpaceGroup : int32_t {
    COLOR_SPACE_GROUP_CMY = 0,
    COLOR_SPACE_GROUP_CMYK = 1,
    COLOR_SPACE_GROUP_GENERIC2 = 2,
    COLOR_SPACE_GROUP_GENERIC3 = 3,
    COLOR_SPACE_GROUP_GENERIC4 = 4,
    COLOR_SPACE_GROUP_GENERIC5 = 5,
    COLOR_SPACE_GROUP_GENERIC6 = 6,
    COLOR_SPACE_GROUP_GENERIC7 = 7,
    COLOR_SPACE_GROUP_GENERIC8 = 8,
    COLOR_SPACE_GROUP_GENERIC9 = 9,
    COLOR_SPACE_GROUP_GENERIC10 = 10,
    COLOR_SPACE_GROUP_GENERIC11 = 11,
    COLOR_SPACE_GROUP_GENERIC12 = 12,
    COLOR_SPACE_GROUP_GENERIC13 = 13,
    COLOR_SPACE_GROUP_GENERIC14 = 14,
    COLOR_SPACE_GROUP_GENERIC15 = 15,
    COLOR_SPACE_GROUP_GRAY = 16,
    COLOR_SPACE_GROUP_HLS = 17,
    COLOR_SPACE_GROUP_HSV = 18,
    COLOR_SPACE_GROUP_LAB = 19,
    COLOR_SPACE_GROUP_LUV = 20,
    COLOR_SPACE_GROUP_RGB = 21,
    COLOR_SPACE_GROUP_XYZ = 22,
    COLOR_SPACE_GROUP_YCBCR = 23,
    COLOR_SPACE_GROUP_YXY = 24,
    COLOR_SPACE_GROUP__count = 25,
};

// The space in which a colour model's components are read. Conversions take an input and an
// output array of floats, each of the length the conversion's space needs.
class ColorSpace : public Object {
public:
    ColorSpace(ColorSpaceGroup group, int componentCount);
    ~ColorSpace() override;

    // A new space with one reference for the caller: linear RGB for every type but PYCC and
    // SRGB, which give null, as does a value outside the enumeration.
    static ColorSpace* getInstance(ColorSpaceType type);

    virtual void convertFromCiexyz(const float* in, float* out) const = 0;
    virtual void convertFromSrgb(const float* in, float* out) const = 0;
    virtual float getMaxValue(int component) const = 0;
    virtual float getMinValue(int component) const = 0;
    virtual const char* getName(int component) const = 0;
    virtual void convertToCiexyz(const float* in, float* out) const = 0;
    virtual void convertToSrgb(const float* in, float* out) const = 0;

    int getComponentCount() const;
    ColorSpaceGroup getGroup() const;

private:
    ColorSpaceGroup m_group;
    int m_componentCount;
};

} // namespace ui
