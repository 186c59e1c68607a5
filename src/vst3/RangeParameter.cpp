/*
 * Maps normalized values linearly onto a plain range and back, in steps when stepCount is
 * positive. Text shows and accepts plain values, while the stored value stays normalized.
 */
#include "vst3/RangeParameter.h"

#include <algorithm>
#include <cmath>

namespace Steinberg::Vst {

RangeParameter::RangeParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minValue,
                               ParamValue maxValue, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                               UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., stepCount, flags, unitID, shortTitle), minPlain(minValue), maxPlain(maxValue)
{
    // The base received 0 because the plain default can be converted only once minPlain and
    // maxPlain are set.
    info.defaultNormalizedValue = toNormalized(defaultValuePlain);
    valueNormalized = info.defaultNormalizedValue;
}

ParamValue RangeParameter::toPlain(ParamValue value) const
{
    const ParamValue normalized = std::isnan(value) ? 0. : std::clamp(value, 0., 1.);
    const int32 steps = info.stepCount;
    if (steps <= 0) {
        return minPlain + normalized * (maxPlain - minPlain);
    }
    // The normalized range is cut into steps + 1 equal parts. With 4 steps over 0 to 8, 0.5 gives
    // floor(2.5) = 2 and so 4; 1.0 gives 5, which min holds to 4, and so 8.
    const double step = std::min<double>(steps, std::floor(normalized * (steps + 1)));
    return minPlain + step * (maxPlain - minPlain) / steps;
}

ParamValue RangeParameter::toNormalized(ParamValue plainValue) const
{
    // An empty range would divide by zero below.
    if (maxPlain == minPlain || std::isnan(plainValue)) {
        return 0.;
    }
    return std::clamp((plainValue - minPlain) / (maxPlain - minPlain), 0., 1.);
}

void RangeParameter::toString(ParamValue value, String128 string) const
{
    printFixed(toPlain(value), info.stepCount > 0 ? 0 : precision, string);
}

bool RangeParameter::fromString(const TChar* string, ParamValue& value) const
{
    double plain = 0.;
    if (!parseNumber(string, plain)) {
        return false;
    }
    value = toNormalized(plain);
    return true;
}

} // namespace Steinberg::Vst
