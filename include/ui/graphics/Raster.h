#pragma once

#include "ui/base/Rectangle.h"
#include "util/Ref.h"

namespace ui {

class ColorModel;

// A rectangle of pixels in one colour model, rows top to bottom. The bounds' integer x and y
// are the smallest coordinates. Owned by its creator.
//
// Pixel accessors check the coordinates: outside the bounds they log and answer null.
class Raster {
public:
    // Zero-filled. A negative width or height is taken as 0; a null model gives no pixels.
    Raster(const Rectangle& bounds, ColorModel* model);
    // The source's bounds. With a null model, the source's model and a copy of its bytes;
    // otherwise each pixel converted through sRGBA into the model.
    Raster(const Raster& source, ColorModel* model);
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    ~Raster();

    const Rectangle& getBounds() const;
    ColorModel* getColorModel() const;
    int getHeight() const;
    int getMinX() const;
    int getMinY() const;
    // The pixel's bytes, or null outside the bounds.
    unsigned char* getPixel(int x, int y);
    const unsigned char* getPixel(int x, int y) const;
    // The first pixel of the row, or null outside the bounds.
    unsigned char* getPixelRow(int y);
    const unsigned char* getPixelRow(int y) const;
    int getWidth() const;
    // Encodes the components (the model's own order and space) into the pixel; outside the
    // bounds it logs and writes nothing.
    void setPixel(int x, int y, const float* components);

private:
    bool contains(int x, int y) const;

    util::Ref<ColorModel> m_model;
    Rectangle m_bounds;
    int m_minX;
    int m_minY;
    int m_width;
    int m_height;
    int m_pixelBytes;
    unsigned char* m_data;
};

} // namespace ui
