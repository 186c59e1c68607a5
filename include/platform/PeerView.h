#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/InputTranslator.h"
#include "platform/NativeInput.h"
#include "util/ByteBudget.h"
#include "util/Ref.h"

struct _XDisplay;

namespace platform {

class PeerViewClient;

// A rectangle in native points: the view's frame in its parent's coordinates (origin top-left).
struct PeerRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const PeerRect&) const = default;
};

// The native side of a toolkit panel: a surface inside a host's parent window that reports
// draws, reshapes and input to its client, with two back ends (X11PeerView, HeadlessPeerView).
// Main thread, except getX11Drawable's connection, which belongs to the rendering thread.
class PeerView {
public:
    // Where a GLX context draws: the view's rendering connection and window; null and 0 when the
    // view has none (headless, or not attached). Valid from peerAttached to peerDetaching.
    struct X11Drawable {
        _XDisplay* display = nullptr;
        unsigned long window = 0;
    };

    // The keys down as macOS key codes: bit k of byte k / 8.
    using KeyMap = std::array<uint8_t, 16>;

    PeerView();
    PeerView(const PeerView&) = delete;
    PeerView& operator=(const PeerView&) = delete;
    // Leaves the window without telling the client (its owner tears its own side down first).
    virtual ~PeerView();

    // The attached view that entered its window last, of any back end: the one the keyboard and
    // the pointer are read through (the input devices are the display's, not a view's). Null
    // when none is attached. Main thread.
    static PeerView* getLastAttached();

    // The receiver of the view's reports; not owned; null drops them (events unhandled).
    void setClient(PeerViewClient* client) { m_client = client; }
    PeerViewClient* getClient() const { return m_client; }

    // Enters a parent window (X11: the host's window id); a view in a window leaves it first.
    // Tells the client peerAttached. False, logged, when it cannot.
    virtual bool attach(uint64_t parent) = 0;
    // Leaves the window (peerDetaching first); nothing when not attached.
    virtual void detach() = 0;
    virtual bool isAttached() const = 0;
    // Whether what the view draws can be seen: attached, and its window and every window above
    // it mapped. Changes are reported through peerVisibilityChanged.
    virtual bool isViewable() const { return isAttached(); }

    // The frame in native points; setFrame reports the change through peerReshape before it
    // returns.
    virtual PeerRect getFrame() const = 0;
    virtual void setFrame(const PeerRect& frame) = 0;
    // Backing pixels per native point.
    virtual double getBackingScale() const = 0;
    // The size (backing pixels) of the surface that pictures are put in, their top-left corner
    // at its top-left: the frame's, unless the back end's window has another on its server.
    // A change is reported through peerReshape.
    virtual void getSurfaceSize(double& width, double& height) const;

    // The memory budget that the view's surface (4 bytes a backing pixel) is charged to while
    // the view exists (retained; null: none). The current surface moves to the new budget; one
    // that does not fit there stays uncharged, logged.
    void setMemoryBudget(util::ByteBudget* budget);
    util::ByteBudget* getMemoryBudget() const { return m_budget.get(); }
    // Charges a surface of the size (backing pixels) in place of the current one. False, logged
    // naming the caller, with the charge unchanged, when the budget has too little left: the
    // caller keeps the old size. True without a budget.
    bool chargeSurface(double pixelsWide, double pixelsHigh, const char* caller);
    // Asks for a draw: peerDraw follows from the run loop.
    virtual void setNeedsDisplay() = 0;

    // Point conversions between view coordinates and the screen (origin at the top-left of the
    // screen, y down). False, with the point unchanged, without a window.
    virtual bool viewToScreen(double& x, double& y) const = 0;
    virtual bool screenToView(double& x, double& y) const = 0;

    virtual X11Drawable getX11Drawable() const;

    // The keys down now on the view's display. False, with the map cleared, when the view cannot
    // tell (not attached, or a back end without a keyboard).
    virtual bool readKeyboard(KeyMap& map) const;
    // The pointer's position on the view's screen (origin top-left, y down). False, with (0, 0),
    // when the view cannot tell.
    virtual bool readPointer(double& x, double& y) const;

protected:
    // The back end tells when the view enters and leaves a window (getLastAttached); a view
    // that goes leaves without telling.
    void markAttached();
    void markDetached();

    // Translates native input and hands the events to the client; answers whether one was
    // handled. `alive` (the view's own flag, held here) turns false when the client deletes the view.
    bool deliver(const NativeInput& input, double when, std::shared_ptr<bool> alive);
    void notifyAttached();
    void notifyDetaching();
    void notifyDraw();
    void notifyReshape();
    void notifyVisibility(bool viewable);
    void notifyPointerLeft();

private:
    PeerViewClient* m_client = nullptr;
    InputTranslator m_translator;
    util::Ref<util::ByteBudget> m_budget;
    uint64_t m_charged = 0;
};

} // namespace platform
