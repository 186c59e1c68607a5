#include "ui/core/ComponentEvent.h"

#include "ui/core/Component.h"

namespace ui {

ComponentEvent::ComponentEvent(Component* source, uint32_t id) : Event(source, id) {}

ComponentEvent::~ComponentEvent() = default;

Component* ComponentEvent::getComponent() const
{
    // A copy assigned through the base may carry any object as its source.
    return dynamic_cast<Component*>(getSource());
}

} // namespace ui
