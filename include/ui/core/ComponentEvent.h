#pragma once

#include <cstdint>

#include "ui/core/Event.h"

namespace ui {

class Component;

// An event whose source is a component (or null).
class ComponentEvent : public Event {
public:
    ComponentEvent(Component* source, uint32_t id);
    ~ComponentEvent() override;

    // The source as a component; null when the source is null or not a component.
    virtual Component* getComponent() const;
};

} // namespace ui
