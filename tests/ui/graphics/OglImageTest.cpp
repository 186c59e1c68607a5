// Images through the texture cache: placement, texture sizes and padding, modulation,
// multi-resolution variants and the cache's lifetime rules.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "GlCanvas.h"
#include "ui/graphics/BaseMultiResolutionImage.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/FontRendererList.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/graphics/OglImageCache.h"
#include "ui/platform/Context.h"

namespace {

// An image filled by a function of the pixel giving 0xAARRGGBB; the caller releases it.
template <typename F>
ui::BufferedImage* makeImage(int width, int height, ui::BufferedImageType type, F colorAt)
{
    auto* image = new ui::BufferedImage(width, height, type);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image->setPixel(x, y, static_cast<unsigned>(colorAt(x, y)));
        }
    }
    return image;
}

uint32_t pattern(int x, int y)
{
    return 0xff000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 60) << 8 | 0x80u;
}

} // namespace

class OglImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

// Drawn at its own size, every texel lands on its pixel with its colour.
TEST_F(OglImageTest, ImagesDrawPixelForPixel)
{
    ui::BufferedImage* image = makeImage(5, 3, ui::BUFFERED_IMAGE_TYPE_INT_RGBA, pattern);
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(30, 30);
    canvas.graphics().drawImage(image, 10, 20);
    // A source part: the right two columns of the image's bottom row.
    canvas.graphics().drawImage(image, 0, 0, 2, 1, 3, 2, 5, 3);
    const GlCanvas::Pixels pixels = canvas.read();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(pixels.rgb(10 + x, 20 + y), pattern(x, y) & 0xffffffu) << x << ", " << y;
        }
    }
    EXPECT_EQ(pixels.rgb(0, 0), pattern(3, 2) & 0xffffffu);
    EXPECT_EQ(pixels.rgb(1, 0), pattern(4, 2) & 0xffffffu);
    EXPECT_EQ(pixels.rgb(9, 20), 0u);
    EXPECT_EQ(pixels.rgb(15, 20), 0u);
    EXPECT_EQ(pixels.rgb(10, 23), 0u);
    util::release(image);
}

// Textures are powers of two, bottom row first, RGB without alpha, and the padding is
// transparent black. One texture per image however often it is asked for.
TEST_F(OglImageTest, TexturesArePaddedPowersOfTwo)
{
    ui::BufferedImage* rgba = makeImage(100, 30, ui::BUFFERED_IMAGE_TYPE_INT_RGBA, [](int x, int y) {
        return (x == 0 && y == 0) ? 0xffff0000u : 0x80ffffffu;
    });
    ui::BufferedImage* rgb = makeImage(3, 3, ui::BUFFERED_IMAGE_TYPE_INT_RGB, pattern);
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(8, 8);
    {
        ui::OglImageCache cache;
        const unsigned texture = cache.getTexture(rgba);
        EXPECT_NE(texture, 0u);
        EXPECT_EQ(cache.getTexture(rgba), texture);
        EXPECT_EQ(cache.getEntryCount(), 1u);
        EXPECT_EQ(cache.getTextureSize(rgba), ui::Dimension(128, 32));
        EXPECT_EQ(cache.getTextureSize(rgb), ui::Dimension(0, 0));

        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<uint8_t> texels(128 * 32 * 4, 0x55);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        const auto texel = [&](int x, int row) { return &texels[(static_cast<size_t>(row) * 128 + x) * 4]; };
        // Image row 0 is texture row 29; the padding rows and columns are all zero.
        EXPECT_EQ(texel(0, 29)[0], 255);
        EXPECT_EQ(texel(0, 29)[3], 255);
        EXPECT_EQ(texel(0, 0)[3], 128);
        int nonZeroPadding = 0;
        for (int row = 0; row < 32; ++row) {
            for (int x = 0; x < 128; ++x) {
                if (row >= 30 || x >= 100) {
                    nonZeroPadding += texel(x, row)[0] + texel(x, row)[1] + texel(x, row)[2] + texel(x, row)[3];
                }
            }
        }
        EXPECT_EQ(nonZeroPadding, 0);

        glBindTexture(GL_TEXTURE_2D, cache.getTexture(rgb));
        GLint format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(format, GL_RGB);
        EXPECT_EQ(cache.getTextureSize(rgb), ui::Dimension(4, 4));
        cache.removeImage(rgb);
        EXPECT_EQ(cache.getEntryCount(), 1u);
        EXPECT_EQ(rgb->getRefCount(), 1);
        EXPECT_EQ(rgba->getRefCount(), 2);
    }
    EXPECT_EQ(rgba->getRefCount(), 1);
    canvas.release();
    util::release(rgba);
    util::release(rgb);
}

