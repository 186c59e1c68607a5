#pragma once

#include "ui/graphics/ColorModel.h"

namespace ui {

// One storage element per component: red, green, blue and, with alpha, alpha. Integer storages
// scale by their largest value; encoding saturates at the storage's range, so 1.0 is the
// largest element and values beyond 0 to 1 do not wrap.
class ComponentRgbColorModel : public ColorModel {
public:
    // A storage outside the enumeration is logged and taken as unsigned byte.
    ComponentRgbColorModel(ColorSpace* space, ColorModelStorage storage, bool hasAlpha);
    ~ComponentRgbColorModel() override;

    void decode(const void* pixel, float* components) const override;
    void encode(const float* components, void* pixel) const override;
    // The element size in bytes, the same for every component; 0, logged, beyond the components.
    int getComponentSize(unsigned index) const override;
};

} // namespace ui
