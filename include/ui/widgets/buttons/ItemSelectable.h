#pragma once

#include <cstdint>

namespace ui {

class ItemListener;
class Object;

// Something with selectable items (the combo box). Implementers also derive from Object,
// which becomes the source of their item events. Main thread.
class ItemSelectable {
public:
    virtual ~ItemSelectable() = default;

    virtual void addItemListener(ItemListener* listener) = 0;
    // The selected item, or null.
    virtual Object* getSelectedObject() const = 0;
    // 1 when an item is selected, else 0.
    virtual int32_t getSelectedObjectCount() const = 0;
    virtual void removeItemListener(ItemListener* listener) = 0;
};

} // namespace ui
