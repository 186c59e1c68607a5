#include "product/Plugin.h"

#include <cstring>

#include "product/UpsampleRate.h"
#include "util/Log.h"

namespace vantor {

namespace {

struct ParameterRow {
    const char* name;
    plg::ParameterType type;
    double maximum;
};

constexpr ParameterRow PARAMETERS[Plugin::PARAMETER__count] = {
    {"Minimize", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
    {"Peak Hold", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
    {"Upsample Rate", plg::PARAMETER_TYPE_INDEXED, 3.0},
};

enum class Reading { NONE, PEAK, PEAK_CLIP, PEAK_HOLD, LOUDNESS, LOUDNESS_HOLD };

struct ReadingId {
    Reading reading;
    uint32_t channel;
};

// The reading and channel of a property id; Reading::NONE for the others.
ReadingId readingOf(uint32_t id)
{
    switch (id) {
    case Plugin::PROPERTY_LOUDNESS_HOLD_0: return {Reading::LOUDNESS_HOLD, 0};
    case Plugin::PROPERTY_LOUDNESS_HOLD_1: return {Reading::LOUDNESS_HOLD, 1};
    case Plugin::PROPERTY_LOUDNESS_0: return {Reading::LOUDNESS, 0};
    case Plugin::PROPERTY_LOUDNESS_1: return {Reading::LOUDNESS, 1};
    case Plugin::PROPERTY_PEAK_CLIP_0: return {Reading::PEAK_CLIP, 0};
    case Plugin::PROPERTY_PEAK_CLIP_1: return {Reading::PEAK_CLIP, 1};
    case Plugin::PROPERTY_PEAK_HOLD_0: return {Reading::PEAK_HOLD, 0};
    case Plugin::PROPERTY_PEAK_HOLD_1: return {Reading::PEAK_HOLD, 1};
    case Plugin::PROPERTY_PEAK_0: return {Reading::PEAK, 0};
    case Plugin::PROPERTY_PEAK_1: return {Reading::PEAK, 1};
    default: return {Reading::NONE, 0};
    }
}

// Whether a reset that empties the reading waits for the kernel's next block.
bool isResetPending(const Kernel<double>& kernel, Reading reading)
{
    switch (reading) {
    case Reading::PEAK: return kernel.isPeakResetPending();
    case Reading::PEAK_CLIP: return kernel.isPeakResetPending() || kernel.isPeakClipResetPending();
    case Reading::PEAK_HOLD: return kernel.isPeakResetPending() || kernel.isPeakHoldResetPending();
    case Reading::LOUDNESS: return kernel.isLoudnessResetPending();
    case Reading::LOUDNESS_HOLD: return kernel.isLoudnessHoldResetPending();
    case Reading::NONE: break;
    }
    return false;
}

double valueOf(const Kernel<double>& kernel, Reading reading)
{
    switch (reading) {
    case Reading::PEAK: return kernel.getPeak();
    case Reading::PEAK_CLIP: return kernel.getPeakClip();
    case Reading::PEAK_HOLD: return kernel.getPeakHold();
    case Reading::LOUDNESS: return kernel.getLoudness();
    case Reading::LOUDNESS_HOLD: return kernel.getLoudnessHold();
    case Reading::NONE: break;
    }
    return Plugin::READING_FLOOR;
}

bool isProductProperty(uint32_t id)
{
    return id >= Plugin::PROPERTY_FIRST && id <= Plugin::PROPERTY_LAST;
}

// The range of a setting property; false for the other ids.
bool settingRange(uint32_t id, int32_t& low, int32_t& high)
{
    switch (id) {
    case Plugin::PROPERTY_K_SCALE:
        low = KSCALE_FULL;
        high = KSCALE_20;
        return true;
    case Plugin::PROPERTY_AVERAGE_TYPE:
        low = AVERAGE_TYPE_ITU_FAST;
        high = AVERAGE_TYPE_RMS;
        return true;
    case Plugin::PROPERTY_OUTPUT_MODE:
        low = Kernel<double>::OUTPUT_MODE_PASS_THROUGH;
        high = Kernel<double>::OUTPUT_MODE_SILENCE;
        return true;
    default:
        return false;
    }
}

} // namespace

void Plugin::getParameterInfo(uint32_t index, plg::ParameterInfo* info)
{
    if (index >= PARAMETER__count) {
        plg::Plugin<Plugin>::getParameterInfo(index, info);
        return;
    }
    if (info == nullptr) {
        return;
    }
    const ParameterRow& row = PARAMETERS[index];
    info->setName(row.name);
    info->type = row.type;
    info->defaultValue = 0.0;
    info->minValue = 0.0;
    info->maxValue = row.maximum;
}

const char* Plugin::getParameterValueText(uint32_t index, int32_t value)
{
    if (index != PARAMETER_UPSAMPLE_RATE || value < UPSAMPLE_RATE_1 || value > UPSAMPLE_RATE_4) {
        return nullptr;
    }
    return UPSAMPLE_RATE_LABEL[value];
}

void Plugin::getPropertyInfo(uint32_t id, plg::PropertyInfo* info)
{
    if (!isProductProperty(id)) {
        plg::Plugin<Plugin>::getPropertyInfo(id, info);
        return;
    }
    if (info != nullptr) {
        info->nBytes = (READING_MASK >> (id - PROPERTY_FIRST)) & 1 ? sizeof(double) : sizeof(int32_t);
    }
}

void Plugin::getPropertyValue(uint32_t id, void* data)
{
    if (id == PROPERTY_RESET_PEAK_CLIP) {
        if (data != nullptr) {
            const int32_t zero = 0;
            std::memcpy(data, &zero, sizeof zero);
        }
        return;
    }
    if (int32_t low = 0, high = 0; settingRange(id, low, high)) {
        if (data != nullptr) {
            const int32_t value = id == PROPERTY_K_SCALE         ? m_kScale.load(std::memory_order_relaxed)
                                  : id == PROPERTY_AVERAGE_TYPE ? m_averageType.load(std::memory_order_relaxed)
                                                                : m_outputMode.load(std::memory_order_relaxed);
            std::memcpy(data, &value, sizeof value);
        }
        return;
    }
    const ReadingId which = readingOf(id);
    if (which.reading == Reading::NONE) {
        plg::Plugin<Plugin>::getPropertyValue(id, data);
        return;
    }
    if (data == nullptr) {
        return;
    }
    double value = 0.0;
    const bool loudness = which.reading == Reading::LOUDNESS || which.reading == Reading::LOUDNESS_HOLD;
    if (loudness && getAverageType() != AVERAGE_TYPE_RMS) {
        value = 0.0;
    } else if (const Kernel<double>* kernel = getMeteringKernel(which.channel); kernel == nullptr) {
        value = NO_READING;
    } else if (isResetPending(*kernel, which.reading)) {
        value = READING_FLOOR;
    } else {
        const double reading = valueOf(*kernel, which.reading);
        // A NaN reading fails the comparison and reads as the floor.
        value = reading > READING_FLOOR ? reading : READING_FLOOR;
    }
    std::memcpy(data, &value, sizeof value);
}

bool Plugin::setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
{
    if (int32_t low = 0, high = 0; settingRange(id, low, high)) {
        return setSetting(id, data, nBytes, low, high);
    }
    if (id != PROPERTY_RESET_PEAK_CLIP && id != PROPERTY_RESET_LOUDNESS_HOLD && id != PROPERTY_RESET_PEAK_HOLD) {
        return plg::Plugin<Plugin>::setPropertyValue(id, data, nBytes);
    }
    if (data == nullptr || nBytes != sizeof(uint32_t)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING)
            << "Plugin: Invalid data for property " << id << " (" << nBytes << " bytes, 4 expected).";
        return false;
    }
    uint32_t channel = 0;
    std::memcpy(&channel, data, sizeof channel);
    if (Kernel<double>* kernel = getMeteringKernel(channel)) {
        switch (id) {
        case PROPERTY_RESET_PEAK_CLIP:
            kernel->requestPeakClipReset();
            break;
        case PROPERTY_RESET_LOUDNESS_HOLD:
            kernel->requestLoudnessHoldReset();
            break;
        default:
            kernel->requestPeakHoldReset();
            break;
        }
    }
    return true;
}

bool Plugin::setSetting(uint32_t id, const void* data, uint32_t nBytes, int32_t low, int32_t high)
{
    if (data == nullptr || nBytes != sizeof(int32_t)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING)
            << "Plugin: Invalid data for property " << id << " (" << nBytes << " bytes, 4 expected).";
        return false;
    }
    int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    if (value < low || value > high) {
        const int32_t clamped = value < low ? low : high;
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Value " << value << " for property " << id
                                          << " out of range; " << clamped << " used.";
        value = clamped;
    }
    switch (id) {
    case PROPERTY_K_SCALE:
        m_kScale.store(value, std::memory_order_relaxed);
        for (uint32_t i = 0; i < getKernelCount(); ++i) {
            if (Kernel<double>* kernel = getMeteringKernel(i)) {
                kernel->setKScale(static_cast<KScale>(value));
            }
        }
        break;
    case PROPERTY_AVERAGE_TYPE:
        setAverageType(static_cast<AverageType>(value));
        break;
    default:
        // The kernels take it with the next block's parameters.
        m_outputMode.store(value, std::memory_order_relaxed);
        break;
    }
    return true;
}

void Plugin::setAverageType(AverageType type)
{
    m_averageType.store(type, std::memory_order_relaxed);
    for (uint32_t i = 0; i < getKernelCount(); ++i) {
        if (Kernel<double>* kernel = getMeteringKernel(i)) {
            kernel->setAverageType(type);
        }
    }
}

plg::Kernel<double>* Plugin::createKernel(double sampleRate)
{
    auto* kernel = new Kernel<double>(sampleRate);
    kernel->setKScale(getKScale());
    kernel->setAverageType(getAverageType());
    return kernel;
}

void Plugin::updateParameters(plg::ParameterList* list, plg::TransportInfo* transport)
{
    (void)transport;
    if (list == nullptr) {
        return;
    }
    const int32_t index = list->getParameterValueAsInt(PARAMETER_UPSAMPLE_RATE);
    const bool hold = list->getParameterValueAsBoolean(PARAMETER_PEAK_HOLD);
    const int32_t outputMode = getOutputMode();
    for (uint32_t i = 0; i < getKernelCount(); ++i) {
        if (Kernel<double>* kernel = getMeteringKernel(i)) {
            kernel->setUpsampleRate(index);
            kernel->setPeakHoldEnabled(hold);
            kernel->setOutputMode(outputMode);
        }
    }
}

Kernel<double>* Plugin::getMeteringKernel(uint32_t channel) const
{
    return dynamic_cast<Kernel<double>*>(getKernel(channel));
}

} // namespace vantor
