#pragma once

// A host parameter: its description and its current normalized value.

#include "vst3/FObject.h"
#include "vst3/IEditController.h"

namespace Steinberg::Vst {

// The base maps plain = normalized and shows the normalized value.
// Main thread, unless a class says otherwise.
class Parameter : public FObject {
public:
    Parameter();
    explicit Parameter(const ParameterInfo& info);
    Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
              ParamValue defaultValueNormalized = 0., int32 stepCount = 0,
              int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
              const TChar* shortTitle = nullptr);

    const ParameterInfo& getInfo() const { return info; }
    ParameterInfo& getInfo() { return info; }
    UnitID getUnitID() const { return info.unitId; }
    void setUnitID(UnitID id) { info.unitId = id; }
    int32 getPrecision() const { return precision; }
    void setPrecision(int32 value);

    ParamValue getNormalized() const { return valueNormalized; }
    // Stores the value clamped to [0, 1] (NaN is refused) and reports whether it changed.
    virtual bool setNormalized(ParamValue value);
    virtual void toString(ParamValue valueNormalized, String128 string) const;
    // Parses a number (leading blanks allowed, trailing text ignored); false when there is none.
    virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    virtual ParamValue toPlain(ParamValue valueNormalized) const;
    virtual ParamValue toNormalized(ParamValue plainValue) const;

    OBJ_METHODS(Parameter, FObject)

protected:
    ParameterInfo info;
    ParamValue valueNormalized = 0.;
    int32 precision = 4;
};

// Writes value with the given number of decimals (the C locale's point) into a String128.
void printFixed(double value, int32 decimals, String128 string);
// Reads a number from the start of a text (leading blanks allowed); false when there is none or
// it is not finite.
bool parseNumber(const TChar* string, double& value);

} // namespace Steinberg::Vst
