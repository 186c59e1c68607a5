/*
 * Converts pixels between their stored form and float components, for RGB with an optional alpha.
 * The constructor settles the storage type and the pixel size once, and decode, encode and
 * getComponentSize then work from what the base class holds. Components lie one after another,
 * each getStorageSize bytes wide. Integer storage is scaled to a nominal range that ends at 1, and
 * float storage passes through unchanged.
 */
#include "ui/graphics/ComponentRgbColorModel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "util/Log.h"

namespace ui {

namespace {

bool isStorage(ColorModelStorage storage)
{
    return storage >= 0 && storage < COLOR_MODEL_STORAGE__count;
}

// Checks the storage itself because it runs on the constructor's raw argument, beside
// checkedStorage. Both fall back to unsigned bytes, so size and storage agree, and only
// checkedStorage logs. Three components of two bytes give 3 * 2 * 8 = 48 bits.
int pixelBits(ColorModelStorage storage, bool hasAlpha)
{
    return (hasAlpha ? 4 : 3) * ColorModel::getStorageSize(isStorage(storage) ? storage : COLOR_MODEL_STORAGE_UNSIGNED_BYTE) * 8;
}

ColorModelStorage checkedStorage(ColorModelStorage storage)
{
    if (!isStorage(storage)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComponentRgbColorModel: unknown storage ("
                                          << static_cast<int>(storage) << "); unsigned bytes used.";
        return COLOR_MODEL_STORAGE_UNSIGNED_BYTE;
    }
    return storage;
}

// Copies bytes instead of casting the pointer, since a pixel may start at an address that is not
// aligned for T.
template <class T>
T load(const unsigned char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <class T>
void store(unsigned char* bytes, T value)
{
    std::memcpy(bytes, &value, sizeof(T));
}

// Truncates toward zero and saturates at the range of T; NaN gives 0.
template <class T, class F>
T saturate(F scaled)
{
    // NaN fails both range comparisons below, so it has to be caught before the cast, which is
    // undefined for it.
    if (!(scaled == scaled)) {
        return 0;
    }
    if (scaled >= static_cast<F>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    // For unsigned types the minimum is 0, so negative components end up as 0.
    if (scaled <= static_cast<F>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(scaled);
}

} // namespace

ComponentRgbColorModel::ComponentRgbColorModel(ColorSpace* space, ColorModelStorage storage, bool hasAlpha)
    : ColorModel(space, checkedStorage(storage), pixelBits(storage, hasAlpha), hasAlpha ? 4 : 3, hasAlpha)
{
}

ComponentRgbColorModel::~ComponentRgbColorModel() = default;

void ComponentRgbColorModel::decode(const void* pixel, float* components) const
{
    // A null argument leaves the output untouched. Otherwise components needs room for three
    // floats, or four with alpha.
    if (pixel == nullptr || components == nullptr) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(pixel);
    const int count = getComponentCount();
    const int size = getStorageSize(getStorage());
    for (int i = 0; i < count; ++i) {
        const unsigned char* element = bytes + i * size;
        float value = 0.0f;
        switch (getStorage()) {
        case COLOR_MODEL_STORAGE_BYTE:
            // The divisor is the positive maximum, so -127 gives -1 and -128 gives slightly less
            // than -1.
            value = static_cast<float>(load<int8_t>(element)) / 127.0f;
            break;
        case COLOR_MODEL_STORAGE_FLOAT:
            value = load<float>(element);
            break;
        case COLOR_MODEL_STORAGE_INT:
            // Multiplies by 2^-31 in double, so -2^31 gives exactly -1. The largest value, 2^31 -
            // 1, becomes 1 when rounded to float.
            value = static_cast<float>(std::ldexp(static_cast<double>(load<int32_t>(element)), -31));
            break;
        case COLOR_MODEL_STORAGE_SHORT:
            value = static_cast<float>(load<int16_t>(element)) / 32767.0f;
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_BYTE:
            value = static_cast<float>(load<uint8_t>(element)) / 255.0f;
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_INT:
            value = static_cast<float>(std::ldexp(static_cast<double>(load<uint32_t>(element)), -32));
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_SHORT:
            value = static_cast<float>(load<uint16_t>(element)) / 65535.0f;
            break;
        default:
            break;
        }
        components[i] = value;
    }
}

// The 8- and 16-bit scalings multiply in float, so that v / 255 (or / 65535) made in float
// encodes back to v exactly; the 32-bit ones in double, where 2^31 and 2^32 are exact.
void ComponentRgbColorModel::encode(const float* components, void* pixel) const
{
    if (pixel == nullptr || components == nullptr) {
        return;
    }
    auto* bytes = static_cast<unsigned char*>(pixel);
    const int count = getComponentCount();
    const int size = getStorageSize(getStorage());
    for (int i = 0; i < count; ++i) {
        unsigned char* element = bytes + i * size;
        const float c = components[i];
        switch (getStorage()) {
        case COLOR_MODEL_STORAGE_BYTE:
            store(element, saturate<int8_t>(c * 127.0f));
            break;
        case COLOR_MODEL_STORAGE_FLOAT:
            store(element, c);
            break;
        case COLOR_MODEL_STORAGE_INT:
            // A component of 1 scales to 2^31, one above the int32_t maximum, and saturate brings
            // it down to 2147483647.
            store(element, saturate<int32_t>(std::ldexp(static_cast<double>(c), 31)));
            break;
        case COLOR_MODEL_STORAGE_SHORT:
            store(element, saturate<int16_t>(c * 32767.0f));
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_BYTE:
            // The fraction is cut off, not rounded: 0.5 gives 127.5 and is stored as 127, while
            // 1.5 gives 382.5 and is stored as 255.
            store(element, saturate<uint8_t>(c * 255.0f));
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_INT:
            store(element, saturate<uint32_t>(std::ldexp(static_cast<double>(c), 32)));
            break;
        case COLOR_MODEL_STORAGE_UNSIGNED_SHORT:
            store(element, saturate<uint16_t>(c * 65535.0f));
            break;
        default:
            break;
        }
    }
}

// Gives the size in bytes, the same for each component. The index is unsigned, so a negative
// argument arrives as a huge value and is refused with 0.
int ComponentRgbColorModel::getComponentSize(unsigned index) const
{
    if (index >= static_cast<unsigned>(getComponentCount())) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComponentRgbColorModel::getComponentSize: no component " << index
                                          << " in a model of " << getComponentCount() << ".";
        return 0;
    }
    return getStorageSize(getStorage());
}

} // namespace ui
