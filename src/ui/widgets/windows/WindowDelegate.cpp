#include "ui/widgets/windows/WindowDelegate.h"

#include <utility>

#include "ui/core/Event.h"
#include "ui/widgets/windows/Window.h"
#include "ui/widgets/windows/WindowEvent.h"
#include "util/ClassPair.h"

namespace ui {

namespace {

// The run-time class, made when the module loads and disposed when it is unloaded.
struct DelegateClass {
    util::ClassPair* pair = util::allocate_unique_class_pair(nullptr, "UIWindowDelegate", 0);
    ~DelegateClass() { util::dispose_class_pair(std::exchange(pair, nullptr)); }
    static DelegateClass& instance()
    {
        static DelegateClass delegateClass;
        return delegateClass;
    }
};

const DelegateClass& s_delegateClass = DelegateClass::instance();

} // namespace

WindowDelegate::WindowDelegate(uint64_t owner) : m_owner(owner) {}

WindowDelegate::~WindowDelegate() { setUiWindow(nullptr); }

const util::ClassPair* WindowDelegate::getClass() { return s_delegateClass.pair; }

void WindowDelegate::setUiWindow(Window* window)
{
    if (window == m_window.get()) {
        return;
    }
    m_window.reset(window);
}

template <class Call>
void WindowDelegate::send(uint32_t id, Call call)
{
    if (!m_window) {
        return;
    }
    // A listener may dispose the window, which lets the delegate go: both live until the end.
    std::shared_ptr<WindowDelegate> self = shared_from_this();
    const util::Ref<Window> keep = m_window;
    WindowEvent event(keep.get(), id);
    m_listeners.deliver([&](WindowListener* listener) { (listener->*call)(event); });
}

void WindowDelegate::windowBecameKey() { send(WINDOW_EVENT_TYPE_ACTIVATED, &WindowListener::windowActivated); }

void WindowDelegate::windowResignedKey()
{
    send(WINDOW_EVENT_TYPE_DEACTIVATED, &WindowListener::windowDeactivated);
}

// The window manager's close button: the listeners hear closing (a modal dialog ends its run),
// then the window closes as a closable window does, hidden and not disposed: closed follows.
void WindowDelegate::windowCloseRequested()
{
    std::shared_ptr<WindowDelegate> self = shared_from_this();
    send(WINDOW_EVENT_TYPE_CLOSING, &WindowListener::windowClosing);
    platform::TopLevelWindow* native = m_window ? m_window->getNativeWindow()->getWindow() : nullptr;
    if (native == nullptr || !native->isVisible()) {
        return;
    }
    native->orderOut();
    send(WINDOW_EVENT_TYPE_CLOSED, &WindowListener::windowClosed);
}

void WindowDelegate::windowMiniaturized() { send(WINDOW_EVENT_TYPE_ICONIFIED, &WindowListener::windowIconified); }

void WindowDelegate::windowDeminiaturized()
{
    send(WINDOW_EVENT_TYPE_DEICONIFIED, &WindowListener::windowDeiconified);
}

void WindowDelegate::windowWillClose() { send(WINDOW_EVENT_TYPE_CLOSED, &WindowListener::windowClosed); }

} // namespace ui
