#pragma once

#include <string>
#include <vector>

#include "vst3/Parameter.h"

namespace Steinberg::Vst {

// A list parameter: the plain value is an index into a list of texts, which are its texts.
class StringListParameter : public Parameter {
public:
    StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                        int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                        UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

    // Adds an entry; the step count becomes the entry count - 1.
    void appendString(const TChar* string);
    int32 getStringCount() const { return static_cast<int32>(strings.size()); }

    void toString(ParamValue valueNormalized, String128 string) const override;
    // Matches an entry's text exactly.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

    OBJ_METHODS(StringListParameter, Parameter)

protected:
    std::vector<std::u16string> strings;
};

} // namespace Steinberg::Vst
