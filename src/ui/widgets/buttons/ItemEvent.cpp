#include "ui/widgets/buttons/ItemEvent.h"

#include "ui/base/Object.h"
#include "ui/widgets/buttons/ItemSelectable.h"

namespace ui {

ItemEvent::ItemEvent(ItemSelectable* source, Object* item, ItemEventType stateChange)
    : Event(dynamic_cast<Object*>(source), stateChange), m_item(item)
{
    util::retain(m_item);
}

ItemEvent::ItemEvent(const ItemEvent& other) : Event(other), m_item(other.m_item)
{
    util::retain(m_item);
}

ItemEvent& ItemEvent::operator=(const ItemEvent& other)
{
    Event::operator=(other);
    util::retain(other.m_item);
    util::release(m_item);
    m_item = other.m_item;
    return *this;
}

ItemEvent::~ItemEvent()
{
    util::release(m_item);
}

Object* ItemEvent::getItem() const
{
    return m_item;
}

ItemSelectable* ItemEvent::getItemSelectable() const
{
    return dynamic_cast<ItemSelectable*>(getSource());
}

uint32_t ItemEvent::getStateChange() const
{
    return getId();
}

} // namespace ui
