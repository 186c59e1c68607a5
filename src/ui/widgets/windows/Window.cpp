/*
 * Implements a top-level window as a container whose one child, the native panel, draws in a
 * platform window. The constructors run initNative, which picks the parent and backend;
 * createNativeWindow then opens and registers the window, and finishNative makes its panel. Child
 * and layout calls go on to the panel's content pane, and state and geometry calls to the platform
 * window; without their target they do nothing or give an empty answer. A thread-local list of
 * open windows, with the owner panel each one stores, lets disposeWindowsOf close the windows
 * opened for a panel. dispose must drop the panel before it closes the native window.
 */
#include "ui/widgets/windows/Window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/HeadlessPeerView.h"
#include "platform/RunLoop.h"
#include "platform/TopLevelWindow.h"
#include "platform/X11PeerView.h"
#include "ui/core/Event.h"
#include "ui/core/Utilities.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "ui/widgets/windows/WindowDelegate.h"
#include "ui/widgets/windows/WindowEvent.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

// The native window record: the top-level window, its delegate and the handle on it.
struct Window::NativeRecord {
    // Owns the platform window; null until createNativeWindow succeeds and again once
    // closeNativeWindow has run.
    std::unique_ptr<platform::TopLevelWindow> window;
    // Shared, because a delivery running in the delegate holds its own reference and may outlast
    // this one.
    std::shared_ptr<WindowDelegate> delegate;
    // Points at the object that the window field owns. Closing clears the pointer but keeps the
    // kind.
    NativeWindow handle;
};

namespace {

// The windows of this thread whose native window is open, oldest first.
thread_local std::vector<Window*> t_openWindows;

// A new window's content rectangle on the screen, until it is placed.
constexpr platform::PeerRect NEW_CONTENT{50.0, 50.0, 100.0, 100.0};

// The mask is fixed by the kind when the window is created. A dialog has a title bar but no close,
// miniaturize or resize bit; a plain window, like any other value, is borderless.
unsigned styleOf(int32_t kind)
{
    using platform::TopLevelWindow;
    switch (kind) {
    case Window::KIND_FRAME:
        return TopLevelWindow::STYLE_TITLED | TopLevelWindow::STYLE_CLOSABLE | TopLevelWindow::STYLE_MINIATURIZABLE
            | TopLevelWindow::STYLE_RESIZABLE;
    case Window::KIND_DIALOG:
        return TopLevelWindow::STYLE_TITLED;
    default:
        return TopLevelWindow::STYLE_BORDERLESS;
    }
}

// The cast cuts toward zero: 10.9 becomes 10 and -10.9 becomes -10.
int truncated(double value) { return static_cast<int>(value); }

// The editor panel that a window made without an owner opens for: the panel whose event or
// script runs now (or ran last) on this thread; for a panel of one of our windows, the panel
// that window was opened for, and so on up. Null without an editor.
NativePanel* editorPanel()
{
    NativePanel* panel = NativePanel::getActivePanel();
    // The hop limit ends the walk with null if owners ever form a cycle. With two nested windows
    // open, three rounds are allowed: two to climb from panel to owner and a third to find that
    // the last panel belongs to no window.
    for (size_t hops = 0; panel != nullptr && hops <= t_openWindows.size(); ++hops) {
        const auto it = std::find_if(t_openWindows.begin(), t_openWindows.end(),
            [panel](const Window* window) { return window->getNativePanel() == panel; });
        if (it == t_openWindows.end()) {
            return panel;
        }
        // An owner panel of null ends the loop, so a window opened without an editor leads to
        // null.
        panel = (*it)->getOwnerPanel();
    }
    return nullptr;
}

} // namespace

Window::Window(NativePanel* owner) : Window(owner, KIND_WINDOW) {}

Window::Window(Window* owner) : Window(owner, KIND_WINDOW) {}

Window::Window() : Window(KIND_WINDOW) {}

