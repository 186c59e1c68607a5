#pragma once

#include "ui/core/KeyStroke.h"
#include "ui/widgets/buttons/AbstractButton.h"
#include "ui/widgets/menus/MenuDragMouseListener.h"
#include "ui/widgets/menus/MenuElement.h"
#include "ui/widgets/menus/MenuKeyListener.h"
#include "util/ListenerList.h"

namespace ui {

class Icon;
class MenuDragMouseEvent;
class MenuKeyEvent;

// A button in a popup menu. Entering it appends it to the panel's selected menu path, leaving
// drops it again, and a release on it while armed performs its action and closes the menu. It is
// armed while it is on the path. Main thread.
class MenuItem : public AbstractButton, public MenuElement {
public:
    // The text is copied; null for none. The icon is retained; null for none.
    explicit MenuItem(const char* text = nullptr, Icon* icon = nullptr);
    ~MenuItem() override;

    // An item that leaves the tree while on the selected path takes itself and what lies after
    // it off the path.
    void removeNotify() override;

    // Key code 255 (no key) until set. Kept for scripts: nothing matches keys against it.
    KeyStroke getAccelerator() const { return m_accelerator; }
    void setAccelerator(const KeyStroke& accelerator);

    void addMenuKeyListener(MenuKeyListener* listener);
    void removeMenuKeyListener(MenuKeyListener* listener);
    void addMenuDragMouseListener(MenuDragMouseListener* listener);
    void removeMenuDragMouseListener(MenuDragMouseListener* listener);

    // --- the menu element: the item itself, without sub-elements ---
    const Component* getComponent() const override { return this; }
    Component* getComponent() override { return this; }
    MenuElement* getSubElement(uint32_t index) override;
    uint32_t getSubElementCount() override;
    // Arms or disarms the model, and selects the item in its popup (or clears the popup's
    // selection).
    void menuSelectionChanged(bool included) override;
    // Pressed, released and typed keys go to the menu key listeners.
    void processKeyEvent(KeyEvent& event, MenuElementPath& path, MenuSelectionManager& manager) override;
    // Entering, leaving, pressing and releasing move the manager's path (the path argument is
    // not used) and are consumed.
    void processMouseEvent(MouseEvent& event, MenuElementPath& path, MenuSelectionManager& manager) override;

    // Performs the action as a release on the armed item does (nothing when the item is not
    // armed), disarms it and closes the menu, unless the action opened another menu.
    void activate(MenuSelectionManager& manager);

    void processMenuKeyEvent(MenuKeyEvent& event);
    void processMenuDragMouseEvent(MenuDragMouseEvent& event);

    void fireMenuKeyPressed(MenuKeyEvent& event);
    void fireMenuKeyReleased(MenuKeyEvent& event);
    void fireMenuKeyTyped(MenuKeyEvent& event);
    void fireMenuDragMouseDragged(MenuDragMouseEvent& event);
    void fireMenuDragMouseEntered(MenuDragMouseEvent& event);
    void fireMenuDragMouseExited(MenuDragMouseEvent& event);
    void fireMenuDragMouseReleased(MenuDragMouseEvent& event);

    // New events (the caller deletes them) from the event, the path and the manager.
    static MenuKeyEvent* createMenuKeyEvent(
        const KeyEvent& event, const MenuElementPath& path, MenuSelectionManager* manager);
    static MenuDragMouseEvent* createMenuDragMouseEvent(
        const MouseEvent& event, const MenuElementPath& path, MenuSelectionManager* manager);

protected:
    // Through the panel's menu selection manager, then the component's default when not
    // consumed.
    void processKeyEvent(KeyEvent& event) override;
    void processMouseEvent(MouseEvent& event) override;

private:
    util::ListenerList<MenuKeyListener> m_menuKeyListeners;
    util::ListenerList<MenuDragMouseListener> m_menuDragMouseListeners;
    KeyStroke m_accelerator;
};

} // namespace ui
