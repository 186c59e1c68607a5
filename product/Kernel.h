#pragma once

// The metering kernel of one channel.
//   1. Construction and calibration of the noise (main thread, allocates)
//   2. Processing: requests, output, metering, readings (audio thread)
//   3. Requests and settings (any thread) and readings (any thread)

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "dsp/ChebyshevFilter.h"
#include "dsp/GainFilter.h"
#include "dsp/PinkNoiseGenerator.h"
#include "dsp/RmsMeter.h"
#include "plg/Kernel.h"
#include "product/AverageType.h"
#include "product/KScale.h"
#include "product/OutputMode.h"
#include "product/PeakTracker.h"
#include "product/Reading.h"
#include "product/UpsampleRate.h"

namespace vantor {

// Copies its channel's input to the output unchanged (or replaces it with calibrated pink noise
// or silence) and meters the output: an oversampled peak meter with clip and hold values and a
// band-limited RMS loudness meter with its own hold. After every block it publishes five
// readings, which read in dB. Other threads raise reset requests, which the kernel carries out at the start
// of its next block, and read the readings; both are atomic and lock-free.
template <class T>
class Kernel : public plg::Kernel<T> {
public:
    // Peak fall, dB per second.
    static constexpr double FALL_RATE = 26.0 / 3.0;
    static constexpr uint32_t CALIBRATION_LENGTH = 32768;
    static constexpr double NOISE_CUTOFF = 20000.0;
    static constexpr double NOISE_RIPPLE = 0.1;
    static constexpr uint32_t NOISE_ORDER = 7;
    // Mean squares whose loudness reads −12, −14 and −20 dB: the K-12, K-14 and K-20 levels.
    static constexpr std::array<double, 3> CALIBRATION_TARGETS = {
        0.03154786722400966, 0.019905358527674864, 0.004999999999999999};
    // Readings before the first block.
    static constexpr double INITIAL_READING = READING_FLOOR;

    // Main thread; allocates. Builds the meters and calibrates the noise at the sample rate.
    explicit Kernel(double sampleRate);
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;
    ~Kernel() override;

    // Audio thread; never allocates, locks or logs. One block of one channel whose samples lie
    // `stride` apart; `in` and `out` may be the same buffer. Runs with flush-to-zero and
    // denormals-are-zero set, restoring the previous modes after.
    void process(const T* in, T* out, uint32_t frames, uint32_t stride, bool* silent) override;
    // Audio thread. As process(), for a caller that holds a dsp::FlushToZeroScope around it (one
    // for all the channels of a block).
    void processFlushed(const T* in, T* out, uint32_t frames, uint32_t stride, bool* silent);

    // Any thread. Resets the peak meters, the loudness meter and the noise filter at the next
    // block, as for a new stream.
    void requestReset() override;
    // Audio thread, after process. True after a block in pass-through mode.
    bool passedInputThrough() const override { return m_passedThrough; }
    // Any thread. Clears the peak meters' clip value at the next block.
    void requestPeakClipReset();
    // Any thread. Clears the peak meters' hold at the next block.
    void requestPeakHoldReset();
    // Any thread. Clears the loudness hold at the next block.
    void requestLoudnessHoldReset();

    // Audio thread, before process. Index 0 … 3 (factor index + 1); others are clamped. A change
    // resets the peak meters at the next block, the new one's interpolation starting from the
    // samples metered last, so that the restart shows no onset that the signal does not have.
    void setUpsampleRate(int32_t index);
    // Audio thread, before process. Holds peaks and loudness until switched off.
    void setPeakHoldEnabled(bool enabled);
    // Audio thread, before process. 0 pass-through, 1 calibration noise, 2 silence; any other
    // value passes through.
    void setOutputMode(int32_t mode);
    // Any thread. The level of the calibration noise; values outside the scale are clamped.
    void setKScale(KScale scale);
    // Any thread. The loudness meter runs only for AVERAGE_TYPE_RMS.
    void setAverageType(AverageType type);

