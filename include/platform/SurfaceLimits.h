#pragma once

#include <cstdint>

struct _XDisplay;

namespace platform {

// The sizes that the GL driver and X can draw, shared by every surface of the process: the driver
// is asked once (GL_MAX_TEXTURE_SIZE, when a context is first made current), the X server once
// (its request limit, when a view or window first connects), and X's coordinates are fixed by
// the protocol. Any thread.
class SurfaceLimits {
public:
    // Until a driver has answered, the smallest side that every driver we run on draws.
    static constexpr int32_t DEFAULT_MAX_SIDE = 8192;
    // X's coordinates and sizes are 16-bit signed on the wire.
    static constexpr int32_t X_MAX_SIDE = 32767;
    // A surface's pixels (4 bytes each, one buffer): the part of an editor's memory one panel
    // or window may take.
    static constexpr int64_t MAX_SURFACE_BYTES = int64_t(128) << 20;

    // Mesa's software path hands a frame to X in one XPutImage (XShmPutImage where the server
    // shares memory), which Xlib cuts into PutImage requests of whole scan lines, each at most
    // this many 4-byte units even where the server takes more (BIG-REQUESTS); a scan line
    // longer than one request would be cut into pieces of a line.
    static constexpr int64_t XLIB_PUT_IMAGE_UNITS = 65536;
    // A PutImage request's fixed part, in bytes.
    static constexpr int64_t PUT_IMAGE_HEADER_BYTES = 24;

    // The largest texture side the driver draws; DEFAULT_MAX_SIDE before one was asked.
    static int32_t getMaxTextureSize();
    // The bytes one PutImage request of a frame carries: Xlib's piece within the server's limit;
    // until a server answered, Xlib's piece.
    static int64_t getRequestBytes();
    // The widest surface whose scan line (4 bytes a pixel) goes to X in one request.
    static int32_t getMaxSurfaceWidth();
    // The largest side of a window or panel: the driver's texture limit within X's.
    static int32_t getMaxSurfaceSide();
    // Clamps a surface's size (native pixels) to the largest side, its width to the widest
    // surface, and to MAX_SURFACE_BYTES, keeping the width where it can; logs what it changed,
    // naming the caller. True when nothing changed. NaN and negative sizes become 0.
    static bool clamp(double& width, double& height, const char* caller);
    // Reads GL_MAX_TEXTURE_SIZE from the current context, the first time only.
    static void askDriverOnce();
    // Asks the server its request limit (XExtendedMaxRequestSize, else XMaxRequestSize), the
    // first time only.
    static void askServerOnce(_XDisplay* display);
    // Takes a server's request limit in 4-byte units, the first answer only (askServerOnce).
    static void noteServerRequestLimit(int64_t units);
};

} // namespace platform
