#pragma once

#include <vector>

#include "vst3/Bus.h"

namespace Steinberg::Vst {

// The buses of one media type and direction, in index order. Owns one reference on each.
class BusList {
public:
    BusList(MediaType type, BusDirection direction);
    BusList(const BusList&) = delete;
    BusList& operator=(const BusList&) = delete;
    ~BusList();

    // Takes over the caller's reference.
    void add(Bus* bus);
    // Null for a bad index.
    Bus* at(int32 index) const;
    int32 size() const { return static_cast<int32>(m_buses.size()); }
    void removeAll();
    MediaType getType() const { return m_type; }
    BusDirection getDirection() const { return m_direction; }

private:
    MediaType m_type;
    BusDirection m_direction;
    std::vector<Bus*> m_buses;
};

} // namespace Steinberg::Vst
