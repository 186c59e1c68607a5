#pragma once

#include "ui/core/KeyEvent.h"
#include "ui/widgets/menus/MenuElement.h"
#include "util/Ref.h"

namespace ui {

// A key event in an open menu, with the selected path and the manager that holds it.
class MenuKeyEvent : public KeyEvent {
public:
    // The path is copied; the manager (may be null) is retained.
    MenuKeyEvent(Component* source, uint32_t id, double when, uint32_t modifiers, int32_t keyCode, char keyChar,
        const MenuElementPath& path, MenuSelectionManager* manager);
    ~MenuKeyEvent() override;

    const MenuElementPath& getPath() const { return m_path; }
    MenuSelectionManager* getMenuSelectionManager() const { return m_manager.get(); }

private:
    MenuElementPath m_path;
    util::Ref<MenuSelectionManager> m_manager;
};

} // namespace ui
