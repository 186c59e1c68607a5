/*
 * Immutable record of one adjustment: type, value and adjusting flag are fixed at construction and
 * only read afterwards.
 */
#include "ui/widgets/panes/AdjustmentEvent.h"

#include "ui/base/Object.h"
#include "ui/widgets/panes/Adjustable.h"

namespace ui {

// The base event stores an Object, so the source is cross-cast; an Adjustable that is not also an
// Object becomes null.
AdjustmentEvent::AdjustmentEvent(Adjustable* source, AdjustmentType type, int32_t value, bool isAdjusting)
    : Event(dynamic_cast<Object*>(source), ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED),
      m_type(type),
      m_value(value),
      m_isAdjusting(isAdjusting)
{
}

AdjustmentEvent::~AdjustmentEvent() = default;

Adjustable* AdjustmentEvent::getAdjustable() const
{
    return dynamic_cast<Adjustable*>(getSource());
}

AdjustmentType AdjustmentEvent::getAdjustmentType() const
{
    return m_type;
}

int32_t AdjustmentEvent::getValue() const
{
    return m_value;
}

bool AdjustmentEvent::isValueAdjusting() const
{
    return m_isAdjusting;
}

} // namespace ui
