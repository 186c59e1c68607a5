#pragma once

// The product's plug-in engine.
//   1. Host parameters
//   2. Properties: readings and reset requests by channel
//   3. Kernels and the per-block parameter update

#include <atomic>
#include <cstdint>

#include "plg/Plugin.h"
#include "product/AverageType.h"
#include "product/KScale.h"
#include "product/Kernel.h"

namespace vantor {

// Declares the three host parameters, creates one metering kernel per channel, hands each
// block's parameter values to the kernels and exposes their readings and reset requests as
// numbered properties.
class Plugin : public plg::Plugin<Plugin> {
public:
    static constexpr uint32_t PARAMETER_MINIMIZE = 0;
    static constexpr uint32_t PARAMETER_PEAK_HOLD = 1;
    static constexpr uint32_t PARAMETER_UPSAMPLE_RATE = 2;
    static constexpr uint32_t PARAMETER__count = 3;

    // Product properties: writes carry a 4-byte channel index, reads give a double in dB.
    static constexpr uint32_t PROPERTY_RESET_PEAK_CLIP = 1024;
    static constexpr uint32_t PROPERTY_LOUDNESS_HOLD_0 = 1025;
    static constexpr uint32_t PROPERTY_LOUDNESS_HOLD_1 = 1026;
    static constexpr uint32_t PROPERTY_RESET_LOUDNESS_HOLD = 1027;
    static constexpr uint32_t PROPERTY_LOUDNESS_0 = 1028;
    static constexpr uint32_t PROPERTY_LOUDNESS_1 = 1029;
    static constexpr uint32_t PROPERTY_PEAK_CLIP_0 = 1030;
    static constexpr uint32_t PROPERTY_PEAK_CLIP_1 = 1031;
    static constexpr uint32_t PROPERTY_PEAK_HOLD_0 = 1032;
    static constexpr uint32_t PROPERTY_RESET_PEAK_HOLD = 1033;
    static constexpr uint32_t PROPERTY_PEAK_HOLD_1 = 1034;
    static constexpr uint32_t PROPERTY_PEAK_0 = 1035;
    static constexpr uint32_t PROPERTY_PEAK_1 = 1036;
    // Settings: 4-byte integers, read and written; a value outside its range is clamped.
    static constexpr uint32_t PROPERTY_K_SCALE = 1037;
    static constexpr uint32_t PROPERTY_AVERAGE_TYPE = 1038;
    static constexpr uint32_t PROPERTY_OUTPUT_MODE = 1039;
    static constexpr uint32_t PROPERTY_FIRST = PROPERTY_RESET_PEAK_CLIP;
    static constexpr uint32_t PROPERTY_LAST = PROPERTY_OUTPUT_MODE;
    // Bit (id − PROPERTY_FIRST) set: an 8-byte reading; clear: a 4-byte write.
    static constexpr uint32_t READING_MASK = 7670;

    // The lowest reading handed out.
    static constexpr double READING_FLOOR = -99.0;
    // The reading of a channel without a kernel: the lowest finite float.
    static constexpr double NO_READING = -3.4028234663852886e38;

    Plugin() = default;

    // Main thread. The parameter table; an index beyond it is logged and leaves the record.
    void getParameterInfo(uint32_t index, plg::ParameterInfo* info) override;
    // Main thread. The upsampling factor's label; no text for the other parameters.
    const char* getParameterValueText(uint32_t index, int32_t value) override;
    // Main thread. Sizes of the product properties; other ids go to the base.
    void getPropertyInfo(uint32_t id, plg::PropertyInfo* info) override;
    // Main thread. Readings (8 bytes), the settings and the reset property 1024 (4 bytes, 0);
    // other ids go to the base.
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

    // Any thread. The loudness properties read 0.0 unless this is AVERAGE_TYPE_RMS.
    AverageType getAverageType() const { return static_cast<AverageType>(m_averageType.load(std::memory_order_relaxed)); }
    // The metering kernel of a channel; null without one. Invalidated like the base's getKernel:
    // setupProcessing (through setChannelCount or setSampleRate) may delete it, so the main
    // thread uses it only between set-ups and the audio thread only within a block.
    Kernel<double>* getMeteringKernel(uint32_t channel) const;

    // Any thread. The K-System scale of the calibration noise.
    KScale getKScale() const { return static_cast<KScale>(m_kScale.load(std::memory_order_relaxed)); }
    // Any thread. Kernel<double>::OUTPUT_MODE_PASS_THROUGH, _NOISE or _SILENCE.
    int32_t getOutputMode() const { return m_outputMode.load(std::memory_order_relaxed); }

protected:
    // Main thread. Stores the averaging type and hands it to every kernel.
    void setAverageType(AverageType type);

private:
    bool setSetting(uint32_t id, const void* data, uint32_t nBytes, int32_t low, int32_t high);

    std::atomic<int32_t> m_averageType{AVERAGE_TYPE_RMS};
    std::atomic<int32_t> m_kScale{KSCALE_14};
    std::atomic<int32_t> m_outputMode{Kernel<double>::OUTPUT_MODE_PASS_THROUGH};
};

} // namespace vantor
