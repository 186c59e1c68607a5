/*
 * Translates between stored pixels and sRGB floats in two steps: decode and encode handle the
 * pixel layout, and the colour space converts the components. Alpha, when there is one, is the
 * last component and goes around the colour space. The single-channel getters run the full
 * conversion on each call, so code that needs several channels does better with one decodeSrgba.
 */
#include "ui/graphics/ColorModel.h"

#include <algorithm>

#include "ui/graphics/LinearRgbColorSpace.h"
#include "util/Log.h"

namespace ui {

namespace {

// A space passed in gains a reference, while one created here is adopted with the reference it was
// born with.
util::Ref<ColorSpace> retainOrCreate(ColorSpace* space)
{
    if (space == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ColorModel: no colour space given; linear RGB used.";
        return util::Ref<LinearRgbColorSpace>::adopt(new LinearRgbColorSpace());
    }
    return util::Ref<ColorSpace>(space);
}

// The conversions decode into arrays of MAX_COMPONENTS floats, so a larger count would index past
// their end.
int boundComponentCount(int count)
{
    if (count < 0 || count > ColorModel::MAX_COMPONENTS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ColorModel: unsupported component count (" << count << ").";
        return std::clamp(count, 0, ColorModel::MAX_COMPONENTS);
    }
    return count;
}

// Picks the smallest unit that holds the bits: 8 gives a byte, 12 a short, 24 an int.
ColorModelStorage storageForBits(int bits)
{
    if (bits <= 8) {
        return COLOR_MODEL_STORAGE_UNSIGNED_BYTE;
    }
    return bits <= 16 ? COLOR_MODEL_STORAGE_UNSIGNED_SHORT : COLOR_MODEL_STORAGE_UNSIGNED_INT;
}

} // namespace

// Alpha is allowed only with at least one component, because its index is the count minus one.
// That test reads m_componentCount, which must therefore stay declared before m_hasAlpha.
ColorModel::ColorModel(ColorSpace* space, ColorModelStorage storage, int pixelSize, int componentCount, bool hasAlpha)
    : m_colorSpace(retainOrCreate(space))
    , m_storage(storage)
    , m_componentCount(boundComponentCount(componentCount))
    , m_pixelSize(std::max(pixelSize, 0))
    , m_hasAlpha(hasAlpha && m_componentCount > 0)
{
}

ColorModel::ColorModel(int bits)
    : m_colorSpace(util::Ref<ColorSpace>::adopt(ColorSpace::getInstance(COLOR_SPACE_TYPE_LINEAR_RGB)))
    , m_storage(storageForBits(bits))
    , m_componentCount(4)
    , m_pixelSize(std::max(bits, 0))
    , m_hasAlpha(true)
{
}

ColorModel::~ColorModel() = default;

int ColorModel::getStorageSize(ColorModelStorage storage)
{
    // Indexed by the enum value, so a new storage kind needs its size at the matching place.
    static const int sizes[COLOR_MODEL_STORAGE__count] = {1, 4, 4, 2, 1, 4, 2};
    if (storage < 0 || storage >= COLOR_MODEL_STORAGE__count) {
        return 0;
    }
    return sizes[storage];
}

void ColorModel::decodeSrgba(const void* pixel, float* rgba) const
{
    // On null the output is left as it was; getRed, getGreen and getBlue zero their array first
    // and so return 0.
    if (pixel == nullptr || rgba == nullptr) {
        return;
    }
    float components[MAX_COMPONENTS] = {};
    decode(pixel, components);
    m_colorSpace->convertToSrgb(components, rgba);
    // Written after the conversion so that alpha comes straight from the pixel; a model without
    // alpha reads as opaque.
    rgba[3] = m_hasAlpha ? components[m_componentCount - 1] : 1.0f;
}

void ColorModel::encodeSrgba(const float* rgba, void* pixel) const
{
    if (pixel == nullptr || rgba == nullptr) {
        return;
    }
    float components[MAX_COMPONENTS] = {};
    m_colorSpace->convertFromSrgb(rgba, components);
    if (m_hasAlpha) {
        // Set after convertFromSrgb, so whatever that left in the last component is replaced.
        components[m_componentCount - 1] = rgba[3];
    }
    encode(components, pixel);
}

float ColorModel::getAlpha(const void* pixel) const
{
    return m_hasAlpha ? getComponent(pixel, static_cast<unsigned>(m_componentCount - 1)) : 1.0f;
}

float ColorModel::getBlue(const void* pixel) const
{
    float rgba[4] = {};
    decodeSrgba(pixel, rgba);
    return rgba[2];
}

int ColorModel::getColorComponentCount() const
{
    return m_hasAlpha ? m_componentCount - 1 : m_componentCount;
}

ColorSpace* ColorModel::getColorSpace() const
{
    return m_colorSpace.get();
}

float ColorModel::getComponent(const void* pixel, unsigned i) const
{
    // The count is never negative, so the cast is exact, and the check keeps i inside the decoded
    // array.
    if (i >= static_cast<unsigned>(m_componentCount)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ColorModel::getComponent: no component " << i << " in a model of "
                                          << m_componentCount << ".";
        return 0.0f;
    }
    float components[MAX_COMPONENTS] = {};
    decode(pixel, components);
    return components[i];
}

int ColorModel::getComponentCount() const
{
    return m_componentCount;
}

float ColorModel::getGreen(const void* pixel) const
{
    float rgba[4] = {};
    decodeSrgba(pixel, rgba);
    return rgba[1];
}

int ColorModel::getPixelSize() const
{
    return m_pixelSize;
}

int ColorModel::getPixelSizeInBytes() const
{
    return m_pixelSize / 8;
}

float ColorModel::getRed(const void* pixel) const
{
    float rgba[4] = {};
    decodeSrgba(pixel, rgba);
    return rgba[0];
}

ColorModelStorage ColorModel::getStorage() const
{
    return m_storage;
}

bool ColorModel::hasAlpha() const
{
    return m_hasAlpha;
}

} // namespace ui
