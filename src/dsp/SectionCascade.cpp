#include "dsp/SectionCascade.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include <xmmintrin.h>

#include "dsp/Flush.h"
#include "dsp/WideVectors.h"
#include "RmsSumsStep.h"

// Built with -ffp-contract=off: a fused multiply-add would round differently from the filters;
// and without if-conversion, for the sums (see RmsSumsStep.h).

namespace dsp {

namespace {

typedef double Vec __attribute__((vector_size(32), may_alias));
typedef long long Mask __attribute__((vector_size(32), may_alias));
// All eight lanes in one AVX-512 register: only for the x86-64-v4 functions.
typedef double WideVec __attribute__((vector_size(64), may_alias, aligned(alignof(double))));
typedef long long WideMask __attribute__((vector_size(64), may_alias, aligned(alignof(double))));

// Samples between a section and the next.
constexpr uint32_t SKEW = 2;
constexpr uint32_t WIDE_SKEW = 4;

// 2^−923: values below 2^−99 (about 1.6·FLUSH_LIMIT) in magnitude, zero aside, become subnormal.
constexpr double TINY_PROBE = 0x1p-923;
static_assert(FLUSH_LIMIT * TINY_PROBE < 0x1p-1022 && 0x1p-99 * TINY_PROBE == 0x1p-1022);
// The control and status register's flush-to-zero bit, underflow mask (no trap) and underflow
// flag.
constexpr uint32_t CSR_FLUSH_TO_ZERO = 0x8000;
constexpr uint32_t CSR_UNDERFLOW_MASK = 0x800;
constexpr uint32_t CSR_UNDERFLOW = 0x10;

} // namespace

// Macros rather than functions: a function of the default version returning a vector would
// change the AVX2 version's calling convention.
#define LOAD(p) (*reinterpret_cast<const Vec*>(p))
#define LOAD_MASK(p) (*reinterpret_cast<const Mask*>(p))
#define STORE(p, v) (*reinterpret_cast<Vec*>(p) = (v))
#define BITS(v, m) (reinterpret_cast<Vec>(reinterpret_cast<Mask>(v) & (m)))
#define LOAD_WIDE(p) (*reinterpret_cast<const WideVec*>(p))
#define LOAD_WIDE_MASK(p) (*reinterpret_cast<const WideMask*>(p))
#define STORE_WIDE(p, v) (*reinterpret_cast<WideVec*>(p) = (v))
#define WIDE_BITS(v, m) (reinterpret_cast<WideVec>(reinterpret_cast<WideMask>(v) & (m)))

#if defined(__SANITIZE_THREAD__)
#define SECTIONS_CLONES
#else
#define SECTIONS_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
// Every function that holds eight-lane vectors, inlined ones included: the compiler builds their
// comparisons for the target of the function that holds them.
#define WIDE_TARGET __attribute__((target("arch=x86-64-v4")))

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
#if defined(__clang__)
        Vec xA = __builtin_shufflevector(beforePreviousA, beforePreviousA, 0, 0, 1, 2);
        xA[0] = n < count ? in[n] : 0.0;
        Vec xB = __builtin_shufflevector(beforePreviousA, beforePreviousB, 3, 4, 5, 6);
#else
        Vec xA = __builtin_shuffle(beforePreviousA, Mask{0, 0, 1, 2});
        xA[0] = n < count ? in[n] : 0.0;
        Vec xB = __builtin_shuffle(beforePreviousA, beforePreviousB, Mask{3, 4, 5, 6});
#endif
        xA = gainA * xA;
        xB = gainB * xB;
        Vec yA = (((xA + c1A * x1A) + c2A * x2A) - a2A * y2A) - a1A * y1A;
        Vec yB = (((xB + c1B * x1B) + c2B * x2B) - a2B * y2B) - a1B * y1B;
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
                y1A = ((sampleA >= zero) & (sampleA < end)) ? keptA : y1A;
                y1B = ((sampleB >= zero) & (sampleB < end)) ? keptB : y1B;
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

// runLanes() with all eight lanes in one register, section k WIDE_SKEW samples behind section
// k − 1: lane for lane the same operations in the same order, so the same values to the bit.
template <int Sections, bool Exact, class Emit>
WIDE_TARGET __attribute__((always_inline)) inline bool runWideLanes(
    SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    const uint32_t sections = Sections > 0 ? Sections : lanes.count;
    const WideVec gain = LOAD_WIDE(lanes.gain);
    const WideVec c1 = LOAD_WIDE(lanes.c1);
    const WideVec c2 = LOAD_WIDE(lanes.c2);
    const WideVec a1 = LOAD_WIDE(lanes.a1);
    const WideVec a2 = LOAD_WIDE(lanes.a2);
    // First-order sections take c2·x2 and a2·y2 as 0 (a mask on the multiplications, where the
    // narrow lanes zero x2 and y2): the same +0.
    const WideMask second = LOAD_WIDE_MASK(lanes.secondOrder) != 0;
    const WideMask magnitude = WideMask{} + 0x7FFFFFFFFFFFFFFFLL;
    const WideVec limit = WideVec{} + FLUSH_LIMIT;
    const WideVec zero = WideVec{};
    WideVec x1 = LOAD_WIDE(lanes.x1);
    WideVec x2 = LOAD_WIDE(lanes.x2);
    WideVec y1 = LOAD_WIDE(lanes.y1);
    WideVec y2 = LOAD_WIDE(lanes.y2);
    // The outputs of the last WIDE_SKEW steps, the oldest first.
    WideVec recent[WIDE_SKEW];
    for (WideVec& r : recent) {
        r = zero;
    }
    // Without Exact, the run goes with flush-to-zero and underflow masked (the caller's control
    // register comes back after), and the outputs scaled by TINY_PROBE: a value that would be
    // zeroed (or one just above the limit) gives a subnormal result, which flush-to-zero turns
    // into 0 with the underflow flag raised; 0 stays 0 without it. The state's outputs count too.
    // A run without the flag had no subnormal result anywhere (the steps of emit included), so
    // its values are those it would have without flush-to-zero.
    const auto probe = [](WideVec y, WideMask active) __attribute__((always_inline)) WIDE_TARGET {
        const WideVec scaled = active ? y * TINY_PROBE : WideVec{};
        asm volatile("" : : "v"(scaled));
    };
    [[maybe_unused]] uint32_t callerCsr = 0;
    if constexpr (!Exact) {
        callerCsr = _mm_getcsr();
        _mm_setcsr((callerCsr | CSR_FLUSH_TO_ZERO | CSR_UNDERFLOW_MASK) & ~CSR_UNDERFLOW);
        probe(y1, WideMask{} - 1);
    }
    const uint32_t last = sections - 1;
    const uint32_t lag = WIDE_SKEW * last;
    const WideVec lane = WideVec{0, 1, 2, 3, 4, 5, 6, 7} * static_cast<double>(WIDE_SKEW);
    const WideVec end = WideVec{} + static_cast<double>(count);

    // Masked: some lanes have no sample at step n (lane k has one when 0 ≤ n − WIDE_SKEW·k <
    // count). Emits: n ≥ lag, the last section gives sample n − lag.
    const auto step = [&](uint32_t n, auto masked, auto emits) __attribute__((always_inline)) WIDE_TARGET {
        // Lane 0 takes the input, lane k the output of lane k − 1 WIDE_SKEW steps back.
        const WideVec input = {n < count ? in[n] : 0.0};
#if defined(__clang__)
        WideVec x = __builtin_shufflevector(recent[0], input, 8, 0, 1, 2, 3, 4, 5, 6);
#else
        WideVec x = __builtin_shuffle(recent[0], input, WideMask{8, 0, 1, 2, 3, 4, 5, 6});
#endif
        x = gain * x;
        WideVec y = (((x + c1 * x1) + (second ? c2 * x2 : zero)) - (second ? a2 * y2 : zero)) - a1 * y1;
        WideMask active = WideMask{} - 1;
        if constexpr (masked) {
            const WideVec sample = (WideVec{} + static_cast<double>(n)) - lane;
            active = (sample >= zero) & (sample < end);
        }
        if constexpr (Exact) {
            // The zeroing itself: a second-order section's output and previous output once both
            // are below the limit, a first-order section's output alone.
            const WideMask zeroed =
                (WIDE_BITS(y, magnitude) < limit) & ((WIDE_BITS(y1, magnitude) < limit) | ~second);
            y = zeroed ? zero : y;
            y1 = active & zeroed ? zero : y1;
        } else {
            probe(y, active);
        }
        if constexpr (masked) {
            x2 = active ? x1 : x2;
            y2 = active ? y1 : y2;
            x1 = active ? x : x1;
            y1 = active ? y : y1;
        } else {
            x2 = x1;
            y2 = y1;
            x1 = x;
            y1 = y;
        }
        for (uint32_t i = 0; i + 1 < WIDE_SKEW; ++i) {
            recent[i] = recent[i + 1];
        }
        recent[WIDE_SKEW - 1] = y;
        if constexpr (emits) {
            emit(n - lag, y[last]);
        }
    };

    const std::true_type yes;
    const std::false_type no;
    uint32_t n = 0;
    for (; n < lag; ++n) {
        step(n, yes, no);
    }
    for (; n < count; ++n) {
        step(n, no, yes);
    }
    for (; n < count + lag; ++n) {
        step(n, yes, yes);
    }

    if constexpr (!Exact) {
        const bool tiny = (_mm_getcsr() & CSR_UNDERFLOW) != 0;
        _mm_setcsr(callerCsr);
        if (tiny) {
            return false;
        }
    }
    STORE_WIDE(lanes.x1, x1);
    STORE_WIDE(lanes.x2, second ? x2 : zero);
    STORE_WIDE(lanes.y1, y1);
    STORE_WIDE(lanes.y2, second ? y2 : zero);
    return true;
}

template <bool Exact, class Emit>
WIDE_TARGET __attribute__((always_inline)) inline bool runWideCounted(
    SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    switch (lanes.count) {
    case 6:
        return runWideLanes<6, Exact>(lanes, in, count, emit);
    case 2:
        return runWideLanes<2, Exact>(lanes, in, count, emit);
    default:
        return runWideLanes<0, Exact>(lanes, in, count, emit);
    }
}

} // namespace

