#pragma once

#include <cstdint>

#include "ui/base/Object.h"

namespace ui {

class Component;
class List;

// Turns an item of a list into a component that measures and paints it. Main thread.
class ListCellRenderer : public Object {
public:
    ~ListCellRenderer() override = default;

    // A component for the item, with one reference for the caller, which releases it when done;
    // may be null.
    virtual Component* getListCellRendererComponent(List* list, Object* item, uint32_t index, bool isSelected,
                                                    bool cellHasFocus) = 0;
};

} // namespace ui