// The record is made before the body runs because nativeWindow() dereferences m_native without a
// check.
Window::Window(NativePanel* owner, int32_t kind) : m_native(std::make_unique<NativeRecord>()), m_kind(kind)
{
    // The qualified call sets the window's own layout. Window::setLayout would look for the
    // content pane, which does not exist yet, and do nothing.
    Container::setLayout(nullptr);
    initNative(owner != nullptr ? owner : editorPanel());
    // Comes after initNative so that the empty title also reaches the native window.
    setTitle(nullptr);
}

Window::Window(Window* owner, int32_t kind) : m_native(std::make_unique<NativeRecord>()), m_kind(kind)
{
    Container::setLayout(nullptr);
    if (owner != nullptr) {
        // An owner that was disposed of leaves the window to the editor that opens it.
        m_ownerPanel = owner->getNativePanel() != nullptr ? owner->getNativePanel() : editorPanel();
        // This overload does not set m_ownerPanel, so it has to be set before the call:
        // finishNative reads it for the memory budget.
        initNative(owner->getNativeWindow());
    } else {
        initNative(editorPanel());
    }
    setTitle(nullptr);
}

Window::Window(int32_t kind) : m_native(std::make_unique<NativeRecord>()), m_kind(kind)
{
    Container::setLayout(nullptr);
    initNative(editorPanel());
    setTitle(nullptr);
}

Window::~Window()
{
    // Makes dispose and fire skip their keep reference, which must not be taken on an object
    // already being destroyed.
    m_destroying = true;
    dispose();
}

// --- the native window ---

void Window::initNative(NativePanel* owner)
{
    m_ownerPanel = owner;
    CocoaPanel* view = owner != nullptr ? owner->getView() : nullptr;
    platform::PeerView* peer = view != nullptr ? view->getPeerView() : nullptr;
    // A missing view or peer reaches the casts as null, fails both and ends in the default branch.
    // The peer must also be attached, since its window becomes the new window's owner.
    if (auto* x11 = dynamic_cast<platform::X11PeerView*>(peer); x11 != nullptr && x11->isAttached()) {
        createNativeWindow(x11->getWindow(), platform::TopLevelWindow::BACKEND_X11, x11->getDisplayName());
    } else if (auto* headless = dynamic_cast<platform::HeadlessPeerView*>(peer);
               headless != nullptr && headless->isAttached()) {
        createNativeWindow(headless->getParent(), platform::TopLevelWindow::BACKEND_HEADLESS, nullptr);
    } else {
        createNativeWindow(0, platform::TopLevelWindow::getDefaultBackend(), nullptr);
    }
    finishNative();
}

void Window::initNative(const NativeWindow* owner)
{
    platform::TopLevelWindow* window = owner != nullptr ? owner->getWindow() : nullptr;
    // For a Carbon owner neither a native window nor a panel is made, so the later calls run into
    // their null checks.
    if (owner != nullptr && owner->getKind() == NativeWindow::KIND_CARBON) {
        return;
    }
    // An owner that was closed still hands out its handle, but with a null window inside; the new
    // window then opens with owner id 0 on the default backend.
    if (window != nullptr && window->isOpen()) {
        createNativeWindow(window->getId(), window->getBackend(), window->getDisplayName());
    } else {
        createNativeWindow(0, platform::TopLevelWindow::getDefaultBackend(), nullptr);
    }
    finishNative();
}

void Window::createNativeWindow(uint64_t ownerId, int backend, const char* displayName)
{
    // Each window holds connections to the X server, which serves a bounded number of clients
    // for every program on the display: a script that opens windows without end is stopped.
    if (t_openWindows.size() >= MAX_OPEN_WINDOWS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Window: " << MAX_OPEN_WINDOWS
                                          << " windows are open already; the window stays empty.";
        return;
    }
    auto window = platform::TopLevelWindow::make(static_cast<platform::TopLevelWindow::Backend>(backend), displayName);
    // make may return null, so it is tested before create. After either failure the caller still
    // runs finishNative: the window then has a panel and panes but nothing on the screen.
    if (window == nullptr || !window->create(ownerId, NEW_CONTENT, styleOf(m_kind))) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Window: could not create a native window; the window stays empty.";
        return;
    }
    auto delegate = std::make_shared<WindowDelegate>(ownerId);
    // The client is a raw pointer, so the record must hold the delegate until closeNativeWindow
    // takes the client away again.
    window->setClient(delegate.get());
    // The delegate takes a reference on this window. An open window thus stays alive with no other
    // holder, until closeNativeWindow clears that reference.
    delegate->setUiWindow(this);
    // The raw pointer is read before the move below empties the local; the window object itself
    // stays where it is.
    m_native->handle = NativeWindow(window.get(), NativeWindow::KIND_OWN);
    m_native->window = std::move(window);
    m_native->delegate = std::move(delegate);
    // Entered only on success, so a failed window does not count toward MAX_OPEN_WINDOWS. The list
    // holds plain pointers, and closeNativeWindow must take this one out.
    t_openWindows.push_back(this);
}

