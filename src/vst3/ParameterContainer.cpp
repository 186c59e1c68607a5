/*
 * Owns a set of parameters, kept in the order they were added for access by index and mapped by ID
 * for lookup. Adding hands the caller's reference to the container, and removeAll releases it, so
 * both collections must change together.
 */
#include "vst3/ParameterContainer.h"

#include "util/Log.h"

namespace Steinberg::Vst {

ParameterContainer::~ParameterContainer()
{
    removeAll();
}

Parameter* ParameterContainer::addParameter(Parameter* parameter)
{
    if (parameter == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ParameterContainer: no parameter to add.";
        return nullptr;
    }
    const ParamID id = parameter->getInfo().id;
    if (m_byId.count(id) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ParameterContainer: duplicate parameter ID (" << id << ").";
        // The reference passed with the call, so a refused duplicate is released here; after a
        // null result the caller must not touch the parameter.
        parameter->release();
        return nullptr;
    }
    m_parameters.push_back(parameter);
    m_byId.emplace(id, parameter);
    return parameter;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info)
{
    return addParameter(new Parameter(info));
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : nullptr;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
    if (index < 0 || index >= getParameterCount()) {
        return nullptr;
    }
    return m_parameters[static_cast<size_t>(index)];
}

void ParameterContainer::removeAll()
{
    // The map only borrows its pointers, so it is emptied before the releases can delete what they
    // point to.
    m_byId.clear();
    for (Parameter* parameter : m_parameters) {
        parameter->release();
    }
    m_parameters.clear();
}

} // namespace Steinberg::Vst
