#pragma once

#include <cstdint>
#include <memory>

#include "platform/Clock.h"
#include "platform/PeerView.h"

namespace platform {

// A peer view without a window, for tests: a frame, a backing scale and a screen origin, and
// native events injected by hand, translated as the X11 peer translates its own.
class HeadlessPeerView : public PeerView {
public:
    // Time stamps come from the clock (not owned; null: the event clock).
    explicit HeadlessPeerView(Clock* clock = nullptr);
    ~HeadlessPeerView() override;

    // Any parent value is accepted.
    bool attach(uint64_t parent) override;
    void detach() override;
    bool isAttached() const override { return m_attached; }
    uint64_t getParent() const { return m_parent; }
    bool isViewable() const override { return m_attached && m_viewable; }
    // Hides or shows the surface as a host hides its window; a change is reported with
    // peerVisibilityChanged while attached.
    void setViewable(bool viewable);

    PeerRect getFrame() const override { return m_frame; }
    // A changed frame is reported with peerReshape; the same frame reports nothing.
    void setFrame(const PeerRect& frame) override;
    double getBackingScale() const override { return m_backingScale; }
    // A changed, positive and finite scale is reported with peerReshape; others are ignored.
    void setBackingScale(double scale);
    // Posts a draw to the current run loop; a draw already waiting is not posted again.
    void setNeedsDisplay() override;

    // Where the parent's origin lies on the screen.
    void setScreenOrigin(double x, double y);
    bool viewToScreen(double& x, double& y) const override;
    bool screenToView(double& x, double& y) const override;

    // Injected native events, time-stamped with the view's clock (also for click counting); each
    // answers whether the client handled it. Input is dropped while the view is not attached.
    bool inject(const NativeInput& input);
    // The window was exposed: peerDraw at once when attached.
    void injectExpose();
    // The pointer leaving the window (or the window losing the focus).
    void injectPointerLeft() { notifyPointerLeft(); }

private:
    Clock* m_clock;
    std::shared_ptr<bool> m_alive;
    PeerRect m_frame;
    double m_backingScale = 1.0;
    double m_screenX = 0.0;
    double m_screenY = 0.0;
    uint64_t m_parent = 0;
    bool m_attached = false;
    bool m_drawPosted = false;
    bool m_viewable = true;
};

} // namespace platform
