#pragma once

#include <cstdint>

#include "ui/base/Object.h"

namespace ui {

class ListDataListener;

// The items of a list: a count and the item at each index, with list-data listeners told of
// changes. Main thread.
class ListModel : public Object {
public:
    ~ListModel() override = default;

    virtual void addListDataListener(ListDataListener* listener) = 0;
    // The item at the index (not retained for the caller); null at an index not below the size.
    virtual Object* getElementAt(uint32_t index) const = 0;
    virtual uint32_t getSize() const = 0;
    virtual void removeListDataListener(ListDataListener* listener) = 0;
};

} // namespace ui
