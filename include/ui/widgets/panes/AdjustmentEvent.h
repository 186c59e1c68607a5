#pragma once

#include <cstdint>

#include "ui/core/Event.h"

namespace ui {

class Adjustable;

enum AdjustmentType : int32_t {
    ADJUSTMENT_TYPE_BLOCK_DECREMENT = 0,
    ADJUSTMENT_TYPE_BLOCK_INCREMENT = 1,
    ADJUSTMENT_TYPE_TRACK = 2,
    ADJUSTMENT_TYPE_UNIT_DECREMENT = 3,
    ADJUSTMENT_TYPE_UNIT_INCREMENT = 4,
    ADJUSTMENT_TYPE__count = 5,
};

// A value change of an adjustable; the source is the adjustable's object part.
class AdjustmentEvent : public Event {
public:
    AdjustmentEvent(Adjustable* source, AdjustmentType type, int32_t value, bool isAdjusting = false);
    ~AdjustmentEvent() override;

    // The source seen as an adjustable, or null.
    Adjustable* getAdjustable() const;
    AdjustmentType getAdjustmentType() const;
    int32_t getValue() const;
    bool isValueAdjusting() const;

private:
    AdjustmentType m_type;
    int32_t m_value;
    bool m_isAdjusting;
};

} // namespace ui
