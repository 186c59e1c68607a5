#pragma once

#include <map>
#include <vector>

#include "vst3/Parameter.h"

namespace Steinberg::Vst {

// The parameters of an edit controller, by index (in the order added) and by id. Owns one
// reference on each. Lookups never allocate or lock.
class ParameterContainer {
public:
    ParameterContainer() = default;
    ParameterContainer(const ParameterContainer&) = delete;
    ParameterContainer& operator=(const ParameterContainer&) = delete;
    ~ParameterContainer();

    // Main thread. Takes over the caller's reference; a null parameter or one whose id is already
    // present is refused (logged, the parameter released) and null answered.
    Parameter* addParameter(Parameter* parameter);
    Parameter* addParameter(const ParameterInfo& info);
    Parameter* getParameter(ParamID id) const;
    Parameter* getParameterByIndex(int32 index) const;
    int32 getParameterCount() const { return static_cast<int32>(m_parameters.size()); }
    // Main thread. Releases every parameter.
    void removeAll();

private:
    std::vector<Parameter*> m_parameters;
    std::map<ParamID, Parameter*> m_byId;
};

} // namespace Steinberg::Vst