namespace {

// The places in the ring of the count values that a block replaces, from the ring index on (to
// the ring's end, then from its start), and as many places at the start of scratch.
struct RingSpan {
    double* ring;
    double* scratch;
    uint32_t index;
    uint32_t first;
    uint32_t rest;

    RingSpan(double ringValues[], uint32_t window, uint32_t ringIndex, double scratchValues[], uint32_t count)
        : ring(ringValues), scratch(scratchValues), index(ringIndex), first(std::min(count, window - ringIndex)),
          rest(count - first)
    {
    }

    void scratchToRing() const
    {
        std::memcpy(ring + index, scratch, first * sizeof(double));
        std::memcpy(ring, scratch + first, rest * sizeof(double));
    }
};

// The ring's values that a block replaces, kept in scratch to put back if the block must run again.
struct RingBackup : RingSpan {
    RingBackup(double ringValues[], uint32_t window, uint32_t ringIndex, double scratchValues[], uint32_t count)
        : RingSpan(ringValues, window, ringIndex, scratchValues, count)
    {
        std::memcpy(scratch, ring + index, first * sizeof(double));
        std::memcpy(scratch + first, ring, rest * sizeof(double));
    }

    void restore() const { scratchToRing(); }
};

// The lanes in two registers: lanes with sections, count > 0 samples.
SECTIONS_CLONES
void runNarrow(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    const auto emit = [out](uint32_t i, double value) { out[i] = value; };
    if (!runCounted<false>(lanes, in, count, emit)) {
        runCounted<true>(lanes, in, count, emit);
    }
}

// The lanes in one register.
WIDE_TARGET
void runWide(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    const auto emit = [out](uint32_t i, double value) { out[i] = value; };
    if (!runWideCounted<false>(lanes, in, count, emit)) {
        runWideCounted<true>(lanes, in, count, emit);
    }
}

// With the RMS steps, count ≤ window.
SECTIONS_CLONES
void runNarrowAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    double holdSamples, bool holdEnabled, const double in[], double scratch[], uint32_t count)
{
    const RingBackup backup(ring, window, sums.index, scratch, count);
    RmsSumsRun run(sums, ring, window, smoothing, holdSamples, holdEnabled);
    const auto emit = [&run](uint32_t, double value) __attribute__((always_inline)) { run.step(value); };
    if (!runCounted<false>(lanes, in, count, emit)) {
        backup.restore();
        run = RmsSumsRun(sums, ring, window, smoothing, holdSamples, holdEnabled);
        runCounted<true>(lanes, in, count, emit);
    }
    run.store(sums);
}

