#pragma once

#include "ui/graphics/ColorModel.h"

namespace ui {

// Red, green, blue and alpha packed into one word of the storage's width under bit masks.
// Encoding saturates each component at its field, so 1.0 fills the field and values beyond
// 0 to 1 do not spill into the neighbouring fields.
class PackedRgbColorModel : public ColorModel {
public:
    // A storage outside the enumeration is logged and taken as unsigned int.
    PackedRgbColorModel(ColorSpace* space, ColorModelStorage storage, unsigned redMask, unsigned greenMask,
        unsigned blueMask, unsigned alphaMask, bool hasAlpha);
    ~PackedRgbColorModel() override;

    // The word is read at the storage's width: 8, 16 or 32 bits.
    void decode(const void* pixel, float* components) const override;
    // The word is written at the storage's width.
    void encode(const float* components, void* pixel) const override;
    // The bit count of the component's mask; 0, logged, beyond the components.
    int getComponentSize(unsigned index) const override;

    unsigned getAlphaMask() const;
    unsigned getBlueMask() const;
    unsigned getGreenMask() const;
    unsigned getRedMask() const;

private:
    struct Field {
        float scale = 0.0f;
        float offset = 0.0f;
        // Field units per component unit: the inverse of scale, kept exact for encoding.
        double multiplier = 0.0;
        int bitCount = 0;
        unsigned mask = 0;
        int shift = 0;
    };

    Field m_fields[4];
};

} // namespace ui
