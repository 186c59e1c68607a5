#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dsp {

// Upsampling by an interpolation low-pass, computed phase by phase from the input samples alone
// (no zeros multiplied): what the low-pass gives for each sample followed by factor − 1 zeros.
// The design (the phases) is read-only and shared by any number of upsamplers, on any thread;
// each upsampler keeps its own memory of past samples.
class PolyphaseUpsampler {
public:
    // The taps h[p + jL] of one output phase p, which give y[qL + p] = Σ h[p + jL]·x[q − j].
    struct Phase {
        // Reversed: reversed[i] multiplies x[q − (count − 1) + i].
        std::vector<double> reversed;
        // j of the single 1.0 tap when the phase is a pure delay, else −1.
        int64_t delay = -1;
        // Computed in one of the design's mirrored sets.
        bool mirrored = false;
    };

    // Phases p and L − p whose taps are mirror images of each other, to the bit, and a phase
    // p = L − p that is its own mirror image, all of the same even count of taps: computed
    // together from the sums and differences of mirrored samples, with half the multiplications
    // (see correlateMirrored()).
    struct MirroredSet {
        // The taps counted from the mirror's middle: half of them.
        uint32_t half = 0;
        // The pair's phases, and for i < half (a = the first's reversed taps, b the second's)
        // (a[i] + b[i]) / 2 and (a[i] − b[i]) / 2; empty without a pair.
        uint32_t pair[2] = {};
        std::vector<double> sums;
        std::vector<double> differences;
        // The phase that is its own mirror image and the first half of its reversed taps; empty
        // without one.
        uint32_t own = 0;
        std::vector<double> ownTaps;
    };

    struct Design {
        std::vector<Phase> phases;
        std::vector<MirroredSet> mirrored;
        // Past input samples that the outputs depend on.
        size_t history = 0;
    };

    // Input samples that upsample() takes per pass.
    static constexpr uint32_t CHUNK = 1024;
    // A phase whose taps are one 1.0 and others whose magnitudes add up to no more than this runs
    // as a pure delay (phase 0 of the sinc, whose other taps are sin(kπ)/(kπ), about 1e−17).
    static constexpr double DELAY_TOLERANCE = 1e-13;

    // Main thread; allocates. The factor's phases of the tapCount taps.
    static std::shared_ptr<const Design> makeDesign(const double taps[], uint32_t tapCount, uint32_t factor);

    // Main thread; allocates, the first time for a key only. One design per factor, taps per
    // phase and cutoff for the whole process, made from the taps that design() gives.
    static std::shared_ptr<const Design> sharedDesign(uint32_t factor, uint32_t tapsPerPhase, double cutoff,
        const std::function<std::vector<double>()>& design);

    // Main thread; allocates. A null design upsamples nothing.
    explicit PolyphaseUpsampler(std::shared_ptr<const Design> design = nullptr);

    // Audio thread; never allocates. The count samples (stride apart) upsampled: count · factor
    // values, written contiguously to out (which must not overlap in).
    void upsample(const double in[], double out[], uint32_t count, uint32_t stride);
    // Audio thread; never allocates. The same values phase by phase: phase p's count values go
    // contiguously to out + p · phaseStride (phaseStride ≥ count; out must not overlap in).
    void upsamplePhases(const double in[], double out[], size_t phaseStride, uint32_t count, uint32_t stride);
    // Audio thread; never allocates. The same as upsamplePhases() for count samples that
    // fill(to, from, n) writes straight into the upsampler's memory: samples from … from + n − 1
    // to to[0 … n − 1], a piece of at most CHUNK at a time, in order.
    template <class Fill>
    void upsamplePhasesFilled(Fill&& fill, double out[], size_t phaseStride, uint32_t count)
    {
        if (out == nullptr || m_design == nullptr || m_design->phases.empty()) {
            return;
        }
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = count - done < CHUNK ? count - done : CHUNK;
            fill(nextChunk(n), done, n);
            runChunk(out + done, phaseStride, 1, n);
            done += n;
        }
    }
    // Audio thread. Forgets the past samples.
    void reset();

    uint32_t getFactor() const { return m_design != nullptr ? static_cast<uint32_t>(m_design->phases.size()) : 0; }
    // Audio thread. The past samples that the next outputs depend on, oldest first (zeros for
    // those before the first or since reset()): getHistoryLength() of them, valid until the
    // next call that upsamples or resets.
    const double* getHistory() const { return m_input.data() + m_historyAt; }
    size_t getHistoryLength() const { return m_design != nullptr ? m_design->history : 0; }

private:
    // Phase p's value for sample q to out[p · phaseStep + q · outStride].
    void run(const double in[], double out[], size_t phaseStep, size_t outStride, uint32_t count, uint32_t stride);
    // Where the next n ≤ CHUNK samples go, after the history.
    double* nextChunk(uint32_t n);
    // The outputs of the n samples in m_input after the history, phase p's first to
    // out[p · phaseStep]; then the last samples become the history.
    void runChunk(double out[], size_t phaseStep, size_t outStride, uint32_t n);
    void upsamplePhase(const Phase& phase, const double x[], double out[], size_t outStride, uint32_t n) const;

    std::shared_ptr<const Design> m_design;
    // The last m_design->history samples given from m_historyAt on, then room for one chunk and
    // the correlations. The history moves on with the samples, and back to the front only when
    // the next chunk would not fit: short blocks move it once every CHUNK samples.
    std::vector<double> m_input;
    size_t m_historyAt = 0;
};

} // namespace dsp
