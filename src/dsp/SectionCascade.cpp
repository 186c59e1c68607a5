#include "dsp/SectionCascade.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "dsp/Flush.h"
#include "RmsSumsStep.h"

// Built with -ffp-contract=off: a fused multiply-add would round differently from the filters;
// and without if-conversion, for the sums (see RmsSumsStep.h).

namespace dsp {

namespace {

typedef double Vec __attribute__((vector_size(32), may_alias));
typedef long long Mask __attribute__((vector_size(32), may_alias));

// Samples between a section and the next.
constexpr uint32_t SKEW = 2;

} // namespace

// Macros rather than functions: a function of the default version returning a vector would
// change the AVX2 version's calling convention.
#define LOAD(p) (*reinterpret_cast<const Vec*>(p))
#define LOAD_MASK(p) (*reinterpret_cast<const Mask*>(p))
#define STORE(p, v) (*reinterpret_cast<Vec*>(p) = (v))
#define BITS(v, m) (reinterpret_cast<Vec>(reinterpret_cast<Mask>(v) & (m)))

#if defined(__SANITIZE_THREAD__)
#define SECTIONS_CLONES
#else
#define SECTIONS_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif

namespace {

// Step n feeds in[n] to section 0, and section k gets what section k − 1 gave at step n − SKEW:
// section k works on sample n − SKEW·k. The first and last SKEW·(count − 1) steps leave the
// sections without a sample in that step unchanged. Each output goes to emit(index, value) in
// order. Without Exact: false, with the state unchanged, when a value would have been zeroed on
// the way (it rarely is, and checking costs less than zeroing); with it, the values are zeroed as
// they come. Inlined into each version of its callers.
template <int Sections, bool Exact, class Emit>
__attribute__((always_inline)) inline bool runLanes(SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    // A count known at compile time takes the last section's output from its register.
    const uint32_t sections = Sections > 0 ? Sections : lanes.count;
    const Vec gainA = LOAD(lanes.gain), gainB = LOAD(lanes.gain + 4);
    const Vec c1A = LOAD(lanes.c1), c1B = LOAD(lanes.c1 + 4);
    const Vec c2A = LOAD(lanes.c2), c2B = LOAD(lanes.c2 + 4);
    const Vec a1A = LOAD(lanes.a1), a1B = LOAD(lanes.a1 + 4);
    const Vec a2A = LOAD(lanes.a2), a2B = LOAD(lanes.a2 + 4);
    const Mask secondA = LOAD_MASK(lanes.secondOrder), secondB = LOAD_MASK(lanes.secondOrder + 4);
    const Mask magnitude = Mask{} + 0x7FFFFFFFFFFFFFFFLL;
    const Vec limit = Vec{} + FLUSH_LIMIT;
    const Vec zero = Vec{};
    // Lanes A hold sections 0 … 3, lanes B sections 4 … 7.
    Vec x1A = LOAD(lanes.x1), x1B = LOAD(lanes.x1 + 4);
    Vec x2A = LOAD(lanes.x2), x2B = LOAD(lanes.x2 + 4);
    Vec y1A = LOAD(lanes.y1), y1B = LOAD(lanes.y1 + 4);
    Vec y2A = LOAD(lanes.y2), y2B = LOAD(lanes.y2 + 4);
    // The outputs of the last two steps.
    Vec previousA = zero, previousB = zero;
    Vec beforePreviousA = zero, beforePreviousB = zero;
    // Lanes whose output was below the limit without being 0, the state's outputs included: a
    // value there would be zeroed.
    Mask tiny = Mask{};
    for (const Vec y : {y1A, y1B}) {
        const Vec size = BITS(y, magnitude);
        tiny |= (size < limit) & (size > zero);
    }
    const uint32_t last = sections - 1;
    const uint32_t lag = SKEW * last;
    const uint32_t steps = count + lag;
    const Vec laneA = Vec{0, 1, 2, 3} * static_cast<double>(SKEW);
    const Vec laneB = Vec{4, 5, 6, 7} * static_cast<double>(SKEW);
    const Vec end = Vec{} + static_cast<double>(count);

    // Inlined, so that each version compiles it for its own processor.
    const auto step = [&](uint32_t n, bool masked) __attribute__((always_inline)) {
        Vec xA = __builtin_shuffle(beforePreviousA, Mask{0, 0, 1, 2});
        xA[0] = n < count ? in[n] : 0.0;
        Vec xB = __builtin_shuffle(beforePreviousA, beforePreviousB, Mask{3, 4, 5, 6});
        xA = gainA * xA;
        xB = gainB * xB;
        Vec yA = (((xA + c1A * x1A) + c2A * x2A) - a1A * y1A) - a2A * y2A;
        Vec yB = (((xB + c1B * x1B) + c2B * x2B) - a1B * y1B) - a2B * y2B;
        const Vec sizeA = BITS(yA, magnitude);
        const Vec sizeB = BITS(yB, magnitude);
        Mask tA = (sizeA < limit) & (sizeA > zero);
        Mask tB = (sizeB < limit) & (sizeB > zero);
        if (Exact) {
            // The zeroing itself: a second-order section's output and previous output once both
            // are below the limit, a first-order section's output alone.
            const Mask zeroA = (sizeA < limit) & ((BITS(y1A, magnitude) < limit) | ~secondA);
            const Mask zeroB = (sizeB < limit) & ((BITS(y1B, magnitude) < limit) | ~secondB);
            yA = zeroA ? zero : yA;
            yB = zeroB ? zero : yB;
            const Vec keptA = zeroA ? zero : y1A;
            const Vec keptB = zeroB ? zero : y1B;
            tA = Mask{};
            tB = Mask{};
            if (masked) {
                const Vec at = Vec{} + static_cast<double>(n);
                const Vec sampleA = at - laneA;
                const Vec sampleB = at - laneB;
                y1A = (sampleA >= zero) & (sampleA < end) ? keptA : y1A;
                y1B = (sampleB >= zero) & (sampleB < end) ? keptB : y1B;
            } else {
                y1A = keptA;
                y1B = keptB;
            }
        }
        if (masked) {
            // Lane k has a sample when 0 ≤ n − SKEW·k < count.
            const Vec at = Vec{} + static_cast<double>(n);
            const Vec sampleA = at - laneA;
            const Vec sampleB = at - laneB;
            const Mask activeA = (sampleA >= zero) & (sampleA < end);
            const Mask activeB = (sampleB >= zero) & (sampleB < end);
            tA &= activeA;
            tB &= activeB;
            x2A = activeA ? BITS(x1A, secondA) : x2A;
            x2B = activeB ? BITS(x1B, secondB) : x2B;
            y2A = activeA ? BITS(y1A, secondA) : y2A;
            y2B = activeB ? BITS(y1B, secondB) : y2B;
            x1A = activeA ? xA : x1A;
            x1B = activeB ? xB : x1B;
            y1A = activeA ? yA : y1A;
            y1B = activeB ? yB : y1B;
        } else {
            x2A = BITS(x1A, secondA);
            x2B = BITS(x1B, secondB);
            y2A = BITS(y1A, secondA);
            y2B = BITS(y1B, secondB);
            x1A = xA;
            x1B = xB;
            y1A = yA;
            y1B = yB;
        }
        beforePreviousA = previousA;
        beforePreviousB = previousB;
        previousA = yA;
        previousB = yB;
        if (n >= lag) {
            emit(n - lag, last < 4 ? yA[last & 3] : yB[last & 3]);
        }
        return tA | tB;
    };

    uint32_t n = 0;
    const uint32_t head = lag < steps ? lag : steps;
    // The lanes that gave a value below the limit, accumulated in the loops (in a register).
    for (; n < head; ++n) {
        tiny |= step(n, true);
    }
    for (; n < count; ++n) {
        tiny |= step(n, false);
    }
    for (; n < steps; ++n) {
        tiny |= step(n, true);
    }

    if (!Exact && (tiny[0] | tiny[1] | tiny[2] | tiny[3]) != 0) {
        return false;
    }
    STORE(lanes.x1, x1A);
    STORE(lanes.x1 + 4, x1B);
    STORE(lanes.x2, x2A);
    STORE(lanes.x2 + 4, x2B);
    STORE(lanes.y1, y1A);
    STORE(lanes.y1 + 4, y1B);
    STORE(lanes.y2, y2A);
    STORE(lanes.y2 + 4, y2B);
    return true;
}

// The RMS meter's six sections (both filters) or two (the high-pass alone) with the count known
// at compile time; others as they come.
template <bool Exact, class Emit>
__attribute__((always_inline)) inline bool runCounted(SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    switch (lanes.count) {
    case 6:
        return runLanes<6, Exact>(lanes, in, count, emit);
    case 2:
        return runLanes<2, Exact>(lanes, in, count, emit);
    default:
        return runLanes<0, Exact>(lanes, in, count, emit);
    }
}

} // namespace

SECTIONS_CLONES
void runSections(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    if (count == 0 || lanes.count == 0) {
        if (count > 0 && in != out) {
            std::memmove(out, in, count * sizeof(double));
        }
        return;
    }
    const auto emit = [out](uint32_t i, double value) { out[i] = value; };
    if (!runCounted<false>(lanes, in, count, emit)) {
        runCounted<true>(lanes, in, count, emit);
    }
}

SECTIONS_CLONES
void runSectionsAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    double holdSamples, bool holdEnabled, const double in[], double scratch[], uint32_t count)
{
    if (count == 0 || lanes.count == 0 || count > window) {
        runSections(lanes, in, scratch, count);
        accumulateSquares(sums, ring, window, smoothing, holdSamples, holdEnabled, scratch, count);
        return;
    }
    // The ring's values that the block replaces, to put back if it must run again.
    const uint32_t first = std::min(count, window - sums.index);
    std::memcpy(scratch, ring + sums.index, first * sizeof(double));
    std::memcpy(scratch + first, ring, (count - first) * sizeof(double));
    RmsSumsRun run(sums, ring, window, smoothing, holdSamples, holdEnabled);
    const auto emit = [&run](uint32_t, double value) __attribute__((always_inline)) { run.step(value); };
    if (!runCounted<false>(lanes, in, count, emit)) {
        std::memcpy(ring + sums.index, scratch, first * sizeof(double));
        std::memcpy(ring, scratch + first, (count - first) * sizeof(double));
        run = RmsSumsRun(sums, ring, window, smoothing, holdSamples, holdEnabled);
        runCounted<true>(lanes, in, count, emit);
    }
    run.store(sums);
}

void runSectionsInOrder(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    const uint32_t sections = lanes.count;
    for (uint32_t n = 0; n < count; ++n) {
        double x = in[n];
        for (uint32_t k = 0; k < sections; ++k) {
            const double xk = lanes.gain[k] * x;
            double y = (((xk + lanes.c1[k] * lanes.x1[k]) + lanes.c2[k] * lanes.x2[k]) - lanes.a1[k] * lanes.y1[k]) -
                       lanes.a2[k] * lanes.y2[k];
            if (lanes.secondOrder[k] != 0) {
                if (std::fabs(y) < FLUSH_LIMIT && std::fabs(lanes.y1[k]) < FLUSH_LIMIT) {
                    y = 0.0;
                    lanes.y1[k] = 0.0;
                }
                lanes.x2[k] = lanes.x1[k];
                lanes.y2[k] = lanes.y1[k];
            } else {
                y = flushTiny(y);
            }
            lanes.x1[k] = xk;
            lanes.y1[k] = y;
            x = y;
        }
        out[n] = x;
    }
}

#undef LOAD
#undef LOAD_MASK
#undef STORE
#undef BITS
#undef SECTIONS_CLONES

} // namespace dsp
