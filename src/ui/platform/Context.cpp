/*
 * Wraps a platform GL context that draws into a native view. create() translates an attribute list
 * into a pixel format, drops requirements from the end until a context can be made, and returns a
 * Context only if one was; the other methods rely on that and mostly forward to it. Apart from
 * create() and the destructor, the methods here do not take the context's lock themselves, so
 * callers bracket their work with lock() and unlock(). The swap rectangle's accessors count y from
 * the top and flip it for the platform.
 */
#include "ui/platform/Context.h"

#include <cmath>
#include <vector>

#include "platform/GlContext.h"
#include "util/Log.h"

namespace ui {

namespace {

// The requirements of the list's first count integers.
platform::GlPixelFormat formatOf(const int32_t* list, unsigned count)
{
    // The present bits record which attributes were asked for, so a requested size of 0 differs
    // from one not mentioned. If an attribute is repeated, its last value counts.
    platform::GlPixelFormat format;
    for (unsigned i = 0; i < count; i += PixelFormatAttributes::hasValue(list[i]) ? 2 : 1) {
        // An attribute at the very end of the list has no value after it and is read as 0 instead
        // of reaching past the count.
        const int32_t value = PixelFormatAttributes::hasValue(list[i]) && i + 1 < count ? list[i + 1] : 0;
        switch (list[i]) {
        case PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS:
            format.present |= platform::GlPixelFormat::ALLOW_OFFLINE_RENDERERS;
            break;
        case PIXEL_FORMAT_ALPHA_SIZE:
            format.present |= platform::GlPixelFormat::ALPHA_SIZE;
            format.alphaSize = value;
            break;
        case PIXEL_FORMAT_COLOR_SIZE:
            format.present |= platform::GlPixelFormat::COLOR_SIZE;
            format.colorSize = value;
            break;
        case PIXEL_FORMAT_DEPTH_SIZE:
            format.present |= platform::GlPixelFormat::DEPTH_SIZE;
            format.depthSize = value;
            break;
        case PIXEL_FORMAT_DOUBLE_BUFFER:
            format.present |= platform::GlPixelFormat::DOUBLE_BUFFER;
            break;
        case PIXEL_FORMAT_FULL_SCREEN:
            format.present |= platform::GlPixelFormat::FULL_SCREEN;
            break;
        case PIXEL_FORMAT_SAMPLE_BUFFERS:
            format.present |= platform::GlPixelFormat::SAMPLE_BUFFERS;
            format.sampleBuffers = value;
            break;
        case PIXEL_FORMAT_SAMPLES:
            format.present |= platform::GlPixelFormat::SAMPLES;
            format.samples = value;
            break;
        case PIXEL_FORMAT_STENCIL_SIZE:
            format.present |= platform::GlPixelFormat::STENCIL_SIZE;
            format.stencilSize = value;
            break;
        case PIXEL_FORMAT_WINDOW:
            format.present |= platform::GlPixelFormat::WINDOW;
            break;
        default:
            // Any attribute without a case of its own ends up here and requests acceleration.
            format.present |= platform::GlPixelFormat::ACCELERATED;
            break;
        }
    }
    return format;
}

// Attempts the whole list, then the list cut before its last attribute, until one succeeds or
// nothing is left to drop.
std::unique_ptr<platform::GlContext> createRelaxing(
    const PixelFormatAttributes& attributes, const platform::GlDrawable& drawable, platform::GlContext* shared)
{
    // 1: where each attribute starts.
    const int32_t* list = attributes.getAttributes();
    // For a double buffer attribute followed by a depth size and its value 24, the starts are 0
    // and 1. The attempts then use 3, 1 and 0 integers of the list.
    std::vector<unsigned> starts;
    // Steps exactly as formatOf() does, so a cut at one of these starts never parts an attribute
    // from its value.
    for (unsigned i = 0; i < attributes.getCount(); i += PixelFormatAttributes::hasValue(list[i]) ? 2 : 1) {
        starts.push_back(i);
    }
    unsigned count = attributes.getCount();
    for (;;) {
        // 2: one attempt.
        platform::GlContext::Failure failure = platform::GlContext::FAILURE_NONE;
        std::unique_ptr<platform::GlContext> context =
            platform::GlContext::create(drawable, formatOf(list, count), shared, &failure);
        if (context != nullptr) {
            return context;
        }
        if (failure == platform::GlContext::FAILURE_CONTEXT) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Context: failed to create context.";
        } else {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Context: failed to create pixel format.";
        }
        // 3: drop the last attribute and try again.
        if (starts.empty()) {
            // The list without any requirements has failed too, so there is nothing more to relax.
            return nullptr;
        }
        UTIL_LOG(util::LOG_LEVEL_INFO) << "Reducing pixel format requirements.";
        // Requirements go from the back, so a caller should list the most important ones first.
        count = starts.back();
        starts.pop_back();
    }
}

} // namespace

