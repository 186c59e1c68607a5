#pragma once

#include <cstdint>

namespace platform {

// The sizes that the GL driver and X can draw, shared by every surface of the process: the driver
// is asked once (GL_MAX_TEXTURE_SIZE, when a context is first made current) and X's limits are
// fixed by the protocol. Any thread.
class SurfaceLimits {
public:
    // Until a driver has answered, the smallest side that every driver we run on draws.
    static constexpr int32_t DEFAULT_MAX_SIDE = 8192;
    // X's coordinates and sizes are 16-bit signed on the wire.
    static constexpr int32_t X_MAX_SIDE = 32767;
    // A surface's pixels (4 bytes each, one buffer): the part of an editor's memory one panel
    // or window may take.
    static constexpr int64_t MAX_SURFACE_BYTES = int64_t(128) << 20;

    // The largest texture side the driver draws; DEFAULT_MAX_SIDE before one was asked.
    static int32_t getMaxTextureSize();
    // The largest side of a window or panel: the driver's texture limit within X's.
    static int32_t getMaxSurfaceSide();
    // Clamps a surface's size (native pixels) to the largest side and to MAX_SURFACE_BYTES,
    // keeping the width where it can; logs what it changed, naming the caller. True when
    // nothing changed. NaN and negative sizes become 0.
    static bool clamp(double& width, double& height, const char* caller);
    // Reads GL_MAX_TEXTURE_SIZE from the current context, the first time only.
    static void askDriverOnce();
};

} // namespace platform
