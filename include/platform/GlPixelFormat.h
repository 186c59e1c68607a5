#pragma once

#include <cstdint>

namespace platform {

// Requirements on the pixel format of a GL context: which attributes are asked for and their
// minimum values. Attributes without a counterpart in EGL or GLX (accelerated, offline renderers,
// full screen) are recorded but add nothing to the lists handed to the platform.
struct GlPixelFormat {
    enum Attribute : uint32_t {
        ACCELERATED = 1u << 0,
        ALLOW_OFFLINE_RENDERERS = 1u << 1,
        ALPHA_SIZE = 1u << 2,
        COLOR_SIZE = 1u << 3,
        DEPTH_SIZE = 1u << 4,
        DOUBLE_BUFFER = 1u << 5,
        FULL_SCREEN = 1u << 6,
        SAMPLE_BUFFERS = 1u << 7,
        SAMPLES = 1u << 8,
        STENCIL_SIZE = 1u << 9,
        WINDOW = 1u << 10,
    };

    // Bits of the attributes asked for.
    uint32_t present = 0;
    int32_t alphaSize = 0;
    int32_t colorSize = 0;
    int32_t depthSize = 0;
    int32_t sampleBuffers = 0;
    int32_t samples = 0;
    int32_t stencilSize = 0;

    bool has(Attribute attribute) const { return (present & attribute) != 0; }
};

} // namespace platform
