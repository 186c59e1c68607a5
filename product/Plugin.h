#pragma once

// The product's plug-in engine.
//   1. Host parameters
//   2. Properties: readings and reset requests by channel
//   3. Kernels and the per-block parameter update

#include <atomic>
#include <cstdint>

#include "plg/Plugin.h"
#include "product/AverageType.h"
#include "product/Contract.h"
#include "product/KScale.h"
#include "product/Kernel.h"
#include "product/OutputMode.h"

namespace vantor {

// Declares the three host parameters, creates one metering kernel per channel, hands each
// block's parameter values to the kernels and exposes their readings and reset requests as
// numbered properties.
class Plugin : public plg::Plugin<Plugin> {
public:
    // The contract's ids as members: Plugin::PARAMETER_PEAK_HOLD, Plugin::PROPERTY_PEAK_0.
    using enum ParameterId;
    using enum PropertyId;

    Plugin() = default;

    // Main thread. The parameter table; an index beyond it is logged and leaves the record.
    void getParameterInfo(uint32_t index, plg::ParameterInfo* info) override;
    // Main thread. The upsampling factor's label; no text for the other parameters.
    const char* getParameterValueText(uint32_t index, int32_t value) override;
    // Main thread. Sizes of the product properties; other ids go to the base.
    void getPropertyInfo(uint32_t id, plg::PropertyInfo* info) override;
    // Main thread. Readings (8 bytes), the settings and the reset property 1024 (4 bytes, 0);
    // other ids go to the base. A reading allocates nothing.
    void getPropertyValue(uint32_t id, void* data) override;
    // Main thread. Reset requests by channel (4 bytes); a channel without a kernel is accepted
    // and ignored, a wrong size is logged and refused. Settings (4 bytes) reach every kernel at
    // once; an out-of-range value is logged and clamped. Other ids go to the base.
    bool setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override;
    // Main thread, never while processing. A metering kernel at the rate.
    plg::Kernel<double>* createKernel(double sampleRate) override;
    // Audio thread, once per block before processing; never allocates. Upsampling index, peak
    // hold and the selected output mode to every kernel.
    void updateParameters(plg::ParameterList* list, plg::TransportInfo* transport) override;
    // Audio thread; never allocates. As the base's, with flush-to-zero and denormals-are-zero set
    // once for the block's channels instead of by each kernel.
    void processKernels(const double* in, double* out, uint32_t frames, uint32_t channels, bool* silent) override;

    // Any thread. The loudness properties read 0.0 unless this is AVERAGE_TYPE_RMS.
    AverageType getAverageType() const { return static_cast<AverageType>(load(Setting::AVERAGE_TYPE)); }
    // The metering kernel of a channel; null without one. Invalidated like the base's getKernel:
    // setupProcessing (through setChannelCount or setSampleRate) may delete it, so the main
    // thread uses it only between set-ups and the audio thread only within a block.
    Kernel<double>* getMeteringKernel(uint32_t channel) const;

    // Any thread. The K-System scale of the calibration noise.
    KScale getKScale() const { return static_cast<KScale>(load(Setting::K_SCALE)); }
    // Any thread. OUTPUT_MODE_PASS_THROUGH, _NOISE or _SILENCE.
    int32_t getOutputMode() const { return load(Setting::OUTPUT_MODE); }

protected:
    // Main thread. Stores the averaging type and hands it to every kernel.
    void setAverageType(AverageType type);

private:
    int32_t load(Setting setting) const { return m_settings[static_cast<size_t>(setting)].load(std::memory_order_relaxed); }
    void setSetting(const Property& property, int32_t value);
    void requestReset(const Property& property, uint32_t channel);
    double readReading(const Property& property) const;

    // By Setting, from their rows' initial values.
    std::atomic<int32_t> m_settings[SETTING_COUNT] = {settingProperty(Setting::K_SCALE).initial,
                                                      settingProperty(Setting::AVERAGE_TYPE).initial,
                                                      settingProperty(Setting::OUTPUT_MODE).initial};
};

} // namespace vantor
