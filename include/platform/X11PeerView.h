#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PeerView.h"

union _XEvent;

namespace platform {

class RunLoop;

// A child window inside a host's X11 window (the window id that Linux hosts pass as
// "X11EmbedWindowID"), with two connections of its own: the main connection, whose events the
// main thread's run loop watches, and the rendering connection for the display-link thread's
// GLX context (getX11Drawable). Both are under X11ErrorTrap.
//
// The window is created unmapped, with _XEMBED_INFO (version 1, flags 0) set in the same batch
// of requests, then mapped by us; an XEmbed embedder's EMBEDDED_NOTIFY maps it again, harmlessly.
// Expose events draw, the server's ConfigureNotify reshapes (synthetic ones are not geometry of
// ours; under an embedder that redirects our requests, such as a GTK socket, the frame stays
// ours and a new size of the window reshapes only so that the picture is put in it again),
// pointer and key events go through the InputTranslator. The view watches its window and every window above it for maps, unmaps and
// reparenting (a host that hides its window instead of closing the editor), and reports when it
// stops or starts being viewable. When the host destroys its window first, the view reports peerDetaching as it
// learns of it; errors of requests that were under way meanwhile are logged, never fatal.
// Main thread.
class X11PeerView : public PeerView {
public:
    // The display to connect to (null: $DISPLAY). Time stamps come from the clock (not owned;
    // null: the event clock).
    explicit X11PeerView(const char* displayName = nullptr, Clock* clock = nullptr);
    // Destroys the window and closes both connections, whatever the host did to its window; the
    // client is not told.
    ~X11PeerView() override;

    // Needs a current run loop on the calling thread, which must outlive the attachment. The
    // parent must exist and take a drawable child.
    bool attach(uint64_t parent) override;
    void detach() override;
    bool isAttached() const override { return m_window != 0; }
    bool isViewable() const override { return m_window != 0 && m_viewable; }

    // Frames are whole pixels: positions from -32768 to 32767, sides from 0 to 32767 (a window
    // of side 0 is 1 pixel wide on the server). Values outside are brought within, NaN to 0.
    PeerRect getFrame() const override { return m_frame; }
    void setFrame(const PeerRect& frame) override;
    double getBackingScale() const override { return 1.0; }
    // The window's size on the server, which differs from the frame's while an embedder that
    // redirects our requests has not set it yet, or where it set another.
    void getSurfaceSize(double& width, double& height) const override;
    void setNeedsDisplay() override;
    bool viewToScreen(double& x, double& y) const override;
    bool screenToView(double& x, double& y) const override;
    X11Drawable getX11Drawable() const override;

    // The visual of windows made by later attaches (the GL context's); 0: the parent's.
    void setVisualId(unsigned long visualId) { m_visualId = visualId; }

    // The display it connects to; null for $DISPLAY.
    const char* getDisplayName() const { return m_useDefaultDisplay ? nullptr : m_displayName.c_str(); }

    // The main connection (main thread); null while not attached.
    _XDisplay* getDisplay() const { return m_display; }
    unsigned long getWindow() const { return m_window; }

    // The keys down and the pointer, asked of the X server on the main connection. False while
    // not attached.
    bool readKeyboard(KeyMap& map) const override;
    bool readPointer(double& x, double& y) const override;

private:
    struct Atoms;

    void processEvents();
    void handleEvent(_XEvent& event);
    void handleConfigure(const _XEvent& event);
    // Whether a client of the server (an embedder, a window manager) redirects the configure
    // requests of our parent's children. A round trip.
    bool parentRedirects() const;
    void handlePointer(_XEvent& event);
    void handleKey(_XEvent& event);
    // Takes the keyboard focus for our window after a press that focused a component: asks an
    // XEmbed embedder, and sets the X input focus.
    void takeKeyboardFocus(unsigned long time);
    // Drains events that Xlib read while we made other requests (any call may read): the
    // descriptor stays quiet for them. After every call on the main connection outside
    // processEvents.
    void scheduleDrain() const;
    // Watches the structure of the windows between ours and the root (the host's, the window
    // manager's frame); those no longer above ours are forgotten, with no request to them.
    void watchAncestors();
    // Notes a map or unmap of our window or of one above it; false for other windows.
    bool noteMapped(unsigned long window, bool mapped);
    // Reports a change of viewability: our window and every window above it mapped.
    void updateViewable();
    // Ends the attachment; the window is destroyed unless the server has done so already.
    void teardown();
    // The server's event time in seconds, continued across the 32-bit wrap.
    double serverSeconds(unsigned long time);

    std::string m_displayName;
    bool m_useDefaultDisplay;
    Clock* m_clock;
    std::shared_ptr<bool> m_alive;
    _XDisplay* m_display = nullptr;
    _XDisplay* m_renderDisplay = nullptr;
    unsigned long m_window = 0;
    // The root window of the parent's screen: the screen coordinates' origin.
    unsigned long m_root = 0;
    unsigned long m_colormap = 0;
    unsigned long m_visualId = 0;
    unsigned long m_embedder = 0;
    unsigned long m_configureSerial = 0;
    std::unique_ptr<Atoms> m_atoms;
    uint64_t m_watch = 0;
    RunLoop* m_loop = nullptr;
    PeerRect m_frame;
    // The window's size on the server, as setFrame read it or a later notice told.
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    // Our parent's children's configure requests go to another client (a GTK socket), which
    // sets our window's size as it lays its own window out: the frame is ours alone.
    bool m_redirected = false;
    bool m_windowDestroyed = false;
    // A reparenting above or of our window: the chain is read again once the queue is drained.
    bool m_ancestorsMoved = false;
    bool m_viewable = false;
    bool m_mapped = false;
    // The windows above ours, nearest first, the root left out, with whether each is mapped;
    // followed through their structure events, so that a destroyed host window costs no request.
    struct Ancestor {
        unsigned long window = 0;
        bool mapped = false;
    };
    std::vector<Ancestor> m_ancestors;
    mutable bool m_drainPosted = false;
    uint32_t m_lastServerTime = 0;
    double m_serverSeconds = 0.0;
    bool m_haveServerTime = false;
};

} // namespace platform
