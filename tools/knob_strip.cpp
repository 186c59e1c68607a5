// Writes a dial's picture strip: FRAMES pictures of a knob, each SIZE points square, stacked top
// to bottom in one RGBA PNG. The knob is a shaded disc with a darker rim and a light pointer
// line; frame i points at 240 - 300 * i / (FRAMES - 1) degrees, counter-clockwise from the
// right as dials measure their ticks (from seven o'clock round to five o'clock).
// Build-time generator.
//   knob_strip OUTPUT SIZE FRAMES SCALE
// The image has SCALE pixels per point (2 for the "@2x" file).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RgbaPng.h"

namespace {

constexpr int MAX_SIDE = 16384;
// Samples per pixel side: edges are smoothed by coverage.
constexpr int SAMPLES = 4;
constexpr double PI = 3.14159265358979323846;

struct Rgba {
    double r, g, b, a;
};

// The pointer's direction in frame i, in degrees counter-clockwise from the right.
double pointerDegrees(int frame, int frames)
{
    return frames > 1 ? 240.0 - 300.0 * frame / (frames - 1) : 90.0;
}

// The colour at a point of a frame, with the centre at (0, 0) and the disc's radius 1 (y down).
Rgba colorAt(double x, double y, double ux, double uy)
{
    const double distance = std::sqrt(x * x + y * y);
    if (distance > 1.0) {
        return {0.0, 0.0, 0.0, 0.0};
    }
    // Along the pointer, from 0.3 to 0.85 of the radius, 0.09 wide.
    const double along = x * ux + y * uy;
    const double across = std::fabs(x * uy - y * ux);
    if (along >= 0.3 && along <= 0.85 && across <= 0.09) {
        return {0.95, 0.95, 0.92, 1.0};
    }
    if (distance > 0.88) {
        return {0.12, 0.12, 0.13, 1.0};
    }
    // Lit from the top left.
    const double light = 0.38 + 0.14 * (-x - y) / std::sqrt(2.0);
    return {light, light, light * 1.04, 1.0};
}

// One frame's pixels (side x side) into the image rows from row top on.
void drawFrame(std::vector<unsigned char>& pixels, int side, int top, double degrees)
{
    const double radians = degrees * PI / 180.0;
    const double ux = std::cos(radians);
    const double uy = -std::sin(radians);
    const double radius = side / 2.0 - 0.5;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            Rgba sum{0.0, 0.0, 0.0, 0.0};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double x = (px + (sx + 0.5) / SAMPLES - side / 2.0) / radius;
                    const double y = (py + (sy + 0.5) / SAMPLES - side / 2.0) / radius;
                    const Rgba c = colorAt(x, y, ux, uy);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            unsigned char* p = &pixels[(static_cast<size_t>(top + py) * side + px) * 4];
            const auto channel = [&](double value) {
                return static_cast<unsigned char>(std::lround(std::fmin(value, 1.0) * 255.0));
            };
            // Colours are stored unpremultiplied.
            const double alpha = sum.a / (SAMPLES * SAMPLES);
            p[0] = sum.a > 0.0 ? channel(sum.r / sum.a) : 0;
            p[1] = sum.a > 0.0 ? channel(sum.g / sum.a) : 0;
            p[2] = sum.a > 0.0 ? channel(sum.b / sum.a) : 0;
            p[3] = channel(alpha);
        }
    }
}

// The strip of FRAMES pictures, SIDE pixels square, into the file.
bool write(const char* path, int side, int frames)
{
    const int height = side * frames;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * height * 4);
    for (int frame = 0; frame < frames; ++frame) {
        drawFrame(pixels, side, frame * side, pointerDegrees(frame, frames));
    }
    return tools::writeRgbaPng("knob_strip", path, pixels, side, height);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: knob_strip OUTPUT SIZE FRAMES SCALE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    const int scale = std::atoi(argv[4]);
    if (scale < 1 || scale > 4 || size < 8 || size > 512 || frames < 1 || frames > 1024 ||
        static_cast<long>(size) * scale * frames > MAX_SIDE) {
        std::fprintf(stderr, "knob_strip: %s frames of %s points at scale %s are out of range\n", argv[3], argv[2],
                     argv[4]);
        return 2;
    }
    return write(argv[1], size * scale, frames) ? 0 : 1;
}