    UpsampleRate getUpsampleRate() const;
    bool isPeakHoldEnabled() const;
    int32_t getOutputMode() const;
    KScale getKScale() const;
    AverageType getAverageType() const;
    double getSampleRate() const { return m_sampleRate; }
    // The gain that brings the noise to the level of a scale.
    double getCalibrationGain(KScale scale) const;

    // Any thread. The readings of the last block, in dB (floored only by the formulas),
    // INITIAL_READING before the first. Converted here, so that blocks take no logarithm.
    double getPeak() const;
    double getPeakClip() const;
    double getPeakHold() const;
    double getLoudness() const;
    double getLoudnessHold() const;

    // Any thread. Whether a request is waiting for the next block.
    bool isPeakResetPending() const { return isPending(RESET_PEAK); }
    bool isPeakClipResetPending() const { return isPending(RESET_PEAK_CLIP); }
    bool isPeakHoldResetPending() const { return isPending(RESET_PEAK_HOLD); }
    bool isLoudnessResetPending() const { return isPending(RESET_LOUDNESS); }
    bool isLoudnessHoldResetPending() const { return isPending(RESET_LOUDNESS_HOLD); }
    bool isNoiseResetPending() const { return isPending(RESET_NOISE); }

private:
    // The requests waiting for the next block, bits of m_requests. Those raised together by one
    // call are carried out in the same block.
    enum Request : uint32_t {
        RESET_PEAK = 1u << 0,
        RESET_PEAK_CLIP = 1u << 1,
        RESET_PEAK_HOLD = 1u << 2,
        RESET_LOUDNESS = 1u << 3,
        RESET_LOUDNESS_HOLD = 1u << 4,
        RESET_NOISE = 1u << 5,
        // The hold switch changed.
        TAKE_SETTINGS = 1u << 6,
        // A reset of the stream (processing restarts): the recent samples are forgotten.
        FORGET_RECENT = 1u << 7,
        // A change of the upsampling factor: the restarted peak meter starts from the recent
        // samples, which the peak meter of the last block holds.
        PRIME_PEAK = 1u << 8,
    };

    bool isPending(Request request) const { return (m_requests.load(std::memory_order_relaxed) & request) != 0; }
    void raise(uint32_t requests) { m_requests.fetch_or(requests, std::memory_order_release); }
    void carryOutRequests(PeakTracker& peakMeter);
    void generateNoise(T* samples, uint32_t count, uint32_t stride);
    void publish(const PeakTracker& peakMeter);

    std::array<std::unique_ptr<dsp::GainFilter<T, double>>, 3> m_gainFilters;
    std::array<std::unique_ptr<PeakTracker>, UPSAMPLE_RATE__count> m_peakMeters;
    dsp::ChebyshevFilter<T, double> m_noiseFilter;
    dsp::PinkNoiseGenerator<T> m_noiseGenerator;
    dsp::RmsMeter<T, double> m_rmsMeter;
    double m_sampleRate;

    std::atomic<int32_t> m_averageType{AVERAGE_TYPE_RMS};
    std::atomic<int32_t> m_outputMode{OUTPUT_MODE_PASS_THROUGH};
    std::atomic<int32_t> m_kScale{KSCALE_14};
    std::atomic<int32_t> m_upsampleRate{UPSAMPLE_RATE_1};

    std::atomic<bool> m_peakHoldEnabled{false};
    // Request bits.
    std::atomic<uint32_t> m_requests{0};
    // The index of the peak meter of the last block.
    int32_t m_meteredLast = UPSAMPLE_RATE_1;
    // Whether the last block passed its input through.
    bool m_passedThrough = false;
    // The meters' values that the last block published: peak, clip and peak hold (a square)
    // amplitudes, loudness and loudness hold sums; the getters convert them to dB.
    std::atomic<bool> m_published{false};
    std::atomic<double> m_peak{0.0};
    std::atomic<double> m_peakClip{0.0};
    std::atomic<double> m_peakHold{0.0};
    std::atomic<double> m_loudness{0.0};
    std::atomic<double> m_loudnessHold{0.0};

    static_assert(std::atomic<double>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free &&
                  std::atomic<uint32_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
};

extern template class Kernel<double>;

} // namespace vantor
