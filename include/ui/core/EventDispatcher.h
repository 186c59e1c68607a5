#pragma once

#include <cstdint>

#include "ui/core/KeyboardFocusManager.h"
#include "util/ReferenceListener.h"

namespace ui {

class Component;
class Point;

// Routes the panel's input to components: tracks the component under the pointer (entered and
// exited events), sends mouse events to an open menu, keeps the mouse grabbed by the pressed
// component until the release, moves the focus on presses and traversal keys, and delivers to
// the target's processEvent. The grabbed and the hovered component are held weakly: one that
// dies is forgotten without events.
//
// Points are in the root's coordinates; the root is the panel. Main thread only.
class EventDispatcher : private util::ReferenceListener {
public:
    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The event clock, in seconds: the time stamp of events that callers build.
    static double getCurrentEventTime();

    // A key event for the root's open menu, if there is one; else for the focus owner, where the
    // traversal keys move the focus on a press. True when the focus moved or the delivered event
    // was consumed.
    bool dispatchKeyEvent(Component& root, uint32_t id, double when, uint32_t modifiers, int32_t keyCode,
        char keyChar);
    // Clicked, pressed and released events; answers whether the delivered event was consumed.
    bool dispatchMouseEvent(Component& root, uint32_t id, double when, uint32_t modifiers, const Point& point,
        uint32_t clickCount);
    // Moved and dragged events; answers whether consumed.
    bool dispatchMouseMotionEvent(Component& root, uint32_t id, double when, uint32_t modifiers, const Point& point,
        uint32_t clickCount);
    // The pointer left the panel's window: the component under it gets its exited event, unless
    // a button is held (the grab keeps it until the release).
    void dispatchPointerLeft(Component& root, double when, uint32_t modifiers);
    // Goes to the component under the pointer, never to a grab or a menu; answers whether consumed.
    bool dispatchMouseWheelEvent(Component& root, double when, uint32_t modifiers, const Point& point,
        int32_t scrollType, int32_t scrollAmount, int32_t wheelRotation);

    KeyboardFocusManager* getKeyboardFocusManager() { return &m_focus; }
    const KeyboardFocusManager* getKeyboardFocusManager() const { return &m_focus; }
    // Null when no button is down. Valid until the next mouse event.
    Component* getGrabComponent() const { return m_grab; }
    // The component under the pointer at the last mouse event, or null.
    Component* getHoverComponent() const { return m_hover; }

private:
    void removeReferences(util::WeakRef* object) override;
    // Replaces a weakly held pointer.
    void hold(Component*& slot, Component* component);
    void trackHover(Component& root, uint32_t modifiers, double when, const Point& point);
    // The menu component under the pointer, else the grab, else the component under the pointer.
    Component* chooseTarget(Component& root, const Point& point) const;

    Component* m_grab = nullptr;
    Component* m_hover = nullptr;
    KeyboardFocusManager m_focus;
};

} // namespace ui
