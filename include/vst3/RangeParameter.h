#pragma once

#include "vst3/Parameter.h"

namespace Steinberg::Vst {

// A parameter over the plain range [min, max], linear in the normalized value. With a step count
// the plain value takes stepCount + 1 equally spaced values. Its text is the plain value with
// four decimals (none when stepped).
class RangeParameter : public Parameter {
public:
    RangeParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                   ParamValue minPlain = 0., ParamValue maxPlain = 1., ParamValue defaultValuePlain = 0.,
                   int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                   UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

    ParamValue getMin() const { return minPlain; }
    ParamValue getMax() const { return maxPlain; }

    void toString(ParamValue valueNormalized, String128 string) const override;
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // Clamped to [0, 1]; 0 for an empty range.
    ParamValue toNormalized(ParamValue plainValue) const override;

    OBJ_METHODS(RangeParameter, Parameter)

protected:
    ParamValue minPlain;
    ParamValue maxPlain;
};

} // namespace Steinberg::Vst
