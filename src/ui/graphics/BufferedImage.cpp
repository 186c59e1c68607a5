/*
 * Stores an image as a grid of tiles, each a Raster with its own pixels, all sharing one colour
 * model. initialize builds the grid row by row, next to a parallel array that marks the tiles
 * checked out for writing. A writer calls getWritableTile, which sets the mark and tells the
 * listeners, and must end with releaseWritableTile. setPixel does both around each pixel, and
 * setData goes through setPixel. Reads with getPixel and getTile ignore the marks.
 */
#include "ui/graphics/BufferedImage.h"

#include <algorithm>
#include <utility>

#include "ui/graphics/BufferedImageProducer.h"
#include "ui/graphics/Color.h"
#include "util/ByteBudget.h"
#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/PackedRgbColorModel.h"
#include "ui/graphics/Raster.h"
#include "ui/graphics/TileListener.h"
#include "util/Log.h"

namespace ui {

namespace {

// The masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7 of a 32-bit pixel. The
// local reference to the colour space ends on return, so the model has to hold its own.
util::Ref<ColorModel> createPackedModel(bool hasAlpha)
{
    const auto space = util::Ref<LinearRgbColorSpace>::adopt(new LinearRgbColorSpace());
    return util::Ref<PackedRgbColorModel>::adopt(new PackedRgbColorModel(
        space.get(), COLOR_MODEL_STORAGE_UNSIGNED_INT, 0xff0000u, 0xff00u, 0xffu, 0xff000000u, hasAlpha));
}

} // namespace

// The producer is handed an image that has no tiles yet; its constructor just stores the pointer.
// A null model means packed RGB without alpha.
BufferedImage::BufferedImage(int width, int height, ColorModel* model)
    : m_producer(new BufferedImageProducer(this))
{
    initialize(width, height, model != nullptr ? util::Ref<ColorModel>(model) : createPackedModel(false));
}

BufferedImage::BufferedImage(int width, int height, BufferedImageType type)
    : m_producer(new BufferedImageProducer(this))
{
    if (type != BUFFERED_IMAGE_TYPE_INT_RGB && type != BUFFERED_IMAGE_TYPE_INT_RGBA) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage: unknown image type (" << static_cast<int>(type)
                                          << "); RGB used.";
    }
    initialize(width, height, createPackedModel(type == BUFFERED_IMAGE_TYPE_INT_RGBA));
}

BufferedImage::~BufferedImage()
{
    // The producer and the tiles are owned through plain pointers, so they are deleted by hand.
    delete m_producer;
    for (Raster* tile : m_tiles) {
        delete tile;
    }
    // The tiles were given a plain pointer to the model, so the model is let go only after they
    // are deleted.
    m_model.reset();
    // Bytes go back to the budget last, once the tiles they stand for are gone.
    if (m_budget) {
        m_budget->giveBack(m_budgetBytes);
        m_budget.reset();
    }
}

void BufferedImage::holdBudget(util::ByteBudget* budget, uint64_t bytes)
{
    // The new reference is taken before the old one is dropped, so passing the budget already held
    // does not destroy it midway. The bytes are not taken from the budget here, just recorded for
    // giving back later.
    util::Ref<util::ByteBudget> next(budget);
    if (m_budget) {
        m_budget->giveBack(m_budgetBytes);
    }
    m_budget = std::move(next);
    m_budgetBytes = bytes;
}

void BufferedImage::initialize(int width, int height, util::Ref<ColorModel> model)
{
    m_model = std::move(model);
    // Runs before any size arithmetic, so the tile counts below work on bounded values. A rejected
    // image keeps its model but gets no tiles. Zero is accepted and also yields no tiles.
    if (width < 0 || height < 0 || width > MAX_SIZE || height > MAX_SIZE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage: unsupported size " << width << " x " << height
                                          << " (at most " << MAX_SIZE << " x " << MAX_SIZE << "); the image is empty.";
        return;
    }
    m_width = width;
    m_height = height;
    // Rounds up so that a partly filled tile counts: if TILE_SIZE were 256, a width of 300 would
    // give (300 + 255) / 256 = 2 columns.
    m_tileCountX = (width + TILE_SIZE - 1) / TILE_SIZE;
    m_tileCountY = (height + TILE_SIZE - 1) / TILE_SIZE;
    const size_t count = static_cast<size_t>(m_tileCountX) * static_cast<size_t>(m_tileCountY);
    m_tiles.reserve(count);
    m_tileCheckedOut.assign(count, 0);
    for (int row = 0; row < m_tileCountY; ++row) {
        for (int column = 0; column < m_tileCountX; ++column) {
            const int x = TILE_SIZE * column;
            const int y = TILE_SIZE * row;
            // Tile bounds are in image coordinates, which lets callers pass image x and y straight
            // to the tile. Tiles at the right and bottom edges are cut to the image: with 256 and
            // 300 as above, the second column is 44 wide. The push order must match tileIndex.
            m_tiles.push_back(new Raster(
                Rectangle(x, y, std::min(TILE_SIZE, width - x), std::min(TILE_SIZE, height - y)), m_model.get()));
        }
    }
}

bool BufferedImage::isTileIndex(int column, int row) const
{
    return column >= 0 && column < m_tileCountX && row >= 0 && row < m_tileCountY;
}

size_t BufferedImage::tileIndex(int column, int row) const
{
    // Row by row: with 3 columns, column 1 of row 2 has index 7.
    return static_cast<size_t>(row) * static_cast<size_t>(m_tileCountX) + static_cast<size_t>(column);
}

void BufferedImage::flush()
{
}

int BufferedImage::getHeight() const
{
    return m_height;
}

ImageProducer* BufferedImage::getSource() const
{
    return m_producer;
}

int BufferedImage::getWidth() const
{
    return m_width;
}

void BufferedImage::addTileListener(TileListener* listener)
{
    m_tileListeners.addListener(listener);
}

ColorModel* BufferedImage::getColorModel() const
{
    return m_model.get();
}

unsigned char* BufferedImage::getPixel(int x, int y) const
{
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::getPixel: no pixel (" << x << ", " << y << ") in a "
                                          << m_width << " x " << m_height << " image.";
        return nullptr;
    }
    // The range check above guarantees that the tile exists. The pointer leads into the tile's own
    // storage, so writing through it sets no mark and tells no listener.
    return getTile(x / TILE_SIZE, y / TILE_SIZE)->getPixel(x, y);
}

