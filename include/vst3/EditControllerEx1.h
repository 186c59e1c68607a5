/*
 * Adds units and program lists to the parameter controller and shows them to the host through
 * IUnitInfo. addUnit and addProgramList fill two vectors of owned references, and terminate
 * empties both before the base drops its parameters and host context. A controller that is
 * initialized again therefore needs its units and lists added again.
 */
#pragma once

#include <vector>

#include "vst3/EditController.h"
#include "vst3/IUnitInfo.h"
#include "vst3/ProgramList.h"
#include "vst3/Unit.h"

namespace Steinberg::Vst {

// Edit controller with units and program lists. Main thread.
class EditControllerEx1 : public EditController, public IUnitInfo {
public:
    EditControllerEx1() = default;
    ~EditControllerEx1() override;

    // Removes units and program lists, then as EditController.
    tresult terminate() override;

    // Take over the caller's reference; a null object or a duplicate id is refused (logged,
    // released) with false.
    bool addUnit(Unit* unit);
    bool addProgramList(ProgramList* list);
    ProgramList* getProgramList(ProgramListID listId) const;

    int32 getUnitCount() override;
    tresult getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 getProgramListCount() override;
    tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
    tresult getProgramInfo(ProgramListID listId, int32 programIndex, const char8* attributeId,
                           String128 attributeValue) override;
    tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                String128 name) override;
    UnitID getSelectedUnit() override;
    tresult selectUnit(UnitID unitId) override;
    tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                         UnitID& unitId) override;
    tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    // IUnitInfo brings its own addRef and release slots; these forward them to the single FObject
    // count, and without them the class would stay abstract.
    REFCOUNT_METHODS(EditController)
    OBJ_METHODS(EditControllerEx1, EditController)

protected:
    void removeUnitsAndProgramLists();

    // Raw pointers that each hold one reference: an entry erased without release() leaks its unit.
    std::vector<Unit*> units;
    std::vector<ProgramList*> programLists;
    // The root unit counts as selected until something else is chosen.
    UnitID selectedUnit = kRootUnitId;
};

} // namespace Steinberg::Vst
