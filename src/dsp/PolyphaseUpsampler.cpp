/*
 * Raises the sample rate of a signal by a whole factor with an FIR filter split into phases, each
 * giving one output per input sample. makeDesign() sorts the taps into phases and finds those that
 * are plain delays or mirror images, which runChunk() then handles apart from the rest. Designs
 * are read-only and can be shared; the input buffer and the history's place in it belong to the
 * upsampler. For each chunk, run() calls nextChunk(), fills the samples and calls runChunk(),
 * which ends by moving the history on.
 */
#include "dsp/PolyphaseUpsampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "dsp/Correlate.h"

namespace dsp {

namespace {

// Whether b's taps are a's in reverse order, to the bit (+0 and −0 alike), over an even count.
bool mirrorsOf(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t n = a.size();
    if (n == 0 || n % 2 != 0 || b.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[n - 1 - i]) {
            return false;
        }
    }
    return true;
}

// The mirrored sets of the phases, which it marks: each pair of mirror images p and L − p
// (1 ≤ p < L − p) in a set of its own, the phase L / 2 when it is its own mirror image together
// with the first pair of its length.
void findMirrored(PolyphaseUpsampler::Design& design)
{
    std::vector<PolyphaseUpsampler::Phase>& phases = design.phases;
    const size_t factor = phases.size();
    const auto computed = [&](size_t p) { return phases[p].delay < 0 && !phases[p].reversed.empty(); };
    // Phase 0 is left out: its image would be L, past the last phase.
    for (size_t p = 1; 2 * p < factor; ++p) {
        const std::vector<double>& a = phases[p].reversed;
        const std::vector<double>& b = phases[factor - p].reversed;
        if (!computed(p) || !computed(factor - p) || !mirrorsOf(a, b)) {
            continue;
        }
        PolyphaseUpsampler::MirroredSet set;
        set.half = static_cast<uint32_t>(a.size() / 2);
        set.pair[0] = static_cast<uint32_t>(p);
        set.pair[1] = static_cast<uint32_t>(factor - p);
        // As b is a reversed, the half sums are symmetric and the half differences antisymmetric,
        // so the first halves suffice: a is sum + difference, b is sum − difference. a = {1, 2, 3,
        // 4} gives sums {2.5, 2.5} and differences {−1.5, −0.5}.
        for (size_t i = 0; i < set.half; ++i) {
            set.sums.push_back((a[i] + b[i]) * 0.5);
            set.differences.push_back((a[i] - b[i]) * 0.5);
        }
        phases[p].mirrored = phases[factor - p].mirrored = true;
        design.mirrored.push_back(std::move(set));
    }
    const size_t middle = factor / 2;
    if (factor % 2 != 0 || !computed(middle) || !mirrorsOf(phases[middle].reversed, phases[middle].reversed)) {
        return;
    }
    const std::vector<double>& c = phases[middle].reversed;
    const auto joined = std::find_if(design.mirrored.begin(), design.mirrored.end(),
        [&](const PolyphaseUpsampler::MirroredSet& set) { return 2 * size_t{set.half} == c.size(); });
    PolyphaseUpsampler::MirroredSet alone;
    PolyphaseUpsampler::MirroredSet& set = joined != design.mirrored.end() ? *joined : alone;
    set.half = static_cast<uint32_t>(c.size() / 2);
    set.own = static_cast<uint32_t>(middle);
    set.ownTaps.assign(c.begin(), c.begin() + set.half);
    phases[middle].mirrored = true;
    if (joined == design.mirrored.end()) {
        design.mirrored.push_back(std::move(alone));
    }
}

} // namespace

