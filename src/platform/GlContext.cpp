/*
 * Picks the EGL or GLX implementation by the drawable's kind and keeps what both share, above all
 * the record of each thread's current context. The implementations report to that record when they
 * bind or release, so getCurrent needs no driver call. A process-wide mask can make creation
 * refuse chosen format attributes.
 */
#include "platform/GlContext.h"

#include "platform/EglContext.h"
#include "platform/GlxContext.h"
#include "platform/SurfaceLimits.h"

namespace platform {

std::atomic<uint32_t> GlContext::s_refusedAttributes{0};

namespace {

// Does not own the context; the destructor clears it only on the thread that it runs on.
thread_local GlContext* t_current = nullptr;

} // namespace

std::unique_ptr<GlContext> GlContext::create(const GlDrawable& drawable, const GlPixelFormat& format,
    GlContext* shared, Failure* failure)
{
    Failure ignored = FAILURE_NONE;
    // Gives the implementations a place to write the reason even when the caller passed null.
    Failure& reason = failure != nullptr ? *failure : ignored;
    reason = FAILURE_NONE;
    const uint32_t refused = s_refusedAttributes.load();
    // One attribute both requested and refused is enough, while REFUSE_ALL refuses even a format
    // that names none.
    if ((format.present & refused) != 0 || (refused & REFUSE_ALL) != 0) {
        reason = FAILURE_PIXEL_FORMAT;
        return nullptr;
    }
    switch (drawable.kind) {
    case GlDrawable::HEADLESS:
        // Contexts share only within one kind; this check is also what makes the static_cast below
        // valid.
        if (shared != nullptr && shared->getDrawable().kind != GlDrawable::HEADLESS) {
            reason = FAILURE_CONTEXT;
            return nullptr;
        }
        return EglContext::create(drawable, format, static_cast<EglContext*>(shared), &reason);
    case GlDrawable::X11_WINDOW:
        if (shared != nullptr && shared->getDrawable().kind != GlDrawable::X11_WINDOW) {
            reason = FAILURE_CONTEXT;
            return nullptr;
        }
        return GlxContext::create(drawable, format, static_cast<GlxContext*>(shared), &reason);
    }
    reason = FAILURE_DRAWABLE;
    return nullptr;
}

void GlContext::setRefusedAttributes(uint32_t attributes)
{
    s_refusedAttributes.store(attributes);
}

uint32_t GlContext::getRefusedAttributes()
{
    return s_refusedAttributes.load();
}

GlContext::GlContext(const GlDrawable& drawable) : m_drawable(drawable)
{
}

GlContext::~GlContext()
{
    if (t_current == this) {
        t_current = nullptr;
    }
}

void GlContext::lock()
{
    m_lock.lock();
}

void GlContext::unlock()
{
    m_lock.unlock();
}

void GlContext::clearCurrent()
{
    if (t_current != nullptr) {
        // Releases whichever context is current on this thread, not necessarily this one.
        t_current->release();
        t_current = nullptr;
    }
}

GlContext* GlContext::getCurrent()
{
    return t_current;
}

void GlContext::setCurrentRecord(GlContext* context)
{
    t_current = context;
    if (context != nullptr) {
        // Asked only after a binding, when the driver has a current context to answer for.
        SurfaceLimits::askDriverOnce();
    }
}

void GlContext::forgetDrawable()
{
    // Nothing here resets the flag: once forgotten, the drawable stays so for this context.
    m_drawableForgotten.store(true);
}

bool GlContext::isDrawableForgotten() const
{
    return m_drawableForgotten.load();
}

GlContext::SwapRectangle GlContext::getSwapRectangle() const
{
    return m_swapRectangle;
}

void GlContext::setSwapRectangle(const SwapRectangle& rectangle)
{
    m_swapRectangle = rectangle;
}

bool GlContext::isSwapRectangleEnabled() const
{
    return m_swapRectangleEnabled;
}

void GlContext::setSwapRectangleEnabled(bool enabled)
{
    m_swapRectangleEnabled = enabled;
}

} // namespace platform
