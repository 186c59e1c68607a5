/*
 * Connects the host's parameters and numbered properties to one metering kernel per channel. A
 * property id is looked up as a row whose kind decides the path: readings are fetched from a
 * kernel, resets are posted to one as a request, settings are stored here and passed on. Ids
 * without a row go to the base class. Settings are relaxed atomics, so the audio thread can load
 * them while the main thread stores. A reset stays pending until the kernel's next block, and its
 * reading shows the floor meanwhile. Before each block, updateParameters() must run so that
 * processKernels() meters with current values.
 */
#include "product/Plugin.h"

#include <algorithm>
#include <cstring>

#include "dsp/FlushToZeroScope.h"
#include "product/Reading.h"
#include "product/UpsampleRate.h"
#include "util/Log.h"

namespace vantor {

namespace {

struct ParameterRow {
    const char* name;
    plg::ParameterType type;
    double maximum;
};

// Indexed directly by the host's parameter index, so the order of the rows must follow the
// ParameterId values. The last maximum is the highest index, not the highest factor: 3 selects
// UPSAMPLE_RATE_4.
constexpr ParameterRow PARAMETERS[PARAMETER_COUNT] = {
    {"Minimize", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
    {"Peak Hold", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
    {"Upsample Rate", plg::PARAMETER_TYPE_INDEXED, 3.0},
};

// Whether a reset that empties the reading waits for the kernel's next block.
bool isResetPending(const Kernel<double>& kernel, Reading reading)
{
    // A pending peak reset empties clip and hold too, so both wait for either request. The switch
    // has no default, which lets a compiler warn about an enumerator without a case.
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
    return READING_FLOOR;
}

} // namespace

void Plugin::getParameterInfo(uint32_t index, plg::ParameterInfo* info)
{
    if (index >= PARAMETER_COUNT) {
        plg::Plugin<Plugin>::getParameterInfo(index, info);
        return;
    }
    if (info == nullptr) {
        return;
    }
    const ParameterRow& row = PARAMETERS[index];
    info->setName(row.name);
    info->type = row.type;
    // Zero means off for the two switches and UPSAMPLE_RATE_1, factor 1, for the indexed
    // parameter.
    info->defaultValue = 0.0;
    info->minValue = 0.0;
    info->maxValue = row.maximum;
}

const char* Plugin::getParameterValueText(uint32_t index, int32_t value)
{
    // The cast is unchecked because the label function tests the range itself: 2 gives "3", while
    // 4 or -1 gives null.
    return index == PARAMETER_UPSAMPLE_RATE ? getUpsampleRateLabel(static_cast<UpsampleRate>(value)) : nullptr;
}

void Plugin::getPropertyInfo(uint32_t id, plg::PropertyInfo* info)
{
    const Property* property = findProperty(id);
    if (property == nullptr) {
        plg::Plugin<Plugin>::getPropertyInfo(id, info);
        return;
    }
    if (info != nullptr) {
        info->nBytes = property->nBytes;
    }
}

void Plugin::getPropertyValue(uint32_t id, void* data)
{
    const Property* property = findProperty(id);
    // A reset row can be read only if it is marked as reading zero; otherwise it is treated like
    // an unknown id.
    if (property == nullptr || (property->kind == PropertyKind::RESET && !property->readsAsZero)) {
        plg::Plugin<Plugin>::getPropertyValue(id, data);
        return;
    }
    if (data == nullptr) {
        return;
    }
    switch (property->kind) {
    case PropertyKind::RESET: {
        const int32_t zero = 0;
        // Copied bytewise, here and below, because data is untyped and need not be aligned for the
        // value.
        std::memcpy(data, &zero, sizeof zero);
        break;
    }
    case PropertyKind::SETTING: {
        const int32_t value = load(property->setting);
        std::memcpy(data, &value, sizeof value);
        break;
    }
    case PropertyKind::READING: {
        const double value = readReading(*property);
        std::memcpy(data, &value, sizeof value);
        break;
    }
    }
}

double Plugin::readReading(const Property& property) const
{
    const bool loudness = property.reading == Reading::LOUDNESS || property.reading == Reading::LOUDNESS_HOLD;
    // Tested before the kernel lookup, so with another averaging type even a channel without a
    // kernel reads 0.0 rather than NO_READING.
    if (loudness && getAverageType() != AVERAGE_TYPE_RMS) {
        return 0.0;
    }
    const Kernel<double>* kernel = getMeteringKernel(property.channel);
    if (kernel == nullptr) {
        return NO_READING;
    }
    // Until the kernel has run its next block it still holds the old value. Without this test a
    // host that is not processing would keep showing it after the reset.
    if (isResetPending(*kernel, property.reading)) {
        return READING_FLOOR;
    }
    // The floor also bounds low readings: -120.0 is handed out as -99.0, -20.0 unchanged.
    const double reading = valueOf(*kernel, property.reading);
    // A NaN reading fails the comparison and reads as the floor.
    return reading > READING_FLOOR ? reading : READING_FLOOR;
}

bool Plugin::setPropertyValue(uint32_t id, const void* data, uint32_t nBytes)
{
    const Property* property = findProperty(id);
    if (property == nullptr || property->kind == PropertyKind::READING) {
        return plg::Plugin<Plugin>::setPropertyValue(id, data, nBytes);
    }
    // The size must match exactly, since the copies below read a fixed four bytes from data.
    if (data == nullptr || nBytes != property->nBytes) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Invalid data for property " << id << " (" << nBytes
                                          << " bytes, " << property->nBytes << " expected).";
        return false;
    }
    if (property->kind == PropertyKind::RESET) {
        // The payload of a reset is the channel number. As it is read unsigned, -1 becomes
        // 4294967295.
        uint32_t channel = 0;
        std::memcpy(&channel, data, sizeof channel);
        requestReset(*property, channel);
        return true;
    }
    int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    // An out-of-range setting is not refused: the nearer bound is stored and the call still
    // returns true.
    if (value < property->low || value > property->high) {
        const int32_t clamped = value < property->low ? property->low : property->high;
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Plugin: Value " << value << " for property " << id
                                          << " out of range; " << clamped << " used.";
        value = clamped;
    }
    setSetting(*property, value);
    return true;
}

void Plugin::requestReset(const Property& property, uint32_t channel)
{
    Kernel<double>* kernel = getMeteringKernel(channel);
    if (kernel == nullptr) {
        return;
    }
    switch (property.reading) {
    case Reading::PEAK_CLIP:
        kernel->requestPeakClipReset();
        break;
    case Reading::LOUDNESS_HOLD:
        kernel->requestLoudnessHoldReset();
        break;
    case Reading::PEAK_HOLD:
        kernel->requestPeakHoldReset();
        break;
    // Peak and loudness have no reset request of their own here; just clip and the two holds do.
    case Reading::PEAK:
    case Reading::LOUDNESS:
    case Reading::NONE:
        break;
    }
}

void Plugin::setSetting(const Property& property, int32_t value)
{
    switch (property.setting) {
    case Setting::K_SCALE:
        // Stored before the loop, so that a kernel created later starts with the same scale
        // through createKernel().
        m_settings[static_cast<size_t>(Setting::K_SCALE)].store(value, std::memory_order_relaxed);
        for (uint32_t i = 0; i < getKernelCount(); ++i) {
            if (Kernel<double>* kernel = getMeteringKernel(i)) {
                kernel->setKScale(static_cast<KScale>(value));
            }
        }
        break;
    case Setting::AVERAGE_TYPE:
        setAverageType(static_cast<AverageType>(value));
        break;
    case Setting::OUTPUT_MODE:
        // The kernels take it with the next block's parameters.
        m_settings[static_cast<size_t>(Setting::OUTPUT_MODE)].store(value, std::memory_order_relaxed);
        break;
    case Setting::NONE:
        break;
    }
}

void Plugin::setAverageType(AverageType type)
{
    // Relaxed order is enough: the value stands alone and announces no other data to the reading
    // thread.
    m_settings[static_cast<size_t>(Setting::AVERAGE_TYPE)].store(type, std::memory_order_relaxed);
    for (uint32_t i = 0; i < getKernelCount(); ++i) {
        if (Kernel<double>* kernel = getMeteringKernel(i)) {
            kernel->setAverageType(type);
        }
    }
}

plg::Kernel<double>* Plugin::createKernel(double sampleRate)
{
    auto* kernel = new Kernel<double>(sampleRate);
    // setSetting() reaches only kernels that exist at the time, so a new one has to be given the
    // current scale and averaging type. Upsampling, peak hold and output mode follow with the next
    // updateParameters().
    kernel->setKScale(getKScale());
    kernel->setAverageType(getAverageType());
    return kernel;
}

void Plugin::updateParameters(plg::ParameterList* list, plg::TransportInfo* transport)
{
    (void)transport;
    // Without a list the kernels keep all their previous values, and a newly stored output mode
    // waits as well.
    if (list == nullptr) {
        return;
    }
    const int32_t index = list->getParameterValueAsInt(PARAMETER_UPSAMPLE_RATE);
    const bool hold = list->getParameterValueAsBoolean(PARAMETER_PEAK_HOLD);
    // Loaded once before the loop, so that every channel gets the same mode for this block even if
    // the main thread changes it meanwhile.
    const int32_t outputMode = getOutputMode();
    for (uint32_t i = 0; i < getKernelCount(); ++i) {
        if (Kernel<double>* kernel = getMeteringKernel(i)) {
            kernel->setUpsampleRate(index);
            kernel->setPeakHoldEnabled(hold);
            kernel->setOutputMode(outputMode);
        }
    }
}

void Plugin::processKernels(const double* in, double* out, uint32_t frames, uint32_t channels, bool* silent)
{
    // Declared ahead of the loop so that its floating-point mode covers every kernel's processing.
    const dsp::FlushToZeroScope flushToZero;
    // The smaller count keeps both the kernel index and the offset into the interleaved frame in
    // range.
    const uint32_t count = std::min(getKernelCount(), channels);
    bool allSilent = true;
    for (uint32_t i = 0; i < count; ++i) {
        // The flag is input and output at once. Each kernel gets its own copy of the block's input
        // flag, so one channel's result cannot reach the next; the block is silent only if every
        // kernel reports silence.
        bool kernelSilent = *silent;
        // Samples are interleaved: with two channels, channel 1 starts at in + 1 and takes
        // elements 1, 3, 5 and so on.
        getMeteringKernel(i)->processFlushed(in + i, out + i, frames, channels, &kernelSilent);
        allSilent = allSilent && kernelSilent;
    }
    *silent = allSilent;
}

// Every kernel comes from createKernel(), so the cast needs no check: it runs for every kernel
// before every block.
Kernel<double>* Plugin::getMeteringKernel(uint32_t channel) const
{
    // A null from the base stays null through the cast, which callers rely on for channels without
    // a kernel.
    return static_cast<Kernel<double>*>(getKernel(channel));
}

} // namespace vantor
