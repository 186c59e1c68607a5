#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class AdjustmentEvent;

// Told of an adjustable's value changes. Main thread.
class AdjustmentListener : public EventListener {
public:
    ~AdjustmentListener() override = default;

    virtual void adjustmentValueChanged(AdjustmentEvent& event) = 0;
};

} // namespace ui
