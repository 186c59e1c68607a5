#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/Container.h"
#include "ui/platform/NativePeer.h"
#include "ui/widgets/windows/NativeWindow.h"
#include "ui/widgets/windows/WindowListener.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class Component;
class LayeredPane;
class NativePanel;
class RootPane;
class WindowDelegate;

// A top-level window: a container whose only child is the native panel that fills a native
// window of its own (platform::TopLevelWindow), styled by its kind: plain (borderless), dialog
// or frame. Components go into the panel's content pane. The native window's delegate keeps the
// window alive (retained) until dispose, and reports the native window's focus, iconify and
// close to the window listeners.
//
// Every window remembers the native panel it was opened for (the owner's panel, or the owner
// window's panel): when that panel goes, the window is disposed with it, so an editor that
// closes takes its windows along. A window made without an owner while an editor is open on
// the thread is opened for that editor's panel: the one whose event or script runs now, else the
// one active last (NativePanel::getActivePanel). Main thread.
class Window : public Container {
public:
    explicit Window(NativePanel* owner);
    explicit Window(Window* owner);
    Window();
    // Disposes the window.
    ~Window() override;

    // Removes the panel and closes the native window; a modal dialog's run ends first. Again:
    // nothing.
    virtual void dispose();
    virtual void hide();
    // Brings the native window to the front and makes it key; the first show sends the opened
    // event.
    virtual void show();

    // The native frame (decorations included), y down from the top of the screen; zero
    // without a native window.
    Rectangle getBounds() const override;
    int32_t getX() const override;
    int32_t getY() const override;
    int32_t getWidth() const override;
    int32_t getHeight() const override;
    using Container::setBounds;
    void setBounds(const Rectangle& bounds) override;
    // The decorations around the content.
    Insets getInsets() const override;

    // Into the content pane; nothing without one. An index beyond the content pane's children
    // appends, as the forms without an index do.
    using Container::add;
    void add(Component* component, uint32_t index, const void* constraints) override;
    void add(Component* component);
    void add(Component* component, const void* constraints);
    using Container::remove;
    void remove(uint32_t index) override;
    void setLayout(LayoutManager* layout) override;

    void addWindowListener(WindowListener* listener);
    void removeWindowListener(WindowListener* listener);

    Container* getContentPane() const;
    Component* getGlassPane() const;
    LayeredPane* getLayeredPane() const;
    RootPane* getRootPane() const;
    void setContentPane(Container* contentPane);
    void setGlassPane(Component* glassPane);
    void setLayeredPane(LayeredPane* layeredPane);
    // Accepted and ignored.
    void setRootPane(RootPane* rootPane);
    void setLocationRelativeTo(Component* component);

    // The panel that fills the window (not retained); null after dispose.
    NativePanel* getNativePanel() const { return m_panel.get(); }
    // The native window's handle; its window is null after dispose.
    const NativeWindow* getNativeWindow() const;
    NativePeerType getNativePeerType() const;
    // The panel this window was opened for (not retained; null when none or gone).
    NativePanel* getOwnerPanel() const { return m_ownerPanel; }

    // The title; never null. Null sets empty text.
    const char* getTitle() const { return m_title.c_str(); }
    void setTitle(const char* title);

    // Sizes the window to the panel's preferred size plus the insets.
    void pack();
    // The size pack gives: the panel's preferred size and the frame's insets.
    Dimension getPackedSize() const;
    void toBack();
    void toFront();
    bool isActive() const;
    bool isFocused() const;
    bool isShowing() const;
    bool isResizable() const;
    bool isUndecorated() const;
    // Accepted and ignored: the style follows the kind.
    void setResizable(bool resizable);
    void setUndecorated(bool undecorated);
    bool isAlwaysOnTop() const;
    void setAlwaysOnTop(bool alwaysOnTop);

    // One event with this window as source to every listener of the window's own list.
    void fireWindowActivated();
    void fireWindowClosed();
    void fireWindowClosing();
    void fireWindowDeactivated();
    void fireWindowDeiconified();
    void fireWindowIconified();
    // The first call only.
    void fireWindowOpened();

    // Disposes every window opened for the panel, and through their panels the windows opened
    // for them. A panel calls it when it goes.
    static void disposeWindowsOf(NativePanel* panel);
    // Windows whose native window is open (tests, teardown).
    static int getOpenWindowCount();
    // Windows open at once on a thread at most; a window made beyond stays empty (logged).
    static constexpr size_t MAX_OPEN_WINDOWS = 32;

    // Window kinds: the native window's style follows.
    enum Kind : int32_t { KIND_WINDOW = 0, KIND_DIALOG = 1, KIND_FRAME = 2 };
    int32_t getKind() const { return m_kind; }

protected:
    Window(NativePanel* owner, int32_t kind);
    Window(Window* owner, int32_t kind);
    explicit Window(int32_t kind);

    void initNative(NativePanel* owner);
    void initNative(const NativeWindow* owner);
    void setNativePanel(NativePanel* panel);
    virtual void setContentSize(int32_t width, int32_t height);

private:
    struct NativeRecord;

    // Makes the native window transient for `ownerId` (0: none) with the back end given.
    void createNativeWindow(uint64_t ownerId, int backend, const char* displayName);
    void finishNative();
    void closeNativeWindow();
    platform::TopLevelWindow* nativeWindow() const;
    template <class Call>
    void fire(uint32_t id, Call call);

    util::ListenerList<WindowListener> m_listeners;
    std::unique_ptr<NativeRecord> m_native;
    util::Ref<NativePanel> m_panel;
    NativePanel* m_ownerPanel = nullptr;
    int32_t m_kind;
    bool m_destroying = false;
    std::string m_title;
    bool m_openedPending = true;
};

} // namespace ui
