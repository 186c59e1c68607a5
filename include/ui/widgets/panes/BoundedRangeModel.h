#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "ui/core/ChangeListener.h"
#include "util/ListenerList.h"

namespace ui {

// A bounded integer range with a visible window in it (value, extent, minimum, maximum) and an
// adjusting flag. Every setter keeps minimum <= maximum, 0 <= extent <= maximum - minimum and
// minimum <= value <= maximum - extent, clamping silently, and a setter that changes anything
// tells the change listeners once. The range may span the whole 32-bit range: differences are
// taken in 64 bits. Main thread.
class BoundedRangeModel : public Object {
public:
    BoundedRangeModel();
    ~BoundedRangeModel() override;

    int32_t getExtent() const { return m_extent; }
    int32_t getMaximum() const { return m_maximum; }
    int32_t getMinimum() const { return m_minimum; }
    int32_t getValue() const { return m_value; }
    bool getValueIsAdjusting() const { return m_valueIsAdjusting; }

    void setExtent(int32_t extent);
    void setMaximum(int32_t maximum);
    void setMinimum(int32_t minimum);
    void setValue(int32_t value);
    void setValueIsAdjusting(bool adjusting);
    void setRangeProperties(int32_t value, int32_t extent, int32_t minimum, int32_t maximum, bool adjusting);

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

private:
    // Normalises the candidate fields, stores them and fires when any differs.
    void store(int32_t value, int32_t extent, int32_t minimum, int32_t maximum, bool adjusting);

    util::ListenerList<ChangeListener> m_changeListeners;
    int32_t m_extent = 0;
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_value = 0;
    bool m_valueIsAdjusting = false;
};

} // namespace ui
