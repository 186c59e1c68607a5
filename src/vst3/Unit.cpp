/*
 * Holds a unit's description and keeps its name terminated within 128 characters.
 */
#include "vst3/Unit.h"

#include "vst3/StringConvert.h"

namespace Steinberg::Vst {

Unit::Unit(const TChar* name, UnitID unitId, UnitID parentUnitId, ProgramListID programListId) : info{}
{
    info.id = unitId;
    info.parentUnitId = parentUnitId;
    strncpy16(info.name, name, 128);
    info.programListId = programListId;
}

Unit::Unit(const UnitInfo& unitInfo) : info(unitInfo)
{
    // Copying the name again ends it within the array and zeroes whatever followed its terminator.
    strncpy16(info.name, unitInfo.name, 128);
}

void Unit::setName(const TChar* name)
{
    strncpy16(info.name, name, 128);
}

} // namespace Steinberg::Vst
