// Writes the level meter's LED mask: a strip of unlit segments as an RGBA PNG, white with an
// alpha that the meter's look tints zone by zone. Build-time generator.
//   led_mask OUTPUT WIDTH HEIGHT SCALE
// WIDTH and HEIGHT are in points; the image has SCALE pixels per point (2 for the "@2x" file).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Per point: a segment of 3 points and a gap of 1; the top and bottom point stay clear.
constexpr int SEGMENT = 3;
constexpr int PITCH = 4;
constexpr int MAX_SIDE = 16384;

// The alpha of a pixel: the segment's body is brighter than its rim, like a moulded LED.
unsigned char alphaAt(int x, int y, int width, int height, int scale)
{
    const int column = x % (PITCH * scale);
    if (column >= SEGMENT * scale || y < scale || y >= height - scale || x >= width) {
        return 0;
    }
    const bool rim = column < scale / 2 || column >= SEGMENT * scale - scale / 2 || y < scale + scale / 2 ||
                     y >= height - scale - scale / 2;
    return rim && scale > 1 ? 80 : 110;
}

bool write(const char* path, int width, int height, int scale)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "led_mask: cannot write %s\n", path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "led_mask: libpng failed on %s\n", path);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &row[static_cast<size_t>(x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alphaAt(x, y, width, height, scale);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: led_mask OUTPUT WIDTH HEIGHT SCALE\n");
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int scale = std::atoi(argv[4]);
    if (scale < 1 || scale > 4 || width < 1 || height < 3 || width * scale > MAX_SIDE || height * scale > MAX_SIDE) {
        std::fprintf(stderr, "led_mask: size %s x %s at scale %s is out of range\n", argv[2], argv[3], argv[4]);
        return 2;
    }
    return write(argv[1], width * scale, height * scale, scale) ? 0 : 1;
}
