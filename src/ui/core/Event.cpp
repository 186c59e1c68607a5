#include "ui/core/Event.h"

#include "ui/base/Object.h"

namespace ui {

Event::Event(Object* source, uint32_t id) : m_source(source), m_id(id) {}

Event::Event(const Event& other) = default;

// The new source is retained before the old one is released: the old one may be the only
// thing keeping the new one alive.
Event& Event::operator=(const Event& other) = default;

Event::~Event() = default;

uint32_t Event::getId() const
{
    return m_id;
}

Object* Event::getSource() const
{
    return m_source.get();
}

} // namespace ui
