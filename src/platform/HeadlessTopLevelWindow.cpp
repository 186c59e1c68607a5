/*
 * Models a top-level window in memory: open state, geometry, focus and stacking calls are plain
 * fields, and the client is told of focus, miniaturizing and closing. TopLevelWindow::m_content is
 * the view, while the unqualified m_content is the content rectangle; fitContent() keeps the two
 * in step. create() must come first, since showing, moving or closing a window that is not open
 * does nothing. The windows share s_keyWindow, which setKey() hands from one to the next. Client
 * callbacks may delete the window, so close(), miniaturize() and setKey() hold a copy of m_alive
 * across them.
 */
#include "platform/HeadlessTopLevelWindow.h"

#include <algorithm>

#include "platform/HeadlessPeerView.h"

namespace platform {

namespace {

// The window that has the focus. Main thread.
HeadlessTopLevelWindow* s_keyWindow = nullptr;

// Ids far from those of the tests' parents.
uint64_t s_nextId = 0x7f000001;

} // namespace

HeadlessTopLevelWindow::HeadlessTopLevelWindow() = default;

HeadlessTopLevelWindow::~HeadlessTopLevelWindow()
{
    *m_alive = false;
    // The content view belongs to its panel, which has left (or will leave) it by itself.
    if (s_keyWindow == this) {
        // Without this, getKeyWindow() and the next setKey(true) would use a dead window.
        s_keyWindow = nullptr;
    }
}

bool HeadlessTopLevelWindow::create(uint64_t owner, const PeerRect& content, unsigned styleMask)
{
    if (m_open) {
        return false;
    }
    // Taken anew at each successful create(), so a window closed and opened again has another id.
    m_id = s_nextId++;
    m_owner = owner;
    m_content = content;
    m_styleMask = styleMask;
    m_open = true;
    return true;
}

std::unique_ptr<PeerView> HeadlessTopLevelWindow::makeContentView(Clock* clock) const
{
    return std::make_unique<HeadlessPeerView>(clock);
}

void HeadlessTopLevelWindow::setContentView(PeerView* view)
{
    if (view == TopLevelWindow::m_content) {
        return;
    }
    PeerView* old = TopLevelWindow::m_content;
    // Cleared before detach(), so a callback that runs during it no longer finds the old view as
    // the content.
    TopLevelWindow::m_content = nullptr;
    if (old != nullptr && old->isAttached()) {
        old->detach();
    }
    if (view == nullptr || !m_open) {
        return;
    }
    TopLevelWindow::m_content = view;
    // Sized before it is attached, so the client's peerAttached() already sees the final size.
    fitContent();
    view->attach(m_id);
}

void HeadlessTopLevelWindow::fitContent()
{
    if (PeerView* view = TopLevelWindow::m_content) {
        view->setFrame({0.0, 0.0, m_content.width, m_content.height});
        // A size the view refused or clamped (surface limits, memory budget) is the window's too.
        const PeerRect taken = view->getFrame();
        m_content.width = taken.width;
        m_content.height = taken.height;
    }
}

void HeadlessTopLevelWindow::makeKeyAndOrderFront()
{
    if (!m_open) {
        return;
    }
    m_shown = true;
    ++m_orderFronts;
    if (m_miniaturized) {
        deminiaturize();
    }
    setKey(true);
}

void HeadlessTopLevelWindow::orderFront()
{
    if (m_open) {
        m_shown = true;
        ++m_orderFronts;
    }
}

void HeadlessTopLevelWindow::orderBack()
{
    if (m_open) {
        m_shown = true;
        ++m_orderBacks;
    }
}

void HeadlessTopLevelWindow::orderOut()
{
    if (!m_open) {
        return;
    }
    m_shown = false;
    setKey(false);
}

void HeadlessTopLevelWindow::close()
{
    if (!m_open) {
        return;
    }
    std::shared_ptr<bool> alive = m_alive;
    // Runs while m_open is still true: setKey() ignores a closed window, and the client would miss
    // windowResignedKey().
    orderOut();
    if (!*alive) {
        return;
    }
    if (m_client != nullptr) {
        m_client->windowWillClose();
        if (!*alive) {
            return;
        }
    }
    setContentView(nullptr);
    m_open = false;
    m_miniaturized = false;
}

void HeadlessTopLevelWindow::setTitle(const std::string& title) { m_title = title; }

PeerRect HeadlessTopLevelWindow::getFrame() const
{
    if (!m_open) {
        return PeerRect();
    }
    // With content at (10, 50) of 300 x 200, a top inset of 22 and the others 0, this gives (10,
    // 28) and 300 x 222.
    return {m_content.x - m_insets.left, m_content.y - m_insets.top, m_content.width + m_insets.left + m_insets.right,
        m_content.height + m_insets.top + m_insets.bottom};
}

void HeadlessTopLevelWindow::setFrame(const PeerRect& frame)
{
    if (!m_open) {
        return;
    }
    // The inverse of getFrame(), floored at 0: a frame height of 10 with a top inset of 22 gives
    // content height 0, not -12.
    m_content = {frame.x + m_insets.left, frame.y + m_insets.top,
        std::max(0.0, frame.width - m_insets.left - m_insets.right),
        std::max(0.0, frame.height - m_insets.top - m_insets.bottom)};
    fitContent();
}

void HeadlessTopLevelWindow::setLevel(int level)
{
    if (m_open) {
        m_level = level;
    }
}

void HeadlessTopLevelWindow::requestClose()
{
    if (m_open && m_client != nullptr) {
        m_client->windowCloseRequested();
    }
}

void HeadlessTopLevelWindow::miniaturize()
{
    if (!m_open || m_miniaturized) {
        return;
    }
    std::shared_ptr<bool> alive = m_alive;
    m_miniaturized = true;
    setKey(false);
    if (*alive && m_client != nullptr) {
        m_client->windowMiniaturized();
    }
}

void HeadlessTopLevelWindow::deminiaturize()
{
    if (!m_open || !m_miniaturized) {
        return;
    }
    m_miniaturized = false;
    if (m_client != nullptr) {
        m_client->windowDeminiaturized();
    }
}

HeadlessTopLevelWindow* HeadlessTopLevelWindow::getKeyWindow()
{
    return s_keyWindow;
}

void HeadlessTopLevelWindow::setKey(bool key)
{
    if (!m_open || key == m_key) {
        return;
    }
    std::shared_ptr<bool> alive = m_alive;
    if (key) {
        HeadlessTopLevelWindow* previous = s_keyWindow;
        // Taken over before the old window resigns, so its setKey(false) finds another window here
        // and leaves the pointer alone.
        s_keyWindow = this;
        if (previous != nullptr && previous != this) {
            previous->setKey(false);
            // The old window's client may have deleted this one in windowResignedKey().
            if (!*alive) {
                return;
            }
        }
        m_key = true;
        if (m_client != nullptr) {
            m_client->windowBecameKey();
        }
    } else {
        if (s_keyWindow == this) {
            s_keyWindow = nullptr;
        }
        m_key = false;
        if (m_client != nullptr) {
            m_client->windowResignedKey();
        }
    }
}

} // namespace platform
