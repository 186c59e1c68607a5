/*
 * Offers a choice from a list of strings, with the string's index as the plain value. appendString
 * raises stepCount with each string, and the conversions divide 0 to 1 by that count, so a
 * normalized value kept from before an append can point to another string.
 */
#include "vst3/StringListParameter.h"

#include <algorithm>
#include <cmath>

#include "vst3/StringConvert.h"

namespace Steinberg::Vst {

StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units, int32 flags,
                                         UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., 0, flags, unitID, shortTitle)
{
}

void StringListParameter::appendString(const TChar* string)
{
    strings.emplace_back(string != nullptr ? string : u"");
    info.stepCount = static_cast<int32>(strings.size()) - 1;
}

ParamValue StringListParameter::toPlain(ParamValue value) const
{
    const int32 steps = info.stepCount;
    if (steps <= 0 || std::isnan(value)) {
        return 0.;
    }
    // With three strings, 0.5 gives floor(1.5) = 1, and 1.0 gives 3, which min holds to the last
    // index, 2.
    return std::min<double>(steps, std::floor(std::clamp(value, 0., 1.) * (steps + 1)));
}

ParamValue StringListParameter::toNormalized(ParamValue plainValue) const
{
    const int32 steps = info.stepCount;
    if (steps <= 0 || std::isnan(plainValue)) {
        return 0.;
    }
    return std::clamp(plainValue / steps, 0., 1.);
}

void StringListParameter::toString(ParamValue value, String128 string) const
{
    const auto index = static_cast<size_t>(toPlain(value));
    // The bounds test covers the empty list, where toPlain gives 0 but no string exists.
    strncpy16(string, index < strings.size() ? strings[index].c_str() : u"", 128);
}

bool StringListParameter::fromString(const TChar* string, ParamValue& value) const
{
    if (string == nullptr) {
        return false;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        // The match is exact, and the first of equal strings wins.
        if (strings[i] == string) {
            value = toNormalized(static_cast<double>(i));
            return true;
        }
    }
    return false;
}

} // namespace Steinberg::Vst
