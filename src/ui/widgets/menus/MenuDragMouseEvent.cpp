/*
 * Carries a mouse event's data together with a menu element path and the selection manager;
 * MenuItem::createMenuDragMouseEvent fills one from an ordinary mouse event.
 */
#include "ui/widgets/menus/MenuDragMouseEvent.h"

#include "ui/widgets/menus/MenuSelectionManager.h"

namespace ui {

MenuDragMouseEvent::MenuDragMouseEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t x,
    int32_t y, uint32_t clickCount, bool popupTrigger, const MenuElementPath& path, MenuSelectionManager* manager)
    : MouseEvent(source, id, when, modifiers, x, y, clickCount, popupTrigger), m_path(path), m_manager(manager)
{
}

MenuDragMouseEvent::~MenuDragMouseEvent() = default;

} // namespace ui
