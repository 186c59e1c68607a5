#pragma once

#include <cstdint>
#include <vector>

#include "ui/widgets/lists/AbstractListModel.h"
#include "util/Ref.h"

namespace ui {

// A list model over an array of items. The model retains each item while it holds it, so an
// item stays valid for as long as a list shows it. An index out of range is logged and changes
// nothing. Main thread.
class DefaultListModel : public AbstractListModel {
public:
    DefaultListModel();
    ~DefaultListModel() override;

    Object* getElementAt(uint32_t index) const override;
    uint32_t getSize() const override;

    void addElement(Object* item);
    // The index must not exceed the size.
    void insertElementAt(Object* item, uint32_t index);
    // Removes the item at the index and answers it (the model's reference handed over), or null
    // when the index is out of range.
    util::Ref<Object> removeElementAt(uint32_t index);
    // Removes the first occurrence of the pointer; false when absent.
    bool removeElement(Object* item);
    void removeAllElements();

    // util::INVALID_INDEX when absent.
    uint32_t indexOf(Object* item) const;
    uint32_t lastIndexOf(Object* item) const;
    bool contains(Object* item) const;
    bool isEmpty() const;

private:
    std::vector<util::Ref<Object>> m_items;
};

} // namespace ui
