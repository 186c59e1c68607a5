#pragma once

#include <cstdint>
#include <string>

#include "ui/core/Component.h"
#include "ui/widgets/buttons/ItemSelectable.h"
#include "ui/widgets/lists/ListDataListener.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class ActionListener;
class ComboBoxModel;
class ItemListener;
class KeySelectionManager;
class ListCellRenderer;
class PopupMenuListener;

// The drop-down chooser: shows the selected item of its model and opens a popup list of the
// items when pressed (its look, ui::ComboBoxUi). Model changes reach its listeners as item
// events (the old item deselected, the new one selected) and one action event per change of
// the model's contents.
//
// The item last reported as selected is held with a reference, so that its deselection can be
// reported after the model has dropped it. Main thread only.
// It listens to its model for itself: the script modules do not see it as a listener.
class ComboBox : public Component, public ItemSelectable
#ifndef SWIG
    , public ListDataListener
#endif
{
public:
    // Without a model a new empty one is made. A look (ui::ComboBoxUi) is installed.
    explicit ComboBox(ComboBoxModel* model = nullptr);
    ~ComboBox() override;

    // --- item selectable ---
    void addItemListener(ItemListener* listener) override;
    Object* getSelectedObject() const override;
    int32_t getSelectedObjectCount() const override;
    void removeItemListener(ItemListener* listener) override;

    // --- list-data listener (the model) ---
    void contentsChanged(ListDataEvent& event) override;
    void intervalAdded(ListDataEvent& event) override;
    void intervalRemoved(ListDataEvent& event) override;

    // No change of behaviour.
    void setEnabled(bool enabled) override;

    // --- model and look properties ---
    ComboBoxModel* getModel() const { return m_model.get(); }
    // Fires "model"; a null model is allowed (the box then shows nothing).
    void setModel(ComboBoxModel* model);
    ListCellRenderer* getRenderer() const { return m_renderer.get(); }
    // Fires "renderer".
    void setRenderer(ListCellRenderer* renderer);
    Object* getPrototypeDisplayValue() const { return m_prototypeDisplayValue.get(); }
    void setPrototypeDisplayValue(Object* value);
    KeySelectionManager* getKeySelectionManager() const { return m_keySelectionManager.get(); }
    void setKeySelectionManager(KeySelectionManager* manager);
    int32_t getMaximumRowCount() const { return m_maximumRowCount; }
    void setMaximumRowCount(int32_t count) { m_maximumRowCount = count; }
    const char* getActionCommand() const { return m_actionCommand.c_str(); }
    // Null is kept as "".
    void setActionCommand(const char* command);

    // --- items (forwarded to the model; nothing without one) ---
    uint32_t getItemCount() const;
    Object* getItemAt(uint32_t index) const;
    void addItem(Object* item);
    void insertItemAt(Object* item, uint32_t index);
    void removeItem(Object* item);
    void removeItemAt(uint32_t index);
    void removeAllItems();

    // --- selection ---
    Object* getSelectedItem() const;
    void setSelectedItem(Object* item);
    // util::INVALID_INDEX without a selection.
    uint32_t getSelectedIndex() const;
    // util::INVALID_INDEX clears the selection; an index out of range is logged.
    void setSelectedIndex(uint32_t index);
    // Through the key selection manager; false without one, without a model or without a match.
    bool selectWithKeyChar(int32_t keyChar);

    // --- popup (through the look) ---
    void showPopup();
    void hidePopup();
    void setPopupVisible(bool visible);
    bool isPopupVisible() const;

    // --- listeners ---
    void addActionListener(ActionListener* listener);
    void removeActionListener(ActionListener* listener);
    // Kept for scripts; nothing in the toolkit notifies them.
    void addPopupMenuListener(PopupMenuListener* listener);
    void removePopupMenuListener(PopupMenuListener* listener);

    // A box taken out of its tree closes its popup.
    void removeNotify() override;

protected:
    // Down (also with Alt), Space and Enter open the popup of a box that has items.
    void processKeyEvent(KeyEvent& event) override;

private:
    // Compares the model's selection with the item last reported (and sends one action event
    // when asked), now or after the report that is running.
    void report(bool withAction);
    // Reports a change of the model's selection to the item listeners.
    void selectedItemChanged();
    void fireActionEvent();

    util::ListenerList<ActionListener> m_actionListeners;
    util::ListenerList<ItemListener> m_itemListeners;
    util::ListenerList<PopupMenuListener> m_popupMenuListeners;
    util::Ref<ComboBoxModel> m_model;
    util::Ref<KeySelectionManager> m_keySelectionManager;
    util::Ref<Object> m_prototypeDisplayValue;
    util::Ref<Object> m_selectedItemReminder;
    util::Ref<ListCellRenderer> m_renderer;
    std::string m_actionCommand;
    int32_t m_maximumRowCount = 10;
    uint32_t m_pendingActions = 0;
    bool m_comparisonPending = false;
    bool m_reporting = false;
};

} // namespace ui
