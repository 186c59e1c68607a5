#pragma once

#include <cstdint>

#include "ui/base/Object.h"

namespace ui {

class ComboBoxModel;

// Picks a combo box's item for a typed key. The toolkit has no implementation of its own.
class KeySelectionManager : public Object {
public:
    ~KeySelectionManager() override = default;

    // The index of the item to select, or util::INVALID_INDEX for none.
    virtual uint32_t selectionForKey(int32_t keyChar, ComboBoxModel* model) = 0;
};

} // namespace ui
