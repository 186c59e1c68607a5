#pragma once

// Writes 8-bit RGBA pixels, row by row from the top, as a PNG file; for the build-time image
// generators. Messages name the tool.

#include <png.h>

#include <cstdio>
#include <vector>

namespace tools {

namespace detail {

inline bool writeRows(FILE* file, const std::vector<unsigned char>& pixels, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, &pixels[static_cast<size_t>(y) * width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace detail

// False, with a message on standard error, when the file cannot be written.
inline bool writeRgbaPng(const char* tool, const char* path, const std::vector<unsigned char>& pixels, int width,
                         int height)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path);
        return false;
    }
    if (!detail::writeRows(file, pixels, width, height)) {
        std::fprintf(stderr, "%s: libpng failed on %s\n", tool, path);
        std::fclose(file);
        return false;
    }
    return std::fclose(file) == 0;
}

} // namespace tools
