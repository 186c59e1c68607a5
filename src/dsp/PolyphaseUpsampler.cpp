#include "dsp/PolyphaseUpsampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "dsp/Correlate.h"

namespace dsp {

std::shared_ptr<const PolyphaseUpsampler::Design> PolyphaseUpsampler::makeDesign(
    const double taps[], uint32_t tapCount, uint32_t factor)
{
    auto design = std::make_shared<Design>();
    size_t longest = 1;
    for (uint32_t p = 0; p < factor; ++p) {
        Phase phase;
        for (uint32_t at = p; at < tapCount; at += factor) {
            phase.reversed.insert(phase.reversed.begin(), taps[at]);
        }
        const size_t length = phase.reversed.size();
        for (size_t j = 0; j < length; ++j) {
            if (phase.reversed[length - 1 - j] != 1.0) {
                continue;
            }
            double others = 0.0;
            for (size_t i = 0; i < length; ++i) {
                others += i == length - 1 - j ? 0.0 : std::fabs(phase.reversed[i]);
            }
            if (others <= DELAY_TOLERANCE) {
                phase.delay = static_cast<int64_t>(j);
            }
            break;
        }
        longest = std::max(longest, length);
        design->phases.push_back(std::move(phase));
    }
    design->history = longest - 1;
    return design;
}

std::shared_ptr<const PolyphaseUpsampler::Design> PolyphaseUpsampler::sharedDesign(uint32_t factor,
    uint32_t tapsPerPhase, double cutoff, const std::function<std::vector<double>()>& design)
{
    using Key = std::tuple<uint32_t, uint32_t, double>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Design>> designs;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const Design>& shared = designs[Key{factor, tapsPerPhase, cutoff}];
    if (shared == nullptr) {
        const std::vector<double> taps = design();
        shared = makeDesign(taps.data(), static_cast<uint32_t>(taps.size()), factor);
    }
    return shared;
}

PolyphaseUpsampler::PolyphaseUpsampler(std::shared_ptr<const Design> design) : m_design(std::move(design))
{
    if (m_design != nullptr) {
        m_input.assign(m_design->history + CHUNK + CORRELATE_ROOM, 0.0);
    }
}

void PolyphaseUpsampler::reset()
{
    if (m_design != nullptr) {
        std::fill_n(m_input.begin(), m_design->history, 0.0);
    }
}

void PolyphaseUpsampler::upsample(const double in[], double out[], uint32_t count, uint32_t stride)
{
    run(in, out, 1, getFactor(), count, stride);
}

void PolyphaseUpsampler::upsamplePhases(
    const double in[], double out[], size_t phaseStride, uint32_t count, uint32_t stride)
{
    run(in, out, phaseStride, 1, count, stride);
}

void PolyphaseUpsampler::run(
    const double in[], double out[], size_t phaseStep, size_t outStride, uint32_t count, uint32_t stride)
{
    if (in == nullptr || out == nullptr || m_design == nullptr || m_design->phases.empty()) {
        return;
    }
    const size_t step = stride;
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(CHUNK, count - done);
        double* samples = m_input.data() + m_design->history;
        for (uint32_t i = 0; i < n; ++i) {
            samples[i] = in[(done + i) * step];
        }
        runChunk(out + done * outStride, phaseStep, outStride, n);
        done += n;
    }
}

void PolyphaseUpsampler::runChunk(double out[], size_t phaseStep, size_t outStride, uint32_t n)
{
    const std::vector<Phase>& phases = m_design->phases;
    const size_t factor = phases.size();
    const size_t history = m_design->history;
    const double* samples = m_input.data() + history;
    // Phases of one length together, a few at a time; delays and others alone.
    const double* taps[MAX_CORRELATE_PHASES];
    double* together[MAX_CORRELATE_PHASES];
    uint32_t gathered = 0;
    const size_t length = phases.back().reversed.size();
    const auto flush = [&] {
        correlatePhases(
            samples - (length - 1), taps, gathered, static_cast<uint32_t>(length), together, outStride, n);
        gathered = 0;
    };
    for (size_t p = 0; p < factor; ++p) {
        const Phase& phase = phases[p];
        double* phaseOut = out + p * phaseStep;
        if (phase.delay >= 0 || phase.reversed.size() != length || length == 0) {
            upsamplePhase(phase, samples, phaseOut, outStride, n);
            continue;
        }
        taps[gathered] = phase.reversed.data();
        together[gathered] = phaseOut;
        if (++gathered == MAX_CORRELATE_PHASES) {
            flush();
        }
    }
    if (gathered > 0) {
        flush();
    }
    std::memmove(m_input.data(), m_input.data() + n, history * sizeof(double));
}

// One phase's outputs for the n samples at x (the history lies before them), outStride apart.
void PolyphaseUpsampler::upsamplePhase(
    const Phase& phase, const double x[], double out[], size_t outStride, uint32_t n) const
{
    const size_t length = phase.reversed.size();
    if (phase.delay >= 0) {
        const double* from = x - phase.delay;
        if (outStride == 1) {
            std::memcpy(out, from, n * sizeof(double));
            return;
        }
        for (uint32_t q = 0; q < n; ++q) {
            out[q * outStride] = from[q];
        }
    } else if (length == 0) {
        for (uint32_t q = 0; q < n; ++q) {
            out[q * outStride] = 0.0;
        }
    } else {
        correlate(x - (length - 1), phase.reversed.data(), static_cast<uint32_t>(length), out, outStride, n);
    }
}

} // namespace dsp
