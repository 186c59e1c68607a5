#pragma once

#include <cstdint>
#include <memory>

#include "plg/ParameterList.h"

namespace plg {

// A parameter list of a fixed count of values, all 0.0 at first. Never allocates after
// construction, so the audio thread may read and write it.
class BasicParameterList : public ParameterList {
public:
    explicit BasicParameterList(uint32_t count);
    BasicParameterList(const BasicParameterList&) = delete;
    BasicParameterList& operator=(const BasicParameterList&) = delete;
    ~BasicParameterList() override;

    using ParameterList::setParameterValue;

    uint32_t getParameterCount() const override;
    // 0.0 for an index at or beyond the count.
    double getParameterValueAsDouble(uint32_t index) const override;
    // Ignored for an index at or beyond the count.
    void setParameterValue(uint32_t index, double value) override;

private:
    std::unique_ptr<double[]> m_values;
    uint32_t m_count;
};

} // namespace plg
