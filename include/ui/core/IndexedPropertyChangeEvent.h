#pragma once

#include <cstdint>

#include "ui/core/PropertyChangeEvent.h"

namespace ui {

// A change of one element of an indexed property.
class IndexedPropertyChangeEvent : public PropertyChangeEvent {
public:
    IndexedPropertyChangeEvent(
        Object* source, const char* propertyName, Object* oldValue, Object* newValue, int32_t index);
    ~IndexedPropertyChangeEvent() override;

    int32_t getIndex() const;

private:
    int32_t m_index;
};

} // namespace ui
