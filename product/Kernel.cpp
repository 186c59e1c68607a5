/*
 * Turns each block of one channel into its output and the meter values of that output, in a fixed
 * order: waiting requests, then pass-through, noise or silence, then metering, then publishing.
 * Setters and request methods touch atomics alone; the meters and filters change inside a block.
 * Where the meters must react to a setting, its setter also raises a bit that the next block
 * takes. Readings travel the other way as raw amplitudes and sums, which the getters turn into dB.
 * The constructor runs noise through the same path as playback to find the calibration gains.
 */
#include "product/Kernel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp/Flush.h"
#include "dsp/FlushToZeroScope.h"

namespace vantor {

namespace {

// The smallest positive normal double: the floor of the dB formulas.
constexpr double DMIN = std::numeric_limits<double>::min();

// Calibration gain by K-scale: K-12 0, K-14 1, K-20 and Full Scale 2.
constexpr std::array<uint32_t, KSCALE__count> GAIN_OF_SCALE = {2, 0, 1, 2};

double amplitudeDb(double amplitude)
{
    // Zero would give minus infinity; the floor keeps it finite, at about −6153 dB.
    return 20.0 * std::log10(std::max(amplitude, DMIN));
}

double loudnessDb(double sum)
{
    return dsp::RmsMeter<double, double>::levelOfSum(sum);
}

} // namespace

template <class T>
Kernel<T>::Kernel(double sampleRate)
    : m_noiseFilter(NOISE_ORDER, dsp::FILTER_TYPE_LOW_PASS, sampleRate, NOISE_CUTOFF, NOISE_RIPPLE),
      m_rmsMeter(sampleRate),
      m_sampleRate(sampleRate)
{
    // Meter i upsamples by i + 1, so the stored setting 0 … 3 is the array index itself.
    for (uint32_t i = 0; i < m_peakMeters.size(); ++i) {
        m_peakMeters[i] = std::make_unique<PeakTracker>(i + 1, sampleRate, FALL_RATE);
    }
    // The mean square of one noise block sets the three gains.
    std::vector<T> scratch(CALIBRATION_LENGTH);
    generateNoise(scratch.data(), CALIBRATION_LENGTH, 1);
    double sum = 0.0;
    for (const T x : scratch) {
        sum += static_cast<double>(x) * x;
    }
    const double power = sum / CALIBRATION_LENGTH;
    for (uint32_t i = 0; i < m_gainFilters.size(); ++i) {
        // Power goes with the square of the gain, hence the root: a power of 0.02 and a target of
        // 0.005 give 0.5. A zero or non-finite power gives a gain of 0 instead of an infinite or
        // NaN one.
        const double gain = power > 0.0 && std::isfinite(power) ? std::sqrt(CALIBRATION_TARGETS[i] / power) : 0.0;
        m_gainFilters[i] = std::make_unique<dsp::GainFilter<T, double>>(sampleRate, gain);
    }
}

template <class T>
Kernel<T>::~Kernel() = default;

template <class T>
void Kernel<T>::process(const T* in, T* out, uint32_t frames, uint32_t stride, bool* silent)
{
    const dsp::FlushToZeroScope flushToZero;
    processFlushed(in, out, frames, stride, silent);
}

template <class T>
void Kernel<T>::processFlushed(const T* in, T* out, uint32_t frames, uint32_t stride, bool* silent)
{
    // No early return: with null buffers the block still carries out requests and publishes, on
    // zero samples.
    if (in == nullptr || out == nullptr) {
        frames = 0;
    }
    // Read once, so that requests, metering and publishing all use the same meter for this block.
    const int32_t rate = m_upsampleRate.load(std::memory_order_relaxed);
    PeakTracker& peakMeter = *m_peakMeters[rate];
    // Most blocks find no request: one plain load.
    if (m_requests.load(std::memory_order_relaxed) != 0) [[unlikely]] {
        carryOutRequests(peakMeter);
    }
    // Only after the requests, which still need the index of the previous block's meter to copy
    // its recent samples.
    m_meteredLast = rate;

    const int32_t scale = m_kScale.load(std::memory_order_relaxed);
    // Two lookups: KSCALE_12 is 1, which maps to gain 0, the −12 dB target. The setter's clamp
    // keeps the index in range.
    dsp::GainFilter<T, double>& gainFilter = *m_gainFilters[GAIN_OF_SCALE[scale]];
    const size_t step = stride;

    const int32_t mode = m_outputMode.load(std::memory_order_relaxed);
    m_passedThrough = mode != OUTPUT_MODE_NOISE && mode != OUTPUT_MODE_SILENCE;
    switch (mode) {
    case OUTPUT_MODE_NOISE:
        generateNoise(out, frames, stride);
        gainFilter.process(out, out, frames, stride, false);
        if (silent != nullptr) {
            *silent = false;
        }
        break;
    case OUTPUT_MODE_SILENCE:
        for (uint32_t i = 0; i < frames; ++i) {
            out[i * step] = T(0);
        }
        if (silent != nullptr) {
            *silent = true;
        }
        break;
    default:
        // In place, the samples are already there. Unlike the other modes, pass-through leaves the
        // caller's silent flag as it was.
        if (in != out) {
            for (uint32_t i = 0; i < frames; ++i) {
                out[i * step] = in[i * step];
            }
        }
        break;
    }

    peakMeter.process(out, frames, stride);
    // With another average type the loudness meter stands still, and publish() repeats its last
    // values.
    if (m_averageType.load(std::memory_order_relaxed) == AVERAGE_TYPE_RMS) {
        m_rmsMeter.process(out, frames, stride);
    }
    publish(peakMeter);
}

// The requests are exchanged to 0 before they are carried out, so that one raised meanwhile waits
// for the next block instead of being lost. A change of factor primes the new peak meter with the
// samples that the one of the last block took last, read before the resets (with a reset of the
// stream, the peak meters restart from silence).
template <class T>
void Kernel<T>::carryOutRequests(PeakTracker& peakMeter)
{
    // The acquire side pairs with the release in raise(): a setting stored before its bit was
    // raised is visible to the loads below.
    const uint32_t requests = m_requests.exchange(0, std::memory_order_acq_rel);
    const bool priming = (requests & PRIME_PEAK) != 0 && (requests & FORGET_RECENT) == 0;
    std::array<double, PeakTracker::HISTORY_LENGTH> recent;
    if (priming) {
        // If the factor went away and back between two blocks, this is the same meter as
        // peakMeter; the copy still outlives its reset.
        m_peakMeters[m_meteredLast]->copyRecent(recent.data());
    }
    // All meters, not just the current one: idle ones keep their old state, which would show up
    // after a later change of factor. This reset clears clip and hold values too.
    if (requests & RESET_PEAK) {
        for (const std::unique_ptr<PeakTracker>& meter : m_peakMeters) {
            meter->reset();
        }
    }
    if (requests & RESET_PEAK_CLIP) {
        for (const std::unique_ptr<PeakTracker>& meter : m_peakMeters) {
            meter->resetClip();
        }
    }
    if (requests & RESET_PEAK_HOLD) {
        for (const std::unique_ptr<PeakTracker>& meter : m_peakMeters) {
            meter->resetHold();
        }
    }
    if (requests & RESET_LOUDNESS) {
        m_rmsMeter.reset();
    }
    if (requests & RESET_LOUDNESS_HOLD) {
        m_rmsMeter.resetHold();
    }
    if (requests & RESET_NOISE) {
        m_noiseFilter.reset();
    }
    // Every meter takes the switch, so a change of factor keeps it. Several changes before one
    // block collapse into the latest value.
    if (requests & TAKE_SETTINGS) {
        const bool hold = m_peakHoldEnabled.load(std::memory_order_relaxed);
        for (const std::unique_ptr<PeakTracker>& meter : m_peakMeters) {
            meter->setHoldEnabled(hold);
        }
        m_rmsMeter.setHoldEnabled(hold);
    }
    // Last, because a reset zeroes the sample history that this fills. Priming feeds the history
    // without metering it, so the peak stays 0.
    if (priming) {
        peakMeter.prime(recent.data(), static_cast<uint32_t>(recent.size()));
    }
}

// Pink noise, band-limited to 20 kHz where the sample rate allows the low-pass.
template <class T>
void Kernel<T>::generateNoise(T* samples, uint32_t count, uint32_t stride)
{
    m_noiseGenerator.generate(samples, count, stride);
    if (m_noiseFilter.isDesigned()) {
        m_noiseFilter.process(samples, samples, count, stride, false);
    }
}

// Five stores: the dB conversions wait for a reader.
template <class T>
void Kernel<T>::publish(const PeakTracker& peakMeter)
{
    // Relaxed stores keep each value whole, but not the five together: a reader may mix two
    // blocks. The final release only ensures that whoever sees the flag also sees values at least
    // as new as the first block's.
    constexpr auto order = std::memory_order_relaxed;
    m_peak.store(peakMeter.getPeak(), order);
    m_peakClip.store(peakMeter.getClip(), order);
    m_peakHold.store(peakMeter.getHoldValue(), order);
    m_loudness.store(m_rmsMeter.getSmoothedSum(), order);
    m_loudnessHold.store(m_rmsMeter.getHoldValue(), order);
    m_published.store(true, std::memory_order_release);
}

template <class T>
double Kernel<T>::getPeak() const
{
    return m_published.load(std::memory_order_acquire) ? amplitudeDb(m_peak.load(std::memory_order_relaxed))
                                                        : INITIAL_READING;
}

// The meter keeps a clip value only from 1.0 up, so this reads 0 dB or more after a clip and the
// formula's floor otherwise.
template <class T>
double Kernel<T>::getPeakClip() const
{
    return m_published.load(std::memory_order_acquire) ? amplitudeDb(m_peakClip.load(std::memory_order_relaxed))
                                                        : INITIAL_READING;
}

template <class T>
double Kernel<T>::getPeakHold() const
{
    // The hold is a squared peak: 0.25 becomes 0.5, about −6 dB.
    return m_published.load(std::memory_order_acquire)
               ? amplitudeDb(std::sqrt(m_peakHold.load(std::memory_order_relaxed)))
               : INITIAL_READING;
}

template <class T>
double Kernel<T>::getLoudness() const
{
    return m_published.load(std::memory_order_acquire) ? loudnessDb(m_loudness.load(std::memory_order_relaxed))
                                                        : INITIAL_READING;
}

template <class T>
double Kernel<T>::getLoudnessHold() const
{
    return m_published.load(std::memory_order_acquire)
               ? loudnessDb(m_loudnessHold.load(std::memory_order_relaxed))
               : INITIAL_READING;
}

template <class T>
void Kernel<T>::requestReset()
{
    // One call raises all four bits, so no block sees part of them. FORGET_RECENT also overrides a
    // priming still waiting from a change of factor.
    raise(RESET_PEAK | RESET_LOUDNESS | RESET_NOISE | FORGET_RECENT);
}

template <class T>
void Kernel<T>::requestPeakClipReset()
{
    raise(RESET_PEAK_CLIP);
}

template <class T>
void Kernel<T>::requestPeakHoldReset()
{
    raise(RESET_PEAK_HOLD);
}

template <class T>
void Kernel<T>::requestLoudnessHoldReset()
{
    raise(RESET_LOUDNESS_HOLD);
}

template <class T>
void Kernel<T>::setUpsampleRate(int32_t index)
{
    // Called before every block: an unchanged factor costs a plain load, not an exchange.
    const int32_t usable = std::clamp<int32_t>(index, UPSAMPLE_RATE_1, UPSAMPLE_RATE_4);
    // Index 7 becomes 3, a factor of 4. The exchange tests again, so that only a call that really
    // changed the value raises the requests.
    if (m_upsampleRate.load(std::memory_order_relaxed) != usable &&
        m_upsampleRate.exchange(usable, std::memory_order_acq_rel) != usable) {
        raise(PRIME_PEAK | RESET_PEAK);
    }
}

template <class T>
void Kernel<T>::setPeakHoldEnabled(bool enabled)
{
    // Called before every block: only a change has the meters take the setting.
    if (m_peakHoldEnabled.load(std::memory_order_relaxed) == enabled) {
        return;
    }
    // Store before raise: in the other order a block could clear the bit while still reading the
    // old value, and the change would be lost.
    m_peakHoldEnabled.store(enabled, std::memory_order_relaxed);
    raise(TAKE_SETTINGS);
}

template <class T>
void Kernel<T>::setOutputMode(int32_t mode)
{
    // Unknown modes are not clamped: 3 would then become silence, whereas here it passes the input
    // through.
    const bool known = mode >= OUTPUT_MODE_PASS_THROUGH && mode <= OUTPUT_MODE_SILENCE;
    m_outputMode.store(known ? mode : OUTPUT_MODE_PASS_THROUGH, std::memory_order_relaxed);
}

template <class T>
void Kernel<T>::setKScale(KScale scale)
{
    // process() indexes GAIN_OF_SCALE with this value unchecked, so it must stay within 0 … 3.
    // Out-of-range values go to the nearest end, not to K-14 as in getKScaleFacts().
    m_kScale.store(std::clamp<int32_t>(scale, KSCALE_FULL, KSCALE_20), std::memory_order_relaxed);
}

template <class T>
void Kernel<T>::setAverageType(AverageType type)
{
    m_averageType.store(type, std::memory_order_relaxed);
}

template <class T>
UpsampleRate Kernel<T>::getUpsampleRate() const
{
    return static_cast<UpsampleRate>(m_upsampleRate.load(std::memory_order_relaxed));
}

template <class T>
bool Kernel<T>::isPeakHoldEnabled() const
{
    return m_peakHoldEnabled.load(std::memory_order_relaxed);
}

template <class T>
int32_t Kernel<T>::getOutputMode() const
{
    return m_outputMode.load(std::memory_order_relaxed);
}

template <class T>
KScale Kernel<T>::getKScale() const
{
    return static_cast<KScale>(m_kScale.load(std::memory_order_relaxed));
}

template <class T>
AverageType Kernel<T>::getAverageType() const
{
    return static_cast<AverageType>(m_averageType.load(std::memory_order_relaxed));
}

template <class T>
double Kernel<T>::getCalibrationGain(KScale scale) const
{
    // Full Scale and K-20 share one gain, so both return the same number.
    return m_gainFilters[GAIN_OF_SCALE[std::clamp<int32_t>(scale, KSCALE_FULL, KSCALE_20)]]->getGain();
}

// Pairs with the extern template in the header; another sample type needs a line in both places,
// since the method bodies are visible only here.
template class Kernel<double>;

} // namespace vantor
