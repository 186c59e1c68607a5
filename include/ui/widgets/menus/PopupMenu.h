#pragma once

#include <optional>
#include <string>

#include "ui/base/Insets.h"
#include "ui/core/Container.h"
#include "ui/widgets/menus/MenuElement.h"
#include "ui/widgets/menus/PopupMenuListener.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class MenuItem;
class SingleSelectionModel;

// A lightweight popup: a column of menu items and separators that show puts into the root pane's
// layered pane at the popup layer and makes the panel's whole selected menu path. It hides when
// it leaves the path. Main thread.
class PopupMenu : public Container, public MenuElement {
public:
    // The label is copied; null for none.
    explicit PopupMenu(const char* label = nullptr);
    ~PopupMenu() override;

    // A popup that leaves the tree while on the selected path closes (show's own move aside).
    void removeNotify() override;

    // The most children a popup holds: each show lays out and paints all of them, so a longer
    // menu is refused (logged) past it; a long choice belongs in a list.
    static constexpr uint32_t MAX_ITEMS = 1024;

    using Container::add;
    using Container::getComponent;
    // Refused, logged, past MAX_ITEMS.
    void add(Component* component, uint32_t index, const void* constraints) override;
    // Appends the item and answers it; null when refused.
    MenuItem* add(MenuItem* item);
    // Appends a new item with the text, which the popup alone holds, and answers it; null when
    // refused.
    MenuItem* add(const char* text);
    void insert(Component* component, uint32_t index);
    // A light horizontal line with room above and below.
    void addSeparator();
    // The child index; -1 when the component is not a child.
    int32_t getComponentIndex(const Component* component) const;

    // Not retained for the caller; may be null.
    Component* getInvoker() const { return m_invoker.get(); }
    void setInvoker(Component* invoker);
    // Whether the invoker is still in the popup's panel (true without an invoker).
    bool isInvokerShowing() const;
    // Null when there is none; valid until the label changes.
    const char* getLabel() const { return m_label ? m_label->c_str() : nullptr; }
    void setLabel(const char* label);
    Insets getMargin() const { return Insets(0, 0, 0, 0); }
    // Not retained for the caller; may be null.
    SingleSelectionModel* getSelectionModel() const { return m_selectionModel.get(); }
    void setSelectionModel(SingleSelectionModel* model);
    // Selects the component's child index (-1 when it is not a child).
    void setSelected(Component* component);
    bool isBorderPainted() const { return m_borderPainted; }
    void setBorderPainted(bool painted);
    bool isPopupTrigger(const MouseEvent& event) const;

    void addPopupMenuListener(PopupMenuListener* listener);
    void removePopupMenuListener(PopupMenuListener* listener);
    void firePopupMenuCanceled();
    void firePopupMenuWillBecomeInvisible();
    void firePopupMenuWillBecomeVisible();

    // Shows the popup at the point (in the invoker's coordinates) in the invoker's root pane, on
    // the popup layer in front of the other popups, and makes it the panel's selected menu path.
    // It is kept inside the root pane: shifted left at the right edge, and put above the point
    // when there is no room below; one taller than the root pane starts at its top and scrolls
    // with the wheel. Nothing happens without an invoker in a root pane.
    void show(Component* invoker, int x, int y, bool unused = false);
    // Listeners hear of a change before it happens; nothing when the visibility stays.
    void setVisible(bool visible) override;

    // --- the menu element: the popup, with its menu-element children as sub-elements ---
    const Component* getComponent() const override { return this; }
    Component* getComponent() override { return this; }
    MenuElement* getSubElement(uint32_t index) override;
    uint32_t getSubElementCount() override;
    // Leaving the path hides the popup.
    void menuSelectionChanged(bool included) override;
    // Up and Down move the selection through the enabled items, round at the ends; Enter and
    // Space activate the selected item; a typed letter selects the next item whose text starts
    // with it, and activates it when it is the only one; Escape closes this popup. The path
    // argument is not used: the popup works on the manager's path.
    void processKeyEvent(KeyEvent& event, MenuElementPath& path, MenuSelectionManager& manager) override;
    void processMouseEvent(MouseEvent& event, MenuElementPath& path, MenuSelectionManager& manager) override;

protected:
    using Container::processKeyEvent;
    using Container::processMouseEvent;
    // The children are laid out, then moved up by the scroll offset.
    void doLayout() override;
    // A popup that reaches past the bottom of its parent scrolls its children with the wheel.
    void processMouseWheelEvent(MouseWheelEvent& event) override;

private:
    // The enabled, visible items, in child order.
    std::vector<MenuItem*> choosableItems() const;
    // The item becomes the element after this popup on the manager's path, scrolled into view.
    void selectItem(MenuItem* item, MenuSelectionManager& manager);
    // Scrolls a popup that reaches past its parent's bottom so that the child shows.
    void scrollToShow(const Component& child);

    util::ListenerList<PopupMenuListener> m_popupMenuListeners;
    util::Ref<Component> m_invoker;
    util::Ref<SingleSelectionModel> m_selectionModel;
    std::optional<std::string> m_label;
    bool m_borderPainted = false;
    bool m_moving = false;
    // How far the children are moved up; 0 unless the popup reaches past its parent's bottom.
    int m_scrollOffset = 0;
};

} // namespace ui
