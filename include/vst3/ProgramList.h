#pragma once

#include <string>
#include <vector>

#include "vst3/FObject.h"
#include "vst3/IUnitInfo.h"
#include "vst3/Parameter.h"

namespace Steinberg::Vst {

// A named list of programs in a unit. Its program-change parameter has the list's id.
class ProgramList : public FObject {
public:
    ProgramList(const TChar* name, ProgramListID listId, UnitID unitId);

    // Answers the new program's index.
    int32 addProgram(const TChar* name);
    tresult getName(int32 programIndex, String128 name) const;
    int32 getCount() const { return static_cast<int32>(programNames.size()); }
    ProgramListInfo getInfo() const;
    ProgramListID getID() const { return id; }
    UnitID getUnitID() const { return unitId; }

    // A new list parameter (id = the list's id, flags kCanAutomate | kIsList | kIsProgramChange)
    // with one entry per program; the caller owns its reference.
    Parameter* getParameter() const;

    OBJ_METHODS(ProgramList, FObject)

protected:
    ProgramListID id;
    UnitID unitId;
    std::u16string name;
    std::vector<std::u16string> programNames;
};

} // namespace Steinberg::Vst
