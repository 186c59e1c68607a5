#pragma once

#include <cstdint>
#include <vector>

#include "ui/widgets/lists/AbstractListModel.h"
#include "util/Ref.h"

namespace ui {

// The items of a combo box and its selected item. The model retains each item while it holds
// it; the selected item is one of them (or null) and holds no reference of its own. An index out
// of range is logged and changes nothing. Main thread.
class ComboBoxModel : public AbstractListModel {
public:
    ComboBoxModel();
    // Removes the items as removeAllElements does: the listeners hear of it.
    ~ComboBoxModel() override;

    // Null at an index not below the size.
    Object* getElementAt(uint32_t index) const override;
    uint32_t getSize() const override;

    void addElement(Object* item);
    // The index must not exceed the size.
    void insertElementAt(Object* item, uint32_t index);
    // Removing the selected item clears the selection without an event of its own.
    void removeElementAt(uint32_t index);
    // The first occurrence of the pointer; an item the model does not hold is logged.
    void removeElement(Object* item);
    // One removal per item, the last first.
    void removeAllElements();
    // The first occurrence of the pointer; 0 when the item is not held.
    uint32_t getIndexOf(Object* item) const;

    Object* getSelectedItem() const { return m_selectedItem; }
    // Null clears the selection; an item not held selects the first item. Fires
    // contentsChanged with the index found (0 for null); the current item does nothing.
    void setSelectedItem(Object* item);

private:
    // The first occurrence of the pointer, or the end.
    std::vector<util::Ref<Object>>::const_iterator find(const Object* item) const;

    std::vector<util::Ref<Object>> m_items;
    Object* m_selectedItem = nullptr;
};

} // namespace ui
