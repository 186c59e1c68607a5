#include "product/PeakTracker.h"

#include <algorithm>
#include <cmath>

#include "dsp/Flush.h"
#include "util/Log.h"

namespace vantor {

namespace {

uint32_t usableFactor(uint32_t factor)
{
    const uint32_t usable = std::clamp<uint32_t>(factor, 1, PeakTracker::MAX_FACTOR);
    if (usable != factor) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PeakTracker: upsampling factor " << factor
                                          << " is outside 1 to 4; using " << usable << ".";
    }
    return usable;
}

double usableRate(double sampleRate)
{
    if (sampleRate > 0.0 && std::isfinite(sampleRate)) {
        return sampleRate;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "PeakTracker: sample rate " << sampleRate << " is unusable; using "
                                      << PeakTracker::FALLBACK_SAMPLE_RATE << ".";
    return PeakTracker::FALLBACK_SAMPLE_RATE;
}

// A negative fall would make the peak grow without bound.
double usableFallRate(double fallRate)
{
    if (fallRate >= 0.0 && std::isfinite(fallRate)) {
        return fallRate;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "PeakTracker: fall rate " << fallRate << " dB/s is unusable; using 0.";
    return 0.0;
}

} // namespace

PeakTracker::PeakTracker(uint32_t factor, double sampleRate, double fallRate)
    : PeakTracker(Checked{}, usableFactor(factor), usableRate(sampleRate), fallRate)
{
}

PeakTracker::PeakTracker(Checked, uint32_t factor, double sampleRate, double fallRate)
    : m_factor(factor),
      m_interpolation(static_cast<int32_t>(factor), TAPS_PER_PHASE, 1.0),
      m_upsampledRate(factor * sampleRate),
      m_work(size_t{factor} * BLOCK_LENGTH),
      m_input(factor > 1 ? BLOCK_LENGTH : 0),
      m_fallRate(usableFallRate(fallRate)),
      m_sampleRate(sampleRate),
      m_capacity(factor * BLOCK_LENGTH),
      m_fall(1.0 / std::pow(10.0, m_fallRate * 0.05 / m_upsampledRate))
{
}

void PeakTracker::process(const double samples[], uint32_t count, uint32_t stride)
{
    if (samples == nullptr) {
        return;
    }
    const size_t step = stride;
    const uint32_t pieceLength = m_capacity / m_factor;
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(pieceLength, count - done);
        const double* piece = samples + done * step;
        if (m_factor == 1) {
            for (uint32_t i = 0; i < n; ++i) {
                m_work[i] = dsp::finiteOrZero(piece[i * step]);
            }
            meter(n);
        } else {
            // The interpolation low-pass over each sample followed by factor − 1 zeros.
            for (uint32_t i = 0; i < n; ++i) {
                m_input[i] = dsp::finiteOrZero(piece[i * step]);
            }
            m_interpolation.upsample(m_input.data(), m_work.data(), n, 1);
            meter(n * m_factor);
        }
        done += n;
    }
}

// The meter's per-sample steps over the work buffer. Peak and squared peak are never negative,
// so keeping tiny values at zero needs no magnitude. Only the fall is carried from sample to
// sample; every condition is rare on music, noise and silence alike, so it stays a branch that
// the processor predicts instead of a selection on that chain.
void PeakTracker::meter(uint32_t count)
{
    double peak = m_peak;
    double clip = m_clip;
    double hold = m_holdValue;
    uint32_t counter = m_holdCounter;
    const double fall = m_fall;
    const double holdSamples = m_holdTime * m_upsampledRate;
    const bool holdEnabled = m_holdEnabled;
    const uint32_t counterStep = holdEnabled ? 0 : 1;
    const double* work = m_work.data();
    // The clip value becomes the block's largest sample when that reaches max(clip, 1.0): the
    // same as checking every sample, since the clip value only grows within a block.
    double loudest = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const double a = std::fabs(work[i]);
        if (peak < a) [[unlikely]] {
            peak = a;
        }
        loudest = std::max(loudest, a);
        double squared = peak * peak;
        if (squared < dsp::FLUSH_LIMIT) [[unlikely]] {
            squared = 0.0;
        }
        if (hold <= squared) [[unlikely]] {
            hold = squared;
            counter = 0;
        } else if (counter >= holdSamples && !holdEnabled) [[unlikely]] {
            hold = squared;
            counter = 0;
        }
        peak *= fall;
        if (peak < dsp::FLUSH_LIMIT) [[unlikely]] {
            peak = 0.0;
        }
        counter += counterStep;
    }
    if (loudest >= std::max(clip, 1.0)) {
        clip = loudest;
    }
    m_peak = peak;
    m_clip = clip;
    m_holdValue = hold;
    m_holdCounter = counter;
}

void PeakTracker::reset()
{
    m_interpolation.reset();
    resetHold();
    m_peak = 0.0;
    m_clip = 0.0;
}

void PeakTracker::resetClip()
{
    m_clip = 0.0;
}

void PeakTracker::resetHold()
{
    m_holdValue = 0.0;
    m_holdCounter = 0;
}

void PeakTracker::setHoldEnabled(bool enabled)
{
    if (enabled != m_holdEnabled) {
        m_holdEnabled = enabled;
        m_holdCounter = 0;
    }
}

} // namespace vantor