// The content panel, made for the native window's peer type.
void Window::finishNative()
{
    // adopt takes over the reference that create hands out; m_panel takes its own in
    // setNativePanel.
    const auto panel = util::Ref<NativePanel>::adopt(NativePanel::create(getNativePeerType()));
    if (!panel) {
        return;
    }
    // The window's surface is charged to the editor it opens for.
    panel->setMemoryBudget(m_ownerPanel != nullptr ? m_ownerPanel->getMemoryBudget() : nullptr);
    // The budget is set first, so the panel already has it when it receives its peer view here.
    setNativePanel(panel.get());
}

// Null when creation failed or the window was closed; the methods below use this as their test for
// a live window.
platform::TopLevelWindow* Window::nativeWindow() const { return m_native->handle.getWindow(); }

// The pointer itself is not null even after closing; callers have to test getWindow() on it.
const NativeWindow* Window::getNativeWindow() const { return &m_native->handle; }

NativePeerType Window::getNativePeerType() const
{
    // Windows made here are KIND_OWN and so get the NSVIEW type, as does a handle that is not set.
    return m_native->handle.isSet() && m_native->handle.getKind() == NativeWindow::KIND_CARBON
        ? NATIVE_PEER_TYPE_HIVIEW
        : NATIVE_PEER_TYPE_NSVIEW;
}

void Window::setNativePanel(NativePanel* panel)
{
    // Also covers null on null, which makes a repeated dispose harmless at this step.
    if (panel == m_panel.get()) {
        return;
    }
    platform::TopLevelWindow* window = nativeWindow();
    if (m_panel) {
        if (window != nullptr) {
            // The old panel's view owns the peer that the window shows, so the window must drop
            // its pointer before the panel goes.
            window->setContentView(nullptr);
        }
        // Moving the reference out leaves m_panel null if dispose leads back into this window, and
        // keeps the panel alive past its removal from the container.
        const util::Ref<NativePanel> old = std::move(m_panel);
        // The panel is child 0 of the window itself. The qualified call matters, because
        // Window::remove would take a child out of the content pane.
        Container::remove(0u);
        // The view holds the panel too: the panel lets it go, and the windows opened for it close.
        old->dispose();
    }
    if (panel == nullptr) {
        return;
    }
    // Qualified for the same reason: Window::add would put the panel into a content pane.
    Container::add(panel, 0u, nullptr);
    m_panel.reset(panel);
    CocoaPanel* view = panel->getView();
    if (window != nullptr && view != nullptr) {
        // Input is stamped on the clock of the loop the window runs in, the timers' clock.
        platform::RunLoop* loop = platform::RunLoop::current();
        std::unique_ptr<platform::PeerView> peer = window->makeContentView(loop != nullptr ? &loop->getClock() : nullptr);
        // Read before the move: the panel's view becomes the owner of the peer, and the window
        // only points at it.
        platform::PeerView* content = peer.get();
        view->setPeerView(std::move(peer));
        window->setContentView(content);
    }
}

void Window::setContentSize(int32_t width, int32_t height)
{
    if (m_panel) {
        // The panel sits at the origin of the content area, whatever the window's place on the
        // screen.
        m_panel->setBounds(Rectangle(0, 0, width, height));
    }
}

