#pragma once

#include <cstdint>

namespace ui {

// Pixel-format attribute codes; the codes ALPHA_SIZE, COLOR_SIZE, DEPTH_SIZE, SAMPLE_BUFFERS,
// SAMPLES and STENCIL_SIZE are followed by a value. Any code not listed means accelerated.
enum PixelFormatAttribute : int32_t {
    PIXEL_FORMAT_ACCELERATED = 1,
    PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS = 2,
    PIXEL_FORMAT_ALPHA_SIZE = 3,
    PIXEL_FORMAT_COLOR_SIZE = 4,
    PIXEL_FORMAT_DEPTH_SIZE = 5,
    PIXEL_FORMAT_DOUBLE_BUFFER = 6,
    PIXEL_FORMAT_FULL_SCREEN = 7,
    PIXEL_FORMAT_SAMPLE_BUFFERS = 8,
    PIXEL_FORMAT_SAMPLES = 9,
    PIXEL_FORMAT_STENCIL_SIZE = 10,
    PIXEL_FORMAT_WINDOW = 11,
};

// A zero-terminated list of attribute codes, each code with a value followed by it. Counting and
// copying step over values, so a value of 0 does not end the list.
class PixelFormatAttributes {
public:
    // Copies the list up to its terminating 0; null gives the empty list.
    explicit PixelFormatAttributes(const int32_t* attributes);
    PixelFormatAttributes(const PixelFormatAttributes& other);
    PixelFormatAttributes& operator=(const PixelFormatAttributes& other);
    ~PixelFormatAttributes();

    static bool hasValue(int32_t code);

    // The list, ending in 0.
    const int32_t* getAttributes() const { return m_attributes; }
    // Integers before the terminating 0.
    unsigned getCount() const { return m_count; }
    // PIXEL_FORMAT_DOUBLE_BUFFER: 1 when present, else 0. A code with a value: its first value;
    // out is left alone when the code is absent. Other codes leave out alone.
    void getAttribute(int32_t code, int32_t& out) const;

private:
    void copy(const int32_t* attributes);

    int32_t* m_attributes = nullptr;
    unsigned m_count = 0;
};

} // namespace ui
