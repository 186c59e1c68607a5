#pragma once

#include "ui/graphics/ImageReader.h"

namespace ui {

// Decodes PNG files of every colour type and bit depth into 8-bit RGB, or RGBA when the file
// has alpha or a transparent colour, stored in unsigned bytes.
//
// Files declaring a width or height above MAX_SIZE are refused before any pixel memory is
// allocated; the rows of a plain (not interlaced) file are allocated as they are decoded, so a
// file that ends early costs only the rows it holds. Corrupt files (bad signature, CRC, truncated data, unknown colour type) give null
// with a logged message, and everything allocated for them is freed.
class ImageReaderPng : public ImageReader {
public:
    static constexpr unsigned MAX_SIZE = 16384;

    explicit ImageReaderPng(const char* path);
    ~ImageReaderPng() override;

    BufferedImage* read() override;
};

} // namespace ui
