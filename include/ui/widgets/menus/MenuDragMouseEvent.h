#pragma once

#include "ui/core/MouseEvent.h"
#include "ui/widgets/menus/MenuElement.h"
#include "util/Ref.h"

namespace ui {

// A mouse event over a menu item while a button is down, with the selected path and the manager
// that holds it.
class MenuDragMouseEvent : public MouseEvent {
public:
    // The path is copied; the manager (may be null) is retained.
    MenuDragMouseEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t x, int32_t y,
        uint32_t clickCount, bool popupTrigger, const MenuElementPath& path, MenuSelectionManager* manager);
    ~MenuDragMouseEvent() override;

    const MenuElementPath& getPath() const { return m_path; }
    MenuSelectionManager* getMenuSelectionManager() const { return m_manager.get(); }

private:
    MenuElementPath m_path;
    util::Ref<MenuSelectionManager> m_manager;
};

} // namespace ui
