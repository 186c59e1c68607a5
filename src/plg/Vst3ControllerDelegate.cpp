/*
 * Gives an editor access to the effect's parameters and properties, each call under the delegate's
 * recursive mutex. Without an effect a call returns false or does nothing. Parameters pass through
 * here as plain values, and the effect's parameter object converts them from and to the normalized
 * scale.
 */
#include "plg/Vst3ControllerDelegate.h"

#include <cmath>

#include "plg/Vst3Effect.h"
#include "util/Log.h"

namespace plg {

Vst3ControllerDelegate::Vst3ControllerDelegate(Vst3Effect* effect) : m_effect(effect) {}

bool Vst3ControllerDelegate::getParameterValue(uint32_t index, double* value)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_effect == nullptr || value == nullptr) {
        return false;
    }
    // An index without a parameter object ends the call below, and *value stays as it was.
    const Steinberg::Vst::Parameter* parameter = m_effect->getParameterObject(PARAMETER_ID_BASE + index);
    if (parameter == nullptr) {
        return false;
    }
    *value = parameter->toPlain(parameter->getNormalized());
    return true;
}

bool Vst3ControllerDelegate::getPropertyValue(uint32_t id, void* data, uint32_t* nBytes)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_effect == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3ControllerDelegate: no plug-in for property " << id << ".";
        return false;
    }
    return m_effect->getPropertyValue(id, data, nBytes);
}

void Vst3ControllerDelegate::setParameterValue(uint32_t index, double value)
{
    // Vst3PluginBase::setParamNormalized takes this delegate's mutex again on the same thread, so
    // the mutex must be recursive.
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_effect == nullptr || std::isnan(value)) {
        return;
    }
    const Steinberg::Vst::ParamID id = PARAMETER_ID_BASE + index;
    const Steinberg::Vst::Parameter* parameter = m_effect->getParameterObject(id);
    if (parameter == nullptr) {
        return;
    }
    const double normalized = parameter->toNormalized(value);
    // The effect's own parameter takes the value first. Only if it is accepted does the host hear
    // of it, as one complete gesture: begin, perform, end.
    if (m_effect->setParamNormalized(id, normalized) != Steinberg::kResultOk) {
        return;
    }
    m_effect->beginEdit(id);
    m_effect->performEdit(id, normalized);
    m_effect->endEdit(id);
}

void Vst3ControllerDelegate::setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_effect == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3ControllerDelegate: no plug-in for property " << id << ".";
        return;
    }
    m_effect->setPropertyValue(id, data, nBytes);
}

} // namespace plg
