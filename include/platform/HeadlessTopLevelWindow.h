#pragma once

#include <cstdint>
#include <memory>

#include "platform/TopLevelWindow.h"

namespace platform {

// A top-level window without a server, for tests: it keeps what an X11 window would show (frame,
// title, level, visibility, focus) and takes the window manager's part by hand (a close request,
// iconify, focus changes, decorations). Making a window key takes the focus from the one that
// had it, as a window manager does.
class HeadlessTopLevelWindow : public TopLevelWindow {
public:
    HeadlessTopLevelWindow();
    ~HeadlessTopLevelWindow() override;

    bool create(uint64_t owner, const PeerRect& content, unsigned styleMask) override;
    bool isOpen() const override { return m_open; }
    uint64_t getId() const override { return m_open ? m_id : 0; }
    Backend getBackend() const override { return BACKEND_HEADLESS; }
    std::unique_ptr<PeerView> makeContentView(Clock* clock) const override;
    void setContentView(PeerView* view) override;

    void makeKeyAndOrderFront() override;
    void orderFront() override;
    void orderBack() override;
    void orderOut() override;
    void close() override;
    bool isVisible() const override { return m_open && m_shown && !m_miniaturized; }
    bool isKey() const override { return m_open && m_key; }
    bool isMiniaturized() const override { return m_miniaturized; }
    void setTitle(const std::string& title) override;
    PeerRect getFrame() const override;
    void setFrame(const PeerRect& frame) override;
    WindowInsets getInsets() const override { return m_insets; }
    void setLevel(int level) override;

    // The window manager's part.
    void setInsets(const WindowInsets& insets) { m_insets = insets; }
    void requestClose();
    void miniaturize();
    void deminiaturize();
    // Focus given to another application (false) or back (true).
    void setKey(bool key);
    // The window that has the focus; null when none has.
    static HeadlessTopLevelWindow* getKeyWindow();
    // The content rectangle on the screen.
    PeerRect getContentRect() const { return m_content; }
    // How many times the window was ordered to the front or back (stacking is not modelled).
    int getOrderFrontCount() const { return m_orderFronts; }
    int getOrderBackCount() const { return m_orderBacks; }

private:
    void fitContent();

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    uint64_t m_id = 0;
    PeerRect m_content;
    WindowInsets m_insets;
    int m_orderFronts = 0;
    int m_orderBacks = 0;
    bool m_open = false;
    bool m_shown = false;
    bool m_key = false;
    bool m_miniaturized = false;
};

} // namespace platform
