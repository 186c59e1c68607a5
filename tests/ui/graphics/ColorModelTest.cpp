/*
 * Checks how colour models turn component values into stored pixel elements and back, for one
 * element per component and for bit fields packed into a word. Models are built on a linear RGB
 * colour space, which passes components through unchanged. Tables pair values with hand-computed
 * elements for each storage type, including NaN, values out of range and empty masks. Integer
 * encoding truncates and then stays within the range of its element or field. Helper functions
 * build the counted objects and hand them to scope-bound holders that release them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "../../util/TestSupport.h"
#include "ui/graphics/ComponentRgbColorModel.h"
#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/PackedRgbColorModel.h"

namespace {

// Owns one reference for the test's scope.
template <class T>
struct Held {
    T* object;
    // Takes over the caller's reference without adding one.
    explicit Held(T* o) : object(o) {}
    ~Held() { util::release(object); }
    T* operator->() const { return object; }
    T* get() const { return object; }
};

// The local holder releases the space on return, after the model has been built with it. The
// result is created directly in the return statement, so it is built in the caller's place and no
// holder is copied. A copy would release the model twice.
Held<ui::ComponentRgbColorModel> componentModel(ui::ColorModelStorage storage, bool hasAlpha)
{
    Held<ui::LinearRgbColorSpace> space(new ui::LinearRgbColorSpace());
    return Held<ui::ComponentRgbColorModel>(new ui::ComponentRgbColorModel(space.get(), storage, hasAlpha));
}

// The index counts elements of T, not bytes. Copying the bytes out avoids alignment and aliasing
// trouble in the raw buffer.
template <class T>
T elementAt(const unsigned char* bytes, int index)
{
    T value;
    std::memcpy(&value, bytes + index * sizeof(T), sizeof(T));
    return value;
}

} // namespace

TEST(LinearRgbColorSpace, IsAnIdentityOverThreeComponents)
{
    Held<ui::LinearRgbColorSpace> space(new ui::LinearRgbColorSpace());
    EXPECT_EQ(space->getGroup(), ui::COLOR_SPACE_GROUP_RGB);
    EXPECT_EQ(space->getComponentCount(), 3);
    EXPECT_STREQ(space->getName(0), "R");
    EXPECT_STREQ(space->getName(1), "G");
    EXPECT_STREQ(space->getName(2), "B");
    // An index past the last component falls back to the first name. It does not wrap around: 7
    // modulo 3 is 1, which would be "G".
    EXPECT_STREQ(space->getName(7), "R");
    EXPECT_EQ(space->getMinValue(2), 0.0f);
    EXPECT_EQ(space->getMaxValue(2), 1.0f);

    const float in[3] = {0.25f, -0.5f, 2.0f};
    // The fourth slot is a guard: the conversion must write three values and leave the 9 alone.
    // Inputs below 0 and above 1 must pass through unclamped.
    float out[4] = {9, 9, 9, 9};
    space->convertToSrgb(in, out);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], -0.5f);
    EXPECT_EQ(out[2], 2.0f);
    EXPECT_EQ(out[3], 9.0f);

    float untouched[3] = {7, 7, 7};
    // The conversions to and from CIEXYZ leave the output array as they found it.
    space->convertFromCiexyz(in, untouched);
    space->convertToCiexyz(in, untouched);
    EXPECT_EQ(untouched[0], 7.0f);
}

TEST(ColorSpace, InstancesByType)
{
    testsupport::LogCapture log;
    const struct {
        ui::ColorSpaceType type;
        bool linearRgb;
    } cases[] = {
        {ui::COLOR_SPACE_TYPE_CIEXYZ, true},
        {ui::COLOR_SPACE_TYPE_GRAY, true},
        {ui::COLOR_SPACE_TYPE_LINEAR_RGB, true},
        {ui::COLOR_SPACE_TYPE_PYCC, false},
        {ui::COLOR_SPACE_TYPE_SRGB, false},
        {static_cast<ui::ColorSpaceType>(99), false},
    };
    for (const auto& c : cases) {
        ui::ColorSpace* space = ui::ColorSpace::getInstance(c.type);
        EXPECT_EQ(space != nullptr, c.linearRgb) << c.type;
        if (space != nullptr) {
            EXPECT_NE(dynamic_cast<ui::LinearRgbColorSpace*>(space), nullptr);
            // The caller receives the sole reference and has to release it.
            EXPECT_EQ(space->getRefCount(), 1);
            util::release(space);
        }
    }
    EXPECT_EQ(log.single(), "ColorSpace::getInstance: unknown colour space type (99).");
}

TEST(ComponentRgbColorModel, DecodesEachStorage)
{
    // Elements of the pixel (as doubles, stored in the storage's own type) and the components
    // they stand for, worked out by hand from the storage's scale.
    const struct {
        ui::ColorModelStorage storage;
        // A double holds every 32-bit integer exactly, which a float could not, so one column type
        // serves all storages.
        double elements[3];
        double components[3];
    } cases[] = {
        {ui::COLOR_MODEL_STORAGE_BYTE, {127, -64, 0}, {1.0, -64.0 / 127, 0}},
        {ui::COLOR_MODEL_STORAGE_FLOAT, {0.25, -3.5, 1e6}, {0.25, -3.5, 1e6}},
        {ui::COLOR_MODEL_STORAGE_INT, {1073741824, -2147483648.0, 0}, {0.5, -1.0, 0}},
        {ui::COLOR_MODEL_STORAGE_SHORT, {32767, -16384, 1}, {1.0, -16384.0 / 32767, 1.0 / 32767}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, {255, 128, 0}, {1.0, 128.0 / 255, 0}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {2147483648.0, 1073741824, 0}, {0.5, 0.25, 0}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, {65535, 32768, 0}, {1.0, 32768.0 / 65535, 0}},
    };
    for (const auto& c : cases) {
        auto model = componentModel(c.storage, false);
        // Twelve bytes fit three elements of the widest storage, four bytes each.
        unsigned char pixel[12] = {};
        for (int i = 0; i < 3; ++i) {
            const double e = c.elements[i];
            // Each case narrows to the storage's own type and steps by its size, so the pixel is
            // laid out independently of encode(). The default case is the unsigned short.
            switch (c.storage) {
            case ui::COLOR_MODEL_STORAGE_BYTE: { const auto v = static_cast<int8_t>(e); std::memcpy(pixel + i, &v, 1); break; }
            case ui::COLOR_MODEL_STORAGE_FLOAT: { const auto v = static_cast<float>(e); std::memcpy(pixel + 4 * i, &v, 4); break; }
            case ui::COLOR_MODEL_STORAGE_INT: { const auto v = static_cast<int32_t>(e); std::memcpy(pixel + 4 * i, &v, 4); break; }
            case ui::COLOR_MODEL_STORAGE_SHORT: { const auto v = static_cast<int16_t>(e); std::memcpy(pixel + 2 * i, &v, 2); break; }
            case ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE: { const auto v = static_cast<uint8_t>(e); std::memcpy(pixel + i, &v, 1); break; }
            case ui::COLOR_MODEL_STORAGE_UNSIGNED_INT: { const auto v = static_cast<uint32_t>(e); std::memcpy(pixel + 4 * i, &v, 4); break; }
            default: { const auto v = static_cast<uint16_t>(e); std::memcpy(pixel + 2 * i, &v, 2); break; }
            }
        }
        float components[3];
        model->decode(pixel, components);
        for (int i = 0; i < 3; ++i) {
            // The tolerance grows with the expected value: 1e-6 up to 1, and 1.0 for the component
            // of one million.
            EXPECT_NEAR(components[i], c.components[i], 1e-6 * std::max(1.0, std::fabs(c.components[i])))
                << "storage " << c.storage << " component " << i;
        }
    }
}

TEST(ComponentRgbColorModel, EncodingSaturatesAtTheStorageRange)
{
    // NaN compares false with everything, so a clamp made of comparisons alone could let it
    // through to an integer conversion with no defined result. The table expects 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        ui::ColorModelStorage storage;
        float components[3];
        // Wide enough for both the signed and the unsigned 32-bit ranges.
        int64_t elements[3];
    } cases[] = {
        // 1.0 is the largest element, not one past it; beyond the range the element saturates.
        {ui::COLOR_MODEL_STORAGE_INT, {1.0f, -1.0f, 0.5f}, {2147483647, -2147483648LL, 1073741824}},
        {ui::COLOR_MODEL_STORAGE_INT, {3.0f, -3.0f, nan}, {2147483647, -2147483648LL, 0}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {1.0f, 0.5f, -0.25f}, {4294967295LL, 2147483648LL, 0}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {7.0f, 0.0f, nan}, {4294967295LL, 0, 0}},
        {ui::COLOR_MODEL_STORAGE_BYTE, {1.0f, -1.0f, 0.5f}, {127, -127, 63}},
        {ui::COLOR_MODEL_STORAGE_BYTE, {2.0f, -2.0f, nan}, {127, -128, 0}},
        {ui::COLOR_MODEL_STORAGE_SHORT, {1.0f, -2.0f, 0.5f}, {32767, -32768, 16383}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, {1.0f, 0.5f, 2.0f}, {255, 127, 255}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, {-1.0f, nan, 0.0f}, {0, 0, 0}},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, {1.0f, 0.5f, 1.5f}, {65535, 32767, 65535}},
    };
    for (const auto& c : cases) {
        auto model = componentModel(c.storage, false);
        unsigned char pixel[12] = {};
        model->encode(c.components, pixel);
        for (int i = 0; i < 3; ++i) {
            int64_t element = 0;
            switch (c.storage) {
            // Reading through the exact type keeps the sign: byte 0x80 must widen to -128, not
            // 128.
            case ui::COLOR_MODEL_STORAGE_BYTE: element = elementAt<int8_t>(pixel, i); break;
            case ui::COLOR_MODEL_STORAGE_INT: element = elementAt<int32_t>(pixel, i); break;
            case ui::COLOR_MODEL_STORAGE_SHORT: element = elementAt<int16_t>(pixel, i); break;
            case ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE: element = elementAt<uint8_t>(pixel, i); break;
            case ui::COLOR_MODEL_STORAGE_UNSIGNED_INT: element = elementAt<uint32_t>(pixel, i); break;
            default: element = elementAt<uint16_t>(pixel, i); break;
            }
            EXPECT_EQ(element, c.elements[i]) << "storage " << c.storage << " component " << i;
        }
    }
}

// Encoding truncates, so a product that rounding leaves just below v would come back as v - 1. All
// values are tried because such a slip could affect just a few of them.
TEST(ComponentRgbColorModel, EightAndSixteenBitValuesSurviveARoundTrip)
{
    auto bytes = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, false);
    for (int v = 0; v < 256; ++v) {
        const float c[3] = {static_cast<float>(v) / 255.0f, 0, 0};
        uint8_t pixel[3] = {};
        bytes->encode(c, pixel);
        ASSERT_EQ(pixel[0], v);
    }
    auto shorts = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, false);
    for (int v = 0; v < 65536; ++v) {
        // Here the component comes from decode() itself, so the test covers the pair of calls and
        // not just encoding.
        const uint16_t in[3] = {static_cast<uint16_t>(v), 0, 0};
        float c[3];
        shorts->decode(in, c);
        uint16_t out[3] = {};
        shorts->encode(c, out);
        ASSERT_EQ(out[0], v);
    }
}

TEST(ComponentRgbColorModel, SizesAndSrgbaAccess)
{
    auto rgba = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, true);
    EXPECT_EQ(rgba->getComponentCount(), 4);
    EXPECT_EQ(rgba->getColorComponentCount(), 3);
    // Four components of 16 bits are 64 bits, or 8 bytes.
    EXPECT_EQ(rgba->getPixelSize(), 64);
    EXPECT_EQ(rgba->getPixelSizeInBytes(), 8);
    // This model reports a component's size in bytes. The packed model further down reports bits
    // from the same call.
    EXPECT_EQ(rgba->getComponentSize(3), 2);

    auto bytes = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, true);
    const uint8_t pixel[4] = {255, 128, 0, 51};
    EXPECT_FLOAT_EQ(bytes->getRed(pixel), 1.0f);
    EXPECT_FLOAT_EQ(bytes->getGreen(pixel), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(bytes->getBlue(pixel), 0.0f);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(bytes->getAlpha(pixel), 0.2f);
    EXPECT_FLOAT_EQ(bytes->getComponent(pixel, 1), 128.0f / 255.0f);

    auto opaque = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, false);
    float srgba[4] = {};
    // The same four bytes are read by a model with three components. The fourth byte, 51, must be
    // ignored and alpha reported as fully opaque.
    opaque->decodeSrgba(pixel, srgba);
    EXPECT_EQ(srgba[3], 1.0f);
    EXPECT_EQ(opaque->getAlpha(pixel), 1.0f);

    const float colour[4] = {0.0f, 1.0f, 0.2f, 0.6f};
    uint8_t encoded[4] = {9, 9, 9, 9};
    // 0.2 · 255 = 51 and 0.6 · 255 = 153. The initial 9s show that all four bytes are written.
    bytes->encodeSrgba(colour, encoded);
    EXPECT_EQ(encoded[0], 0);
    EXPECT_EQ(encoded[1], 255);
    EXPECT_EQ(encoded[2], 51);
    EXPECT_EQ(encoded[3], 153);
}

TEST(ComponentRgbColorModel, BadArgumentsAreLoggedAndSurvived)
{
    testsupport::LogCapture log;
    auto model = componentModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, false);
    const uint8_t pixel[3] = {1, 2, 3};
    // Without alpha the valid indexes are 0 to 2. A bad index gives 0 and one log line.
    EXPECT_EQ(model->getComponent(pixel, 3), 0.0f);
    EXPECT_EQ(log.single(), "ColorModel::getComponent: no component 3 in a model of 3.");
    EXPECT_EQ(model->getComponentSize(3), 0);
    // One line, not two: single() above has already taken the earlier message out of the capture.
    EXPECT_EQ(log.take().size(), 1u);

    // A null space is replaced, an unknown storage becomes unsigned bytes.
    Held<ui::ComponentRgbColorModel> fallback(
        new ui::ComponentRgbColorModel(nullptr, static_cast<ui::ColorModelStorage>(42), true));
    EXPECT_EQ(log.take().size(), 2u);
    ASSERT_NE(fallback->getColorSpace(), nullptr);
    EXPECT_EQ(fallback->getColorSpace()->getGroup(), ui::COLOR_SPACE_GROUP_RGB);
    EXPECT_EQ(fallback->getStorage(), ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE);
    // Four components of one byte make 32 bits, so the size follows the replacement storage.
    EXPECT_EQ(fallback->getPixelSize(), 32);
}

namespace {

// The base model's own constructor, seen through a model that decodes nothing.
class BitsModel : public ui::ColorModel {
public:
    explicit BitsModel(int bits) : ColorModel(bits) {}
    void decode(const void*, float*) const override {}
    void encode(const float*, void*) const override {}
    int getComponentSize(unsigned) const override { return 0; }
};

} // namespace

TEST(ColorModel, StorageFollowsTheBitCount)
{
    const struct {
        int bits;
        ui::ColorModelStorage storage;
    } cases[] = {
        {1, ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE},
        {8, ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE},
        {9, ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT},
        {16, ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT},
        {17, ui::COLOR_MODEL_STORAGE_UNSIGNED_INT},
        {32, ui::COLOR_MODEL_STORAGE_UNSIGNED_INT},
    };
    // The storage is the smallest unsigned type that holds the bits: 8 still fit a byte, while 9
    // need a short. Given just a bit count, the base model assumes four components, alpha and an
    // RGB space.
    for (const auto& c : cases) {
        Held<BitsModel> model(new BitsModel(c.bits));
        EXPECT_EQ(model->getStorage(), c.storage) << c.bits;
        EXPECT_EQ(model->getPixelSize(), c.bits);
        EXPECT_EQ(model->getComponentCount(), 4);
        EXPECT_TRUE(model->hasAlpha());
        EXPECT_EQ(model->getColorSpace()->getGroup(), ui::COLOR_SPACE_GROUP_RGB);
    }
    // Sizes in bytes, indexed by the value of the storage enumeration, so the order here has to
    // match it.
    const int sizes[] = {1, 4, 4, 2, 1, 4, 2};
    for (int s = 0; s < ui::COLOR_MODEL_STORAGE__count; ++s) {
        EXPECT_EQ(ui::ColorModel::getStorageSize(static_cast<ui::ColorModelStorage>(s)), sizes[s]);
    }
    // The count is not a storage type itself and has size 0.
    EXPECT_EQ(ui::ColorModel::getStorageSize(ui::COLOR_MODEL_STORAGE__count), 0);
}

namespace {

// As with componentModel(), the space is released on return and the result is built in place.
// Masks are given in the order red, green, blue, alpha.
Held<ui::PackedRgbColorModel> packedModel(ui::ColorModelStorage storage, unsigned red, unsigned green,
    unsigned blue, unsigned alpha, bool hasAlpha)
{
    Held<ui::LinearRgbColorSpace> space(new ui::LinearRgbColorSpace());
    return Held<ui::PackedRgbColorModel>(
        new ui::PackedRgbColorModel(space.get(), storage, red, green, blue, alpha, hasAlpha));
}

} // namespace

TEST(PackedRgbColorModel, EncodesIntoItsFields)
{
    const struct {
        ui::ColorModelStorage storage;
        unsigned masks[4];
        bool hasAlpha;
        float components[4];
        uint32_t word;
    } cases[] = {
        // 0.5 x 255 = 127.5 truncates to 127.
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {0xff0000, 0xff00, 0xff, 0xff000000}, true, {1, 0, 0, 0.5f}, 0x7fff0000},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {0xff0000, 0xff00, 0xff, 0xff000000}, false, {1, 0, 0, 0.5f}, 0x00ff0000},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {0xff0000, 0xff00, 0xff, 0xff000000}, true, {0.2f, 0.4f, 0.6f, 1}, 0xff336699},
        // 5-6-5: green 0.5 x 63 = 31.5 truncates to 31.
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, {0xf800, 0x7e0, 0x1f, 0}, false, {1, 0.5f, 0, 0}, 0xfbe0},
        // Out of range: held inside each field, nothing spills into a neighbour.
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, {0xf800, 0x7e0, 0x1f, 0}, false, {2, -1, 1.5f, 0}, 0xf81f},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, {0xffffffff, 0, 0, 0}, false, {1, 0, 0, 0}, 0xffffffff},
        {ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, {0xe0, 0x1c, 0x3, 0}, false, {1, 0.5f, 1, 0}, 0xef},
    };
    for (const auto& c : cases) {
        auto model = packedModel(c.storage, c.masks[0], c.masks[1], c.masks[2], c.masks[3], c.hasAlpha);
        const int bytes = ui::ColorModel::getStorageSize(c.storage);
        // The filler shows up any byte written past the storage width.
        unsigned char pixel[4] = {0xaa, 0xaa, 0xaa, 0xaa};
        model->encode(c.components, pixel);
        uint32_t word = 0;
        // Copies as many bytes as the storage has and leaves the rest of the word zero. For the
        // narrow storages the comparison relies on the low-order byte coming first in memory.
        std::memcpy(&word, pixel, static_cast<size_t>(bytes));
        EXPECT_EQ(word, c.word) << std::hex << c.word;
        // The storage width is written and not a byte more.
        for (int i = bytes; i < 4; ++i) {
            EXPECT_EQ(pixel[i], 0xaa);
        }
    }
}

TEST(PackedRgbColorModel, DecodesItsFields)
{
    auto rgb565 = packedModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_SHORT, 0xf800, 0x7e0, 0x1f, 0, false);
    const uint16_t word = 0x8410; // 16 of 31, 32 of 63, 16 of 31
    float c[3];
    rgb565->decode(&word, c);
    EXPECT_FLOAT_EQ(c[0], 16.0f / 31.0f);
    EXPECT_FLOAT_EQ(c[1], 32.0f / 63.0f);
    EXPECT_FLOAT_EQ(c[2], 16.0f / 31.0f);
    // Sizes are in bits here: the number of bits set in each mask.
    EXPECT_EQ(rgb565->getComponentSize(0), 5);
    EXPECT_EQ(rgb565->getComponentSize(1), 6);
    EXPECT_EQ(rgb565->getComponentSize(2), 5);
    EXPECT_EQ(rgb565->getPixelSize(), 16);

    auto argb = packedModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, 0xff0000, 0xff00, 0xff, 0xff000000, true);
    // Split into its fields this is alpha 0x80 = 128, red 0xff = 255, green 0x40 = 64 and blue 0.
    const uint32_t pixel = 0x80ff4000;
    EXPECT_FLOAT_EQ(argb->getRed(&pixel), 1.0f);
    EXPECT_FLOAT_EQ(argb->getGreen(&pixel), 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(argb->getBlue(&pixel), 0.0f);
    EXPECT_FLOAT_EQ(argb->getAlpha(&pixel), 128.0f / 255.0f);
    EXPECT_EQ(argb->getComponentSize(3), 8);
    EXPECT_EQ(argb->getAlphaMask(), 0xff000000u);
    EXPECT_EQ(argb->getRedMask(), 0xff0000u);
    EXPECT_EQ(argb->getGreenMask(), 0xff00u);
    EXPECT_EQ(argb->getBlueMask(), 0xffu);

    // Every 8-bit value of a field comes back from v / 255.
    for (int v = 0; v < 256; ++v) {
        const float in[4] = {static_cast<float>(v) / 255.0f, 0, 0, 1};
        uint32_t out = 0;
        argb->encode(in, &out);
        ASSERT_EQ((out >> 16) & 0xff, static_cast<unsigned>(v));
    }
}

// An empty mask has a largest value of 0, so dividing by it while decoding would give NaN or
// infinity. The component must read as 0 instead.
TEST(PackedRgbColorModel, AnEmptyMaskHoldsNothing)
{
    auto model = packedModel(ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, 0xf0, 0, 0x0f, 0, true);
    const float in[4] = {1, 1, 1, 1};
    uint8_t pixel = 0;
    model->encode(in, &pixel);
    // Red fills the upper four bits and blue the lower four. Green and alpha are also 1.0 but have
    // no bits to go to.
    EXPECT_EQ(pixel, 0xff);
    float out[4] = {9, 9, 9, 9};
    model->decode(&pixel, out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 1.0f);
    // The model was declared with alpha, so it does not fall back to opaque: an empty alpha field
    // decodes as 0, not 1.
    EXPECT_EQ(out[3], 0.0f);
    EXPECT_TRUE(std::isfinite(out[3]));
}