// Sampling past the image reads the padding: nothing is drawn there.
TEST_F(OglImageTest, SourceBeyondTheImageDrawsNothing)
{
    ui::BufferedImage* image = makeImage(3, 3, ui::BUFFERED_IMAGE_TYPE_INT_RGB, [](int, int) { return 0xffffffffu; });
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(20, 20);
    canvas.graphics().drawImage(image, 0, 0, 6, 6, 0, 0, 6, 6);
    const GlCanvas::Pixels pixels = canvas.read();
    EXPECT_EQ(pixels.rgb(1, 1), 0xffffffu);
    EXPECT_EQ(pixels.rgb(5, 5), 0u);
    EXPECT_EQ(pixels.rgb(4, 1), 0u);
    util::release(image);
}

// Making a texture for a new image while quads of another wait in the batch leaves them theirs.
TEST_F(OglImageTest, PendingImagesKeepTheirTexture)
{
    ui::BufferedImage* red = makeImage(4, 4, ui::BUFFERED_IMAGE_TYPE_INT_RGB, [](int, int) { return 0xffff0000u; });
    ui::BufferedImage* green = makeImage(4, 4, ui::BUFFERED_IMAGE_TYPE_INT_RGB, [](int, int) { return 0xff00ff00u; });
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(20, 10);
    canvas.graphics().drawImage(red, 0, 0);
    canvas.graphics().drawImage(green, 10, 0);
    canvas.graphics().drawImage(red, 5, 5);
    const GlCanvas::Pixels pixels = canvas.read();
    EXPECT_EQ(pixels.rgb(1, 1), 0xff0000u);
    EXPECT_EQ(pixels.rgb(11, 1), 0x00ff00u);
    EXPECT_EQ(pixels.rgb(6, 6), 0xff0000u);
    util::release(green);
    util::release(red);
}

TEST_F(OglImageTest, ColorModulationTintsImages)
{
    ui::BufferedImage* image = makeImage(4, 4, ui::BUFFERED_IMAGE_TYPE_INT_RGBA, [](int, int) { return 0xffffffffu; });
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(20, 10);
    ui::OglGraphics& g = canvas.graphics();
    g.setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    g.drawImage(image, 0, 0);
    g.setColorModulateEnabled(true);
    g.drawImage(image, 10, 0);
    const GlCanvas::Pixels pixels = canvas.read();
    EXPECT_EQ(pixels.rgb(1, 1), 0xffffffu);
    EXPECT_EQ(pixels.rgb(11, 1), 0xff0000u);
    util::release(image);
}

