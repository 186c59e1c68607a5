#pragma once

#include <cstdint>
#include <memory>

#include "platform/TopLevelWindow.h"
#include "util/ListenerList.h"
#include "util/Ref.h"
#include "ui/widgets/windows/WindowListener.h"

namespace util {
class ClassPair;
}

namespace ui {

class Window;

// The native window's delegate (run-time class "UIWindowDelegate" + counter): turns the native
// window's reports into window events for its own listener list, and keeps its window retained
// while set. Held by a shared pointer: it lives until a delivery that is under way ends, even
// when a listener disposes the window. Main thread.
class WindowDelegate : public platform::TopLevelWindowClient, public std::enable_shared_from_this<WindowDelegate> {
public:
    // The owner's window id (0 for none).
    explicit WindowDelegate(uint64_t owner);
    // Releases the window.
    ~WindowDelegate() override;
    WindowDelegate(const WindowDelegate&) = delete;
    WindowDelegate& operator=(const WindowDelegate&) = delete;

    static const util::ClassPair* getClass();

    void addWindowListener(WindowListener* listener) { m_listeners.addListener(listener); }
    void removeWindowListener(WindowListener* listener) { m_listeners.removeListener(listener); }
    uint32_t getListenerCount() const { return m_listeners.getListenerCount(); }
    uint64_t owner() const { return m_owner; }
    Window* uiWindow() const { return m_window.get(); }
    // Retains the new window and releases the old one; the same one changes nothing.
    void setUiWindow(Window* window);

    void windowBecameKey() override;
    void windowResignedKey() override;
    void windowCloseRequested() override;
    void windowMiniaturized() override;
    void windowDeminiaturized() override;
    void windowWillClose() override;

private:
    template <class Call>
    void send(uint32_t id, Call call);

    util::ListenerList<WindowListener> m_listeners;
    util::Ref<Window> m_window;
    uint64_t m_owner;
};

} // namespace ui
