#pragma once

#include <cstdint>

#include "ui/core/Event.h"

namespace ui {

// A change of a list model's items between index0 and index1.
class ListDataEvent : public Event {
public:
    ListDataEvent(Object* source, uint32_t id, int32_t index0, int32_t index1);
    ~ListDataEvent() override;

    int32_t getIndex0() const;
    int32_t getIndex1() const;

private:
    int32_t m_index0;
    int32_t m_index1;
};

} // namespace ui
