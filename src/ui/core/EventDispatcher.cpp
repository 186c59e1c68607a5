/*
 * Routes key, mouse, motion and wheel input arriving at a root component to the component that
 * should handle it. Pointer input first updates the hover, then picks a target, converts the point
 * to that target's coordinates and sends it an event. The result tells whether the event was
 * consumed or the dispatcher used the input itself. The grab, set by a press and dropped by a
 * release, and the hover are raw pointers paired with reference listeners, so they are set through
 * hold() and cleared there or in removeReferences(). Local Ref objects keep components alive while
 * listeners run.
 */
#include "ui/core/EventDispatcher.h"

#include "ui/core/Container.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MenuRouter.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "util/Ref.h"
#include "util/services.h"

// Sections: weak references; helpers; keys; mouse.

namespace ui {

namespace {

// The point in the coordinates of the target: minus the integer location of the target and of
// each of its ancestors below the root.
Point toTarget(const Component& root, const Component& target, const Point& point)
{
    // For a target at (10, 5) directly under the root, the point (12, 9) becomes (2, 4). The
    // root's own location is not subtracted.
    Point p = point;
    for (const Component* c = &target; c != nullptr && c != &root; c = c->getParent()) {
        p.translate(-c->getX(), -c->getY());
    }
    return p;
}

// Falls back to the root when no descendant is found, even for a point outside it, so callers need
// no null check.
Component* componentAt(Component& root, const Point& point)
{
    if (auto* container = dynamic_cast<Container*>(&root)) {
        if (Component* found = container->findComponentAt(point)) {
            return found;
        }
    }
    return &root;
}

MenuRouter* menusOf(const Component& component)
{
    const Global* global = component.getGlobal();
    return global != nullptr ? global->getMenuRouter() : nullptr;
}

// Walks up the parents; the root counts as inside itself.
bool isInside(const Component& root, const Component& component)
{
    for (const Component* c = &component; c != nullptr; c = c->getParent()) {
        if (c == &root) {
            return true;
        }
    }
    return false;
}

bool isPopupTrigger(uint32_t modifiers)
{
    // Control and button 1 must both be set, while button 3 is enough alone.
    const uint32_t controlClick = EVENT_MODIFIER_CONTROL | EVENT_MODIFIER_BUTTON1;
    return (modifiers & controlClick) == controlClick || (modifiers & EVENT_MODIFIER_BUTTON3) != 0;
}

// Matches by character only for a key stroke that has one: key presses carry character 0.
bool matches(const KeyStroke& key, int32_t keyCode, uint32_t modifiers, char keyChar)
{
    if (key.getKeyChar() != 0 && keyChar == key.getKeyChar()) {
        return true;
    }
    // Modifiers must be equal, not merely included: an extra shift makes a different key stroke.
    return keyCode == key.getKeyCode() && modifiers == key.getModifiers();
}

} // namespace

// --- weak references ---

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Unregisters from both components, which would otherwise keep a listener that no longer
    // exists.
    hold(m_grab, nullptr);
    hold(m_hover, nullptr);
}

double EventDispatcher::getCurrentEventTime() { return util::get_time(); }

void EventDispatcher::removeReferences(util::WeakRef* object)
{
    // One component can be both grabbed and hovered, so both slots are checked.
    if (object == m_grab) {
        m_grab = nullptr;
    }
    if (object == m_hover) {
        m_hover = nullptr;
    }
}

// Changes the grab or the hover together with its listener registration; assigning m_grab or
// m_hover directly would leave the two out of step.
void EventDispatcher::hold(Component*& slot, Component* component)
{
    if (component == slot) {
        return;
    }
    if (component != nullptr) {
        component->addReferenceListener(this);
    }
    if (slot != nullptr) {
        slot->removeReferenceListener(this);
    }
    slot = component;
}

// --- keys ---

bool EventDispatcher::dispatchKeyEvent(Component& root, uint32_t id, double when, uint32_t modifiers,
    int32_t keyCode, char keyChar)
{
    Component* owner = m_focus.getFocusOwner();
    // An open menu has the keys: what it does not use goes nowhere else while it is open.
    if (MenuRouter* menus = menusOf(root); menus != nullptr && menus->isMenuOpen()) {
        const util::Ref<Component> keepRoot(&root);
        const util::Ref<MenuRouter> keepMenus(menus);
        // Without a focus owner the root stands in as the source, so an open menu still gets its
        // keys.
        KeyEvent event(owner != nullptr ? owner : &root, id, when, modifiers, keyCode, keyChar);
        menus->processKeyEvent(event);
        return event.isConsumed();
    }
    if (owner == nullptr) {
        return false;
    }
    const util::Ref<Component> keepOwner(owner);
    const KeyStroke forward = owner->getFocusTraversalKey(FOCUS_TRAVERSAL_DIRECTION_FORWARD);
    const KeyStroke backward = owner->getFocusTraversalKey(FOCUS_TRAVERSAL_DIRECTION_BACKWARD);
    // Only the press moves the focus. Other events of the same key stop here as unused, so the
    // owner does not see half of a traversal key.
    if (matches(forward, keyCode, modifiers, keyChar)) {
        if (id != KEY_EVENT_TYPE_PRESSED) {
            return false;
        }
        m_focus.focusNextComponent();
        return true;
    }
    if (matches(backward, keyCode, modifiers, keyChar)) {
        if (id != KEY_EVENT_TYPE_PRESSED) {
            return false;
        }
        m_focus.focusPreviousComponent();
        return true;
    }
    KeyEvent event(owner, id, when, modifiers, keyCode, keyChar);
    owner->processEvent(event);
    return event.isConsumed();
}

// --- mouse ---

