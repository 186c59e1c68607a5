/*
 * Checks an image stored as tiles of up to 16 x 16 pixels, along with the producer that sends it
 * out and the listeners attached to it. Pixels are written through the image and read back as raw
 * 32-bit words, which shows both the tile they land in and their encoding. A write needs the tile
 * checked out and released again, and tile listeners see both steps. Bad indexes and sizes are
 * expected to leave a log line and no other trace. Recording listeners and consumers turn
 * callbacks into lists, so the order of calls is checked as well as their content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../util/TestSupport.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/ComponentRgbColorModel.h"
#include "ui/graphics/ImageConsumer.h"
#include "ui/graphics/ImageListener.h"
#include "ui/graphics/ImageProducer.h"
#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/PackedRgbColorModel.h"
#include "ui/graphics/Raster.h"
#include "ui/graphics/TileListener.h"

namespace {

// Takes over the reference that comes with new and releases it at scope end, also when an ASSERT
// leaves the test early. Each holder stands for one reference, so it must not be copied: the copy
// would release the image a second time.
struct ImageHolder {
    ui::BufferedImage* image;
    explicit ImageHolder(ui::BufferedImage* i) : image(i) {}
    ~ImageHolder() { util::release(image); }
    ui::BufferedImage* operator->() const { return image; }
};

// The position must lie inside the image, since getPixel() returns null outside it, and the pixel
// must be four bytes wide. Copying the bytes avoids reading them through a pointer of another
// type.
uint32_t wordAt(const ui::BufferedImage& image, int x, int y)
{
    uint32_t word = 0;
    std::memcpy(&word, image.getPixel(x, y), 4);
    return word;
}

struct TileEvent {
    ui::BufferedImage* source;
    int column;
    int row;
    bool writable;
    // Compares all four fields, which lets whole event lists be compared in one expectation.
    bool operator==(const TileEvent&) const = default;
};

// Keeps notifications in arrival order. The source pointer is stored for comparison and takes no
// reference.
class RecordingTileListener : public ui::TileListener {
public:
    void tileUpdate(ui::BufferedImage* source, int column, int row, bool willBeWritable) override
    {
        events.push_back({source, column, row, willBeWritable});
    }
    std::vector<TileEvent> events;
};

// Builds a model of three unsigned bytes per pixel, unlike the packed words of the images under
// test. The local reference to the space is dropped once the model has been built with it. The
// caller owns the returned model and must release it.
ui::ColorModel* rgbBytes()
{
    auto* space = new ui::LinearRgbColorSpace();
    auto* model = new ui::ComponentRgbColorModel(space, ui::COLOR_MODEL_STORAGE_UNSIGNED_BYTE, false);
    util::release(space);
    return model;
}

} // namespace

TEST(BufferedImage, TilesCoverTheImage)
{
    // The cast picks the constructor that takes a colour model. A null model falls back to the
    // packed 32-bit one examined at the end of this test.
    ImageHolder image(new ui::BufferedImage(20, 17, static_cast<ui::ColorModel*>(nullptr)));
    EXPECT_EQ(image->getWidth(), 20);
    EXPECT_EQ(image->getHeight(), 17);
    // 20 columns need two tiles, 16 + 4 wide, and 17 rows need two, 16 + 1 high. Tiles at the
    // right and bottom edges are cut to the image, while getTileWidth() and getTileHeight() still
    // report the nominal 16.
    EXPECT_EQ(image->getTileCountX(), 2);
    EXPECT_EQ(image->getTileCountY(), 2);
    EXPECT_EQ(image->getTileWidth(), 16);
    EXPECT_EQ(image->getTileHeight(), 16);
    const struct {
        int column;
        int row;
        ui::Rectangle bounds;
    } tiles[] = {
        {0, 0, ui::Rectangle(0, 0, 16, 16)},
        {1, 0, ui::Rectangle(16, 0, 4, 16)},
        {0, 1, ui::Rectangle(0, 16, 16, 1)},
        {1, 1, ui::Rectangle(16, 16, 4, 1)},
    };
    for (const auto& t : tiles) {
        const ui::Raster* tile = image->getTile(t.column, t.row);
        ASSERT_NE(tile, nullptr);
        // Bounds are in image coordinates, so a tile's first pixel is at its own minimum, not at
        // (0, 0).
        EXPECT_EQ(tile->getBounds(), t.bounds) << t.column << ", " << t.row;
        EXPECT_EQ(tile->getColorModel(), image->getColorModel());
        EXPECT_FALSE(image->isTileWritable(t.column, t.row));
    }
    auto* model = dynamic_cast<ui::PackedRgbColorModel*>(image->getColorModel());
    ASSERT_NE(model, nullptr);
    // The alpha mask is set although the model has no alpha. The top byte is reserved in the
    // layout but carries no component.
    EXPECT_FALSE(model->hasAlpha());
    EXPECT_EQ(model->getStorage(), ui::COLOR_MODEL_STORAGE_UNSIGNED_INT);
    EXPECT_EQ(model->getRedMask(), 0xff0000u);
    EXPECT_EQ(model->getAlphaMask(), 0xff000000u);
}

TEST(BufferedImage, PixelsLandInTheirTilesAcrossBorders)
{
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    const struct {
        int x;
        int y;
        int column;
        int row;
        uint32_t argb;
    } cases[] = {
        {15, 15, 0, 0, 0x010203},
        {16, 15, 1, 0, 0x040506},
        {15, 16, 0, 1, 0x070809},
        {16, 16, 1, 1, 0x0a0b0c},
        {19, 16, 1, 1, 0x0d0e0f},
    };
    for (const auto& c : cases) {
        // The cast selects the overload that takes a packed word, as opposed to separate
        // components or a colour.
        image->setPixel(c.x, c.y, static_cast<unsigned>(c.argb));
    }
    for (const auto& c : cases) {
        const ui::Raster* tile = image->getTile(c.column, c.row);
        // The tile's own row-major layout: 4 bytes x (local x + tile width x local y).
        const unsigned char* base = tile->getPixel(tile->getMinX(), tile->getMinY());
        const int local = (c.x - tile->getMinX()) + tile->getWidth() * (c.y - tile->getMinY());
        // For (15, 15) the local index is 15 + 16·15 = 255, so byte 1020 of its tile. For (19, 16)
        // the tile starts at (16, 16) and is 4 wide, so the index is 3 and the byte 12. The row
        // stride follows the clipped width, not the nominal 16.
        EXPECT_EQ(image->getPixel(c.x, c.y), base + 4 * local);
        EXPECT_EQ(wordAt(*image.image, c.x, c.y), c.argb) << c.x << ", " << c.y;
    }
    // Neighbours across each border stay untouched.
    EXPECT_EQ(wordAt(*image.image, 14, 15), 0u);
    EXPECT_EQ(wordAt(*image.image, 17, 15), 0u);
    EXPECT_EQ(wordAt(*image.image, 15, 14), 0u);
}

TEST(BufferedImage, SetPixelEncodesThroughTheModel)
{
    ImageHolder opaque(new ui::BufferedImage(8, 8, static_cast<ui::ColorModel*>(nullptr)));
    opaque->setPixel(3, 3, ui::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Without alpha the 0.5 is dropped and the top byte is stored as zero.
    EXPECT_EQ(wordAt(*opaque.image, 3, 3), 0x00ff0000u);

    ImageHolder rgba(new ui::BufferedImage(8, 8, ui::BUFFERED_IMAGE_TYPE_INT_RGBA));
    rgba->setPixel(3, 3, ui::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Alpha 0.5 · 255 = 127.5 is truncated to 127, which is 0x7f.
    EXPECT_EQ(wordAt(*rgba.image, 3, 3), 0x7fff0000u);
    rgba->setPixel(4, 3, 0x80102030u);
    EXPECT_EQ(wordAt(*rgba.image, 4, 3), 0x80102030u);
    rgba->setPixel(5, 3, 16, 32, 48, 255);
    EXPECT_EQ(wordAt(*rgba.image, 5, 3), 0xff102030u);
    rgba->setPixel(6, 3, 0.2f, 0.4f, 0.6f, 1.0f);
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99.
    EXPECT_EQ(wordAt(*rgba.image, 6, 3), 0xff336699u);
}

// A tile has one writer at a time. getWritableTile() hands it out or returns null if it is already
// taken, and the matching releaseWritableTile() makes it available again.
TEST(BufferedImage, TilesAreCheckedOutOneHolderAtATime)
{
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    RecordingTileListener listener;
    image->addTileListener(&listener);

    ui::Raster* tile = image->getWritableTile(1, 0);
    EXPECT_EQ(tile, image->getTile(1, 0));
    EXPECT_TRUE(image->isTileWritable(1, 0));
    EXPECT_TRUE(image->hasTileWriters());
    // The refused second request must not notify anyone: the expected list below holds four events
    // for two successful check-outs.
    EXPECT_EQ(image->getWritableTile(1, 0), nullptr);
    image->releaseWritableTile(1, 0);
    EXPECT_FALSE(image->isTileWritable(1, 0));
    EXPECT_FALSE(image->hasTileWriters());
    // The same raster comes back after a release, so checking out gives access to the tile itself
    // and not to a copy.
    EXPECT_EQ(image->getWritableTile(1, 0), tile);
    image->releaseWritableTile(1, 0);

    const std::vector<TileEvent> expected = {
        {image.image, 1, 0, true}, {image.image, 1, 0, false}, {image.image, 1, 0, true}, {image.image, 1, 0, false}};
    EXPECT_EQ(listener.events, expected);

    listener.events.clear();
    // setPixel() checks the tile out and releases it around a single write, so one pixel costs two
    // notifications. (17, 16) falls in tile (1, 1).
    image->setPixel(17, 16, ui::Color(0.0f, 1.0f, 0.0f));
    const std::vector<TileEvent> perPixel = {{image.image, 1, 1, true}, {image.image, 1, 1, false}};
    EXPECT_EQ(listener.events, perPixel);

    listener.events.clear();
    // The listener lives on the stack. After removal a write must no longer reach it.
    image->removeTileListener(&listener);
    image->setPixel(0, 0, ui::Color());
    EXPECT_TRUE(listener.events.empty());
}

TEST(BufferedImage, ReleasingATileNotCheckedOutChangesNothing)
{
    testsupport::LogCapture log;
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    RecordingTileListener listener;
    image->addTileListener(&listener);
    // There is no matching check-out, so the call is logged and must not announce a release that
    // never happened.
    image->releaseWritableTile(0, 0);
    EXPECT_EQ(log.single(), "BufferedImage::releaseWritableTile: tile (0, 0) is not checked out.");
    EXPECT_TRUE(listener.events.empty());
    // The count did not go below zero: one check-out is one writer.
    ASSERT_NE(image->getWritableTile(0, 0), nullptr);
    image->releaseWritableTile(0, 0);
    EXPECT_FALSE(image->hasTileWriters());
}

TEST(BufferedImage, ACheckedOutTileIsNotWrittenBySetPixel)
{
    testsupport::LogCapture log;
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    ASSERT_NE(image->getWritableTile(0, 0), nullptr);
    // setPixel() needs the tile for itself, so it gives up when somebody else holds it. The pixel
    // keeps its zero and the refusal is logged.
    image->setPixel(2, 2, 0xffffffu);
    EXPECT_EQ(wordAt(*image.image, 2, 2), 0u);
    EXPECT_EQ(log.single(), "BufferedImage::setPixel: tile (0, 0) is checked out; pixel (2, 2) not written.");
    // The failed write must not release the tile on its way out, or the real holder would lose it.
    EXPECT_TRUE(image->isTileWritable(0, 0));
    image->releaseWritableTile(0, 0);
}

TEST(BufferedImage, IndexesOutsideTheImageAreRefused)
{
    testsupport::LogCapture log;
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    RecordingTileListener listener;
    image->addTileListener(&listener);
    const struct {
        int x;
        int y;
    } pixels[] = {{20, 0}, {0, 17}, {-1, 0}, {0, -1}, {INT32_MIN, 5}, {5, INT32_MAX}};
    for (const auto& p : pixels) {
        EXPECT_EQ(image->getPixel(p.x, p.y), nullptr);
        image->setPixel(p.x, p.y, ui::Color());
    }
    const struct {
        int column;
        int row;
    } tiles[] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {INT32_MAX, INT32_MAX}};
    for (const auto& t : tiles) {
        EXPECT_EQ(image->getTile(t.column, t.row), nullptr);
        EXPECT_EQ(image->getWritableTile(t.column, t.row), nullptr);
        EXPECT_FALSE(image->isTileWritable(t.column, t.row));
        image->releaseWritableTile(t.column, t.row);
    }
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(image->hasTileWriters());
    const std::vector<std::string> lines = log.take();
    // Each refused call logs exactly one line: two calls for each of 6 pixels and four for each of
    // 5 tiles, 12 + 20 = 32.
    EXPECT_EQ(lines.size(), 2 * std::size(pixels) + 4 * std::size(tiles));
    // Lines are in call order, so the first belongs to getPixel(20, 0) and the last to the final
    // release. A substring search leaves room for other text around the message.
    EXPECT_NE(lines.front().find("BufferedImage::getPixel: no pixel (20, 0) in a 20 x 17 image."), std::string::npos);
    EXPECT_NE(lines.back().find("BufferedImage::releaseWritableTile: no tile (2147483647, 2147483647) in 2 x 2."),
        std::string::npos);
}

TEST(BufferedImage, SizesAreBounded)
{
    testsupport::LogCapture log;
    const struct {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    } cases[] = {
        {16384, 1, 16384, 1},
        {16385, 1, 0, 0},
        {1, 1 << 30, 0, 0},
        {-3, 4, 0, 0},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ImageHolder image(new ui::BufferedImage(c.width, c.height, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
        EXPECT_EQ(image->getWidth(), c.expectedWidth);
        EXPECT_EQ(image->getHeight(), c.expectedHeight);
        // Rounded up to whole tiles: 16384 gives 1024, 1 gives 1, and 0 gives (0 + 15) / 16 = 0.
        EXPECT_EQ(image->getTileCountX(), (c.expectedWidth + 15) / 16);
        EXPECT_EQ(image->getTileCountY(), (c.expectedHeight + 15) / 16);
    }
    // Three sizes are refused. The 0 x 0 request is a legal empty image and logs nothing.
    EXPECT_EQ(log.take().size(), 3u);
}

TEST(BufferedImage, SetDataCopiesTheOverlap)
{
    ui::ColorModel* model = rgbBytes();
    // The raster starts at (10, 10), so a setData() that counted from the raster's corner instead
    // of its coordinates would put the block in the wrong place.
    ui::Raster source(ui::Rectangle(10, 10, 4, 4), model);
    for (int y = 10; y < 14; ++y) {
        for (int x = 10; x < 14; ++x) {
            // Dividing by 255 makes the stored bytes equal the coordinates, so each pixel tells
            // where it came from.
            const float c[3] = {static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 1.0f};
            source.setPixel(x, y, c);
        }
    }
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    // Moved by (4, 4) the source covers (14, 14) to (17, 17); the image ends at row 16.
    image->setData(source, 4, 4);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 14 && x < 18 && y >= 14 && y < 17;
            // The source pixel (x - 4, y - 4) holds red x - 4, green y - 4 and blue 255.
            const uint32_t expected = inside ? (static_cast<uint32_t>(x - 4) << 16) | ((y - 4) << 8) | 0xffu : 0u;
            ASSERT_EQ(wordAt(*image.image, x, y), expected) << x << ", " << y;
        }
    }
    // The raster is still alive here; this gives up the reference handed over by rgbBytes().
    util::release(model);
}

TEST(BufferedImage, SetDataOutsideTheImageChangesNothing)
{
    ui::ColorModel* model = rgbBytes();
    ui::Raster source(ui::Rectangle(0, 0, 4, 4), model);
    const float white[3] = {1, 1, 1};
    source.setPixel(0, 0, white);
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    RecordingTileListener listener;
    image->addTileListener(&listener);
    const struct {
        int dx;
        int dy;
    } moves[] = {{20, 0}, {-4, 0}, {0, 17}, {0, -4}, {INT32_MAX, INT32_MAX}, {INT32_MIN, 0}};
    for (const auto& m : moves) {
        image->setData(source, m.dx, m.dy);
    }
    // No event means that no tile was even checked out, which is stronger than finding the pixels
    // unchanged.
    EXPECT_TRUE(listener.events.empty());
    util::release(model);
}

namespace {

// Writes each callback as a line with the consumer's name into a log shared with other consumers,
// so the list also shows how their calls interleave. The log is held by reference and must outlive
// the consumer.
class RecordingConsumer : public ui::ImageConsumer {
public:
    explicit RecordingConsumer(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void imageComplete(ui::ImageStatus status) override { note("complete " + std::to_string(status)); }
    void setColorModel(ui::ColorModel* model) override { note(model != nullptr ? "model" : "no model"); }
    void setDimensions(int width, int height) override
    {
        note("dimensions " + std::to_string(width) + " " + std::to_string(height));
    }
    void setHints(ui::ImageHint hints) override { note("hints " + std::to_string(hints)); }
    void setPixels(int x, int y, int width, int height, ui::ColorModel*, const unsigned char* pixels, unsigned offset,
        unsigned scanSize) override
    {
        // The last pixel of the block, read through the scan size.
        uint32_t last = 0;
        // Offset and scan size are in bytes. For the 4 x 16 tile this is 0 + 16·15 + 4·3 = 252,
        // the last word of its 256 bytes. A wrong scan size would find another pixel's value.
        std::memcpy(&last, pixels + offset + scanSize * static_cast<unsigned>(height - 1) + 4 * static_cast<unsigned>(width - 1), 4);
        note("pixels " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " "
            + std::to_string(height) + " " + std::to_string(offset) + " " + std::to_string(scanSize) + " "
            + std::to_string(last));
    }

private:
    void note(const std::string& text) { m_log.push_back(m_name + ": " + text); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

} // namespace

TEST(BufferedImageProducer, DeliversEveryTileToEachConsumerInTurn)
{
    ImageHolder image(new ui::BufferedImage(20, 17, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    // The last pixel of each tile, marked with its tile number.
    image->setPixel(15, 15, 1u);
    image->setPixel(19, 15, 2u);
    image->setPixel(15, 16, 3u);
    image->setPixel(19, 16, 4u);
    std::vector<std::string> log;
    RecordingConsumer first(log, "a");
    RecordingConsumer second(log, "b");
    ui::ImageProducer* producer = image->getSource();
    producer->addConsumer(&first);
    producer->addConsumer(&second);
    producer->produce();
    // Each pixels line gives x, y, width, height, offset, scan size and the marker. The scan size
    // follows the tile's own width: 16·4 = 64 or 4·4 = 16 bytes. Consumer a gets its whole
    // delivery before b gets anything, and tiles come row by row. No completion call is expected.
    const std::vector<std::string> expected = {
        "a: model",
        "a: dimensions 20 17",
        "a: hints 2",
        "a: pixels 0 0 16 16 0 64 1",
        "a: pixels 16 0 4 16 0 16 2",
        "a: pixels 0 16 16 1 0 64 3",
        "a: pixels 16 16 4 1 0 16 4",
        "b: model",
        "b: dimensions 20 17",
        "b: hints 2",
        "b: pixels 0 0 16 16 0 64 1",
        "b: pixels 16 0 4 16 0 16 2",
        "b: pixels 0 16 16 1 0 64 3",
        "b: pixels 16 16 4 1 0 16 4",
    };
    EXPECT_EQ(log, expected);
}

TEST(ImageProducer, KeepsConsumersInOrderWithDuplicates)
{
    testsupport::LogCapture capture;
    ImageHolder image(new ui::BufferedImage(1, 1, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    std::vector<std::string> log;
    RecordingConsumer a(log, "a");
    RecordingConsumer b(log, "b");
    ui::ImageProducer* producer = image->getSource();
    producer->addConsumer(&a);
    producer->addConsumer(&b);
    producer->addConsumer(&a);
    // A null consumer is ignored without a log line, so the count stays at three.
    producer->addConsumer(nullptr);
    EXPECT_EQ(producer->getConsumerCount(), 3u);
    // Takes out the first entry for a, which leaves b, a. The later entry keeps its place and a is
    // still registered.
    producer->removeConsumer(&a);
    EXPECT_EQ(producer->getConsumer(0), &b);
    EXPECT_EQ(producer->getConsumer(1), &a);
    EXPECT_TRUE(producer->isConsumer(&a));
    EXPECT_FALSE(producer->isConsumer(nullptr));
    // One past the end returns null and logs.
    EXPECT_EQ(producer->getConsumer(2), nullptr);
    EXPECT_EQ(capture.single(), "ImageProducer::getConsumer: no consumer 2 of 2.");
    producer->removeConsumer(&a);
    EXPECT_FALSE(producer->isConsumer(&a));
}

namespace {

// The test uses this listener for its identity and lifetime; the callback has nothing to record.
class CountingImageListener : public ui::ImageListener {
public:
    bool imageUpdate(ui::Image*, ui::ImageUpdateType, int, int, int, int) override { return true; }
};

} // namespace

TEST(Image, ListenersAreCountedAndHeldWeakly)
{
    ImageHolder image(new ui::BufferedImage(1, 1, ui::BUFFERED_IMAGE_TYPE_INT_RGB));
    CountingImageListener kept;
    image->addImageListener(&kept);
    // A repeated add raises a count on the existing entry instead of making a second one, so two
    // removals are needed before the listener is gone.
    image->addImageListener(&kept);
    EXPECT_EQ(image->getImageListenerCount(), 1u);
    image->removeImageListener(&kept);
    EXPECT_TRUE(image->isImageListener(&kept));
    EXPECT_EQ(image->getImageListener(0), &kept);
    EXPECT_EQ(image->getImageListener(1), nullptr);
    image->removeImageListener(&kept);
    EXPECT_FALSE(image->isImageListener(&kept));
    {
        CountingImageListener shortLived;
        image->addImageListener(&shortLived);
        EXPECT_EQ(image->getImageListenerCount(), 1u);
    }
    EXPECT_EQ(image->getImageListenerCount(), 0u);
}
