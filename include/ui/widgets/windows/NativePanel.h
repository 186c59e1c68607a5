#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/core/NativeRoot.h"
#include "ui/platform/NativePeer.h"
#include "ui/widgets/panes/RootPaneContainer.h"
#include "util/Ref.h"

namespace ui {

class CocoaPanel;
class Context;
class LayeredPane;
class RootPane;

// The root of a component tree shown on screen: a container whose only child is a root pane,
// bound to a native view (CocoaPanel) that supplies its bounds, scale, context, graphics, draw
// bracket and coordinate conversion. It owns the panel's global between addNotify and
// removeNotify, which the view calls when its context is made and destroyed.
//
// Main thread, except beginDraw, endDraw, getContext and getGraphics, which the repaint
// manager's replay calls on the display-link thread. The core reaches it as a NativeRoot.
class NativePanel : public NativeRoot, public RootPaneContainer {
public:
    // A panel with a new native view; null for a peer type without a back end. One reference
    // for the caller and one held by the view.
    static NativePanel* create(NativePeerType type = NATIVE_PEER_TYPE_NSVIEW);
    ~NativePanel() override;

    // Forgets the view under its lock, then lets the view release the panel. Again: nothing.
    void dispose();

    // Marks the panel as the one whose event or script runs on this thread while the scope
    // lasts (scopes nest).
    class ActiveScope {
    public:
        explicit ActiveScope(NativePanel* panel);
        ~ActiveScope();
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        size_t m_depth;
    };
    // The panel whose event or script runs on this thread now, else the editor's panel (one
    // without a parent window) that was active or attached last; null when none, or when that
    // panel has been disposed.
    static NativePanel* getActivePanel();

    // The view lock around a replay; nothing without a view. Each beginDraw is followed by an
    // endDraw on the same thread, which gives back the lock that beginDraw took even when the
    // panel was disposed in between.
    void beginDraw() override;
    void endDraw() override;

    // The view's context and graphics; null while the view is not in a window.
    Context* getContext() const override;
    Graphics* getGraphics() const override;
    Graphics* getGraphics() override;

    // The view's frame divided by its scale; zero without a view.
    Rectangle getBounds() const override;
    int32_t getX() const override;
    int32_t getY() const override;
    int32_t getWidth() const override;
    int32_t getHeight() const override;
    // The view's frame becomes the rectangle times the scale; the change comes back through
    // the view's reshape.
    using Container::setBounds;
    void setBounds(const Rectangle& bounds) override;
    Rectangle getNativeBounds() const;
    const NativePeer* getNativePeer() const { return &m_peer; }
    // The native view; null once disposed.
    CocoaPanel* getView() const;
    double getScale() const;
    void setScale(double scale);
    // Asks the view to draw.
    void setNeedsDisplay(bool needsDisplay) override;

    // A screen point (y measured downwards from the top of the screen) in panel coordinates;
    // (0, 0) without a native view.
    Point toLocalCoordinates(const Point& point) const override;
    // A panel point on the screen; (0, 0) without a native view.
    Point toGlobalCoordinates(const Point& point) const override;

    // The editor's memory budget (retained; null: none), which the view's surface is charged to
    // and which the windows opened for the panel take for theirs.
    void setMemoryBudget(util::ByteBudget* budget);
    util::ByteBudget* getMemoryBudget() const override { return m_memoryBudget.get(); }

    // Once the windows opened for the panel were closed with it (the editor is closing), a modal
    // dialog it would own answers at once instead of waiting for a user who cannot reach it;
    // until the panel is put into a window again.
    void setClosing(bool closing);
    bool isClosing() const { return m_closing; }
    // Whether a panel of this thread is closing.
    static bool isAnyClosing();

    void addComponentListener(ComponentListener* listener) override;
    void removeComponentListener(ComponentListener* listener) override;
    Global* getGlobal() const override;
    bool isValidateRoot() const override;
    // Sets the device's default transform, clips to the panel and paints the tree.
    void paint(Graphics& g) override;
    // Makes the global and starts asynchronous painting; then the children.
    void addNotify() override;
    // Releases the global first; then the children.
    void removeNotify() override;

    RootPane* getRootPane() const override;
    Container* getContentPane() const override;
    Component* getGlassPane() const override;
    LayeredPane* getLayeredPane() const override;
    void setContentPane(Container* contentPane) override;
    void setGlassPane(Component* glassPane) override;
    void setLayeredPane(LayeredPane* layeredPane) override;

protected:
    // A stand-in without a native view or root pane (tests' windowless trees): every operation
    // that the view would answer falls back to the container's own.
    NativePanel();

private:
    explicit NativePanel(CocoaPanel* view);
    // The view; null without one. Valid on the main thread, which alone disposes, and inside
    // beginDraw ... endDraw on any thread.
    CocoaPanel* view() const { return m_view.load(); }

    // Orders beginDraw against dispose: the view is read and its lock taken as one step, so that
    // the view cannot go between the two. Taken before the view lock, never after it.
    mutable std::mutex m_peerLock;
    std::atomic<CocoaPanel*> m_view{nullptr};
    // The reference on the view that m_view lends; main thread.
    util::Ref<CocoaPanel> m_viewReference;
    NativePeer m_peer;
    // The view whose lock beginDraw took; read and cleared by endDraw under that lock.
    CocoaPanel* m_drawingView = nullptr;
    util::Ref<Global> m_global;
    util::Ref<util::ByteBudget> m_memoryBudget;
    bool m_standIn = false;
    bool m_destroying = false;
    bool m_closing = false;
};

} // namespace ui