void EventDispatcher::trackHover(Component& root, uint32_t modifiers, double when, const Point& point)
{
    Component* under = componentAt(root, point);
    if (under == m_hover) {
        return;
    }
    // The new hover lives through the exited listeners of the old one, which may remove it.
    const util::Ref<Component> keepUnder(under);
    if (Component* old = m_hover) {
        const util::Ref<Component> keepOld(old);
        // The hover moves before the exited event goes out, so a listener that dispatches again
        // already sees the new state.
        hold(m_hover, under);
        const Point p = toTarget(root, *old, point);
        MouseEvent exited(old, MOUSE_EVENT_TYPE_EXITED, when, modifiers, p.getX(), p.getY(), 0, false);
        old->processEvent(exited);
    } else {
        hold(m_hover, under);
    }
    // A listener may have moved the hover on (a nested dispatch) or taken the component out of
    // the tree; then it is not entered.
    if (m_hover != under) {
        return;
    }
    if (!isInside(root, *under)) {
        hold(m_hover, nullptr);
        return;
    }
    const Point p = toTarget(root, *under, point);
    MouseEvent entered(under, MOUSE_EVENT_TYPE_ENTERED, when, modifiers, p.getX(), p.getY(), 0, false);
    under->processEvent(entered);
}

void EventDispatcher::dispatchPointerLeft(Component& root, double when, uint32_t modifiers)
{
    Component* old = m_hover;
    // During a grab the hover stays as it is; the next pointer event that reaches trackHover()
    // settles it.
    if (old == nullptr || m_grab != nullptr) {
        return;
    }
    const util::Ref<Component> keepOld(old);
    hold(m_hover, nullptr);
    // Stands for a position outside the root: a component at (10, 5) receives (-11, -6).
    const Point p = toTarget(root, *old, Point(-1.0, -1.0));
    MouseEvent exited(old, MOUSE_EVENT_TYPE_EXITED, when, modifiers, p.getX(), p.getY(), 0, false);
    old->processEvent(exited);
}

Component* EventDispatcher::chooseTarget(Component& root, const Point& point) const
{
    // A menu item under the pointer wins even over a grab, so a drag begun elsewhere can still
    // reach it.
    if (MenuRouter* menus = menusOf(root)) {
        if (Component* item = menus->componentForPoint(root, point)) {
            return item;
        }
    }
    // The pressed component keeps receiving motion and the release after the pointer has left it.
    if (m_grab != nullptr) {
        return m_grab;
    }
    return componentAt(root, point);
}

bool EventDispatcher::dispatchMouseEvent(Component& root, uint32_t id, double when, uint32_t modifiers,
    const Point& point, uint32_t clickCount)
{
    const util::Ref<Component> keepRoot(&root);
    // Runs before the target is chosen because exited and entered listeners may change the tree,
    // the grab or the menus.
    trackHover(root, modifiers, when, point);
    Component* target = chooseTarget(root, point);
    const Point p = toTarget(root, *target, point);
    // The event holds the target for the whole dispatch.
    MouseEvent event(target, id, when, modifiers, p.getX(), p.getY(), clickCount, isPopupTrigger(modifiers));
    // A release always ends the grab, also on a target that was disabled meanwhile.
    if (id == MOUSE_EVENT_TYPE_RELEASED) {
        // Comes after chooseTarget(), so the release itself still reaches the grabbed component.
        hold(m_grab, nullptr);
    }
    if (!target->isEnabled()) {
        return false;
    }
    if (id == MOUSE_EVENT_TYPE_PRESSED) {
        MenuRouter* menus = menusOf(*target);
        if (menus != nullptr && menus->isMenuOpen()) {
            if (!menus->isComponentPartOfCurrentMenu(*target)) {
                // A press outside the open menu only closes it.
                menus->clearSelectedPath();
                return true;
            }
        } else {
            // A press on something that cannot take the focus clears it. With a menu open this
            // branch is skipped and the focus stays put.
            m_focus.setFocusOwner(KeyboardFocusManager::isFocusable(*target) ? target : nullptr);
        }
        // Reached only by presses that are delivered: one that merely closes a menu or hits a
        // disabled target starts no grab.
        hold(m_grab, target);
    }
    target->processEvent(event);
    return event.isConsumed();
}

bool EventDispatcher::dispatchMouseMotionEvent(Component& root, uint32_t id, double when, uint32_t modifiers,
    const Point& point, uint32_t clickCount)
{
    const util::Ref<Component> keepRoot(&root);
    trackHover(root, modifiers, when, point);
    Component* target = chooseTarget(root, point);
    const Point p = toTarget(root, *target, point);
    MouseEvent event(target, id, when, modifiers, p.getX(), p.getY(), clickCount, isPopupTrigger(modifiers));
    // The hover has already been updated by now, so a disabled component still gets its entered
    // and exited events.
    if (!target->isEnabled()) {
        return false;
    }
    target->processEvent(event);
    return event.isConsumed();
}

bool EventDispatcher::dispatchMouseWheelEvent(Component& root, double when, uint32_t modifiers, const Point& point,
    int32_t scrollType, int32_t scrollAmount, int32_t wheelRotation)
{
    const util::Ref<Component> keepRoot(&root);
    trackHover(root, modifiers, when, point);
    // The wheel goes to whatever lies under the pointer, bypassing both the grab and the menu
    // lookup.
    Component* target = componentAt(root, point);
    const Point p = toTarget(root, *target, point);
    MouseWheelEvent event(target, when, modifiers, p.getX(), p.getY(), static_cast<ScrollType>(scrollType),
        scrollAmount, wheelRotation);
    if (!target->isEnabled()) {
        return false;
    }
    target->processEvent(event);
    return event.isConsumed();
}

} // namespace ui
