/*
 * Holds a parameter's description and its normalized value in 0 to 1, and converts values to and
 * from text. In this base class plain and normalized values are the same number; RangeParameter
 * and StringListParameter replace the conversions with their own. The number helpers at the top
 * serve RangeParameter as well.
 */
#include "vst3/Parameter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "vst3/StringConvert.h"

namespace Steinberg::Vst {

void printFixed(double value, int32 decimals, String128 string)
{
    // One byte is held back for the terminator, which to_chars does not write.
    char text[128];
    auto result = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        // Fixed notation of 1e200 needs over 200 digits and does not fit, so such values are
        // printed as 1e+200 instead.
        result = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::general, decimals);
    }
    *result.ptr = 0;
    utf8ToUtf16(string, text, 128);
}

bool parseNumber(const TChar* string, double& value)
{
    if (string == nullptr) {
        return false;
    }
    char text[128];
    int32 length = 0;
    int32 i = 0;
    while (string[i] == u' ' || string[i] == u'\t') {
        ++i;
    }
    // from_chars accepts a leading minus but no plus, so the plus is skipped here.
    if (string[i] == u'+') {
        ++i;
    }
    // Copying ends at the first non-ASCII character. Text after the number does no harm, since
    // from_chars stops there: "12.5 dB" gives 12.5.
    for (; string[i] != 0 && string[i] < 0x80 && length < static_cast<int32>(sizeof(text)) - 1; ++i) {
        text[length++] = static_cast<char>(string[i]);
    }
    double parsed = 0.;
    const auto result = std::from_chars(text, text + length, parsed);
    // from_chars also reads "inf" and "nan"; the finite check refuses them, and value stays
    // unchanged.
    if (result.ec != std::errc() || result.ptr == text || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

Parameter::Parameter() : info{}
{
}

// The default is taken as given, so it must already lie in 0 to 1.
Parameter::Parameter(const ParameterInfo& parameterInfo) : info(parameterInfo)
{
    valueNormalized = info.defaultNormalizedValue;
}

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units, ParamValue defaultValueNormalized,
                     int32 stepCount, int32 flags, UnitID unitID, const TChar* shortTitle)
    : info{}
{
    info.id = tag;
    strncpy16(info.title, title, 128);
    strncpy16(info.shortTitle, shortTitle, 128);
    strncpy16(info.units, units, 128);
    info.stepCount = stepCount < 0 ? 0 : stepCount;
    // NaN is tested apart because clamp does not remove it.
    info.defaultNormalizedValue = std::isnan(defaultValueNormalized) ? 0. : std::clamp(defaultValueNormalized, 0., 1.);
    info.unitId = unitID;
    info.flags = flags;
    valueNormalized = info.defaultNormalizedValue;
}

void Parameter::setPrecision(int32 value)
{
    precision = std::clamp(value, 0, 16);
}

// True means that the stored value changed: 1.5 on a parameter already at 1 is clamped to 1 and
// gives false.
bool Parameter::setNormalized(ParamValue value)
{
    if (std::isnan(value)) {
        return false;
    }
    const ParamValue clamped = std::clamp(value, 0., 1.);
    if (clamped == valueNormalized) {
        return false;
    }
    valueNormalized = clamped;
    return true;
}

void Parameter::toString(ParamValue value, String128 string) const
{
    printFixed(value, precision, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& value) const
{
    double parsed = 0.;
    if (!parseNumber(string, parsed)) {
        return false;
    }
    value = std::clamp(parsed, 0., 1.);
    return true;
}

ParamValue Parameter::toPlain(ParamValue value) const
{
    return value;
}

ParamValue Parameter::toNormalized(ParamValue plainValue) const
{
    return plainValue;
}

} // namespace Steinberg::Vst
