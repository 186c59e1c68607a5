#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class Component;
class KeyEvent;
class MenuElement;
class MenuSelectionManager;
class MouseEvent;

// A selected menu path, outermost element first. The elements are not retained.
using MenuElementPath = std::vector<MenuElement*>;

// What takes part in a menu: popup menus and menu items. Main thread.
class MenuElement {
public:
    virtual ~MenuElement();

    // The component that shows the element; valid while the element lives.
    virtual const Component* getComponent() const = 0;
    virtual Component* getComponent() = 0;
    // Null for an index at or beyond the count.
    virtual MenuElement* getSubElement(uint32_t index) = 0;
    virtual uint32_t getSubElementCount() = 0;
    // The element enters (true) or leaves (false) the selected path.
    virtual void menuSelectionChanged(bool included) = 0;
    virtual void processKeyEvent(KeyEvent& event, MenuElementPath& path, MenuSelectionManager& manager) = 0;
    virtual void processMouseEvent(MouseEvent& event, MenuElementPath& path, MenuSelectionManager& manager) = 0;
};

} // namespace ui
