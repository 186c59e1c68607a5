#pragma once

#include "vst3/FObject.h"
#include "vst3/IUnitInfo.h"

namespace Steinberg::Vst {

// A unit: a named group of parameters, possibly with a program list.
class Unit : public FObject {
public:
    Unit(const TChar* name, UnitID unitId, UnitID parentUnitId = kNoParentUnitId,
         ProgramListID programListId = kNoProgramListId);
    explicit Unit(const UnitInfo& info);

    const UnitInfo& getInfo() const { return info; }
    UnitID getID() const { return info.id; }
    void setName(const TChar* name);

    OBJ_METHODS(Unit, FObject)

protected:
    UnitInfo info;
};

} // namespace Steinberg::Vst