// The squares of the ring's values that a block replaces, in order, in scratch, and their sum;
// the block's outputs then take their places in scratch, to go to the ring once it is done.
struct RingSquares : RingSpan {
    double sum = 0.0;

    RingSquares(double ringValues[], uint32_t window, uint32_t ringIndex, double scratchValues[], uint32_t count)
        : RingSpan(ringValues, window, ringIndex, scratchValues, count)
    {
        fill();
    }

    WIDE_TARGET void fill()
    {
        sum = 0.0;
        WideVec sums = {};
        const auto square = [&](const double from[], double to[], uint32_t n) WIDE_TARGET {
            uint32_t i = 0;
            for (; i + 8 <= n; i += 8) {
                const WideVec x = LOAD_WIDE(from + i);
                const WideVec squares = x * x;
                STORE_WIDE(to + i, squares);
                sums += squares;
            }
            for (; i < n; ++i) {
                to[i] = from[i] * from[i];
                sum += to[i];
            }
        };
        square(ring + index, scratch, first);
        square(ring, scratch + first, rest);
        for (int k = 0; k < 8; ++k) {
            sum += sums[k];
        }
    }

    void storeOutputs() const { scratchToRing(); }
};

// Whether any of count values is at least bound.
WIDE_TARGET bool anyAtLeast(const double values[], uint32_t count, double bound)
{
    const WideVec bounds = WideVec{} + bound;
    WideMask at = {};
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        at |= LOAD_WIDE(values + i) >= bounds;
    }
    bool any = false;
    for (int k = 0; k < 8; ++k) {
        any |= at[k] != 0;
    }
    for (; i < count; ++i) {
        any |= values[i] >= bound;
    }
    return any;
}

