#pragma once

#include <cstdint>
#include <vector>

#include "ui/graphics/Image.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace util {
class ByteBudget;
}

namespace ui {

class BufferedImageProducer;
class Color;
class ColorModel;
class Raster;
class TileListener;

enum BufferedImageType : int32_t {
    BUFFERED_IMAGE_TYPE_INT_RGB = 0,
    BUFFERED_IMAGE_TYPE_INT_RGBA = 1,
    BUFFERED_IMAGE_TYPE__count = 2,
};

// An image held in memory as 16 x 16 tiles of one colour model. Tiles are checked out for
// writing one holder at a time; tile listeners see each check-out and release.
//
// Sizes are bounded: a width or height beyond MAX_SIZE, or below 0, is logged and the image is
// made 0 x 0. Pixel and tile coordinates are checked: outside the image they log and answer
// null or false, or change nothing.
class BufferedImage : public Image {
public:
    static constexpr int MAX_SIZE = 16384;
    // The most pixels that an image a skin loads (the image readers) or a script makes may hold:
    // larger ones are refused, logged, as the memory budget refuses. Decoding one this large and
    // its first upload take 2 to 2.5 s here (README, "Trust and limits").
    static constexpr uint64_t MAX_DECODED_PIXELS = uint64_t(4096) * 4096;
    static constexpr int TILE_SIZE = 16;

    // A null model becomes packed RGB in an unsigned int: 0xff0000 red, 0xff00 green, 0xff
    // blue, no alpha. The model is retained.
    BufferedImage(int width, int height, ColorModel* model);
    // The same packed model, with alpha (mask 0xff000000) for BUFFERED_IMAGE_TYPE_INT_RGBA.
    BufferedImage(int width, int height, BufferedImageType type);
    ~BufferedImage() override;

    // Does nothing.
    void flush() override;
    int getHeight() const override;
    ImageProducer* getSource() const override;
    int getWidth() const override;

    // Counted registrations; listeners are held weakly.
    void addTileListener(TileListener* listener);
    ColorModel* getColorModel() const;
    // The pixel's bytes inside its tile, or null outside the image. Valid while the image lives.
    unsigned char* getPixel(int x, int y) const;
    // The tile, or null outside the grid. Valid while the image lives.
    Raster* getTile(int column, int row) const;
    int getTileCountX() const;
    int getTileCountY() const;
    int getTileHeight() const;
    int getTileWidth() const;
    // Checks the tile out and tells the tile listeners; null when it is already checked out.
    Raster* getWritableTile(int column, int row);
    bool hasTileWriters() const;
    bool isTileWritable(int column, int row) const;
    // Releases a checked-out tile and tells the tile listeners; a tile not checked out is
    // logged and left alone.
    void releaseWritableTile(int column, int row);
    void removeTileListener(TileListener* listener);
    // Copies the part of the source, moved by (dx, dy), that falls inside the image, pixel by
    // pixel through sRGBA.
    void setData(const Raster& source, int dx, int dy);
    // Checks the pixel's tile out, encodes the colour's sRGBA components, releases the tile.
    // A tile checked out by another holder is not written (logged).
    void setPixel(int x, int y, const Color& color);
    void setPixel(int x, int y, float red, float green, float blue, float alpha);
    // 0xAARRGGBB.
    void setPixel(int x, int y, unsigned int argb);
    // Each value over 255.
    void setPixel(int x, int y, int red, int green, int blue, int alpha);

    // Takes over bytes reserved in the budget (retained) for this image, given back when the
    // image goes. For the image readers.
    void holdBudget(util::ByteBudget* budget, uint64_t bytes);

private:
    void initialize(int width, int height, util::Ref<ColorModel> model);
    bool isTileIndex(int column, int row) const;
    // Of a checked tile, in m_tiles and m_tileCheckedOut.
    size_t tileIndex(int column, int row) const;

    util::ListenerList<TileListener> m_tileListeners;
    BufferedImageProducer* m_producer;
    util::Ref<ColorModel> m_model;
    std::vector<Raster*> m_tiles;
    std::vector<uint8_t> m_tileCheckedOut;
    util::Ref<util::ByteBudget> m_budget;
    uint64_t m_budgetBytes = 0;
    int m_checkedOutCount = 0;
    int m_tileCountX = 0;
    int m_tileCountY = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace ui
