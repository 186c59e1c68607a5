#include "product/PeakTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dsp/Flush.h"
#include "dsp/InterpolationFilter.h"
#include "dsp/Lanes.h"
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
    : PeakTracker(Checked{}, usableFactor(factor), dsp::usableSampleRate(sampleRate, "PeakTracker"), fallRate)
{
}

PeakTracker::PeakTracker(Checked, uint32_t factor, double sampleRate, double fallRate)
    : m_factor(factor),
      m_interpolation(factor > 1 ? dsp::InterpolationFilter<double, double>::sharedDesign(
                                       static_cast<int32_t>(factor), TAPS_PER_PHASE, 1.0)
                                 : nullptr),
      m_upsampledRate(factor * sampleRate),
      m_work(size_t{factor} * BLOCK_LENGTH),
      m_input(factor > 1 ? BLOCK_LENGTH : 0),
      m_fallRate(usableFallRate(fallRate)),
      m_sampleRate(sampleRate),
      m_capacity(factor * BLOCK_LENGTH),
      m_fall(1.0 / std::pow(10.0, m_fallRate * 0.05 / m_upsampledRate))
{
    // Each power as the sum of two doubles, so that the falls over many chunks carry no bias.
    for (uint32_t k = 0; k <= METER_CHUNK; ++k) {
        const long double power = std::pow(static_cast<long double>(m_fall), static_cast<long double>(k));
        m_fallPowers[k].high = static_cast<double>(power);
        m_fallPowers[k].low = static_cast<double>(power - m_fallPowers[k].high);
    }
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
                m_work[i] = dsp::meterableOrZero(piece[i * step]);
            }
            meter(n);
        } else {
            // The interpolation low-pass over each sample followed by factor − 1 zeros.
            for (uint32_t i = 0; i < n; ++i) {
                m_input[i] = dsp::meterableOrZero(piece[i * step]);
            }
            m_interpolation.upsample(m_input.data(), m_work.data(), n, 1);
            meter(n * m_factor);
        }
        done += n;
    }
    // The clip value becomes the block's largest sample when that reaches max(clip, 1.0): the
    // same as checking every sample, since the clip value only grows within a block.
    if (m_loudest >= std::max(m_clip, 1.0)) {
        m_clip = m_loudest;
    }
    m_loudest = 0.0;
}

// The meter's per-sample steps over the work buffer, a chunk at a time. Most chunks, on music,
// noise and silence alike, hold no new peak, no hold event and no flush: there the steps reduce
// to the fall and a few checks that confirm it; any other chunk takes every step. Peak and
// squared peak are never negative, so keeping tiny values at zero needs no magnitude.
void PeakTracker::meter(uint32_t count)
{
    const double* work = m_work.data();
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(METER_CHUNK, count - done);
        if (!meterQuietChunk(work + done, n)) {
            meterChunk(work + done, n);
        }
        done += n;
    }
}

namespace {

// The largest magnitude of n samples (non-finite ones were made 0 before).
double largestMagnitude(const double x[], uint32_t n)
{
    return dsp::runVectorized([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        using Vec = typename L::Vec;
        constexpr uint32_t W = L::WIDTH;
        Vec m0 = {};
        Vec m1 = {};
        uint32_t i = 0;
        for (; i + 2 * W <= n; i += 2 * W) {
            const Vec a = L::abs(L::load(x + i));
            const Vec b = L::abs(L::load(x + i + W));
            m0 = L::below(m0, a) ? a : m0;
            m1 = L::below(m1, b) ? b : m1;
        }
        m0 = L::below(m0, m1) ? m1 : m0;
        double largest = 0.0;
        for (uint32_t k = 0; k < W; ++k) {
            largest = std::max(largest, m0[k]);
        }
        for (; i < n; ++i) {
            largest = std::max(largest, std::fabs(x[i]));
        }
        return largest;
    });
}


} // namespace

// A chunk without a new peak (no sample above the falling peak), without a hold event (the hold
// value above the squared peak, or nothing but zeros with a hold of zero) and without a release:
// only the fall runs, and the chunk counts as done. Otherwise nothing changes and false. The fall
// over the chunk is one multiplication by the fall's power, equal to the sample-by-sample
// multiplications to rounding: a chain of those would wait on each one's latency.
bool PeakTracker::meterQuietChunk(const double x[], uint32_t n)
{
    const double largest = largestMagnitude(x, n);
    const uint32_t counterStep = m_hold.counterStep();
    if (uint64_t{m_hold.counter} + n - 1 >= m_hold.releaseCount(m_upsampledRate)) {
        return false;
    }
    const double peak = m_peak;
    if (peak == 0.0) {
        // Silence on silence: the peak stays 0; a hold of 0 is set again at every sample.
        if (largest != 0.0) {
            return false;
        }
        if (m_hold.value <= 0.0) {
            m_hold.value = 0.0;
            m_hold.counter = counterStep;
        } else {
            m_hold.counter += n * counterStep;
        }
        return true;
    }
    double squared = peak * peak;
    if (squared < dsp::FLUSH_LIMIT) {
        squared = 0.0;
    }
    if (m_hold.value <= squared) {
        return false;
    }
    // The peak before the last fall is the smallest that a sample is compared with.
    const double before = m_fallPowers[n - 1].of(peak);
    const double after = m_fallPowers[n].of(peak);
    if (largest > before || after < dsp::FLUSH_LIMIT) {
        return false;
    }
    m_peak = after;
    m_hold.counter += n * counterStep;
    m_loudest = std::max(m_loudest, largest);
    return true;
}

// Every step of every sample. Only the fall is carried from sample to sample; every condition is
// rare, so it stays a branch that the processor predicts instead of a selection on that chain.
void PeakTracker::meterChunk(const double x[], uint32_t n)
{
    double peak = m_peak;
    double hold = m_hold.value;
    uint32_t counter = m_hold.counter;
    const double fall = m_fall;
    const uint64_t release = m_hold.releaseCount(m_upsampledRate);
    const uint32_t counterStep = m_hold.counterStep();
    double loudest = m_loudest;
    for (uint32_t i = 0; i < n; ++i) {
        const double a = std::fabs(x[i]);
        if (peak < a) [[unlikely]] {
            peak = a;
        }
        loudest = std::max(loudest, a);
        double squared = peak * peak;
        if (squared < dsp::FLUSH_LIMIT) [[unlikely]] {
            squared = 0.0;
        }
        peak *= fall;
        if (peak < dsp::FLUSH_LIMIT) [[unlikely]] {
            peak = 0.0;
        }
        dsp::MeterHold::follow(hold, counter, squared, release, counterStep);
    }
    m_peak = peak;
    m_hold.value = hold;
    m_hold.counter = counter;
    m_loudest = loudest;
}

void PeakTracker::reset()
{
    m_interpolation.reset();
    resetHold();
    m_peak = 0.0;
    m_clip = 0.0;
}

void PeakTracker::prime(const double samples[], uint32_t count)
{
    if (m_factor == 1 || samples == nullptr) {
        return;
    }
    const uint32_t n = std::min(count, BLOCK_LENGTH);
    const double* from = samples + (count - n);
    for (uint32_t i = 0; i < n; ++i) {
        m_input[i] = dsp::meterableOrZero(from[i]);
    }
    m_interpolation.upsample(m_input.data(), m_work.data(), n, 1);
}

void PeakTracker::resetClip()
{
    m_clip = 0.0;
}

void PeakTracker::resetHold()
{
    m_hold.reset();
}

void PeakTracker::setHoldEnabled(bool enabled)
{
    m_hold.setEnabled(enabled);
}

} // namespace vantor
