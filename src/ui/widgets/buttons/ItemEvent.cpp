/*
 * An event about one item of an ItemSelectable: the state change travels as the event's id, and
 * the source is stored as an Object and cast back when asked for.
 */
#include "ui/widgets/buttons/ItemEvent.h"

#include "ui/base/Object.h"
#include "ui/widgets/buttons/ItemSelectable.h"

namespace ui {

ItemEvent::ItemEvent(ItemSelectable* source, Object* item, ItemEventType stateChange)
    : Event(dynamic_cast<Object*>(source), stateChange), m_item(item)
{
}

ItemEvent::ItemEvent(const ItemEvent& other) = default;

ItemEvent& ItemEvent::operator=(const ItemEvent& other) = default;

ItemEvent::~ItemEvent() = default;

Object* ItemEvent::getItem() const
{
    return m_item.get();
}

ItemSelectable* ItemEvent::getItemSelectable() const
{
    // Null when the event has no source.
    return dynamic_cast<ItemSelectable*>(getSource());
}

uint32_t ItemEvent::getStateChange() const
{
    return getId();
}

} // namespace ui
