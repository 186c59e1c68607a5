#pragma once

#include <memory>

#include "platform/GlDrawable.h"
#include "platform/PeerViewClient.h"
#include "ui/base/Object.h"
#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/core/ComponentListener.h"
#include "ui/platform/Lock.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace platform {
class PeerView;
}

namespace util {
class ClassPair;
}

namespace ui {

class Context;
class NativePanel;
class OglGraphics;
class RepaintManager;

// The native view of a native panel (run-time class "UICocoaPanel" + counter) over a peer view
// of the platform layer (an X11 child window or a headless surface). It owns the panel's
// context and OpenGL graphics while the peer is in a window, paints synchronously on draws and
// reshapes, turns the peer's input into calls of the panel's event dispatcher, converts between
// toolkit units and native points (scale), keeps the panel's component listeners, and holds the
// view lock that brackets every replay into its context.
//
// Main thread, except beginDraw and endDraw (display-link thread around each replay).
class CocoaPanel : public Object, private platform::PeerViewClient {
public:
    // A view without peer and component, with the given frame (native points).
    explicit CocoaPanel(const Rectangle& frame = Rectangle());
    ~CocoaPanel() override;
    CocoaPanel(const CocoaPanel&) = delete;
    CocoaPanel& operator=(const CocoaPanel&) = delete;

    // The run-time class of every view, registered once per process.
    static const util::ClassPair* getClass();

    // Takes the peer view (the view leaves a peer it had first); null leaves none.
    void setPeerView(std::unique_ptr<platform::PeerView> peer);
    platform::PeerView* getPeerView() const { return m_peer.get(); }

    void beginDraw();
    void endDraw();
    Context* getContext() const { return m_context.get(); }
    OglGraphics* getGraphics() const { return m_graphics; }
    NativePanel* getComponent() const { return m_component.get(); }
    void setComponent(NativePanel* component);

    void createContext();
    void destroyContext();
    // A draw of the whole panel, recorded and replayed at once. Requests for display made
    // meanwhile are dropped: the draw in progress covers them.
    void drawRect();
    // Follows the peer's frame and backing scale: the context, the graphics' backing size, a
    // synchronous repaint and the moved and resized notices. A reshape caused by its own
    // repaint is finished by the outer one, which notices the final frame.
    void reshape();
    void setNeedsDisplay(bool needsDisplay);

    double getScale() const { return m_scale; }
    void setScale(double scale);
    // The frame in toolkit units (divided by the scale) and in native points.
    Rectangle getUiBounds() const;
    void setUiBounds(const Rectangle& bounds);
    Rectangle getNativeBounds() const;
    Point toLocalCoordinates(const Point& point) const;
    Point toGlobalCoordinates(const Point& point) const;

    void addComponentListener(ComponentListener* listener);
    void removeComponentListener(ComponentListener* listener);
    void notifyComponentHidden();
    void notifyComponentMoved();
    void notifyComponentResized();
    void notifyComponentShown();

    // Input of the toolkit's own numbers (the peer's translation); each answers whether a
    // component handled it.
    bool dispatchKeyDownEvent(uint32_t modifiers, int32_t keyCode, const char* text, size_t textLength, double when);
    bool dispatchKeyUpEvent(uint32_t modifiers, int32_t keyCode, double when);
    bool dispatchMouseEvent(uint32_t id, uint32_t modifiers, const Point& location, uint32_t clickCount, double when);
    bool dispatchMouseMotionEvent(uint32_t id, uint32_t modifiers, const Point& location, double when);
    bool dispatchMouseWheelEvent(uint32_t modifiers, const Point& location, double deltaY, double when);

private:
    void peerAttached() override;
    void peerDetaching() override;
    void peerDraw() override;
    void peerReshape() override;
    bool peerEvent(const platform::PeerEvent& event) override;
    // Whether the panel has a focus owner.
    bool peerWantsKeyboardFocus() override;
    void peerVisibilityChanged(bool viewable) override;
    void peerPointerLeft() override;

    // Pauses the panel's painting while the peer cannot be seen, and resumes it with a repaint.
    void applyVisibility();

    void notify(uint32_t id);
    // The peer's frame as a rectangle; zero without a peer.
    Rectangle peerFrame() const;
    // Whether a draw or reshape paints inside its call: always without a display link, else up
    // to a bounded surface (larger ones are left to the display link's next frame).
    bool drawsInCall(const RepaintManager& repaints) const;

    util::ListenerList<ComponentListener> m_listeners;
    util::Ref<NativePanel> m_component;
    util::Ref<Context> m_context;
    OglGraphics* m_graphics = nullptr;
    Lock m_viewLock;
    Rectangle m_frame;
    double m_scale = 1.0;
    bool m_resizing = false;
    bool m_reshapeAgain = false;
    bool m_drawing = false;
    std::unique_ptr<platform::PeerView> m_peer;
    // What the context draws into; written under the view lock.
    platform::GlDrawable m_drawable;
};

} // namespace ui
