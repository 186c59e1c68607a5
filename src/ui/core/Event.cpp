#include "ui/core/Event.h"

#include "ui/base/Object.h"

namespace ui {

Event::Event(Object* source, uint32_t id) : m_source(source), m_id(id)
{
    util::retain(m_source);
}

Event::Event(const Event& other) : m_source(other.m_source), m_id(other.m_id)
{
    util::retain(m_source);
}

Event& Event::operator=(const Event& other)
{
    // Retain first: the old source may be the only thing keeping the new one alive.
    util::retain(other.m_source);
    util::release(m_source);
    m_source = other.m_source;
    m_id = other.m_id;
    return *this;
}

Event::~Event()
{
    util::release(m_source);
}

uint32_t Event::getId() const
{
    return m_id;
}

Object* Event::getSource() const
{
    return m_source;
}

} // namespace ui
