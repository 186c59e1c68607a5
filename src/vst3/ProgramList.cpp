/*
 * Keeps the names of a program list and can present them as a parameter with one step per program.
 * getParameter takes the names present at that moment, so programs added later do not reach a
 * parameter already made.
 */
#include "vst3/ProgramList.h"

#include "vst3/StringConvert.h"
#include "vst3/StringListParameter.h"

namespace Steinberg::Vst {

ProgramList::ProgramList(const TChar* listName, ProgramListID listId, UnitID unit)
    : id(listId), unitId(unit), name(listName != nullptr ? listName : u"")
{
}

int32 ProgramList::addProgram(const TChar* programName)
{
    // A null name is stored as an empty one and still takes an index.
    programNames.emplace_back(programName != nullptr ? programName : u"");
    return getCount() - 1;
}

tresult ProgramList::getName(int32 programIndex, String128 programName) const
{
    if (programIndex < 0 || programIndex >= getCount() || programName == nullptr) {
        return kResultFalse;
    }
    strncpy16(programName, programNames[static_cast<size_t>(programIndex)].c_str(), 128);
    return kResultOk;
}

ProgramListInfo ProgramList::getInfo() const
{
    ProgramListInfo info{};
    info.id = id;
    strncpy16(info.name, name.c_str(), 128);
    info.programCount = getCount();
    return info;
}

Parameter* ProgramList::getParameter() const
{
    // The list's ID becomes the parameter's ID, so no other parameter in the same container may
    // use it. The caller owns the new object.
    auto* parameter = new StringListParameter(
        name.c_str(), static_cast<ParamID>(id), nullptr,
        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange, unitId);
    for (const std::u16string& programName : programNames) {
        parameter->appendString(programName.c_str());
    }
    return parameter;
}

} // namespace Steinberg::Vst
