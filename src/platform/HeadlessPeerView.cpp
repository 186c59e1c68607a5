/*
 * Simulates a native view without a window system: frame, scale, visibility and input are set by
 * calls, and the client hears of them through the PeerView base. Size changes are charged to the
 * memory budget before they take effect. The shared m_alive flag outlives the view, so attach()
 * and posted draws can tell whether it still exists.
 */
#include "platform/HeadlessPeerView.h"
#include "platform/SurfaceLimits.h"

#include <cmath>

#include "platform/RunLoop.h"
#include "platform/SystemClock.h"

namespace platform {

HeadlessPeerView::HeadlessPeerView(Clock* clock)
    : m_clock(clock != nullptr ? clock : &SystemClock::instance()), m_alive(std::make_shared<bool>(true))
{
}

HeadlessPeerView::~HeadlessPeerView()
{
    *m_alive = false;
}

bool HeadlessPeerView::attach(uint64_t parent)
{
    detach();
    m_parent = parent;
    m_attached = true;
    markAttached();
    // Copied to the stack because the client may delete this view in peerAttached(); it may also
    // detach it, hence the second test below.
    const std::shared_ptr<bool> alive = m_alive;
    notifyAttached();
    if (*alive && m_attached && !m_viewable) {
        notifyVisibility(false);
    }
    return true;
}

void HeadlessPeerView::detach()
{
    if (!m_attached) {
        return;
    }
    // Sent while m_attached is still true, so the client can still convert coordinates through the
    // view.
    notifyDetaching();
    m_attached = false;
    markDetached();
    m_parent = 0;
}

void HeadlessPeerView::setFrame(const PeerRect& requested)
{
    PeerRect frame = requested;
    SurfaceLimits::clamp(frame.width, frame.height, "HeadlessPeerView::setFrame");
    // The charge is in backing pixels: a 100 x 50 frame at scale 2 counts as 200 x 100. A refusal
    // keeps the whole old frame, position included.
    if (frame == m_frame
        || !chargeSurface(frame.width * m_backingScale, frame.height * m_backingScale, "HeadlessPeerView::setFrame")) {
        return;
    }
    m_frame = frame;
    notifyReshape();
}

void HeadlessPeerView::setBackingScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0.0 || scale == m_backingScale
        || !chargeSurface(m_frame.width * scale, m_frame.height * scale, "HeadlessPeerView::setBackingScale")) {
        return;
    }
    m_backingScale = scale;
    notifyReshape();
}

void HeadlessPeerView::setNeedsDisplay()
{
    RunLoop* loop = RunLoop::current();
    // Requests made before the posted draw runs merge into it; without a run loop the request is
    // dropped.
    if (m_drawPosted || loop == nullptr) {
        return;
    }
    m_drawPosted = true;
    loop->post([this, alive = m_alive] {
        if (!*alive) {
            return;
        }
        // Cleared before drawing, so a setNeedsDisplay() made while drawing posts another draw.
        m_drawPosted = false;
        if (m_attached) {
            notifyDraw();
        }
    });
}

void HeadlessPeerView::setScreenOrigin(double x, double y)
{
    m_screenX = x;
    m_screenY = y;
}

bool HeadlessPeerView::viewToScreen(double& x, double& y) const
{
    if (!m_attached) {
        return false;
    }
    x += m_screenX + m_frame.x;
    y += m_screenY + m_frame.y;
    return true;
}

bool HeadlessPeerView::screenToView(double& x, double& y) const
{
    if (!m_attached) {
        return false;
    }
    x -= m_screenX + m_frame.x;
    y -= m_screenY + m_frame.y;
    return true;
}

bool HeadlessPeerView::inject(const NativeInput& input)
{
    if (!m_attached) {
        return false;
    }
    // Injected input has no window system clock: clicks are counted on the view's clock.
    NativeInput stamped = input;
    stamped.time = m_clock->getTime();
    return deliver(stamped, stamped.time, m_alive);
}

void HeadlessPeerView::setViewable(bool viewable)
{
    if (viewable == m_viewable) {
        return;
    }
    m_viewable = viewable;
    if (m_attached) {
        notifyVisibility(viewable);
    }
}

void HeadlessPeerView::injectExpose()
{
    if (m_attached) {
        notifyDraw();
    }
}

} // namespace platform
