#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/PeerView.h"

namespace platform {

// What a top-level window reports, as they happen. Main thread.
class TopLevelWindowClient {
public:
    virtual ~TopLevelWindowClient() = default;

    // The window took or lost the keyboard focus.
    virtual void windowBecameKey() = 0;
    virtual void windowResignedKey() = 0;
    // The window manager asks the window to close (its close button: WM_DELETE_WINDOW).
    virtual void windowCloseRequested() = 0;
    // Iconified and restored by the window manager (or by anyone else who unmapped it).
    virtual void windowMiniaturized() = 0;
    virtual void windowDeminiaturized() = 0;
    // The window is about to close (close, or a close the window manager asked for).
    virtual void windowWillClose() = 0;
};

// Frame insets: the window manager's decorations around the content.
struct WindowInsets {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// A top-level window of its own with a content view (a peer view attached to it and kept
// filling it), styled by kind, transient for an owner window, reporting focus, iconify and the
// window manager's close to its client. Two back ends: X11 and headless. Coordinates are screen
// coordinates, origin top-left, y down. Main thread.
class TopLevelWindow {
public:
    enum Backend { BACKEND_X11, BACKEND_HEADLESS };
    // Style bits, as the toolkit's window kinds ask for them.
    enum StyleMask : unsigned {
        STYLE_BORDERLESS = 0,
        STYLE_TITLED = 1,
        STYLE_CLOSABLE = 2,
        STYLE_MINIATURIZABLE = 4,
        STYLE_RESIZABLE = 8,
    };
    // Window levels: normal, floating (kept above the others), modal panel.
    enum Level : int { LEVEL_NORMAL = 0, LEVEL_FLOATING = 3, LEVEL_MODAL_PANEL = 8 };

    // A window of the back end, not yet created (create). The display (null: $DISPLAY) for X11.
    static std::unique_ptr<TopLevelWindow> make(Backend backend, const char* displayName = nullptr);
    // The back end of windows made without an owner that tells: X11 unless set (tests set
    // headless).
    static Backend getDefaultBackend();
    static void setDefaultBackend(Backend backend);

    TopLevelWindow() = default;
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;
    // Destroys the window without telling the client.
    virtual ~TopLevelWindow() = default;

    void setClient(TopLevelWindowClient* client) { m_client = client; }
    TopLevelWindowClient* getClient() const { return m_client; }

    // Makes the window, unmapped, with the content rectangle and style, transient for the owner
    // (a window id of the same back end: one of ours, or a window of the host; 0 for none).
    // False, logged, when it cannot; then every other operation does nothing.
    virtual bool create(uint64_t owner, const PeerRect& content, unsigned styleMask) = 0;
    // Whether the window exists (created and not closed).
    virtual bool isOpen() const = 0;
    // The id that peer views attach to; 0 when not open.
    virtual uint64_t getId() const = 0;
    virtual Backend getBackend() const = 0;
    // The X display it is on (null: $DISPLAY, or no display).
    virtual const char* getDisplayName() const { return nullptr; }
    unsigned getStyleMask() const { return m_styleMask; }
    // The window it is transient for; 0 for none.
    uint64_t getOwner() const { return m_owner; }

    // A peer view of this back end for the content (not attached).
    virtual std::unique_ptr<PeerView> makeContentView(Clock* clock) const = 0;
    // Attaches the view to the window and keeps it filling the window; null detaches the view
    // that was there. The view (not owned) stays until replaced or the window closes.
    virtual void setContentView(PeerView* view) = 0;
    PeerView* getContentView() const { return m_content; }

    // Shows the window in front and asks for the keyboard focus.
    virtual void makeKeyAndOrderFront() = 0;
    virtual void orderFront() = 0;
    virtual void orderBack() = 0;
    // Hides the window.
    virtual void orderOut() = 0;
    // Hides the window, tells windowWillClose, detaches the content view and destroys the window.
    // Again: nothing.
    virtual void close() = 0;

    // Shown (asked to be) and not iconified.
    virtual bool isVisible() const = 0;
    virtual bool isKey() const = 0;
    virtual bool isMiniaturized() const = 0;

    virtual void setTitle(const std::string& title) = 0;
    const std::string& getTitle() const { return m_title; }

    // The frame (content and decorations) on the screen.
    virtual PeerRect getFrame() const = 0;
    virtual void setFrame(const PeerRect& frame) = 0;
    // The decorations around the content (0 without a window manager).
    virtual WindowInsets getInsets() const = 0;

    int getLevel() const { return m_level; }
    // Floating and modal levels keep the window above the others.
    virtual void setLevel(int level) = 0;
    bool getHidesOnDeactivate() const { return m_hidesOnDeactivate; }
    void setHidesOnDeactivate(bool hides) { m_hidesOnDeactivate = hides; }

protected:
    TopLevelWindowClient* m_client = nullptr;
    PeerView* m_content = nullptr;
    std::string m_title;
    uint64_t m_owner = 0;
    unsigned m_styleMask = 0;
    int m_level = LEVEL_NORMAL;
    bool m_hidesOnDeactivate = false;
};

} // namespace platform
