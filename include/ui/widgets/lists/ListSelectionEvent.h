#pragma once

#include <cstdint>

#include "ui/core/Event.h"

namespace ui {

// A change of a list selection between the first and last index; always LIST_SELECTION_EVENT.
class ListSelectionEvent : public Event {
public:
    ListSelectionEvent(Object* source, int32_t firstIndex, int32_t lastIndex, bool isAdjusting);
    ~ListSelectionEvent() override;

    int32_t getFirstIndex() const;
    int32_t getLastIndex() const;
    bool getValueIsAdjusting() const;

private:
    int32_t m_firstIndex;
    int32_t m_lastIndex;
    bool m_isAdjusting;
};

} // namespace ui