// With the RMS steps, count ≤ window; without the checks whose outcomes are known (see
// RmsSumsRun::outcomesKnown(), runningKnown()), the hold then found after the pass from the
// smoothed sums kept in scratch where it has room.
WIDE_TARGET
void runWideAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    double holdSamples, bool holdEnabled, const double in[], double scratch[], uint32_t count)
{
    RingSquares squares(ring, window, sums.index, scratch, count);
    RmsSumsRun run(sums, ring, window, smoothing, holdSamples, holdEnabled);
    double* const smootheds = scratch + count;
    const auto with = [&](auto outcomesChecked, auto runningChecked) __attribute__((always_inline)) WIDE_TARGET {
        return [&run, scratch, smootheds](uint32_t i, double value) __attribute__((always_inline)) {
            constexpr bool checked = decltype(outcomesChecked)::value;
            run.advance<checked, decltype(runningChecked)::value, checked>(value, scratch[i]);
            scratch[i] = value;
            if constexpr (!checked) {
                smootheds[i] = run.smoothed;
            } else {
                (void)smootheds;
            }
        };
    };
    const std::true_type yes;
    const std::false_type no;
    const uint32_t counterBefore = run.counter;
    bool done;
    if (!run.outcomesKnown(count) || count > window / 2) {
        done = runWideCounted<false>(lanes, in, count, with(yes, yes));
    } else {
        if (!run.runningKnown(count, squares.sum)) {
            done = runWideCounted<false>(lanes, in, count, with(no, yes));
        } else {
            done = runWideCounted<false>(lanes, in, count, with(no, no));
        }
        if (done) {
            run.catchUpHold(smootheds, count, counterBefore, anyAtLeast(smootheds, count, run.hold));
        }
    }
    if (!done) {
        squares.fill();
        run = RmsSumsRun(sums, ring, window, smoothing, holdSamples, holdEnabled);
        runWideCounted<true>(lanes, in, count, with(yes, yes));
    }
    squares.storeOutputs();
    run.store(sums);
}

} // namespace

// AVX-512 where the processor has it, all lanes in one register.
void runSections(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    if (count == 0 || lanes.count == 0) {
        if (count > 0 && in != out) {
            std::memmove(out, in, count * sizeof(double));
        }
        return;
    }
    if (wideVectorsUsable()) {
        runWide(lanes, in, out, count);
    } else {
        runNarrow(lanes, in, out, count);
    }
}

void runSectionsAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    double holdSamples, bool holdEnabled, const double in[], double scratch[], uint32_t count)
{
    if (count == 0 || lanes.count == 0 || count > window) {
        runSections(lanes, in, scratch, count);
        accumulateSquares(sums, ring, window, smoothing, holdSamples, holdEnabled, scratch, count);
        return;
    }
    if (wideVectorsUsable()) {
        runWideAndSum(lanes, sums, ring, window, smoothing, holdSamples, holdEnabled, in, scratch, count);
    } else {
        runNarrowAndSum(lanes, sums, ring, window, smoothing, holdSamples, holdEnabled, in, scratch, count);
    }
}

void runSectionsInOrder(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    const uint32_t sections = lanes.count;
    for (uint32_t n = 0; n < count; ++n) {
        double x = in[n];
        for (uint32_t k = 0; k < sections; ++k) {
            const double xk = lanes.gain[k] * x;
            double y = (((xk + lanes.c1[k] * lanes.x1[k]) + lanes.c2[k] * lanes.x2[k]) - lanes.a2[k] * lanes.y2[k]) -
                       lanes.a1[k] * lanes.y1[k];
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
#undef LOAD_WIDE
#undef LOAD_WIDE_MASK
#undef STORE_WIDE
#undef WIDE_BITS
#undef SECTIONS_CLONES
#undef WIDE_TARGET

} // namespace dsp
