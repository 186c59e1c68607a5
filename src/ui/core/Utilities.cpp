/*
 * Finds the panel, root or validate root of a component by walking up its parents, and converts
 * points between component, panel and screen coordinates. Conversions add up the locations between
 * a component and its nearest panel and leave the step between panel and screen to the panel.
 */
#include "ui/core/Utilities.h"

#include "ui/core/NativeRoot.h"

namespace ui {

namespace {

// The integer location of the component and of each ancestor below the panel, summed.
Point offsetInPanel(const Component& component, const NativeRoot& panel)
{
    Point offset;
    // The panel's own location is left out, as its conversions work in coordinates inside it. A
    // button at (5, 5) in a container at (10, 20) gives (15, 25).
    for (const Component* c = &component; c != nullptr && c != &panel; c = c->getParent()) {
        offset.translate(c->getX(), c->getY());
    }
    return offset;
}

} // namespace

const NativeRoot* Utilities::getNativePanel(const Component& component)
{
    // The walk starts at the component itself, so a panel is its own panel, and the nearest one
    // wins if panels are nested.
    for (const Component* c = &component; c != nullptr; c = c->getParent()) {
        if (const auto* panel = dynamic_cast<const NativeRoot*>(c)) {
            return panel;
        }
    }
    return nullptr;
}

NativeRoot* Utilities::getNativePanel(Component& component)
{
    return const_cast<NativeRoot*>(getNativePanel(static_cast<const Component&>(component)));
}

Component* Utilities::getRoot(Component& component)
{
    // A component without a parent is its own root, so the result is never null.
    Component* root = &component;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return root;
}

Component* Utilities::getValidateRoot(Component& component)
{
    for (Component* c = &component; c != nullptr; c = c->getParent()) {
        if (c->isValidateRoot()) {
            return c;
        }
    }
    return nullptr;
}

Point Utilities::convertPointToScreen(const Point& point, const Component& component)
{
    const NativeRoot* panel = getNativePanel(component);
    // A component outside any panel has no place on the screen; callers get a default point, with
    // nothing to mark it as a failure.
    if (panel == nullptr) {
        return Point();
    }
    const Point offset = offsetInPanel(component, *panel);
    Point p = point;
    p.translate(offset.x, offset.y);
    return panel->toGlobalCoordinates(p);
}

Point Utilities::convertPointFromScreen(const Point& point, const Component& component)
{
    const NativeRoot* panel = getNativePanel(component);
    if (panel == nullptr) {
        return Point();
    }
    const Point offset = offsetInPanel(component, *panel);
    Point p = panel->toLocalCoordinates(point);
    // Undoes the translation of convertPointToScreen: with an offset of (15, 25), the panel point
    // (20, 30) becomes (5, 5).
    p.translate(-offset.x, -offset.y);
    return p;
}

Point Utilities::convertPoint(const Component& from, const Point& point, const Component& to)
{
    // Within one panel the screen cancels out: no question to the window system, and no answer
    // from a window that moved between two questions.
    const NativeRoot* panel = getNativePanel(from);
    if (panel != nullptr && panel == getNativePanel(to)) {
        const Point fromOffset = offsetInPanel(from, *panel);
        const Point toOffset = offsetInPanel(to, *panel);
        Point p = point;
        // With offsets (15, 25) and (10, 20), the point (1, 1) becomes (6, 6).
        p.translate(fromOffset.x - toOffset.x, fromOffset.y - toOffset.y);
        return p;
    }
    return convertPointFromScreen(convertPointToScreen(point, from), to);
}

} // namespace ui
