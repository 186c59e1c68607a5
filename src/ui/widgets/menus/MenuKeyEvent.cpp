/*
 * Builds a key event that carries, beside the usual key data, a menu path and the selection
 * manager handed in by its creator.
 */
#include "ui/widgets/menus/MenuKeyEvent.h"

#include "ui/widgets/menus/MenuSelectionManager.h"

namespace ui {

MenuKeyEvent::MenuKeyEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t keyCode,
    char keyChar, const MenuElementPath& path, MenuSelectionManager* manager)
    : KeyEvent(source, id, when, modifiers, keyCode, keyChar), m_path(path), m_manager(manager)
{
}

MenuKeyEvent::~MenuKeyEvent() = default;

} // namespace ui