// The variant that fits the destination in device pixels is drawn with its own texture
// coordinates; the base image gets no texture.
TEST_F(OglImageTest, MultiResolutionImagesDrawTheFittingVariant)
{
    ui::BufferedImage* base = makeImage(4, 4, ui::BUFFERED_IMAGE_TYPE_INT_RGBA, [](int, int) { return 0xffff0000u; });
    ui::BufferedImage* large = makeImage(8, 8, ui::BUFFERED_IMAGE_TYPE_INT_RGBA, [](int x, int) {
        return x < 4 ? 0xff00ff00u : 0xff0000ffu;
    });
    auto* image = new ui::BaseMultiResolutionImage({base, large});
    GlCanvas& canvas = GlCanvas::get();

    canvas.begin(40, 40, 2.0f);
    canvas.graphics().drawImage(image, 5, 5);
    // The right half of the picture, in the image's own units.
    canvas.graphics().drawImage(image, 0, 12, 2, 16, 2, 0, 4, 4);
    EXPECT_EQ(canvas.graphics().getImageCache()->getEntryCount(), 1u);
    EXPECT_EQ(canvas.graphics().getImageCache()->getTextureSize(base), ui::Dimension(0, 0));
    const GlCanvas::Pixels scaled = canvas.read();
    for (int y = 10; y < 18; ++y) {
        for (int x = 10; x < 18; ++x) {
            EXPECT_EQ(scaled.rgb(x, y), x < 14 ? 0x00ff00u : 0x0000ffu) << x << ", " << y;
        }
    }
    EXPECT_EQ(scaled.rgb(18, 10), 0u);
    EXPECT_EQ(scaled.rgb(10, 18), 0u);
    for (int y = 24; y < 32; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(scaled.rgb(x, y), 0x0000ffu) << x << ", " << y;
        }
    }

    canvas.begin(40, 40, 1.0f);
    canvas.graphics().drawImage(image, 5, 5);
    const GlCanvas::Pixels plain = canvas.read();
    EXPECT_EQ(plain.rgb(5, 5), 0xff0000u);
    EXPECT_EQ(plain.rgb(8, 8), 0xff0000u);
    EXPECT_EQ(plain.rgb(9, 9), 0u);
    util::release(image);
    util::release(large);
    util::release(base);
}

TEST_F(OglImageTest, EmptyImagesDrawNothing)
{
    auto* empty = new ui::BufferedImage(0, 5, ui::BUFFERED_IMAGE_TYPE_INT_RGBA);
    auto* none = new ui::BaseMultiResolutionImage({});
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(10, 10);
    canvas.graphics().drawImage(empty, 0, 0, 5, 5, 0, 0, 5, 5);
    canvas.graphics().drawImage(none, 0, 0, 5, 5, 0, 0, 5, 5);
    canvas.graphics().drawImage(nullptr, 0, 0, 5, 5, 0, 0, 5, 5);
    const GlCanvas::Pixels pixels = canvas.read();
    EXPECT_EQ(pixels.rgb(2, 2), 0u);
    util::release(none);
    util::release(empty);
}

// An image that only the cache still holds loses its texture at the next frame; one that
// someone holds keeps it across frames.
TEST_F(OglImageTest, TexturesOfReleasedImagesGoAtTheNextFrame)
{
    ui::BufferedImage* kept = makeImage(2, 2, ui::BUFFERED_IMAGE_TYPE_INT_RGB, pattern);
    GlCanvas& canvas = GlCanvas::get();
    for (int frame = 0; frame < 3; ++frame) {
        canvas.begin(10, 10);
        const ui::OglImageCache* cache = canvas.graphics().getImageCache();
        // After the first frame only the kept image is left from the frame before.
        if (frame > 0) {
            EXPECT_EQ(cache->getEntryCount(), 1u) << frame;
            EXPECT_EQ(cache->getTextureSize(kept), ui::Dimension(2, 2));
        }
        ui::BufferedImage* once = makeImage(2, 2, ui::BUFFERED_IMAGE_TYPE_INT_RGB, pattern);
        canvas.graphics().drawImage(kept, 0, 0);
        canvas.graphics().drawImage(once, 4, 4);
        util::release(once);
        EXPECT_EQ(canvas.graphics().getImageCache()->getEntryCount(), 2u);
        canvas.read();
    }
    util::release(kept);
}

// A resize keeps the glyph atlases; a new backing scale rebuilds them.
TEST_F(OglImageTest, AtlasesAreRebuiltOnlyForANewScale)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(50, 20, 1.0f);
    canvas.graphics().drawString("a", 0.0f, 0.0f);
    const ui::FontRendererList* list = canvas.graphics().getFontRendererList();
    canvas.read();
    canvas.begin(70, 30, 1.0f);
    EXPECT_EQ(canvas.graphics().getFontRendererList(), list);
    canvas.release();
    canvas.begin(70, 30, 2.0f);
    ASSERT_NE(canvas.graphics().getFontRendererList(), nullptr);
    EXPECT_EQ(canvas.graphics().getFontRendererList()->getScale(), 2.0f);
    canvas.release();
}