// The caller owns the result, which is null if the peer is not a view or no context could be made.
Context* Context::create(NativePeerType type, const PixelFormatAttributes& attributes, const NativePeer& peer,
    Context* shared)
{
    if (type != NATIVE_PEER_TYPE_NSVIEW || peer.type != NATIVE_PEER_TYPE_NSVIEW || peer.view == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Context: failed to set drawable.";
        return nullptr;
    }
    // The view pointer is taken to be a platform::GlDrawable without any check; a pointer to
    // anything else would be misread.
    const auto* drawable = static_cast<const platform::GlDrawable*>(peer.view);
    NativeContext native;
    native.type = type;
    native.context = createRelaxing(attributes, *drawable, shared != nullptr ? shared->getNativeContext() : nullptr);
    if (native.context == nullptr) {
        return nullptr;
    }
    // Swaps wait for the display's refresh.
    native.context->lock();
    // The interval is set while the context is current. If that fails, creation still succeeds and
    // the interval is left alone.
    if (native.context->makeCurrent()) {
        native.context->setSwapInterval(1);
    }
    // Leaves the calling thread without a current context, even if another was current before
    // create(); callers must make one current again.
    platform::GlContext::clearCurrent();
    native.context->unlock();
    return new Context(std::move(native));
}

Context::Context(NativeContext native) : m_native(std::move(native))
{
}

Context::~Context()
{
    m_native.context->lock();
    // A context that is current on this thread is released first, so that the thread does not keep
    // a destroyed one.
    if (platform::GlContext::getCurrent() == m_native.context.get()) {
        platform::GlContext::clearCurrent();
    }
    // m_native is destroyed after this body ends, so the context still exists when it is unlocked.
    m_native.context->unlock();
}

void Context::lock()
{
    m_native.context->lock();
}

void Context::unlock()
{
    m_native.context->unlock();
}

bool Context::makeCurrent()
{
    platform::GlContext& native = *m_native.context;
    if (native.makeCurrent()) {
        return true;
    }
    // A window that is gone was logged once when it was found so.
    if (!native.isDrawableForgotten()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Context: failed to make the context current.";
    }
    return false;
}

void Context::setCurrent(Context* context)
{
    if (context == nullptr) {
        platform::GlContext::clearCurrent();
        return;
    }
    // The result is dropped, so a caller that must know whether it worked should use
    // makeCurrent().
    context->makeCurrent();
}

void Context::swapBuffers()
{
    m_native.context->swapBuffers();
}

bool Context::canSwapArea() const
{
    return m_native.context->canSwapRectangle();
}

bool Context::getBufferSize(int& width, int& height) const
{
    return m_native.context->getBufferSize(width, height);
}

void Context::swapArea(int x, int y, int width, int height)
{
    platform::GlContext& native = *m_native.context;
    // The rectangle and its switch are borrowed for one swap and put back afterwards, so settings
    // made through setSwapRectangle() survive.
    const platform::GlContext::SwapRectangle kept = native.getSwapRectangle();
    const bool enabled = native.isSwapRectangleEnabled();
    // Passed on without a flip: y is in the platform's own direction here, unlike in
    // setSwapRectangle().
    native.setSwapRectangle({x, y, width, height});
    native.setSwapRectangleEnabled(true);
    native.swapBuffers();
    native.setSwapRectangle(kept);
    native.setSwapRectangleEnabled(enabled);
}

void Context::update()
{
    m_native.context->update();
}

int Context::getWidth() const
{
    return m_native.context->getWidth();
}

int Context::getHeight() const
{
    return m_native.context->getHeight();
}

Rectangle Context::getSwapRectangle() const
{
    const platform::GlContext::SwapRectangle stored = m_native.context->getSwapRectangle();
    // With a height of 600, a stored y of 100 and a rectangle height of 200 give 600 - 100 - 200 =
    // 300 from the top.
    return Rectangle(stored.x, getHeight() - stored.y - stored.height, stored.width, stored.height);
}

void Context::setSwapRectangle(const Rectangle& rectangle)
{
    platform::GlContext::SwapRectangle stored;
    stored.x = rectangle.getX();
    stored.width = rectangle.getWidth();
    stored.height = rectangle.getHeight();
    // The same flip in reverse, 600 - 300 - 200 = 100. It uses the height at the time of the call,
    // so after a resize the stored rectangle reads back with another y.
    stored.y = getHeight() - rectangle.getY() - stored.height;
    m_native.context->setSwapRectangle(stored);
}

bool Context::isSwapRectangleEnabled() const
{
    return m_native.context->isSwapRectangleEnabled();
}

void Context::setSwapRectangleEnabled(bool enabled)
{
    m_native.context->setSwapRectangleEnabled(enabled);
}

const char* Context::toString() const
{
    return "Context";
}

platform::GlContext* Context::getNativeContext() const
{
    // Lends the pointer; ownership stays with this Context, which must outlive its use.
    return m_native.context.get();
}

} // namespace ui