Raster* BufferedImage::getTile(int column, int row) const
{
    if (!isTileIndex(column, row)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::getTile: no tile (" << column << ", " << row << ") in "
                                          << m_tileCountX << " x " << m_tileCountY << ".";
        return nullptr;
    }
    return m_tiles[tileIndex(column, row)];
}

int BufferedImage::getTileCountX() const
{
    return m_tileCountX;
}

int BufferedImage::getTileCountY() const
{
    return m_tileCountY;
}

int BufferedImage::getTileHeight() const
{
    return TILE_SIZE;
}

int BufferedImage::getTileWidth() const
{
    return TILE_SIZE;
}

Raster* BufferedImage::getWritableTile(int column, int row)
{
    Raster* tile = getTile(column, row);
    if (tile == nullptr) {
        return nullptr;
    }
    uint8_t& checkedOut = m_tileCheckedOut[tileIndex(column, row)];
    // One writer per tile: a second request gets null, without a log entry, until the first is
    // released.
    if (checkedOut != 0) {
        return nullptr;
    }
    // Mark and count change before the listeners run, so a listener that asks about this tile sees
    // it as checked out.
    checkedOut = 1;
    ++m_checkedOutCount;
    m_tileListeners.deliver([&](TileListener* listener) { listener->tileUpdate(this, column, row, true); });
    return tile;
}

bool BufferedImage::hasTileWriters() const
{
    return m_checkedOutCount != 0;
}

