/*
 * Gives the editor typed access to the engine by translating its calls into property and parameter
 * reads and writes of the base controller. Readings and parameters are fetched anew on each call.
 * The three settings are also cached in members: a getter refreshes its member when the engine
 * gives a usable answer and otherwise returns the last known value, and a setter updates the
 * member before writing the property.
 */
#include "product/editor/Controller.h"

#include "product/Reading.h"
#include "util/Log.h"

namespace vantor {

Controller::Controller(plg::ControllerDelegate* delegate)
    : plg::Controller(delegate),
      m_kScale(static_cast<KScale>(settingProperty(Setting::K_SCALE).initial)),
      m_averageType(static_cast<AverageType>(settingProperty(Setting::AVERAGE_TYPE).initial)),
      m_pinkNoiseEnabled(settingProperty(Setting::OUTPUT_MODE).initial == OUTPUT_MODE_NOISE)
{
    // Called for their side effect: each replaces the initial value set above with the engine's
    // current one, if it answers.
    getKScale();
    getAverageType();
    isPinkNoiseEnabled();
}

Controller::~Controller() = default;

float Controller::readReading(Reading reading, uint32_t channel)
{
    // Any channel other than 0 reads the second channel's property. NO_READING is exact as a
    // float, so it survives the narrowing and can still be compared.
    return static_cast<float>(getPropertyValueAsDouble(readingProperty(reading, channel == 0 ? 0 : 1), NO_READING));
}

std::optional<int32_t> Controller::readSetting(Setting setting)
{
    int32_t value = 0;
    uint32_t nBytes = sizeof value;
    // The size goes in as the room available and is checked again afterwards, so an answer of
    // another size counts as none.
    if (!getPropertyValue(settingProperty(setting).id, &value, &nBytes) || nBytes != sizeof value) {
        return std::nullopt;
    }
    return value;
}

int32_t Controller::readSettingInRange(Setting setting, int32_t stored)
{
    const Property& property = settingProperty(setting);
    const std::optional<int32_t> value = readSetting(setting);
    // No answer and an answer outside the row's range are treated alike: the stored value stays.
    // This keeps the callers' casts to an enumeration within its known values.
    return value && *value >= property.low && *value <= property.high ? *value : stored;
}

float Controller::getLoudness(uint32_t channel) { return readReading(Reading::LOUDNESS, channel); }

float Controller::getLoudnessHold(uint32_t channel) { return readReading(Reading::LOUDNESS_HOLD, channel); }

float Controller::getPeak(uint32_t channel) { return readReading(Reading::PEAK, channel); }

float Controller::getPeakClip(uint32_t channel) { return readReading(Reading::PEAK_CLIP, channel); }

float Controller::getPeakHold(uint32_t channel) { return readReading(Reading::PEAK_HOLD, channel); }

// Readings are in dB, so 0.0 is full scale. The floor of -99.0 and NO_READING both lie below it
// and count as not clipped.
bool Controller::isPeakClipped(uint32_t channel) { return getPeakClip(channel) >= 0.0f; }

void Controller::resetClip(uint32_t channel)
{
    // The channel number itself is the property's value. It is passed on as it is, not mapped to 0
    // or 1 as for readings.
    setPropertyValue(PROPERTY_RESET_PEAK_CLIP, static_cast<int32_t>(channel));
}

void Controller::resetLoudnessHold(uint32_t channel)
{
    setPropertyValue(PROPERTY_RESET_LOUDNESS_HOLD, static_cast<int32_t>(channel));
}

void Controller::resetPeakHold(uint32_t channel)
{
    setPropertyValue(PROPERTY_RESET_PEAK_HOLD, static_cast<int32_t>(channel));
}

bool Controller::isMinimized() { return getParameterValueAsBoolean(PARAMETER_MINIMIZE, false); }

void Controller::setMinimized(bool minimized)
{
    setParameterValue(PARAMETER_MINIMIZE, minimized ? 1.0 : 0.0);
}

bool Controller::isPeakHoldEnabled() { return getParameterValueAsBoolean(PARAMETER_PEAK_HOLD, false); }

void Controller::setPeakHoldEnabled(bool enabled)
{
    setParameterValue(PARAMETER_PEAK_HOLD, enabled ? 1.0 : 0.0);
}

UpsampleRate Controller::getUpsampleRate()
{
    const int32_t rate = getParameterValueAsInt(PARAMETER_UPSAMPLE_RATE, UPSAMPLE_RATE_1);
    // An unknown index falls back to the first rate instead of the nearest: 4 gives
    // UPSAMPLE_RATE_1, not UPSAMPLE_RATE_4.
    return rate >= UPSAMPLE_RATE_1 && rate <= UPSAMPLE_RATE_4 ? static_cast<UpsampleRate>(rate) : UPSAMPLE_RATE_1;
}

void Controller::setUpsampleRate(UpsampleRate rate)
{
    // Sends the index, not the factor: UPSAMPLE_RATE_4 is written as 3.
    setParameterValue(PARAMETER_UPSAMPLE_RATE, static_cast<int32_t>(rate));
}

KScale Controller::getKScale()
{
    m_kScale = static_cast<KScale>(readSettingInRange(Setting::K_SCALE, m_kScale));
    return m_kScale;
}

AverageType Controller::getAverageType()
{
    m_averageType = static_cast<AverageType>(readSettingInRange(Setting::AVERAGE_TYPE, m_averageType));
    return m_averageType;
}

bool Controller::isPinkNoiseEnabled()
{
    // Silence is not noise, nor is a mode the editor does not know.
    if (const std::optional<int32_t> mode = readSetting(Setting::OUTPUT_MODE)) {
        m_pinkNoiseEnabled = *mode == OUTPUT_MODE_NOISE;
    }
    return m_pinkNoiseEnabled;
}

void Controller::setKScale(KScale scale)
{
    // Refused before anything is stored, so the cache and the engine both keep the previous scale.
    // The engine would clamp such a value instead.
    if (scale < KSCALE_FULL || scale >= KSCALE__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Controller::setKScale: no scale " << static_cast<int32_t>(scale) << ".";
        return;
    }
    // Cached first, so the getter returns the new scale even while the engine gives no answer.
    m_kScale = scale;
    setPropertyValue(PROPERTY_K_SCALE, static_cast<int32_t>(scale));
}

void Controller::setAverageType(AverageType type)
{
    if (type < AVERAGE_TYPE_ITU_FAST || type >= AVERAGE_TYPE__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Controller::setAverageType: no averaging type "
                                          << static_cast<int32_t>(type) << ".";
        return;
    }
    m_averageType = type;
    setPropertyValue(PROPERTY_AVERAGE_TYPE, static_cast<int32_t>(type));
}

void Controller::setPinkNoiseEnabled(bool enabled)
{
    m_pinkNoiseEnabled = enabled;
    // Switching noise off selects pass-through whatever the mode was before, so it also ends a
    // silent output.
    setPropertyValue(PROPERTY_OUTPUT_MODE, enabled ? OUTPUT_MODE_NOISE : OUTPUT_MODE_PASS_THROUGH);
}

} // namespace vantor
