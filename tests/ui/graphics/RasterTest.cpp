/*
 * Checks ui::Raster against small layouts worked out by hand: how coordinates map to bytes, what
 * coordinates outside the bounds give, how a negative size is treated, and when a copy keeps its
 * bytes or converts them. Two helpers build the colour models, one with three bytes a pixel and
 * one with a 32-bit word. The caller owns the reference a helper returns and gives it back with
 * util::release. The raster holds a reference of its own, so that release may come before the
 * raster is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "../../util/TestSupport.h"
#include "ui/graphics/ComponentRgbColorModel.h"
#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/PackedRgbColorModel.h"
#include "ui/graphics/Raster.h"

namespace {

// Only this function's reference to the colour space is dropped here; the model goes on using the
// space, and its own reference passes to the caller.
ui::ColorModel* rgbBytes()
{
    auto* space = new ui::LinearRgbColorSpace();
    auto* model = new ui::ComponentRgbColorModel(space, ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, false);
    util::release(space);
    return model;
}

ui::ColorModel* argbWords()
{
    auto* space = new ui::LinearRgbColorSpace();
    // The masks put red in bits 16 to 23, green in 8 to 15, blue in 0 to 7 and alpha on top, which
    // is what the expected words below rely on.
    auto* model = new ui::PackedRgbColorModel(space, ui::COLOR_MODEL_STORAGE_UNSIGNED_INT, 0xff0000, 0xff00, 0xff,
        0xff000000, true);
    util::release(space);
    return model;
}

} // namespace

TEST(Raster, PixelsAreAddressedFromTheBoundsOrigin)
{
    ui::ColorModel* model = rgbBytes();
    ui::Raster raster(ui::Rectangle(5, 7, 3, 2), model);
    // One reference is the test's, the other the raster's.
    EXPECT_EQ(model->getRefCount(), 2);
    EXPECT_EQ(raster.getMinX(), 5);
    EXPECT_EQ(raster.getMinY(), 7);
    EXPECT_EQ(raster.getWidth(), 3);
    EXPECT_EQ(raster.getHeight(), 2);

    unsigned char* first = raster.getPixel(5, 7);
    ASSERT_NE(first, nullptr);
    // 3 x 2 pixels of 3 bytes make 18, and a new raster starts with all of them zero.
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(first[i], 0) << i;
    }
    // 3 bytes x ((7 - 5) + 3 x (8 - 7)) = 15.
    EXPECT_EQ(raster.getPixel(7, 8), first + 15);
    // One row down is 3 pixels x 3 bytes = 9.
    EXPECT_EQ(raster.getPixelRow(8), first + 9);

    const float components[3] = {1.0f, 0.2f, 0.0f};
    raster.setPixel(6, 8, components);
    const unsigned char expected[3] = {255, 51, 0};
    // Pixel (6, 8) starts at 3 x ((6 - 5) + 3 x (8 - 7)) = 12, and 0.2 x 255 = 51.
    EXPECT_EQ(std::memcmp(first + 12, expected, 3), 0);
    util::release(model);
}

TEST(Raster, CoordinatesOutsideTheBoundsAnswerNull)
{
    testsupport::LogCapture log;
    ui::ColorModel* model = rgbBytes();
    ui::Raster raster(ui::Rectangle(5, 7, 3, 2), model);
    // One step past each edge, then extremes: subtracting the origin from INT_MIN or from INT_MIN
    // + 3 does not fit an int, so a check on the difference alone could wrap round to a wrong
    // answer.
    const struct {
        int x;
        int y;
    } outside[] = {{4, 7}, {8, 7}, {5, 6}, {5, 9}, {INT_MIN, INT_MIN}, {INT_MAX, 7}, {5, INT_MIN + 3}};
    for (const auto& p : outside) {
        EXPECT_EQ(raster.getPixel(p.x, p.y), nullptr) << p.x << ", " << p.y;
    }
    EXPECT_EQ(raster.getPixelRow(9), nullptr);
    const float components[3] = {1, 1, 1};
    raster.setPixel(8, 7, components);
    // One message for each refusal: seven pixels, one row and one setPixel.
    EXPECT_EQ(log.take().size(), 9u);
    EXPECT_EQ(raster.getPixel(8, 8), nullptr);
    EXPECT_EQ(log.single(), "Raster: no pixel (8, 8) in a raster of 3 x 2 at (5, 7).");
    util::release(model);
}

TEST(Raster, ANegativeSizeHoldsNoPixels)
{
    testsupport::LogCapture log;
    ui::ColorModel* model = rgbBytes();
    ui::Raster raster(ui::Rectangle(0, 0, -4, 3), model);
    EXPECT_EQ(raster.getWidth(), 0);
    EXPECT_EQ(raster.getHeight(), 3);
    EXPECT_EQ(raster.getPixel(0, 0), nullptr);
    util::release(model);
}

TEST(Raster, CopiesBytesOrConvertsThroughSrgba)
{
    ui::ColorModel* bytes = rgbBytes();
    ui::Raster source(ui::Rectangle(-2, 3, 2, 1), bytes);
    // 128 / 255 falls exactly on byte 128, the 0x80 in the converted word.
    const float orange[3] = {1.0f, 128.0f / 255.0f, 0.0f};
    const float blue[3] = {0.0f, 0.0f, 1.0f};
    source.setPixel(-2, 3, orange);
    source.setPixel(-1, 3, blue);

    // A null model keeps the source's model, so the 2 x 3 = 6 bytes are equal but lie in storage
    // of their own.
    ui::Raster copy(source, nullptr);
    EXPECT_EQ(copy.getColorModel(), bytes);
    EXPECT_EQ(copy.getBounds(), source.getBounds());
    EXPECT_EQ(std::memcmp(copy.getPixel(-2, 3), source.getPixel(-2, 3), 6), 0);
    EXPECT_NE(copy.getPixel(-2, 3), source.getPixel(-2, 3));

    ui::ColorModel* words = argbWords();
    ui::Raster converted(source, words);
    EXPECT_EQ(converted.getColorModel(), words);
    uint32_t word = 0;
    std::memcpy(&word, converted.getPixel(-2, 3), 4);
    // The source has no alpha, so the converted pixel comes out opaque: alpha ff, red ff, green
    // 80, blue 00.
    EXPECT_EQ(word, 0xffff8000u);
    std::memcpy(&word, converted.getPixel(-1, 3), 4);
    EXPECT_EQ(word, 0xff0000ffu);
    util::release(words);
    util::release(bytes);
}