bool BufferedImage::isTileWritable(int column, int row) const
{
    if (!isTileIndex(column, row)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::isTileWritable: no tile (" << column << ", " << row
                                          << ") in " << m_tileCountX << " x " << m_tileCountY << ".";
        return false;
    }
    return m_tileCheckedOut[tileIndex(column, row)] != 0;
}

void BufferedImage::releaseWritableTile(int column, int row)
{
    if (!isTileIndex(column, row)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::releaseWritableTile: no tile (" << column << ", "
                                          << row << ") in " << m_tileCountX << " x " << m_tileCountY << ".";
        return;
    }
    uint8_t& checkedOut = m_tileCheckedOut[tileIndex(column, row)];
    // Releasing a tile twice would push the count below zero and make hasTileWriters wrong.
    if (checkedOut == 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::releaseWritableTile: tile (" << column << ", " << row
                                          << ") is not checked out.";
        return;
    }
    // Cleared before the listeners are told, so one of them may check the tile out again.
    checkedOut = 0;
    --m_checkedOutCount;
    m_tileListeners.deliver([&](TileListener* listener) { listener->tileUpdate(this, column, row, false); });
}

void BufferedImage::removeTileListener(TileListener* listener)
{
    m_tileListeners.removeListener(listener);
}

void BufferedImage::setData(const Raster& source, int dx, int dy)
{
    Rectangle moved = source.getBounds();
    moved.translate(static_cast<double>(dx), static_cast<double>(dy));
    // Clipping first keeps the loops inside the image. A 100 wide source at 0, moved by dx = 80
    // into a 120 wide image, covers x from 80 to 119 and is read from 0 to 39.
    const Rectangle area = Rectangle(0, 0, m_width, m_height).getIntersection(moved);
    if (area.getHeight() <= 0 || area.getWidth() <= 0) {
        return;
    }
    ColorModel* sourceModel = source.getColorModel();
    if (sourceModel == nullptr) {
        return;
    }
    const int x0 = area.getX();
    const int y0 = area.getY();
    float rgba[4];
    for (int y = y0; y < y0 + area.getHeight(); ++y) {
        for (int x = x0; x < x0 + area.getWidth(); ++x) {
            // Undoes the shift to get source coordinates; the subtraction is done in 64 bits
            // because x - dx could overflow an int.
            const unsigned char* pixel = source.getPixel(static_cast<int>(int64_t{x} - dx), static_cast<int>(int64_t{y} - dy));
            // Ends the whole copy; pixels written so far stay.
            if (pixel == nullptr) {
                return;
            }
            // The two models may lay out pixels differently, so each pixel travels as sRGB floats.
            sourceModel->decodeSrgba(pixel, rgba);
            setPixel(x, y, Color(rgba[0], rgba[1], rgba[2], rgba[3]));
        }
    }
}

void BufferedImage::setPixel(int x, int y, const Color& color)
{
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::setPixel: no pixel (" << x << ", " << y << ") in a "
                                          << m_width << " x " << m_height << " image.";
        return;
    }
    const int column = x / TILE_SIZE;
    const int row = y / TILE_SIZE;
    // Taking the tile as a writer means the pixel is refused while anyone, the caller included,
    // has the tile checked out. Listeners are told twice for each pixel written.
    Raster* tile = getWritableTile(column, row);
    if (tile == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BufferedImage::setPixel: tile (" << column << ", " << row
                                          << ") is checked out; pixel (" << x << ", " << y << ") not written.";
        return;
    }
    m_model->encodeSrgba(color.getComponents(), tile->getPixel(x, y));
    releaseWritableTile(column, row);
}

void BufferedImage::setPixel(int x, int y, float red, float green, float blue, float alpha)
{
    setPixel(x, y, Color(red, green, blue, alpha));
}

void BufferedImage::setPixel(int x, int y, unsigned int argb)
{
    // With true the top byte is alpha, so 0x00ff0000 is a fully transparent red.
    setPixel(x, y, Color(argb, true));
}

void BufferedImage::setPixel(int x, int y, int red, int green, int blue, int alpha)
{
    setPixel(x, y, Color(red, green, blue, alpha));
}

} // namespace ui