void Window::closeNativeWindow()
{
    // The members are emptied before anything is called. A listener that disposes the window again
    // during close finds a null window and returns at the check below.
    std::unique_ptr<platform::TopLevelWindow> window = std::move(m_native->window);
    std::shared_ptr<WindowDelegate> delegate = std::move(m_native->delegate);
    m_native->handle = NativeWindow(nullptr, m_native->handle.getKind());
    // Removed before close, so listeners that count or dispose open windows no longer find this
    // one.
    t_openWindows.erase(std::remove(t_openWindows.begin(), t_openWindows.end(), this), t_openWindows.end());
    if (window == nullptr) {
        return;
    }
    // The listeners hear windowClosed while the delegate is still the window's.
    window->close();
    // The client goes before the native window is destroyed, so its destruction cannot call the
    // delegate.
    window->setClient(nullptr);
    window.reset();
    if (delegate != nullptr) {
        // Releases this window: the caller holds its own reference when it needs one.
        delegate->setUiWindow(nullptr);
    }
}

// --- showing ---

void Window::dispose()
{
    // A listener or the delegate's release may let the window go meanwhile.
    const util::Ref<Window> keep(m_destroying ? nullptr : this);
    // The panel goes first, while nativeWindow() still answers and the content view can be
    // detached. A second dispose finds neither panel nor window and changes nothing.
    setNativePanel(nullptr);
    m_ownerPanel = nullptr;
    closeNativeWindow();
}

void Window::show()
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        // Becoming key may reach listeners through the delegate, and one of them may let the
        // window go before fireWindowOpened runs.
        const util::Ref<Window> keep(this);
        window->makeKeyAndOrderFront();
        fireWindowOpened();
    }
}

void Window::hide()
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        window->orderOut();
    }
}

void Window::toFront()
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        window->orderFront();
    }
}

void Window::toBack()
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        window->orderBack();
    }
}

bool Window::isActive() const
{
    platform::TopLevelWindow* window = nativeWindow();
    return window != nullptr && window->isKey();
}

bool Window::isFocused() const { return isActive(); }

bool Window::isShowing() const
{
    platform::TopLevelWindow* window = nativeWindow();
    return window != nullptr && window->isVisible();
}

bool Window::isResizable() const
{
    // A titled window counts as resizable (a dialog too).
    using platform::TopLevelWindow;
    constexpr unsigned RESIZABLE_BITS = TopLevelWindow::STYLE_TITLED | TopLevelWindow::STYLE_RESIZABLE;
    platform::TopLevelWindow* window = nativeWindow();
    return window != nullptr && (window->getStyleMask() & RESIZABLE_BITS) != 0;
}

bool Window::isUndecorated() const
{
    platform::TopLevelWindow* window = nativeWindow();
    // False without a native window, so a closed plain window no longer counts as undecorated.
    return window != nullptr && (window->getStyleMask() & platform::TopLevelWindow::STYLE_TITLED) == 0;
}

// Has no effect, like setUndecorated: the style is set once, from the kind, when the native window
// is created.
void Window::setResizable(bool) {}

void Window::setUndecorated(bool) {}

namespace {

// The level that setAlwaysOnTop gives, and the one that isAlwaysOnTop recognises, by kind. A
// plain window's pair is the other way round, and agrees with itself.
int levelFor(int32_t kind, bool onTop)
{
    using platform::TopLevelWindow;
    switch (kind) {
    case Window::KIND_FRAME:
        return onTop ? TopLevelWindow::LEVEL_FLOATING : TopLevelWindow::LEVEL_NORMAL;
    case Window::KIND_DIALOG:
        return onTop ? TopLevelWindow::LEVEL_MODAL_PANEL : TopLevelWindow::LEVEL_NORMAL;
    default:
        return onTop ? TopLevelWindow::LEVEL_NORMAL : TopLevelWindow::LEVEL_FLOATING;
    }
}

} // namespace

bool Window::isAlwaysOnTop() const
{
    platform::TopLevelWindow* window = nativeWindow();
    // Read back from the native level rather than a stored flag: a frame is compared with
    // LEVEL_FLOATING, a dialog with LEVEL_MODAL_PANEL.
    return window != nullptr && window->getLevel() == levelFor(m_kind, true);
}

