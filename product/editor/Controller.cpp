#include "product/editor/Controller.h"

#include "product/Plugin.h"
#include "util/Log.h"

namespace vantor {

namespace {

constexpr int32_t OUTPUT_MODE_PASS_THROUGH = Kernel<double>::OUTPUT_MODE_PASS_THROUGH;
constexpr int32_t OUTPUT_MODE_NOISE = Kernel<double>::OUTPUT_MODE_NOISE;

uint32_t pick(uint32_t channel, uint32_t first, uint32_t other) { return channel == 0 ? first : other; }

} // namespace

Controller::Controller(plg::ControllerDelegate* delegate) : plg::Controller(delegate) { readSettings(); }

void Controller::readSettings()
{
    const int32_t scale = getPropertyValueAsInt(Plugin::PROPERTY_K_SCALE, m_kScale);
    if (scale >= KSCALE_FULL && scale < KSCALE__count) {
        m_kScale = static_cast<KScale>(scale);
    }
    const int32_t type = getPropertyValueAsInt(Plugin::PROPERTY_AVERAGE_TYPE, m_averageType);
    if (type >= AVERAGE_TYPE_ITU_FAST && type < AVERAGE_TYPE__count) {
        m_averageType = static_cast<AverageType>(type);
    }
    const int32_t mode = getPropertyValueAsInt(Plugin::PROPERTY_OUTPUT_MODE, -1);
    if (mode >= 0) {
        m_pinkNoiseEnabled = mode == OUTPUT_MODE_NOISE;
    }
}

Controller::~Controller() = default;

float Controller::readReading(uint32_t id)
{
    return static_cast<float>(getPropertyValueAsDouble(id, NO_READING));
}

float Controller::getLoudness(uint32_t channel)
{
    return readReading(pick(channel, Plugin::PROPERTY_LOUDNESS_0, Plugin::PROPERTY_LOUDNESS_1));
}

float Controller::getLoudnessHold(uint32_t channel)
{
    return readReading(pick(channel, Plugin::PROPERTY_LOUDNESS_HOLD_0, Plugin::PROPERTY_LOUDNESS_HOLD_1));
}

float Controller::getPeak(uint32_t channel)
{
    return readReading(pick(channel, Plugin::PROPERTY_PEAK_0, Plugin::PROPERTY_PEAK_1));
}

float Controller::getPeakClip(uint32_t channel)
{
    return readReading(pick(channel, Plugin::PROPERTY_PEAK_CLIP_0, Plugin::PROPERTY_PEAK_CLIP_1));
}

float Controller::getPeakHold(uint32_t channel)
{
    return readReading(pick(channel, Plugin::PROPERTY_PEAK_HOLD_0, Plugin::PROPERTY_PEAK_HOLD_1));
}

bool Controller::isPeakClipped(uint32_t channel) { return getPeakClip(channel) >= 0.0f; }

void Controller::resetClip(uint32_t channel)
{
    setPropertyValue(Plugin::PROPERTY_RESET_PEAK_CLIP, static_cast<int32_t>(channel));
}

void Controller::resetLoudnessHold(uint32_t channel)
{
    setPropertyValue(Plugin::PROPERTY_RESET_LOUDNESS_HOLD, static_cast<int32_t>(channel));
}

void Controller::resetPeakHold(uint32_t channel)
{
    setPropertyValue(Plugin::PROPERTY_RESET_PEAK_HOLD, static_cast<int32_t>(channel));
}

bool Controller::isMinimized() { return getParameterValueAsBoolean(Plugin::PARAMETER_MINIMIZE, false); }

void Controller::setMinimized(bool minimized)
{
    setParameterValue(Plugin::PARAMETER_MINIMIZE, minimized ? 1.0 : 0.0);
}

bool Controller::isPeakHoldEnabled() { return getParameterValueAsBoolean(Plugin::PARAMETER_PEAK_HOLD, false); }

void Controller::setPeakHoldEnabled(bool enabled)
{
    setParameterValue(Plugin::PARAMETER_PEAK_HOLD, enabled ? 1.0 : 0.0);
}

UpsampleRate Controller::getUpsampleRate()
{
    const int32_t rate = getParameterValueAsInt(Plugin::PARAMETER_UPSAMPLE_RATE, UPSAMPLE_RATE_1);
    return rate >= UPSAMPLE_RATE_1 && rate <= UPSAMPLE_RATE_4 ? static_cast<UpsampleRate>(rate) : UPSAMPLE_RATE_1;
}

void Controller::setUpsampleRate(UpsampleRate rate)
{
    setParameterValue(Plugin::PARAMETER_UPSAMPLE_RATE, static_cast<int32_t>(rate));
}

KScale Controller::getKScale()
{
    readSettings();
    return m_kScale;
}

AverageType Controller::getAverageType()
{
    readSettings();
    return m_averageType;
}

bool Controller::isPinkNoiseEnabled()
{
    readSettings();
    return m_pinkNoiseEnabled;
}

void Controller::setKScale(KScale scale)
{
    if (scale < KSCALE_FULL || scale >= KSCALE__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Controller::setKScale: no scale " << static_cast<int32_t>(scale) << ".";
        return;
    }
    m_kScale = scale;
    setPropertyValue(Plugin::PROPERTY_K_SCALE, static_cast<int32_t>(scale));
}

void Controller::setAverageType(AverageType type)
{
    if (type < AVERAGE_TYPE_ITU_FAST || type >= AVERAGE_TYPE__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Controller::setAverageType: no averaging type "
                                          << static_cast<int32_t>(type) << ".";
        return;
    }
    m_averageType = type;
    setPropertyValue(Plugin::PROPERTY_AVERAGE_TYPE, static_cast<int32_t>(type));
}

void Controller::setPinkNoiseEnabled(bool enabled)
{
    m_pinkNoiseEnabled = enabled;
    setPropertyValue(Plugin::PROPERTY_OUTPUT_MODE, enabled ? OUTPUT_MODE_NOISE : OUTPUT_MODE_PASS_THROUGH);
}

} // namespace vantor
