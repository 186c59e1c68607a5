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
      m_work(factor > 1 ? size_t{factor} * BLOCK_LENGTH : HISTORY_LENGTH + BLOCK_LENGTH),
      m_chunkLargest((size_t{factor} * BLOCK_LENGTH + METER_CHUNK - 1) / METER_CHUNK),
      m_fallRate(usableFallRate(fallRate)),
      m_sampleRate(sampleRate),
      m_fall(1.0 / std::pow(10.0, m_fallRate * 0.05 / m_upsampledRate))
{
    m_hold.setRate(m_upsampledRate);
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
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(BLOCK_LENGTH, count - done);
        const double* piece = samples + done * step;
        if (m_factor == 1) {
            double* x = nextPiece(n);
            dsp::copyMeterable(piece, step, x, n);
            meter(x, n);
        } else {
            // The interpolation low-pass over each sample followed by factor − 1 zeros, phase by
            // phase, the usable samples going straight to its memory.
            m_interpolation.upsamplePhasesFilled(
                [piece, step](double to[], uint32_t from, uint32_t length) {
                    dsp::copyMeterable(piece + from * step, step, to, length);
                },
                m_work.data(), BLOCK_LENGTH, n);
            meter(m_work.data(), n);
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

namespace {

// The largest magnitude of each chunk of the count upsampled samples, chunk c from sample
// c · chunk on: sample u is phase u mod factor of input u / factor, and phase p's values lie at
// work + p · phaseStride. (Non-finite samples were made 0 before.)
void largestPerChunk(const double work[], size_t phaseStride, uint32_t factor, uint32_t count, uint32_t chunk,
    double largest[])
{
    dsp::runVectorized([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        using Vec = typename L::Vec;
        constexpr uint32_t W = L::WIDTH;
        const auto at = [&](uint32_t u) { return std::fabs(work[(u % factor) * phaseStride + u / factor]); };
        uint32_t c = 0;
        uint32_t u0 = 0;
        // Whole chunks of whole inputs, in pairs of vectors: two chains of comparisons.
        const uint32_t inputs = chunk / factor;
        if (inputs * factor == chunk && inputs % (2 * W) == 0) {
            for (; u0 + chunk <= count; ++c, u0 += chunk) {
                Vec m0 = {};
                Vec m1 = {};
                for (uint32_t p = 0; p < factor; ++p) {
                    const double* x = work + p * phaseStride + c * inputs;
                    for (uint32_t i = 0; i < inputs; i += 2 * W) {
                        m0 = L::larger(m0, L::abs(L::load(x + i)));
                        m1 = L::larger(m1, L::abs(L::load(x + i + W)));
                    }
                }
                largest[c] = L::largestLane(L::larger(m0, m1));
            }
        }
        for (; u0 < count; ++c, u0 += chunk) {
            const uint32_t u1 = std::min(u0 + chunk, count);
            // The inputs whose phases all lie in the chunk, then the samples before and after
            // them (a maximum may count a value twice).
            const uint32_t i0 = (u0 + factor - 1) / factor;
            const uint32_t i1 = u1 / factor;
            double m = 0.0;
            if (i1 >= i0 + W) {
                Vec m0 = {};
                for (uint32_t p = 0; p < factor; ++p) {
                    const double* x = work + p * phaseStride;
                    // The last vector ends at i1, overlapping the one before.
                    for (uint32_t i = i0;; i += W) {
                        const uint32_t from = std::min(i, i1 - W);
                        m0 = L::larger(m0, L::abs(L::load(x + from)));
                        if (from == i1 - W) {
                            break;
                        }
                    }
                }
                m = L::largestLane(m0);
            } else {
                for (uint32_t u = i0 * factor; u < i1 * factor; ++u) {
                    m = std::max(m, at(u));
                }
            }
            for (uint32_t u = u0; u < std::min(i0 * factor, u1); ++u) {
                m = std::max(m, at(u));
            }
            for (uint32_t u = std::max(i1 * factor, u0); u < u1; ++u) {
                m = std::max(m, at(u));
            }
            largest[c] = m;
        }
    });
}

} // namespace

// The meter's per-sample steps over the n inputs' upsampled samples in the work buffer, a chunk
// at a time. Most chunks, on music, noise and silence alike, hold no new peak, no hold event and
// no flush: there the steps reduce to the fall and a few checks that confirm it; any other chunk
// takes every step. Peak and squared peak are never negative, so keeping tiny values at zero
// needs no magnitude.
void PeakTracker::meter(const double work[], uint32_t n)
{
    const uint32_t count = n * m_factor;
    largestPerChunk(work, BLOCK_LENGTH, m_factor, count, METER_CHUNK, m_chunkLargest.data());
    for (uint32_t done = 0, c = 0; done < count; ++c) {
        const uint32_t length = std::min(METER_CHUNK, count - done);
        if (!meterQuietChunk(m_chunkLargest[c], length)) {
            const double* x = work + done;
            if (m_factor > 1) {
                // The chunk's samples in order.
                for (uint32_t j = 0; j < length; ++j) {
                    const uint32_t u = done + j;
                    m_chunk[j] = work[(u % m_factor) * BLOCK_LENGTH + u / m_factor];
                }
                x = m_chunk.data();
            }
            meterChunk(x, length);
        }
        done += length;
    }
}

// A chunk of n samples whose largest magnitude is largest, without a new peak (no sample above the
// falling peak), without a hold event (the hold value above the squared peak, or nothing but zeros
// with a hold of zero) and without a release: only the fall runs, and the chunk counts as done.
// Otherwise nothing changes and false. The fall
// over the chunk is one multiplication by the fall's power, equal to the sample-by-sample
// multiplications to rounding: a chain of those would wait on each one's latency.
bool PeakTracker::meterQuietChunk(double largest, uint32_t n)
{
    const uint32_t counterStep = m_hold.counterStep();
    if (uint64_t{m_hold.counter} + n - 1 >= m_hold.releaseCount()) {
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
    const uint64_t release = m_hold.releaseCount();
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

double* PeakTracker::nextPiece(uint32_t n)
{
    if (m_taken + n > std::max(n, RECENT_SPAN) + HISTORY_LENGTH) {
        std::memmove(m_work.data(), m_work.data() + (m_taken - HISTORY_LENGTH), HISTORY_LENGTH * sizeof(double));
        m_taken = HISTORY_LENGTH;
    }
    double* piece = m_work.data() + m_taken;
    m_taken += n;
    return piece;
}

void PeakTracker::reset()
{
    m_interpolation.reset();
    if (m_factor == 1) {
        std::fill_n(m_work.begin() + (m_taken - HISTORY_LENGTH), HISTORY_LENGTH, 0.0);
    }
    resetHold();
    m_peak = 0.0;
    m_clip = 0.0;
}

void PeakTracker::prime(const double samples[], uint32_t count)
{
    if (samples == nullptr) {
        return;
    }
    if (m_factor == 1) {
        const uint32_t n = std::min(count, HISTORY_LENGTH);
        dsp::copyMeterable(samples + (count - n), 1, nextPiece(n), n);
        return;
    }
    const uint32_t n = std::min(count, BLOCK_LENGTH);
    const double* last = samples + (count - n);
    m_interpolation.upsamplePhasesFilled(
        [last](double to[], uint32_t from, uint32_t length) { dsp::copyMeterable(last + from, 1, to, length); },
        m_work.data(), BLOCK_LENGTH, n);
}

void PeakTracker::copyRecent(double out[]) const
{
    const double* recent = m_work.data() + (m_taken - HISTORY_LENGTH);
    size_t length = HISTORY_LENGTH;
    if (m_factor > 1) {
        length = std::min<size_t>(m_interpolation.getHistoryLength(), HISTORY_LENGTH);
        recent = m_interpolation.getHistory() + (m_interpolation.getHistoryLength() - length);
    }
    std::fill_n(out, HISTORY_LENGTH - length, 0.0);
    std::copy_n(recent, length, out + (HISTORY_LENGTH - length));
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
