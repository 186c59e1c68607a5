/*
 * Extends the edit controller with units and program lists, which a host reads by index or, for
 * program names, by list ID. The controller owns one reference to each object added and releases
 * them all in terminate or the destructor. IDs are unique within each of the two lists, because
 * adding a duplicate is refused. Pitch names, program attributes, units by bus and program data
 * have only default answers here.
 */
#include "vst3/EditControllerEx1.h"

#include "util/Log.h"

namespace Steinberg::Vst {

EditControllerEx1::~EditControllerEx1()
{
    // Runs again harmlessly after terminate, because the lists are then already empty.
    removeUnitsAndProgramLists();
}

tresult EditControllerEx1::terminate()
{
    removeUnitsAndProgramLists();
    return EditController::terminate();
}

void EditControllerEx1::removeUnitsAndProgramLists()
{
    for (Unit* unit : units) {
        unit->release();
    }
    units.clear();
    for (ProgramList* list : programLists) {
        list->release();
    }
    programLists.clear();
    // The units are gone, so the selection goes back to the root unit.
    selectedUnit = kRootUnitId;
}

// Takes over the caller's reference in every case: a duplicate is released here, so the caller
// must not use the unit after false.
bool EditControllerEx1::addUnit(Unit* unit)
{
    if (unit == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "EditControllerEx1: no unit to add.";
        return false;
    }
    for (const Unit* present : units) {
        if (present->getID() == unit->getID()) {
            // The message reads the unit's ID, so it has to come before the release.
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "EditControllerEx1: duplicate unit ID (" << unit->getID() << ").";
            unit->release();
            return false;
        }
    }
    units.push_back(unit);
    return true;
}

bool EditControllerEx1::addProgramList(ProgramList* list)
{
    if (list == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "EditControllerEx1: no program list to add.";
        return false;
    }
    // Same ownership rule as addUnit: the refused list is released, not handed back.
    if (getProgramList(list->getID()) != nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "EditControllerEx1: duplicate program list ID (" << list->getID()
                                          << ").";
        list->release();
        return false;
    }
    programLists.push_back(list);
    return true;
}

// The result is borrowed, with no reference added, and lasts only until the lists are removed.
ProgramList* EditControllerEx1::getProgramList(ProgramListID listId) const
{
    for (ProgramList* list : programLists) {
        if (list->getID() == listId) {
            return list;
        }
    }
    return nullptr;
}

int32 EditControllerEx1::getUnitCount()
{
    return static_cast<int32>(units.size());
}

tresult EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    if (unitIndex < 0 || unitIndex >= getUnitCount()) {
        return kInvalidArgument;
    }
    info = units[static_cast<size_t>(unitIndex)]->getInfo();
    return kResultOk;
}

int32 EditControllerEx1::getProgramListCount()
{
    return static_cast<int32>(programLists.size());
}

tresult EditControllerEx1::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    if (listIndex < 0 || listIndex >= getProgramListCount()) {
        return kInvalidArgument;
    }
    info = programLists[static_cast<size_t>(listIndex)]->getInfo();
    return kResultOk;
}

// An unknown list ID gives kResultFalse; checking programIndex is left to the list.
tresult EditControllerEx1::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    const ProgramList* list = getProgramList(listId);
    return list != nullptr ? list->getName(programIndex, name) : kResultFalse;
}

tresult EditControllerEx1::getProgramInfo(ProgramListID, int32, const char8*, String128)
{
    return kResultFalse;
}

tresult EditControllerEx1::hasProgramPitchNames(ProgramListID, int32)
{
    return kResultFalse;
}

tresult EditControllerEx1::getProgramPitchName(ProgramListID, int32, int16, String128)
{
    return kResultFalse;
}

UnitID EditControllerEx1::getSelectedUnit()
{
    return selectedUnit;
}

tresult EditControllerEx1::selectUnit(UnitID unitId)
{
    // The ID is stored as given, without looking it up among the units.
    selectedUnit = unitId;
    return kResultOk;
}

tresult EditControllerEx1::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
    return kResultFalse;
}

tresult EditControllerEx1::setUnitProgramData(int32, int32, IBStream*)
{
    return kNotImplemented;
}

tresult EditControllerEx1::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    // Adds IUnitInfo and leaves other interfaces to the base classes.
    if (queryAs<IUnitInfo>(this, iid, obj)) {
        return kResultOk;
    }
    return EditController::queryInterface(iid, obj);
}

} // namespace Steinberg::Vst
