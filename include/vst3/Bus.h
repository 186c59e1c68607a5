#pragma once

#include <string>

#include "vst3/FObject.h"
#include "vst3/IComponent.h"

namespace Steinberg::Vst {

// A bus of a component: name, type, flags and whether the host activated it.
class Bus : public FObject {
public:
    Bus(const TChar* name, BusType busType, int32 flags);

    // Fills name, bus type and flags; the bus list fills media type and direction.
    virtual void getInfo(BusInfo& info) const;
    bool isActive() const { return active; }
    void setActive(TBool state) { active = state != 0; }
    BusType getBusType() const { return busType; }
    const std::u16string& getName() const { return name; }

    OBJ_METHODS(Bus, FObject)

protected:
    std::u16string name;
    BusType busType;
    int32 flags;
    bool active = false;
};

} // namespace Steinberg::Vst
