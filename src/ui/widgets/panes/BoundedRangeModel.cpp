#include "ui/widgets/panes/BoundedRangeModel.h"

#include <algorithm>

#include "ui/core/ChangeEvent.h"
#include "util/Ref.h"

namespace ui {

BoundedRangeModel::BoundedRangeModel() = default;

BoundedRangeModel::~BoundedRangeModel() = default;

void BoundedRangeModel::setExtent(int32_t extent) { store(m_value, extent, m_minimum, m_maximum, m_valueIsAdjusting); }

void BoundedRangeModel::setMaximum(int32_t maximum) { store(m_value, m_extent, m_minimum, maximum, m_valueIsAdjusting); }

void BoundedRangeModel::setMinimum(int32_t minimum) { store(m_value, m_extent, minimum, m_maximum, m_valueIsAdjusting); }

void BoundedRangeModel::setValue(int32_t value) { store(value, m_extent, m_minimum, m_maximum, m_valueIsAdjusting); }

void BoundedRangeModel::setValueIsAdjusting(bool adjusting) { store(m_value, m_extent, m_minimum, m_maximum, adjusting); }

void BoundedRangeModel::setRangeProperties(int32_t value, int32_t extent, int32_t minimum, int32_t maximum, bool adjusting)
{
    store(value, extent, minimum, maximum, adjusting);
}

void BoundedRangeModel::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void BoundedRangeModel::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void BoundedRangeModel::store(int32_t value, int32_t extent, int32_t minimum, int32_t maximum, bool adjusting)
{
    // 1. The maximum is never below the minimum.
    maximum = std::max(minimum, maximum);
    // 2. The extent fits the range; maximum - minimum needs 64 bits (INT32_MIN to INT32_MAX).
    const int64_t range = int64_t(maximum) - minimum;
    extent = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(extent, range)));
    // 3. The window fits the range: maximum - extent >= minimum, so both ends fit 32 bits.
    value = std::max(minimum, std::min(value, maximum - extent));

    if (value == m_value && extent == m_extent && minimum == m_minimum && maximum == m_maximum
        && adjusting == m_valueIsAdjusting) {
        return;
    }
    m_value = value;
    m_extent = extent;
    m_minimum = minimum;
    m_maximum = maximum;
    m_valueIsAdjusting = adjusting;

    // A listener may release the last holder of the model.
    const util::Ref<BoundedRangeModel> keepAlive(this);
    ChangeEvent event(this);
    m_changeListeners.deliver([&event](ChangeListener* listener) { listener->stateChanged(event); });
}

} // namespace ui