std::shared_ptr<const PolyphaseUpsampler::Design> PolyphaseUpsampler::makeDesign(
    const double taps[], uint32_t tapCount, uint32_t factor)
{
    auto design = std::make_shared<Design>();
    // Starts at 1 so that the history cannot wrap below 0 when no phase has taps.
    size_t longest = 1;
    for (uint32_t p = 0; p < factor; ++p) {
        Phase phase;
        // Each tap goes in front of the earlier ones, so the oldest sample meets the first entry:
        // with 6 taps and factor 2, phase 1 holds taps 5, 3, 1.
        for (uint32_t at = p; at < tapCount; at += factor) {
            phase.reversed.insert(phase.reversed.begin(), taps[at]);
        }
        const size_t length = phase.reversed.size();
        for (size_t j = 0; j < length; ++j) {
            // This entry weighs the sample j steps back. Only the first tap of exactly 1 is tried;
            // if the magnitudes of the others add up to no more than the tolerance, they are
            // dropped and the phase becomes a copy.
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
    findMirrored(*design);
    return design;
}

std::shared_ptr<const PolyphaseUpsampler::Design> PolyphaseUpsampler::sharedDesign(uint32_t factor,
    uint32_t tapsPerPhase, double cutoff, const std::function<std::vector<double>()>& design)
{
    using Key = std::tuple<uint32_t, uint32_t, double>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Design>> designs;
    // Held while design() runs, so that callers racing for one key build it once; design() must
    // therefore not call sharedDesign() itself.
    const std::lock_guard<std::mutex> lock(mutex);
    // The key does not cover the design function: a later caller with equal numbers gets the first
    // caller's taps. If design() throws, the entry stays null and the next call tries again.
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
        m_historyAt = 0;
        std::fill_n(m_input.begin(), m_design->history, 0.0);
    }
}

double* PolyphaseUpsampler::nextChunk(uint32_t n)
{
    const size_t history = m_design->history;
    // The history returns to the front only when n more samples would not fit, so small blocks
    // rarely pay for the move. This relies on n ≤ CHUNK; the two ranges may overlap, hence
    // memmove.
    if (m_historyAt + n > CHUNK) {
        std::memmove(m_input.data(), m_input.data() + m_historyAt, history * sizeof(double));
        m_historyAt = 0;
    }
    return m_input.data() + m_historyAt + history;
}

void PolyphaseUpsampler::upsample(const double in[], double out[], uint32_t count, uint32_t stride)
{
    // Interleaved: phase p of sample q goes to out[q · factor + p], so with factor 4, phase 3 of
    // sample 2 lands in out[11].
    run(in, out, 1, getFactor(), count, stride);
}

void PolyphaseUpsampler::upsamplePhases(
    const double in[], double out[], size_t phaseStride, uint32_t count, uint32_t stride)
{
    // Phase p gets a row of its own from out[p · phaseStride], so a phaseStride below count would
    // make the rows overlap.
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
        // A chunk's outputs are written before the next chunk is read, so beyond CHUNK samples out
        // must not overlap in.
        double* samples = nextChunk(n);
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
    const double* samples = m_input.data() + m_historyAt + m_design->history;
    for (const MirroredSet& set : m_design->mirrored) {
        MirroredTaps taps;
        if (!set.sums.empty()) {
            taps.sums = set.sums.data();
            taps.differences = set.differences.data();
            taps.pairOuts[0] = out + set.pair[0] * phaseStep;
            taps.pairOuts[1] = out + set.pair[1] * phaseStep;
        }
        if (!set.ownTaps.empty()) {
            taps.own = set.ownTaps.data();
            taps.ownOut = out + set.own * phaseStep;
        }
        correlateMirrored(samples - (2 * size_t{set.half} - 1), set.half, taps, outStride, n);
    }
    // The other phases of one length together, a few at a time; delays and others alone.
    const double* taps[MAX_CORRELATE_PHASES];
    double* together[MAX_CORRELATE_PHASES];
    uint32_t gathered = 0;
    // The last phase has the shortest length, as spare taps go to the first phases: 10 taps at
    // factor 4 give lengths 3, 3, 2, 2, so phases 0 and 1 run alone unless mirrored.
    const size_t length = phases.back().reversed.size();
    const auto flush = [&] {
        correlatePhases(
            samples - (length - 1), taps, gathered, static_cast<uint32_t>(length), together, outStride, n);
        gathered = 0;
    };
    for (size_t p = 0; p < factor; ++p) {
        const Phase& phase = phases[p];
        if (phase.mirrored) {
            continue;
        }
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
    // Only now, as every phase above reads from the old place; the latest samples become the next
    // chunk's history.
    m_historyAt += n;
}

// One phase's outputs for the n samples at x (the history lies before them), outStride apart.
void PolyphaseUpsampler::upsamplePhase(
    const Phase& phase, const double x[], double out[], size_t outStride, uint32_t n) const
{
    const size_t length = phase.reversed.size();
    if (phase.delay >= 0) {
        // Stays inside the buffer, as a delay is less than its phase's length and so at most the
        // history.
        const double* from = x - phase.delay;
        if (outStride == 1) {
            std::memcpy(out, from, n * sizeof(double));
            return;
        }
        for (uint32_t q = 0; q < n; ++q) {
            out[q * outStride] = from[q];
        }
    } else if (length == 0) {
        // With fewer taps than phases, some phases are empty; their outputs must still be written.
        for (uint32_t q = 0; q < n; ++q) {
            out[q * outStride] = 0.0;
        }
    } else {
        correlate(x - (length - 1), phase.reversed.data(), static_cast<uint32_t>(length), out, outStride, n);
    }
}

} // namespace dsp
