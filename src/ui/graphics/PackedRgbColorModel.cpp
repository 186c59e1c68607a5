/*
 * Converts between pixels packed into one integer and float components, with red, green, blue and
 * alpha as fields 0 to 3. The constructor derives shift, width and scale from each mask, so that
 * decode() and encode() need no knowledge of the layout. decode() scales a field's integer up to
 * the span of the colour space, and encode() reverses this, truncating and clamping. Pixels are
 * read and written in the machine's byte order.
 */
#include "ui/graphics/PackedRgbColorModel.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "ui/graphics/ColorSpace.h"
#include "util/Log.h"

namespace ui {

namespace {

bool isStorage(ColorModelStorage storage)
{
    return storage >= 0 && storage < COLOR_MODEL_STORAGE__count;
}

int pixelBits(ColorModelStorage storage)
{
    // Falls back to the same storage as checkedStorage() but silently, so that a bad value is
    // logged once. Both run before the base class exists.
    return ColorModel::getStorageSize(isStorage(storage) ? storage : COLOR_MODEL_STORAGE_UNSIGNED_INT) * 8;
}

ColorModelStorage checkedStorage(ColorModelStorage storage)
{
    if (!isStorage(storage)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PackedRgbColorModel: unknown storage ("
                                          << static_cast<int>(storage) << "); unsigned int used.";
        return COLOR_MODEL_STORAGE_UNSIGNED_INT;
    }
    return storage;
}

} // namespace

PackedRgbColorModel::PackedRgbColorModel(ColorSpace* space, ColorModelStorage storage, unsigned redMask,
    unsigned greenMask, unsigned blueMask, unsigned alphaMask, bool hasAlpha)
    : ColorModel(space, checkedStorage(storage), pixelBits(storage), hasAlpha ? 4 : 3, hasAlpha)
{
    // Mask 0xF800 gives shift 11, 5 bits and range 31; with a span of 1 the scale is 1/31 and the
    // multiplier 31.
    const unsigned masks[4] = {redMask, greenMask, blueMask, alphaMask};
    for (int i = 0; i < 4; ++i) {
        Field& field = m_fields[i];
        field.mask = masks[i];
        // std::countr_zero(0) is 32, and shifting a 32-bit value that far is undefined, so an
        // empty mask gets shift 0.
        field.shift = field.mask == 0 ? 0 : std::countr_zero(field.mask);
        // Without alpha the field reports no bits, though its mask is kept for getAlphaMask().
        field.bitCount = i == 3 && !hasAlpha ? 0 : std::popcount(field.mask);
        const unsigned range = field.mask >> field.shift;
        // An empty mask holds nothing: it decodes to the offset and encodes no bits.
        const float span = i < 3 ? getColorSpace()->getMaxValue(i) - getColorSpace()->getMinValue(i) : 1.0f;
        if (range != 0 && span != 0.0f) {
            field.scale = span / static_cast<float>(range);
            field.multiplier = static_cast<double>(range) / static_cast<double>(span);
        }
        field.offset = i < 3 ? -getColorSpace()->getMinValue(i) : 0.0f;
    }
}

PackedRgbColorModel::~PackedRgbColorModel() = default;

// Writes four floats if the model has alpha and three otherwise; the caller's array must have that
// room.
void PackedRgbColorModel::decode(const void* pixel, float* components) const
{
    if (pixel == nullptr || components == nullptr) {
        return;
    }
    uint32_t word = 0;
    switch (getStorageSize(getStorage())) {
    case 4:
        // Copied bytewise, as the pixel need not be aligned for a 32-bit read.
        std::memcpy(&word, pixel, 4);
        break;
    case 2: {
        uint16_t half = 0;
        std::memcpy(&half, pixel, 2);
        word = half;
        break;
    }
    default:
        word = *static_cast<const uint8_t*>(pixel);
        break;
    }
    const int count = getComponentCount();
    for (int i = 0; i < count; ++i) {
        const Field& field = m_fields[i];
        // With mask 0xF800, span 1 and offset 0, the word 0x8000 holds 16 in the field and decodes
        // to 16/31, about 0.516.
        components[i] = static_cast<float>((word & field.mask) >> field.shift) * field.scale + field.offset;
    }
}

// Overwrites the whole pixel: bits outside the encoded fields become 0, including those of an
// alpha mask in a model without alpha.
void PackedRgbColorModel::encode(const float* components, void* pixel) const
{
    if (pixel == nullptr || components == nullptr) {
        return;
    }
    uint64_t word = 0;
    const int count = getComponentCount();
    for (int i = 0; i < count; ++i) {
        const Field& field = m_fields[i];
        if (field.multiplier == 0.0) {
            continue;
        }
        const uint64_t range = field.mask >> field.shift;
        // (c - offset) / scale as a product: fields narrower than a float's mantissa multiply in
        // float, so that v / range made in float encodes back to v; wider ones in double.
        const float shifted = components[i] - field.offset;
        // A float represents whole numbers exactly up to 2^24. In an 8-bit field of span 1 and
        // offset 0, 0.5 gives 127.5, which is stored as 127.
        const double value = range < (1u << 24)
            ? static_cast<double>(shifted * static_cast<float>(field.multiplier))
            : static_cast<double>(shifted) * field.multiplier;
        // Truncated toward zero, then held inside the field so that it cannot spill; NaN is 0.
        uint64_t bits = 0;
        // Compared before the cast, because converting a double that does not fit the integer is
        // undefined. For example, 1.2 in an 8-bit field gives 306 and is held at 255.
        if (value >= static_cast<double>(range)) {
            bits = range;
        } else if (value > 0.0) {
            bits = static_cast<uint64_t>(value);
        }
        // The final mask matters for masks with gaps, where a value within the range can still
        // have bits in a gap.
        word |= (bits << field.shift) & field.mask;
    }
    switch (getStorageSize(getStorage())) {
    case 4: {
        const auto full = static_cast<uint32_t>(word);
        std::memcpy(pixel, &full, 4);
        break;
    }
    case 2: {
        const auto half = static_cast<uint16_t>(word);
        std::memcpy(pixel, &half, 2);
        break;
    }
    default:
        *static_cast<uint8_t*>(pixel) = static_cast<uint8_t>(word);
        break;
    }
}

int PackedRgbColorModel::getComponentSize(unsigned index) const
{
    // Index 3 is valid only with alpha; in a model of three components it is logged and gives 0.
    if (index >= static_cast<unsigned>(getComponentCount())) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PackedRgbColorModel::getComponentSize: no component " << index
                                          << " in a model of " << getComponentCount() << ".";
        return 0;
    }
    return m_fields[index].bitCount;
}

unsigned PackedRgbColorModel::getAlphaMask() const
{
    return m_fields[3].mask;
}

unsigned PackedRgbColorModel::getBlueMask() const
{
    return m_fields[2].mask;
}

unsigned PackedRgbColorModel::getGreenMask() const
{
    return m_fields[1].mask;
}

unsigned PackedRgbColorModel::getRedMask() const
{
    return m_fields[0].mask;
}

} // namespace ui
