#pragma once

#include "ui/core/KeyListener.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseMotionAdapter.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/widgets/buttons/ItemListener.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/lists/ListDataListener.h"
#include "ui/widgets/lists/ListSelectionListener.h"
#include "ui/widgets/menus/ComboPopup.h"
#include "ui/widgets/menus/MenuElement.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "util/Ref.h"

namespace ui {

class ComboBox;
class ScrollPane;

// The popup of a combo box: a popup menu holding a list of the box's items, placed so that the
// selected item lies over the box. Moving the pointer highlights a row; releasing the button on
// a row (not the release of the press that opened it) closes the popup and chooses the row.
//
// The popup knows its combo box without a reference (the box holds its look, which holds the
// popup); the look's uninstallingUi cuts the link, after which the popup does nothing. Main
// thread only.
// It listens to its box and its list for itself: the script modules do not see it as a listener.
class BasicComboPopup : public PopupMenu, public ComboPopup
#ifndef SWIG
    , public ItemListener, public KeyListener, public ListDataListener, public ListSelectionListener,
      public MouseAdapter, public MouseMotionAdapter, public PropertyChangeListener
#endif
{
public:
    // The list as a menu element: part of the popup's menu tree, deaf to menu input.
    class _MenuElementList : public List, public MenuElement {
    public:
        explicit _MenuElementList(ListModel* model) : List(model) {}
        const Component* getComponent() const override { return this; }
        Component* getComponent() override { return this; }
        MenuElement* getSubElement(uint32_t) override { return nullptr; }
        uint32_t getSubElementCount() override { return 0; }
        void menuSelectionChanged(bool) override {}
        void processKeyEvent(KeyEvent&, MenuElementPath&, MenuSelectionManager&) override {}
        void processMouseEvent(MouseEvent&, MenuElementPath&, MenuSelectionManager&) override {}

    protected:
        using List::processKeyEvent;
        using List::processMouseEvent;
    };

    explicit BasicComboPopup(ComboBox* comboBox);
    ~BasicComboPopup() override;

    // --- combo popup ---
    using PopupMenu::show;
    List* getList() override;
    void hide() override;
    bool isVisible() const override { return Component::isVisible(); }
    void show() override;
    void uninstallingUi() override;
    virtual bool isFocusTraversable() const { return false; }
    // Closing lets go of the box (the invoker), which holds the popup through its look.
    void setVisible(bool visible) override;
    // Down and Up move the list's highlight, Enter chooses the highlighted item and closes,
    // Escape closes and keeps the box's choice. Those keys are consumed, their releases too.
    void processKeyEvent(KeyEvent& event, MenuElementPath& path, MenuSelectionManager& manager) override;

    // --- listener roles ---
    void itemStateChanged(ItemEvent& event) override;
    void keyPressed(KeyEvent&) override {}
    void keyReleased(KeyEvent&) override {}
    void keyTyped(KeyEvent&) override {}
    void contentsChanged(ListDataEvent&) override {}
    void intervalAdded(ListDataEvent&) override {}
    void intervalRemoved(ListDataEvent&) override {}
    void valueChanged(ListSelectionEvent& event) override;
    void mousePressed(MouseEvent&) override {}
    void mouseReleased(MouseEvent& event) override;
    void mouseDragged(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void propertyChange(PropertyChangeEvent& event) override;

protected:
    using PopupMenu::processKeyEvent;
    virtual List* createList();
    virtual ScrollPane* createScroller();

private:
    void configureList();
    // Selects the box's selected index in the list (or clears the list's selection).
    void syncListSelection();
    // Where show puts the popup, in the box's coordinates.
    Point getPopupLocation();
    // Highlights the row under the event's point.
    void highlightRowAt(MouseEvent& event);
    void detach();

    ComboBox* m_comboBox;
    util::Ref<List> m_list;
    util::Ref<ScrollPane> m_scroller;
    double m_lastShowTime = 0.0;
};

} // namespace ui
