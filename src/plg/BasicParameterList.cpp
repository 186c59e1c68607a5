/*
 * Holds a fixed number of doubles, zeroed at construction; reading an index at or past the count
 * gives 0.0 and writing one does nothing, so callers need no range check.
 */
#include "plg/BasicParameterList.h"

namespace plg {

BasicParameterList::BasicParameterList(uint32_t count) : m_values(new double[count]()), m_count(count) {}

BasicParameterList::~BasicParameterList() = default;

uint32_t BasicParameterList::getParameterCount() const
{
    return m_count;
}

double BasicParameterList::getParameterValueAsDouble(uint32_t index) const
{
    return index < m_count ? m_values[index] : 0.0;
}

void BasicParameterList::setParameterValue(uint32_t index, double value)
{
    if (index < m_count) {
        m_values[index] = value;
    }
}

} // namespace plg
