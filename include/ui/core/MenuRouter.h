#pragma once

#include "ui/base/Object.h"

namespace ui {

class Component;
class KeyEvent;
class Point;

// What the event dispatcher asks of a panel's open menus. The menus family implements it (the
// menu selection manager), and the native panel gives one to each global it makes. Main thread.
class MenuRouter : public Object {
public:
    ~MenuRouter() override = default;

    // Whether a menu is open (the selected path is not empty).
    virtual bool isMenuOpen() const = 0;
    // Whether the component shows an element of the open menu. False when no menu is open.
    virtual bool isComponentPartOfCurrentMenu(const Component& component) = 0;
    // The open menu's component under the point (in the source's coordinates); null when none.
    virtual Component* componentForPoint(const Component& source, const Point& point) = 0;
    // Closes the open menu.
    virtual void clearSelectedPath() = 0;
    // A key for the open menu, which consumes the keys it acts on.
    virtual void processKeyEvent(KeyEvent& event) = 0;
};

} // namespace ui
