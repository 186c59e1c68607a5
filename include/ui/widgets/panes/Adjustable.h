#pragma once

#include <cstdint>

#include "ui/base/Orientation.h"
#include "ui/widgets/panes/AdjustmentEvent.h"
#include "ui/widgets/panes/AdjustmentListener.h"
#include "util/ListenerList.h"

namespace ui {

// Something with a bounded value (a scroll bar), with its own adjustment listeners.
// Implementers also derive from Object, which becomes the source of their events. Main thread.
class Adjustable {
public:
    Adjustable();
    Adjustable(const Adjustable&) = delete;
    Adjustable& operator=(const Adjustable&) = delete;
    virtual ~Adjustable();

    void addAdjustmentListener(AdjustmentListener* listener);
    void removeAdjustmentListener(AdjustmentListener* listener);
    // One event to every listener; listeners may add or remove listeners meanwhile.
    void fireAdjustmentValueChanged(AdjustmentType type, int32_t value, bool isAdjusting);

    virtual int32_t getBlockIncrement() const = 0;
    virtual int32_t getMaximum() const = 0;
    virtual int32_t getMinimum() const = 0;
    virtual Orientation getOrientation() const = 0;
    virtual int32_t getUnitIncrement() const = 0;
    virtual int32_t getValue() const = 0;
    virtual int32_t getVisibleAmount() const = 0;
    virtual void setBlockIncrement(int32_t increment) = 0;
    virtual void setMaximum(int32_t maximum) = 0;
    virtual void setMinimum(int32_t minimum) = 0;
    virtual void setUnitIncrement(int32_t increment) = 0;
    virtual void setValue(int32_t value) = 0;
    virtual void setVisibleAmount(int32_t amount) = 0;

private:
    util::ListenerList<AdjustmentListener> m_adjustmentListeners;
};

} // namespace ui
