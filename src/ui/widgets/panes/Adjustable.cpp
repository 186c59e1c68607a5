/*
 * Keeps the adjustment listeners and delivers one event to them by reference. That event lives on
 * the stack of fireAdjustmentValueChanged, so a listener must copy what it needs and not keep its
 * address.
 */
#include "ui/widgets/panes/Adjustable.h"

namespace ui {

Adjustable::Adjustable() = default;

Adjustable::~Adjustable() = default;

void Adjustable::addAdjustmentListener(AdjustmentListener* listener)
{
    m_adjustmentListeners.addListener(listener);
}

void Adjustable::removeAdjustmentListener(AdjustmentListener* listener)
{
    m_adjustmentListeners.removeListener(listener);
}

void Adjustable::fireAdjustmentValueChanged(AdjustmentType type, int32_t value, bool isAdjusting)
{
    AdjustmentEvent event(this, type, value, isAdjusting);
    m_adjustmentListeners.deliver([&event](AdjustmentListener* listener) { listener->adjustmentValueChanged(event); });
}

} // namespace ui