void Window::setAlwaysOnTop(bool alwaysOnTop)
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        window->setLevel(levelFor(m_kind, alwaysOnTop));
        window->setHidesOnDeactivate(alwaysOnTop);
    }
}

void Window::setTitle(const char* title)
{
    // The title is stored even without a native window, and null becomes the empty string.
    m_title = title != nullptr ? title : "";
    if (platform::TopLevelWindow* window = nativeWindow()) {
        window->setTitle(m_title);
    }
}

// --- geometry ---

Rectangle Window::getBounds() const
{
    platform::TopLevelWindow* window = nativeWindow();
    if (window == nullptr) {
        return Rectangle();
    }
    const platform::PeerRect frame = window->getFrame();
    return Rectangle(frame.x, frame.y, frame.width, frame.height);
}

// Each of these four asks the native window afresh, so a caller that needs consistent values
// should take getBounds once.
int32_t Window::getX() const { return getBounds().getX(); }
int32_t Window::getY() const { return getBounds().getY(); }
int32_t Window::getWidth() const { return getBounds().getWidth(); }
int32_t Window::getHeight() const { return getBounds().getHeight(); }

void Window::setBounds(const Rectangle& bounds)
{
    if (platform::TopLevelWindow* window = nativeWindow()) {
        // These are the bounds of the frame, not of the content, which is why getPackedSize adds
        // the insets.
        window->setFrame({bounds.x, bounds.y, bounds.width, bounds.height});
    }
}

Insets Window::getInsets() const
{
    platform::TopLevelWindow* window = nativeWindow();
    // The insets are also zero while a native window has no content view, as during a change of
    // panel.
    if (window == nullptr || window->getContentView() == nullptr) {
        return Insets(0, 0, 0, 0);
    }
    const platform::WindowInsets insets = window->getInsets();
    return Insets(insets.top, insets.left, insets.bottom, insets.right);
}

void Window::pack()
{
    if (!m_panel) {
        return;
    }
    setSize(getPackedSize());
}

Dimension Window::getPackedSize() const
{
    if (!m_panel) {
        return Dimension(0, 0);
    }
    const Dimension preferred = m_panel->getPreferredSize();
    const Insets insets = getInsets();
    // Each part loses its fraction before the sum: a preferred width of 200.7 with side insets of
    // 4 and 4 gives 200 + 4 + 4 = 208.
    return Dimension(truncated(preferred.getWidth()) + truncated(insets.left) + truncated(insets.right),
        truncated(preferred.getHeight()) + truncated(insets.top) + truncated(insets.bottom));
}

void Window::setLocationRelativeTo(Component*) {}

// --- the panel's panes ---

void Window::add(Component* component, uint32_t index, const void* constraints)
{
    if (Container* content = getContentPane()) {
        // An index past the end appends: 9 in a pane with 3 children becomes 3. A -1 converted to
        // uint32_t is the largest value and appends too.
        content->add(component, std::min(index, content->getComponentCount()), constraints);
    }
}

// nullptr does not convert to uint32_t, so this picks the overload with constraints, which
// appends.
void Window::add(Component* component) { add(component, nullptr); }

void Window::add(Component* component, const void* constraints)
{
    if (Container* content = getContentPane()) {
        content->add(component, content->getComponentCount(), constraints);
    }
}

void Window::remove(uint32_t index)
{
    if (Container* content = getContentPane()) {
        // Unlike in add, the index is passed on without a bound.
        content->remove(index);
    }
}

void Window::setLayout(LayoutManager* layout)
{
    // A layout set while there is no content pane is dropped, not kept for later.
    if (Container* content = getContentPane()) {
        content->setLayout(layout);
    }
}

// The panes belong to the panel, so these four getters return null once the window is disposed.
Container* Window::getContentPane() const { return m_panel ? m_panel->getContentPane() : nullptr; }
Component* Window::getGlassPane() const { return m_panel ? m_panel->getGlassPane() : nullptr; }
LayeredPane* Window::getLayeredPane() const { return m_panel ? m_panel->getLayeredPane() : nullptr; }
RootPane* Window::getRootPane() const { return m_panel ? m_panel->getRootPane() : nullptr; }

