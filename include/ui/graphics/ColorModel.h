#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "util/Ref.h"

namespace ui {

class ColorSpace;

enum ColorModelStorage : int32_t {
    COLOR_MODEL_STORAGE_BYTE = 0,
    COLOR_MODEL_STORAGE_FLOAT = 1,
    COLOR_MODEL_STORAGE_INT = 2,
    COLOR_MODEL_STORAGE_SHORT = 3,
    COLOR_MODEL_STORAGE_UNSIGNED_BYTE = 4,
    COLOR_MODEL_STORAGE_UNSIGNED_INT = 5,
    COLOR_MODEL_STORAGE_UNSIGNED_SHORT = 6,
    COLOR_MODEL_STORAGE__count = 7,
};

// How a pixel's bytes map to colour components in a colour space. Components are floats,
// nominally 0 to 1; with alpha the last one is alpha.
class ColorModel : public Object {
public:
    // The most components a model may have; larger counts are cut to it.
    static constexpr int MAX_COMPONENTS = 16;

    // A null space is replaced by a new linear RGB space. The space is retained.
    ColorModel(ColorSpace* space, ColorModelStorage storage, int pixelSize, int componentCount, bool hasAlpha);
    // Linear RGB, four components with alpha, pixelSize bits; the storage is unsigned byte up
    // to 8 bits, unsigned short up to 16 and unsigned int above.
    explicit ColorModel(int bits);
    ColorModel(const ColorModel&) = delete;
    ColorModel& operator=(const ColorModel&) = delete;
    ~ColorModel() override;

    // Bytes of one storage element: 1, 4, 4, 2, 1, 4, 2 in the order of the enumeration; 0 for
    // a value outside it.
    static int getStorageSize(ColorModelStorage storage);

    // Writes getComponentCount() components of the pixel. Null pointers are ignored.
    virtual void decode(const void* pixel, float* components) const = 0;
    // Reads getComponentCount() components and writes the pixel. Null pointers are ignored.
    virtual void encode(const float* components, void* pixel) const = 0;
    virtual int getComponentSize(unsigned index) const = 0;

    // Red, green and blue through the colour space's sRGB conversion, then alpha (1 without).
    void decodeSrgba(const void* pixel, float* rgba) const;
    // The inverse of decodeSrgba; rgba[3] is used only with alpha.
    void encodeSrgba(const float* rgba, void* pixel) const;
    float getAlpha(const void* pixel) const;
    float getBlue(const void* pixel) const;
    // Component count minus alpha.
    int getColorComponentCount() const;
    ColorSpace* getColorSpace() const;
    // Component i of decode; 0, logged, for an index beyond the components.
    float getComponent(const void* pixel, unsigned i) const;
    int getComponentCount() const;
    float getGreen(const void* pixel) const;
    // Bits per pixel.
    int getPixelSize() const;
    // Bits per pixel over 8.
    int getPixelSizeInBytes() const;
    float getRed(const void* pixel) const;
    ColorModelStorage getStorage() const;
    bool hasAlpha() const;

private:
    util::Ref<ColorSpace> m_colorSpace;
    ColorModelStorage m_storage;
    int m_componentCount;
    int m_pixelSize;
    bool m_hasAlpha;
};

} // namespace ui
