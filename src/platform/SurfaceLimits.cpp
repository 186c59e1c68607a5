/*
 * Bounds the size of drawing surfaces by the GL texture limit, the X request size and a memory
 * budget. The first valid answers of driver and server are kept in process-wide atomics; until
 * they arrive, the getters fall back on constants. clamp applies all the limits together.
 */
#include "platform/SurfaceLimits.h"

#include <GL/gl.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "util/Log.h"

namespace platform {

namespace {

// 0 until the driver answered.
std::atomic<int32_t> s_maxTextureSize{0};
// 0 until a server answered.
std::atomic<int64_t> s_serverRequestUnits{0};

double sanitized(double side)
{
    return std::isfinite(side) && side > 0.0 ? side : 0.0;
}

} // namespace

int32_t SurfaceLimits::getMaxTextureSize()
{
    const int32_t size = s_maxTextureSize.load(std::memory_order_relaxed);
    return size > 0 ? size : DEFAULT_MAX_SIDE;
}

int32_t SurfaceLimits::getMaxSurfaceSide() { return std::min(getMaxTextureSize(), X_MAX_SIDE); }

int64_t SurfaceLimits::getRequestBytes()
{
    const int64_t server = s_serverRequestUnits.load(std::memory_order_relaxed);
    // Request sizes count units of 4 bytes. The server's answer can lower Xlib's own bound but not
    // raise it.
    return 4 * (server > 0 ? std::min(server, XLIB_PUT_IMAGE_UNITS) : XLIB_PUT_IMAGE_UNITS);
}

int32_t SurfaceLimits::getMaxSurfaceWidth()
{
    // One row of 4-byte pixels and the request's header must fit in a single request.
    const int64_t width = (getRequestBytes() - PUT_IMAGE_HEADER_BYTES) / 4;
    return static_cast<int32_t>(std::clamp<int64_t>(width, 1, getMaxSurfaceSide()));
}

bool SurfaceLimits::clamp(double& width, double& height, const char* caller)
{
    const double maxSide = getMaxSurfaceSide();
    const double w = std::min(sanitized(width), static_cast<double>(getMaxSurfaceWidth()));
    double h = std::min(sanitized(height), maxSide);
    const double maxPixels = static_cast<double>(MAX_SURFACE_BYTES / 4);
    if (w * h > maxPixels) {
        // The width is kept and the height gives way. w is above 0 here, since the product
        // exceeded the budget.
        h = std::floor(maxPixels / w);
    }
    // NaN equals nothing, so such a side is reported and replaced by 0, as negative and infinite
    // ones are.
    if (w == width && h == height) {
        return true;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << caller << ": a surface of " << width << " x " << height
                                      << " is larger than the driver, X or the memory budget allow; clamped to "
                                      << w << " x " << h << ".";
    width = w;
    height = h;
    return false;
}

void SurfaceLimits::askDriverOnce()
{
    if (s_maxTextureSize.load(std::memory_order_relaxed) > 0) {
        return;
    }
    // Needs a current GL context on the calling thread.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A driver that cannot answer keeps the default; GL promises at least 1024.
    if (size >= 1024) {
        int32_t expected = 0;
        // Threads may ask at the same time; the first answer stored stays.
        s_maxTextureSize.compare_exchange_strong(expected, size);
    }
}

void SurfaceLimits::askServerOnce(_XDisplay* display)
{
    if (display == nullptr || s_serverRequestUnits.load(std::memory_order_relaxed) > 0) {
        return;
    }
    const long extended = XExtendedMaxRequestSize(display);
    noteServerRequestLimit(extended > 0 ? extended : XMaxRequestSize(display));
}

void SurfaceLimits::noteServerRequestLimit(int64_t units)
{
    // The protocol promises at least 4096 units; a smaller answer is not one.
    if (units >= 4096) {
        int64_t expected = 0;
        s_serverRequestUnits.compare_exchange_strong(expected, units);
    }
}

} // namespace platform
