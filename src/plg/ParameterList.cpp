/*
 * Builds the boolean and integer views of a parameter, and copying between lists, on top of the
 * double getter and setter that a concrete list supplies. Booleans are read through the integer
 * form, so they share its rounding: 0.5 reads as true and 0.4 as false.
 */
#include "plg/ParameterList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plg {

bool ParameterList::getParameterValueAsBoolean(uint32_t index) const
{
    return getParameterValueAsInt(index) != 0;
}

int32_t ParameterList::getParameterValueAsInt(uint32_t index) const
{
    // The cast below drops the fraction, so 2.6 becomes 3.1 and then 3.
    const double rounded = getParameterValueAsDouble(index) + 0.5;
    if (std::isnan(rounded)) {
        return 0;
    }
    // Clamp before converting: a conversion out of the integer range is undefined.
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(rounded, lowest, highest));
}

void ParameterList::setParameterValue(uint32_t index, bool value)
{
    setParameterValue(index, value ? 1.0 : 0.0);
}

void ParameterList::setParameterValue(uint32_t index, int32_t value)
{
    setParameterValue(index, static_cast<double>(value));
}

void ParameterList::assign(const ParameterList& other)
{
    // Lists of different lengths share only their leading parameters; any further ones here keep
    // their values.
    const uint32_t count = std::min(getParameterCount(), other.getParameterCount());
    for (uint32_t i = 0; i < count; ++i) {
        const double value = other.getParameterValueAsDouble(i);
        // Unordered values (NaN on either side) count as different.
        if (!(value == getParameterValueAsDouble(i))) {
            setParameterValue(i, value);
        }
    }
}

} // namespace plg