void Window::setContentPane(Container* contentPane)
{
    if (m_panel) {
        m_panel->setContentPane(contentPane);
    }
}

void Window::setGlassPane(Component* glassPane)
{
    if (m_panel) {
        m_panel->setGlassPane(glassPane);
    }
}

void Window::setLayeredPane(LayeredPane* layeredPane)
{
    if (m_panel) {
        m_panel->setLayeredPane(layeredPane);
    }
}

void Window::setRootPane(RootPane*) {}

// --- listeners and events ---

void Window::addWindowListener(WindowListener* listener)
{
    // A listener goes into two lists: this one serves the fire methods, the delegate's serves
    // events from the native window. After closing there is no delegate, and only this list is
    // kept.
    m_listeners.addListener(listener);
    if (m_native->delegate != nullptr) {
        m_native->delegate->addWindowListener(listener);
    }
}

void Window::removeWindowListener(WindowListener* listener)
{
    // Both lists must drop the listener, or the one that still has it would go on calling it.
    if (m_native->delegate != nullptr) {
        m_native->delegate->removeWindowListener(listener);
    }
    m_listeners.removeListener(listener);
}

template <class Call>
void Window::fire(uint32_t id, Call call)
{
    const util::Ref<Window> keep(m_destroying ? nullptr : this);
    // One event on the stack serves the whole delivery, so it lives only until fire returns.
    WindowEvent event(this, id);
    // call is a pointer to a WindowListener method, which lets this one template serve the event
    // kinds below.
    m_listeners.deliver([&](WindowListener* listener) { (listener->*call)(event); });
}

void Window::fireWindowActivated() { fire(WINDOW_EVENT_TYPE_ACTIVATED, &WindowListener::windowActivated); }
void Window::fireWindowClosed() { fire(WINDOW_EVENT_TYPE_CLOSED, &WindowListener::windowClosed); }
void Window::fireWindowClosing() { fire(WINDOW_EVENT_TYPE_CLOSING, &WindowListener::windowClosing); }
void Window::fireWindowDeactivated() { fire(WINDOW_EVENT_TYPE_DEACTIVATED, &WindowListener::windowDeactivated); }
void Window::fireWindowDeiconified() { fire(WINDOW_EVENT_TYPE_DEICONIFIED, &WindowListener::windowDeiconified); }
void Window::fireWindowIconified() { fire(WINDOW_EVENT_TYPE_ICONIFIED, &WindowListener::windowIconified); }

void Window::fireWindowOpened()
{
    if (!m_openedPending) {
        return;
    }
    // Cleared before the delivery, so a listener that calls show again does not cause a second
    // opened event.
    m_openedPending = false;
    fire(WINDOW_EVENT_TYPE_OPENED, &WindowListener::windowOpened);
}

// --- the windows of a panel ---

void Window::disposeWindowsOf(NativePanel* panel)
{
    if (panel == nullptr) {
        return;
    }
    panel->setClosing(true);
    // The windows are collected first because dispose erases from t_openWindows, which would break
    // a loop over it. The references keep them alive meanwhile.
    std::vector<util::Ref<Window>> owned;
    for (Window* window : t_openWindows) {
        if (window->m_ownerPanel == panel) {
            owned.emplace_back(window);
        }
    }
    // Newest first: a dialog opened from another goes before it, each let go after its dispose.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        (*it)->dispose();
        it->reset();
    }
}

// Counts the calling thread's windows only, as the list is thread-local.
int Window::getOpenWindowCount() { return static_cast<int>(t_openWindows.size()); }

// The core finds windows through the tree; it does not know the class.
Window* Utilities::getWindow(Component& component)
{
    // The search starts at the component itself, so a window yields itself and a nested component
    // its nearest window; null means it is in none.
    for (Component* c = &component; c != nullptr; c = c->getParent()) {
        if (auto* window = dynamic_cast<Window*>(c)) {
            return window;
        }
    }
    return nullptr;
}

} // namespace ui
