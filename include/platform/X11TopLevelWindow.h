#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/TopLevelWindow.h"

struct _XDisplay;
union _XEvent;

namespace platform {

class RunLoop;

// A top-level X11 window on a connection of its own (under X11ErrorTrap), whose events the
// current run loop watches. Its style is told to the window manager by _NET_WM_WINDOW_TYPE and
// _MOTIF_WM_HINTS; it is transient for its owner's top-level window (WM_TRANSIENT_FOR), found by
// walking up from the owner with XQueryTree to the client window that the window manager
// manages (the one with WM_STATE), or, without a window manager, to the child of the root.
// WM_DELETE_WINDOW becomes a close request; FocusIn and FocusOut the key state (the focus goes on
// to the content view, for the keys); an unmap that we did not ask for (the window manager
// iconifies by unmapping), or WM_STATE's iconic state, iconifies, and the next map (or the
// normal state) restores. The content view is an X11PeerView attached to the window and kept at its size.
// Main thread.
class X11TopLevelWindow : public TopLevelWindow {
public:
    // The display to connect to (null: $DISPLAY).
    explicit X11TopLevelWindow(const char* displayName = nullptr);
    ~X11TopLevelWindow() override;

    // Needs a current run loop on the calling thread, which must outlive the window.
    bool create(uint64_t owner, const PeerRect& content, unsigned styleMask) override;
    bool isOpen() const override { return m_window != 0; }
    uint64_t getId() const override { return m_window; }
    Backend getBackend() const override { return BACKEND_X11; }
    const char* getDisplayName() const override;
    std::unique_ptr<PeerView> makeContentView(Clock* clock) const override;
    void setContentView(PeerView* view) override;

    void makeKeyAndOrderFront() override;
    void orderFront() override;
    void orderBack() override;
    void orderOut() override;
    void close() override;
    bool isVisible() const override { return m_window != 0 && m_shown && !m_miniaturized; }
    bool isKey() const override { return m_window != 0 && m_key; }
    bool isMiniaturized() const override { return m_miniaturized; }
    void setTitle(const std::string& title) override;
    PeerRect getFrame() const override;
    void setFrame(const PeerRect& frame) override;
    WindowInsets getInsets() const override;
    void setLevel(int level) override;

    // The main connection; null while not open.
    _XDisplay* getDisplay() const { return m_display; }

    // The top-level client window above `window` (itself when it is one), on the connection.
    static unsigned long findTopLevel(_XDisplay* display, unsigned long window);

private:
    struct Atoms;

    void processEvents();
    void handleEvent(_XEvent& event);
    void noteWmState();
    void scheduleDrain();
    void requestFocus();
    void focusContent();
    void sendState(bool add, unsigned long state);
    void fitContent(double width, double height);
    void destroy();

    std::string m_displayName;
    bool m_useDefaultDisplay;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_root = 0;
    std::unique_ptr<Atoms> m_atoms;
    RunLoop* m_loop = nullptr;
    uint64_t m_watch = 0;
    double m_width = 0.0;
    double m_height = 0.0;
    // Unmaps that we asked for and whose UnmapNotify has not come yet.
    int m_unmapsPending = 0;
    bool m_mapped = false;
    bool m_shown = false;
    bool m_key = false;
    bool m_miniaturized = false;
    bool m_focusOnMap = false;
    bool m_drainPosted = false;
};

} // namespace platform
