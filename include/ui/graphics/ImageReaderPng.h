#pragma once

#include <cstdint>

#include "ui/graphics/ImageReader.h"
#include "ui/graphics/OglImageCache.h"

namespace ui {

// Decodes PNG files of every colour type and bit depth into 8-bit RGB, or RGBA when the file
// has alpha or a transparent colour, stored in unsigned bytes.
//
// Files declaring a width or height above MAX_SIZE (the largest texture that can be drawn), or
// more bytes than the reader's budget has left, are refused before any pixel memory is
// allocated; the rows of a plain (not interlaced) file are allocated as they are decoded, so a
// file that ends early costs only the rows it holds. Corrupt files (bad signature, CRC, truncated data, unknown colour type) give null
// with a logged message, and everything allocated for them is freed.
class ImageReaderPng : public ImageReader {
public:
    static constexpr unsigned MAX_SIZE = OglImageCache::MAX_TEXTURE_SIZE;
    // What one decoded pixel costs the budget.
    static constexpr uint64_t BYTES_PER_PIXEL = 4;

    explicit ImageReaderPng(const char* path);
    ~ImageReaderPng() override;

    BufferedImage* read() override;
};

} // namespace ui
