#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dsp/PolyphaseUpsampler.h"
#include "dsp/MeterHold.h"
#include "dsp/SampleRate.h"

namespace vantor {

// Peak meter of one channel: follows the largest sample magnitude with instant attack and a fall
// of a fixed number of dB per second, optionally after upsampling by 2 to 4 so that peaks between
// samples count. Records the largest sample at or above full scale (clip) and holds the highest
// peak (squared) for 10 seconds unless hold is enabled. Non-finite samples, and those too large
// to upsample and square (see dsp::METER_LIMIT), count as 0; tiny values are kept at zero.
// Built on the main thread; everything else on the audio thread, never allocating.
class PeakTracker {
public:
    static constexpr uint32_t MAX_FACTOR = 4;
    static constexpr uint32_t BLOCK_LENGTH = 4096;
    static constexpr uint32_t TAPS_PER_PHASE = 32;
    static constexpr double HOLD_TIME = dsp::MeterHold::HOLD_TIME;
    // Past input samples that the interpolation's outputs depend on.
    static constexpr uint32_t HISTORY_LENGTH = 2 * TAPS_PER_PHASE;
    static constexpr double FALLBACK_SAMPLE_RATE = dsp::FALLBACK_SAMPLE_RATE;

    // Main thread; allocates. A factor outside 1 … 4 is clamped, an unusable rate replaced by
    // FALLBACK_SAMPLE_RATE and a negative or non-finite fall rate by 0, each with a warning.
    PeakTracker(uint32_t factor, double sampleRate, double fallRate);

    // Audio thread. Meters count samples that lie stride apart.
    void process(const double samples[], uint32_t count, uint32_t stride);
    // Audio thread. Clears the interpolation filter, hold value and counter, peak and clip; the
    // hold switch stays.
    void reset();
    // Audio thread. The last count samples (contiguous; at most BLOCK_LENGTH are used) become the
    // interpolation's memory of past input, unmetered: a meter reset in the middle of a signal
    // then interpolates it as if it had run all along, instead of restarting from silence.
    // Factor 1 keeps the last HISTORY_LENGTH of them as its recent samples.
    void prime(const double samples[], uint32_t count);
    // Audio thread. The last HISTORY_LENGTH samples it took (metered or primed), oldest first, as
    // it meters them (non-meterable ones as 0); zeros for those before the first and since
    // reset(). Another tracker primed with them continues the signal where this one stands.
    void copyRecent(double out[]) const;
    // Audio thread. Clip value to 0.
    void resetClip();
    // Audio thread. Hold value and hold counter to 0.
    void resetHold();
    // Audio thread. A change restarts the hold count.
    void setHoldEnabled(bool enabled);

    uint32_t getFactor() const { return m_factor; }
    double getSampleRate() const { return m_sampleRate; }
    double getFallRate() const { return m_fallRate; }
    // Linear amplitude.
    double getPeak() const { return m_peak; }
    // Linear amplitude; 0 until a sample reaches full scale.
    double getClip() const { return m_clip; }
    // Squared amplitude.
    double getHoldValue() const { return m_hold.value; }
    // Upsampled samples since the hold value was last set.
    uint32_t getHoldCounter() const { return m_hold.counter; }
    bool isHoldEnabled() const { return m_hold.enabled; }

private:
    struct Checked {};
    PeakTracker(Checked, uint32_t factor, double sampleRate, double fallRate);

    // Samples metered per chunk.
    static constexpr uint32_t METER_CHUNK = 64;
    // Factor 1: how far short blocks advance in the work buffer before their recent samples move
    // back to its front (a move every RECENT_SPAN / n blocks, over a few kilobytes).
    static constexpr uint32_t RECENT_SPAN = 1024;

    // Factor 1: room for the next n samples after the recent ones, which move back to the
    // buffer's front when the piece would pass HISTORY_LENGTH + max(n, RECENT_SPAN).
    double* nextPiece(uint32_t n);
    // The upsampled samples of n inputs at work (phases BLOCK_LENGTH apart).
    void meter(const double work[], uint32_t n);
    bool meterQuietChunk(double largest, uint32_t n);
    void meterChunk(const double x[], uint32_t n);

    uint32_t m_factor;
    // The factor's interpolation low-pass, its design shared by every tracker of the process.
    dsp::PolyphaseUpsampler m_interpolation;
    // Squared amplitude, counted in upsampled samples.
    dsp::MeterHold m_hold;
    double m_upsampledRate;
    // The upsampled samples phase by phase, BLOCK_LENGTH apart. Factor 1: the samples, the
    // recent ones (HISTORY_LENGTH) before m_taken and room for a piece after it.
    std::vector<double> m_work;
    uint32_t m_taken = HISTORY_LENGTH;
    // The largest magnitude of each chunk of the work buffer.
    std::vector<double> m_chunkLargest;
    // A chunk's upsampled samples in order.
    std::array<double, METER_CHUNK> m_chunk{};
    double m_peak = 0.0;
    double m_clip = 0.0;
    // The largest sample magnitude of the block so far.
    double m_loudest = 0.0;
    double m_fallRate;
    double m_sampleRate;
    // Amplitude factor per upsampled sample.
    double m_fall;
    // A factor as the sum of two doubles.
    struct Power {
        double high = 1.0;
        double low = 0.0;
        double of(double value) const { return value * high + value * low; }
    };
    // m_fall to the powers 0 … METER_CHUNK.
    std::array<Power, METER_CHUNK + 1> m_fallPowers{};
};

} // namespace vantor
