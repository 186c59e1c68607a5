/*
 * Keeps buses in order and owns one reference to each: add takes over the caller's reference
 * without addRef, and removeAll, also run by the destructor, releases it.
 */
#include "vst3/BusList.h"

namespace Steinberg::Vst {

BusList::BusList(MediaType type, BusDirection direction) : m_type(type), m_direction(direction) {}

BusList::~BusList()
{
    removeAll();
}

void BusList::add(Bus* bus)
{
    if (bus != nullptr) {
        m_buses.push_back(bus);
    }
}

Bus* BusList::at(int32 index) const
{
    if (index < 0 || index >= size()) {
        return nullptr;
    }
    return m_buses[static_cast<size_t>(index)];
}

void BusList::removeAll()
{
    for (Bus* bus : m_buses) {
        bus->release();
    }
    m_buses.clear();
}

} // namespace Steinberg::Vst
