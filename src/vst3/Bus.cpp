/*
 * Stores a bus's name, type and flags, copies them out on request, and starts the bus active when
 * kDefaultActive is set.
 */
#include "vst3/Bus.h"

#include "vst3/StringConvert.h"

namespace Steinberg::Vst {

Bus::Bus(const TChar* busName, BusType type, int32 busFlags)
    : name(busName != nullptr ? busName : u""), busType(type), flags(busFlags),
      active((busFlags & BusInfo::kDefaultActive) != 0)
{
}

void Bus::getInfo(BusInfo& info) const
{
    strncpy16(info.name, name.c_str(), 128);
    info.busType = busType;
    info.flags = static_cast<uint32>(flags);
}

} // namespace Steinberg::Vst
