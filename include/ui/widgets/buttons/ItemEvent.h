#pragma once

#include <cstdint>

#include "ui/core/Event.h"
#include "util/Ref.h"

namespace ui {

class ItemSelectable;

// An item selected or deselected; the id is the state change. The source is the item
// selectable's object part; the item (may be null) is retained while the event lives.
class ItemEvent : public Event {
public:
    ItemEvent(ItemSelectable* source, Object* item, ItemEventType stateChange);
    ItemEvent(const ItemEvent& other);
    ItemEvent& operator=(const ItemEvent& other);
    ~ItemEvent() override;

    Object* getItem() const;
    // The source seen as an item selectable, or null.
    ItemSelectable* getItemSelectable() const;
    uint32_t getStateChange() const;

private:
    util::Ref<Object> m_item;
};

} // namespace ui
