/*
 * Owns a block of pixels in the format of a colour model, stored row by row without padding and
 * addressed by coordinates that start at the corner of the bounds. The second constructor copies
 * another raster, converting through sRGB with alpha if it is given a model. Lookups by
 * coordinates pass through contains(), which logs a miss, and the caller then gets null. A raster
 * without data has no pixels at all.
 */
#include "ui/graphics/Raster.h"

#include <algorithm>
#include <cstring>

#include "ui/graphics/ColorModel.h"
#include "util/Log.h"

namespace ui {

namespace {

// The most bytes one raster holds: an image of the largest size in four bytes per pixel.
constexpr size_t MAX_BYTES = size_t{1} << 30;

} // namespace

// Negative sizes count as 0, and a null model gives pixels of 0 bytes; either way nothing is
// allocated. m_bounds keeps the requested rectangle even then.
Raster::Raster(const Rectangle& bounds, ColorModel* model)
    : m_model(model)
    , m_bounds(bounds)
    , m_minX(bounds.getX())
    , m_minY(bounds.getY())
    , m_width(std::max(bounds.getWidth(), 0))
    , m_height(std::max(bounds.getHeight(), 0))
    , m_pixelBytes(model != nullptr ? std::max(model->getPixelSizeInBytes(), 0) : 0)
    , m_data(nullptr)
{
    const size_t bytes = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(m_pixelBytes);
    // 16384 x 16384 pixels of 4 bytes are exactly 2^30 bytes and still pass.
    if (bytes > MAX_BYTES) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Raster: " << m_width << " x " << m_height
                                          << " pixels are too many; the raster is empty.";
        m_width = 0;
        m_height = 0;
        return;
    }
    if (bytes > 0) {
        // The trailing parentheses zero the memory, so a new raster does not hold leftover data.
        m_data = new unsigned char[bytes]();
    }
}

Raster::Raster(const Raster& source, ColorModel* model)
    : Raster(source.m_bounds, model != nullptr ? model : source.m_model.get())
{
    // Besides an empty source, this covers a new model with larger pixels that pushed the copy
    // over the size limit.
    if (m_data == nullptr || source.m_data == nullptr) {
        return;
    }
    if (model == nullptr) {
        // Without a new model both rasters share one, so pixel sizes agree and the bytes can be
        // copied as they are.
        std::memcpy(m_data, source.m_data,
            static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(m_pixelBytes));
        return;
    }
    float rgba[4];
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    for (size_t i = 0; i < count; ++i) {
        // Both rasters have the same width and height here, so index i is the same pixel in both,
        // whatever their pixel sizes.
        source.m_model->decodeSrgba(source.m_data + i * static_cast<size_t>(source.m_pixelBytes), rgba);
        m_model->encodeSrgba(rgba, m_data + i * static_cast<size_t>(m_pixelBytes));
    }
}

Raster::~Raster()
{
    delete[] m_data;
}

// Not a quiet test: a miss writes a warning, so loops should stay within the bounds by themselves.
bool Raster::contains(int x, int y) const
{
    // In 64 bits, so that coordinates near the integer limits cannot wrap into the bounds.
    const int64_t dx = int64_t{x} - m_minX;
    const int64_t dy = int64_t{y} - m_minY;
    if (m_data != nullptr && dx >= 0 && dx < m_width && dy >= 0 && dy < m_height) {
        return true;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Raster: no pixel (" << x << ", " << y << ") in a raster of " << m_width
                                      << " x " << m_height << " at (" << m_minX << ", " << m_minY << ").";
    return false;
}

const Rectangle& Raster::getBounds() const
{
    return m_bounds;
}

ColorModel* Raster::getColorModel() const
{
    return m_model.get();
}

int Raster::getHeight() const
{
    return m_height;
}

int Raster::getMinX() const
{
    return m_minX;
}

int Raster::getMinY() const
{
    return m_minY;
}

unsigned char* Raster::getPixel(int x, int y)
{
    return const_cast<unsigned char*>(static_cast<const Raster*>(this)->getPixel(x, y));
}

const unsigned char* Raster::getPixel(int x, int y) const
{
    if (!contains(x, y)) {
        return nullptr;
    }
    // In a raster 10 wide at (5, 5), pixel (7, 6) has index 2 + 10 * 1 = 12, which at 4 bytes per
    // pixel is byte 48.
    const size_t index = static_cast<size_t>(x - m_minX) + static_cast<size_t>(m_width) * static_cast<size_t>(y - m_minY);
    return m_data + static_cast<size_t>(m_pixelBytes) * index;
}

unsigned char* Raster::getPixelRow(int y)
{
    return const_cast<unsigned char*>(static_cast<const Raster*>(this)->getPixelRow(y));
}

const unsigned char* Raster::getPixelRow(int y) const
{
    // The first column stands for the whole row; a raster of width 0 has no data and fails as
    // well.
    if (!contains(m_minX, y)) {
        return nullptr;
    }
    return m_data + static_cast<size_t>(m_pixelBytes) * static_cast<size_t>(m_width) * static_cast<size_t>(y - m_minY);
}

int Raster::getWidth() const
{
    return m_width;
}

void Raster::setPixel(int x, int y, const float* components)
{
    unsigned char* pixel = getPixel(x, y);
    // Outside the raster nothing is written. A pixel that exists implies a model, since without
    // one no data is allocated.
    if (pixel != nullptr) {
        m_model->encode(components, pixel);
    }
}

} // namespace ui
