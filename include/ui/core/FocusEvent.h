#pragma once

#include <cstdint>

#include "ui/core/ComponentEvent.h"

namespace ui {

// Focus gained or lost; the opposite component is not retained and may be null.
class FocusEvent : public ComponentEvent {
public:
    FocusEvent(Component* source, uint32_t id, bool temporary = false, Component* opposite = nullptr);
    ~FocusEvent() override;

    // Valid only during delivery: the event does not hold it.
    Component* getOppositeComponent() const;
    bool isTemporary() const;

private:
    Component* m_opposite;
    bool m_temporary;
};

} // namespace ui
