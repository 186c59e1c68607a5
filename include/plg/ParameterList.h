#pragma once

#include <cstdint>

namespace plg {

// Current values of host parameters, as plain doubles by index. Not synchronised: the host's
// ordering of its calls is the only protection.
class ParameterList {
public:
    virtual ~ParameterList() = default;

    // Audio thread (the engine's updateParameters) or the thread that owns the list; never
    // allocates, locks or logs.
    virtual uint32_t getParameterCount() const = 0;
    virtual double getParameterValueAsDouble(uint32_t index) const = 0;
    virtual void setParameterValue(uint32_t index, double value) = 0;

    // Audio thread, like the getters above. True when the integer reading is not 0.
    bool getParameterValueAsBoolean(uint32_t index) const;
    // The value plus 0.5, truncated toward zero; NaN reads 0 and values beyond the 32-bit range
    // read as its nearest end.
    int32_t getParameterValueAsInt(uint32_t index) const;
    // Stores 1.0 or 0.0.
    void setParameterValue(uint32_t index, bool value);
    void setParameterValue(uint32_t index, int32_t value);

    // Copies every value of the other list that differs from this list's (NaN always differs),
    // over the indexes both lists hold.
    void assign(const ParameterList& other);
};

} // namespace plg
