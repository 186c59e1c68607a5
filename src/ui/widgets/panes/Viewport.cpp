/*
 * Shows a part of one child, the view, by placing it at the negative of the scroll position. The
 * view is child 0, and add() and setView() clear the old one before a new one goes in. Changes of
 * view, position or size made through the setters reach the change listeners through
 * fireStateChanged(). While a view is being replaced, m_replacingView keeps remove() from sending
 * an event of its own.
 */
#include "ui/widgets/panes/Viewport.h"

#include <algorithm>
#include <cmath>

#include "ui/core/ChangeEvent.h"
#include "ui/widgets/panes/ViewportLayout.h"
#include "ui/widgets/panes/ViewportUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

bool isFinite(const Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Whether the component is the container or one of its ancestors, which it cannot hold.
bool isAncestor(const Component* component, const Container& container)
{
    for (const Component* c = &container; c != nullptr; c = c->getParent()) {
        if (c == component) {
            return true;
        }
    }
    return false;
}

// Compares exactly, so even a tiny move counts as a change.
bool isAt(const Component& view, double x, double y)
{
    const Point location = view.getLocation();
    return location.x == x && location.y == y;
}

} // namespace

Viewport::Viewport()
{
    setUi(util::Ref<ViewportUi>::adopt(new ViewportUi()).get());
    setLayout(util::Ref<ViewportLayout>::adopt(new ViewportLayout()).get());
}

// The delegated constructor runs first, so look and layout are in place before the view arrives.
Viewport::Viewport(Component* view) : Viewport()
{
    if (view != nullptr) {
        setView(view);
    }
}

// The delegate leaves while the viewport is still whole.
Viewport::~Viewport() { setUi(nullptr); }

void Viewport::add(Component* component, uint32_t, const void* constraints)
{
    // Adding the current view again must not take it out and put it back.
    if (component != nullptr && component == getView()) {
        return;
    }
    // What the container refuses (null, the viewport or an ancestor of it) leaves the view.
    if (component == nullptr || isAncestor(component, *this)) {
        Container::add(component, 0, constraints);
        return;
    }
    // The component may sit inside the old view, whose removal could release the last other
    // reference to it.
    const util::Ref<Component> keepAlive(component);
    // The earlier value is restored rather than false, because setView() calls add() with the flag
    // already set and still needs it afterwards.
    const bool wasReplacing = m_replacingView;
    m_replacingView = true;
    removeAll();
    m_replacingView = wasReplacing;
    Container::add(component, 0, constraints);
}

Insets Viewport::getInsets() const { return Insets(0, 0, 0, 0); }

void Viewport::remove(uint32_t index)
{
    // Decided before the removal, since the child count no longer tells afterwards.
    const bool isView = index == 0 && getComponentCount() > 0;
    Container::remove(index);
    if (isView && !m_replacingView) {
        fireStateChanged();
    }
}

void Viewport::scrollRectToVisible(const Rectangle& rect)
{
    Component* view = getView();
    if (view == nullptr) {
        return;
    }
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Viewport::scrollRectToVisible: the rectangle is not finite.";
        return;
    }
    // Validating the view and asking its size run the view's own code, which could remove it from
    // here; the reference keeps the pointer usable for the comparison below.
    const util::Ref<Component> keepAlive(view);
    if (!view->isValid()) {
        view->validate();
    }
    const Dimension size = getViewSize();
    // The rectangle's origin goes to the corner, as far as keeps the rectangle inside the view.
    const double x = std::max(0.0, std::min(rect.x, size.width - rect.width));
    // In a view 300 high, a rectangle at 280 with height 50 gives min(280, 250) = 250. One taller
    // than the view gives a negative bound, which the outer max turns into 0.
    const double y = std::max(0.0, std::min(rect.y, size.height - rect.height));
    if (getView() != view || isAt(*view, -x, -y)) {
        return;
    }
    view->setLocation(Point(-x, -y));
    fireStateChanged();
}

void Viewport::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void Viewport::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

Dimension Viewport::getExtentSize() const { return getSize(); }

Component* Viewport::getView() const { return getComponentCount() > 0 ? getComponent(0) : nullptr; }

// The position is the point of the view at the viewport's corner, the negative of the view's
// location: a view at (-30, 0) has position (30, 0).
Point Viewport::getViewPosition() const
{
    const Component* view = getView();
    if (view == nullptr) {
        return Point(0, 0);
    }
    const Point location = view->getLocation();
    // 0 - x rather than -x: a view at 0 is at position 0, not -0.
    return Point(0.0 - location.x, 0.0 - location.y);
}

Rectangle Viewport::getViewRect() const
{
    const Point position = getViewPosition();
    const Dimension extent = getExtentSize();
    return Rectangle(position.x, position.y, extent.width, extent.height);
}

// This is the preferred size, which can differ from the size the view has now; ViewportLayout
// reports it as the viewport's preferred size.
Dimension Viewport::getViewSize() const
{
    const Component* view = getView();
    return view != nullptr ? view->getPreferredSize() : Dimension(0, 0);
}

void Viewport::setExtentSize(const Dimension& size)
{
    if (size != getSize()) {
        setSize(size);
        fireStateChanged();
    }
}

void Viewport::setView(Component* view)
{
    if (view == getView()) {
        return;
    }
    if (view != nullptr && isAncestor(view, *this)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Viewport::setView: a component cannot contain itself.";
        return;
    }
    // Listeners and the removed view may let go of the viewport before this method ends.
    const util::Ref<Viewport> keepAlive(this);
    const bool wasReplacing = m_replacingView;
    m_replacingView = true;
    removeAll();
    if (view != nullptr) {
        add(view);
    }
    // Restored before the event, so that a listener which removes the view causes an event again.
    // The whole exchange sends one event here.
    m_replacingView = wasReplacing;
    fireStateChanged();
}

void Viewport::setViewPosition(const Point& position)
{
    Component* view = getView();
    if (view == nullptr) {
        return;
    }
    // A NaN would never compare equal in isAt(), so it is refused before it can reach the view.
    if (!isFinite(position)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Viewport::setViewPosition: the position is not finite.";
        return;
    }
    // The position is not limited to the view here; ViewportLayout brings it into range at the
    // next layout.
    if (!isAt(*view, 0.0 - position.x, 0.0 - position.y)) {
        view->setLocation(Point(0.0 - position.x, 0.0 - position.y));
        fireStateChanged();
    }
}

void Viewport::setViewSize(const Dimension& size)
{
    Component* view = getView();
    // Compares with the size the view has now, not with the preferred size that getViewSize()
    // gives.
    if (view != nullptr && view->getSize() != size) {
        view->setSize(size);
        fireStateChanged();
    }
}

void Viewport::fireStateChanged()
{
    // A listener may release the viewport.
    const util::Ref<Viewport> keepAlive(this);
    ChangeEvent event(this);
    m_changeListeners.deliver([&event](ChangeListener* listener) { listener->stateChanged(event); });
}

} // namespace ui
