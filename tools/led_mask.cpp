// Writes the level meter's LED mask: a strip of unlit segments as an RGBA PNG, white with an
// alpha that the meter's look tints zone by zone. Build-time generator.
//   led_mask OUTPUT WIDTH HEIGHT SCALE
// WIDTH and HEIGHT are in points; the image has SCALE pixels per point (2 for the "@2x" file).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RgbaPng.h"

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
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alphaAt(x, y, width, height, scale);
        }
    }
    return tools::writeRgbaPng("led_mask", path, pixels, width, height);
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
