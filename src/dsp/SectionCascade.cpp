#include "dsp/SectionCascade.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include <xmmintrin.h>

#include "dsp/Flush.h"
#include "dsp/Lanes.h"
#include "RmsSumsStep.h"

// Built with -ffp-contract=off: a fused multiply-add would round differently from the filters;
// and without if-conversion, for the sums (see RmsSumsStep.h).

namespace dsp {

namespace {

// 2^−923: values below 2^−99 (about 1.6·FLUSH_LIMIT) in magnitude, zero aside, become subnormal.
constexpr double TINY_PROBE = 0x1p-923;
static_assert(FLUSH_LIMIT * TINY_PROBE < 0x1p-1022 && 0x1p-99 * TINY_PROBE == 0x1p-1022);
// The control and status register's flush-to-zero bit, underflow mask (no trap) and underflow
// flag.
constexpr uint32_t CSR_FLUSH_TO_ZERO = 0x8000;
constexpr uint32_t CSR_UNDERFLOW_MASK = 0x800;
constexpr uint32_t CSR_UNDERFLOW = 0x10;

// The sections in R = SECTION_LANES / W registers of W lanes, section k SKEW samples behind
// section k − 1: step n feeds in[n] to section 0, and section k gets what section k − 1 gave at
// step n − SKEW, so that the step's chains do not wait on each other. Section k lies in register
// k mod R, lane k / R: a section's input comes from the same lane of the register before, and
// only the first register's inputs move across lanes (its lane j takes the last register's lane
// j − 1). Each output of the last section goes to emit(index, value) in order. Every lane
// performs its section's operations in the order of the sections' formula, so the output is the
// same to the bit at every width.
//
// Without Exact, the run goes with flush-to-zero and underflow masked, and the outputs scaled by
// TINY_PROBE. The control register is written only where the caller's differs (its modes and
// underflow flag come back after): a write waits for the arithmetic in flight, and a caller that
// flushes to zero already (the kernel) has it ready, its underflow flag clear. A value that would
// be zeroed (or one just above the limit) gives a subnormal result, which flush-to-zero turns
// into 0 with the underflow flag raised; 0 stays 0 without it. The state's outputs count too. A
// run without the flag had no subnormal result anywhere (the steps of emit included), so its
// values are those it would have without flush-to-zero; with the flag it returns false and
// changes no state, and the caller runs the block again with Exact, which zeroes the values as
// they come (it rarely has to, and checking costs less than zeroing).
//
// With a count known at compile time the lanes are taken to have the filters' shape (see
// filterShaped()): a second-order section's c2 is 1 and a first-order section's x2 is kept at 0
// within the block too, so c2·x2 is x2 itself; with two registers, the second one's sections
// have gain 1 (or no input, unused), so their x is their input itself. Both products are exact,
// so leaving them out changes no bit.
// Which lanes of a step of runLanes() may have no sample.
enum Masking { UNMASKED, FILLING, DRAINING, EITHER };

template <class L, int Sections, bool Exact, class Emit>
[[gnu::always_inline]] inline bool runLanes(SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    using Vec = typename L::Vec;
    using Mask = typename L::Mask;
    constexpr int W = L::WIDTH;
    constexpr int R = SECTION_LANES / W;
    // Every block runs SKEW · (sections − 1) steps more than its count, half of them filling the
    // lanes and half draining them: a skew no longer than the chains need. From a section's
    // output to the next one's it takes the four additions (and with one register, the lane
    // shift and the gain), over SKEW steps; a section's own chain is a multiplication and a
    // subtraction per step. Two registers run longer steps, which two steps of skew cover; one
    // register runs short ones, and a skew of 3 measured slower there than 4.
    constexpr uint32_t SKEW = W > 4 ? 4 : 2;
    constexpr bool SHAPED = Sections > 0;
    constexpr bool UNIT_GAIN_AFTER_FIRST = SHAPED && R == 2;
    // A count known at compile time takes the last section's output from its register.
    const uint32_t sections = Sections > 0 ? Sections : lanes.count;
    Vec gain[R], c1[R], c2[R], a1[R], a2[R];
    Mask second[R];
    Vec x1[R], x2[R], y1[R], y2[R];
    // Register r's lanes of the sections' values, and back: from whole vectors and their
    // shuffles where the registers are one or two.
    const auto gather = [](const auto* values, int r) __attribute__((always_inline)) {
        using V = std::conditional_t<std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(values)>>, uint64_t>,
            Mask, Vec>;
        const double* from = reinterpret_cast<const double*>(values);
        if constexpr (R == 1) {
            return reinterpret_cast<V>(L::load(from));
        } else if constexpr (R == 2) {
            const Vec low = L::load(from);
            const Vec high = L::load(from + W);
            return reinterpret_cast<V>(r == 0 ? __builtin_shufflevector(low, high, 0, 2, 4, 6)
                                              : __builtin_shufflevector(low, high, 1, 3, 5, 7));
        } else {
            V v;
#pragma GCC unroll 8
            for (int k = 0; k < W; ++k) {
                v[k] = values[k * R + r];
            }
            return v;
        }
    };
    const auto scatter = [](double values[], const Vec (&v)[R]) __attribute__((always_inline)) {
        if constexpr (R == 1) {
            L::store(values, v[0]);
        } else if constexpr (R == 2) {
            L::store(values, __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5));
            L::store(values + W, __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7));
        } else {
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
#pragma GCC unroll 8
                for (int k = 0; k < W; ++k) {
                    values[k * R + r] = v[r][k];
                }
            }
        }
    };
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        gain[r] = gather(lanes.gain, r);
        c1[r] = gather(lanes.c1, r);
        c2[r] = gather(lanes.c2, r);
        a1[r] = gather(lanes.a1, r);
        a2[r] = gather(lanes.a2, r);
        second[r] = gather(lanes.secondOrder, r);
        x1[r] = gather(lanes.x1, r);
        x2[r] = gather(lanes.x2, r);
        y1[r] = gather(lanes.y1, r);
        y2[r] = gather(lanes.y2, r);
    }
    const Vec limit = L::splat(FLUSH_LIMIT);
    const Vec zero = Vec{};
    const Vec minusOne = L::splat(-1.0);
    constexpr bool KEEP_BY_COEFFICIENTS = !Exact && R == 1;
    // The outputs of the last SKEW steps, the oldest first.
    Vec recent[SKEW][R] = {};
    const auto probe = [](Vec y, Mask active) __attribute__((always_inline)) {
        L::use(active ? y * TINY_PROBE : Vec{});
    };
    [[maybe_unused]] uint32_t callerCsr = 0;
    [[maybe_unused]] uint32_t runCsr = 0;
    if constexpr (!Exact) {
        callerCsr = _mm_getcsr();
        runCsr = (callerCsr | CSR_FLUSH_TO_ZERO | CSR_UNDERFLOW_MASK) & ~CSR_UNDERFLOW;
        if (runCsr != callerCsr) {
            _mm_setcsr(runCsr);
        }
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r) {
            probe(y1[r], Mask{} - 1);
        }
    }
    const uint32_t last = sections - 1;
    const uint32_t lag = SKEW * last;
    // Section k has a sample at step n when 0 ≤ n − SKEW·k < count.
    Mask delay[R];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
#pragma GCC unroll 8
        for (int k = 0; k < W; ++k) {
            delay[r][k] = SKEW * (k * R + r);
        }
    }
    const long long end = count;
    const double silence = 0.0;

    // Without the zeroing, in an unmasked step (after the first lag ones) every section before the
    // last had a sample in each of the last SKEW steps: a section's outputs of the last steps are
    // its y1 and y2, and before them `older`. The unmasked steps take them from there and leave
    // `recent` alone, which frees their registers.
    constexpr bool FROM_STATE = !Exact;
    constexpr uint32_t OLDER = SKEW > 2 ? SKEW - 2 : 1;
    Vec older[OLDER][R];

    // Masked: some lanes have no sample at step n; in a block of lag samples or more, in the
    // first lag steps (FILLING) only because they have not started, in the last lag steps
    // (DRAINING) only because they have finished. Emits: n ≥ lag, the last section gives sample
    // n − lag.
    const auto step = [&](uint32_t n, auto masked, auto emits) __attribute__((always_inline)) {
        constexpr Masking masking = decltype(masked)::value;
        constexpr bool fromState = FROM_STATE && masking == UNMASKED;
        const Vec input = masking == DRAINING ? zero
                          : masking == UNMASKED || masking == FILLING
                              ? L::splat(in[n])
                              : L::splat(n < count ? in[n] : silence);
        Vec y[R];
        Vec xs[R];
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r) {
            const auto before = [&](int at) __attribute__((always_inline)) {
                if constexpr (fromState && SKEW == 2) {
                    return y2[at];
                } else if constexpr (fromState) {
                    return older[SKEW - 3][at];
                } else {
                    return recent[0][at];
                }
            };
            const Vec from = r == 0 ? L::shiftIn(input, before(R - 1)) : before(r > 0 ? r - 1 : 0);
            xs[r] = UNIT_GAIN_AFTER_FIRST && r > 0 ? from : gain[r] * from;
        }
        if constexpr (fromState && SKEW > 2) {
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
#pragma GCC unroll 8
                for (uint32_t j = OLDER - 1; j > 0; --j) {
                    older[j][r] = older[j - 1][r];
                }
                older[0][r] = y2[r];
            }
        }
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r) {
            const Vec x = xs[r];
            // A first-order lane's c2 and a2 are 0: its terms are zeros, whatever x2 and y2 hold
            // within the block (a zero's sign reaches no reading).
            const Vec feedForward = SHAPED ? x2[r] : c2[r] * x2[r];
            Mask active = Mask{} - 1;
            if constexpr (masking == FILLING) {
                active = ~((Mask{} + static_cast<long long>(n)) < delay[r]);
            } else if constexpr (masking == DRAINING) {
                active = (Mask{} + static_cast<long long>(n - count)) < delay[r];
            } else if constexpr (masking == EITHER) {
                const Mask sample = (Mask{} + static_cast<long long>(n)) - delay[r];
                active = ~L::negative(sample) & L::negative(sample - end);
            }
            const Vec ahead = ((x + c1[r] * x1[r]) + feedForward) - a2[r] * y2[r];
            Vec yr;
            if constexpr (KEEP_BY_COEFFICIENTS && masking != UNMASKED) {
                // A lane without a sample keeps its output as 0 − (−1)·y1, so that no selection
                // lengthens the chain from y1 to y1.
                yr = (active ? ahead : zero) - (active ? a1[r] : minusOne) * y1[r];
            } else {
                yr = ahead - a1[r] * y1[r];
            }
            if constexpr (Exact) {
                // The zeroing itself: a second-order section's output and previous output once
                // both are below the limit, a first-order section's output alone.
                const Mask zeroed = L::magnitudeBelow(yr, limit) & (L::magnitudeBelow(y1[r], limit) | ~second[r]);
                yr = zeroed ? zero : yr;
                y1[r] = (active & zeroed) ? zero : y1[r];
            } else {
                probe(yr, active);
            }
            // A first-order section's x2 stays 0 when shaped.
            const Vec nextX2 = SHAPED ? reinterpret_cast<Vec>(reinterpret_cast<Mask>(x1[r]) & second[r]) : x1[r];
            if constexpr (masking != UNMASKED) {
                x2[r] = active ? nextX2 : x2[r];
                y2[r] = active ? y1[r] : y2[r];
                x1[r] = active ? x : x1[r];
                y1[r] = KEEP_BY_COEFFICIENTS || active ? yr : y1[r];
            } else {
                x2[r] = nextX2;
                y2[r] = y1[r];
                x1[r] = x;
                y1[r] = yr;
            }
            y[r] = yr;
        }
        if constexpr (!fromState) {
#pragma GCC unroll 8
            for (uint32_t i = 0; i + 1 < SKEW; ++i) {
#pragma GCC unroll 8
                for (int r = 0; r < R; ++r) {
                    recent[i][r] = recent[i + 1][r];
                }
            }
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
                recent[SKEW - 1][r] = y[r];
            }
        }
        if constexpr (decltype(emits)::value) {
            emit(n - lag, y[last % R][last / R]);
        }
    };

    const std::true_type yes;
    const std::false_type no;
    const std::integral_constant<Masking, UNMASKED> unmasked;
    const std::integral_constant<Masking, FILLING> filling;
    const std::integral_constant<Masking, DRAINING> draining;
    const std::integral_constant<Masking, EITHER> either;
    const bool longBlock = count >= lag;
    uint32_t n = 0;
    if (longBlock) {
        for (; n < lag; ++n) {
            step(n, filling, no);
        }
    } else {
        for (; n < lag; ++n) {
            step(n, either, no);
        }
    }
    if constexpr (FROM_STATE && SKEW > 2) {
#pragma GCC unroll 8
        for (uint32_t j = 0; j < OLDER; ++j) {
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
                older[j][r] = recent[SKEW - 3 - j][r];
            }
        }
    }
    for (; n < count; ++n) {
        step(n, unmasked, yes);
    }
    if constexpr (FROM_STATE) {
        // Every lane's outputs of the last SKEW steps, for the masked steps: those of the unmasked
        // steps from the state, older ones from before them.
        const uint32_t unmaskedSteps = count > lag ? count - lag : 0;
#pragma GCC unroll 8
        for (uint32_t i = 0; i < SKEW; ++i) {
            const uint32_t back = SKEW - i;
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
                if (back > unmaskedSteps) {
                    recent[i][r] = recent[i + unmaskedSteps][r];
                } else {
                    recent[i][r] = back == 1 ? y1[r] : back == 2 ? y2[r] : older[back >= 3 ? back - 3 : 0][r];
                }
            }
        }
    }
    if (longBlock) {
        for (; n < count + lag; ++n) {
            step(n, draining, yes);
        }
    } else {
        for (; n < count + lag; ++n) {
            step(n, either, yes);
        }
    }

    if constexpr (!Exact) {
        const bool tiny = (_mm_getcsr() & CSR_UNDERFLOW) != 0;
        if (tiny || runCsr != callerCsr) {
            _mm_setcsr(callerCsr);
        }
        if (tiny) {
            return false;
        }
    }
    Vec keptX2[R];
    Vec keptY2[R];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        keptX2[r] = second[r] ? x2[r] : zero;
        keptY2[r] = second[r] ? y2[r] : zero;
    }
    scatter(lanes.x1, x1);
    scatter(lanes.x2, keptX2);
    scatter(lanes.y1, y1);
    scatter(lanes.y2, keptY2);
    return true;
}

// The RMS meter's six sections (both filters) or two (the high-pass alone) with the count known
// at compile time; others as they come, or with Counted, never.
constexpr bool countedSections(uint32_t sections)
{
    return sections == 6 || sections == 2;
}

// Whether the used lanes have the shape of the filters' sections that the counted runs take: a
// second-order section's c2 1, a first-order section's c2 0 and its x2 0; and with registers of 4
// lanes (two registers), an even count and gain 1 in every used section of the second register
// (the odd ones). Unused lanes follow the used ones and reach no output.
template <class L>
[[gnu::always_inline]] inline bool filterShaped(const SectionLanes& lanes)
{
    using Vec = typename L::Vec;
    using Mask = typename L::Mask;
    constexpr int W = L::WIDTH;
    constexpr int R = SECTION_LANES / W;
    if (lanes.count > SECTION_LANES || (R == 2 && lanes.count % 2 != 0)) {
        return false;
    }
    // A register of lanes at a time, every block: the checks of the lanes in use.
    const Mask used = Mask{} + static_cast<long long>(lanes.count);
    Mask wrong = {};
#pragma GCC unroll 8
    for (uint32_t i = 0; i < SECTION_LANES; i += W) {
        Mask index;
        Mask odd;
#pragma GCC unroll 8
        for (int k = 0; k < W; ++k) {
            index[k] = i + k;
            odd[k] = R == 2 && (i + k) % 2 != 0 ? -1 : 0;
        }
        const Mask orders = reinterpret_cast<Mask>(L::load(reinterpret_cast<const double*>(lanes.secondOrder + i))) != 0;
        const Vec c2 = L::load(lanes.c2 + i);
        Mask bad = c2 != (orders ? L::splat(1.0) : Vec{});
        bad |= ~orders & (reinterpret_cast<Mask>(L::load(lanes.x2 + i)) != 0);
        bad |= odd & (L::load(lanes.gain + i) != L::splat(1.0));
        wrong |= (index < used) & bad;
    }
    return !L::any(wrong);
}

template <class L, bool Exact, bool Counted = false, class Emit>
[[gnu::always_inline]] inline bool runCounted(SectionLanes& lanes, const double in[], uint32_t count, Emit&& emit)
{
    if (!Counted && !filterShaped<L>(lanes)) {
        return runLanes<L, 0, Exact>(lanes, in, count, emit);
    }
    switch (lanes.count) {
    case 6:
        return runLanes<L, 6, Exact>(lanes, in, count, emit);
    case 2:
        return runLanes<L, 2, Exact>(lanes, in, count, emit);
    default:
        if constexpr (Counted) {
            __builtin_unreachable();
        } else {
            return runLanes<L, 0, Exact>(lanes, in, count, emit);
        }
    }
}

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

// The squares of the ring's values that a block replaces, in order, in scratch, and their sum;
// the block's outputs then take their places in scratch, to go to the ring once it is done.
struct RingSquares : RingSpan {
    double sum = 0.0;

    RingSquares(double ringValues[], uint32_t window, uint32_t ringIndex, double scratchValues[], uint32_t count)
        : RingSpan(ringValues, window, ringIndex, scratchValues, count)
    {
    }

    template <class L>
    [[gnu::always_inline]] void fill()
    {
        using Vec = typename L::Vec;
        constexpr uint32_t W = L::WIDTH;
        sum = 0.0;
        Vec sums = {};
        const auto square = [&](const double from[], double to[], uint32_t n) __attribute__((always_inline)) {
            uint32_t i = 0;
            for (; i + W <= n; i += W) {
                const Vec x = L::load(from + i);
                const Vec squares = x * x;
                L::store(to + i, squares);
                sums += squares;
            }
            for (; i < n; ++i) {
                to[i] = from[i] * from[i];
                sum += to[i];
            }
        };
        square(ring + index, scratch, first);
        square(ring, scratch + first, rest);
#pragma GCC unroll 8
        for (uint32_t k = 0; k < W; ++k) {
            sum += sums[k];
        }
    }

    void storeOutputs() const { scratchToRing(); }
};

// The sections' state, kept to run a block again.
struct SectionState {
    double x1[SECTION_LANES];
    double x2[SECTION_LANES];
    double y1[SECTION_LANES];
    double y2[SECTION_LANES];

    explicit SectionState(const SectionLanes& lanes)
    {
        std::memcpy(x1, lanes.x1, sizeof(x1));
        std::memcpy(x2, lanes.x2, sizeof(x2));
        std::memcpy(y1, lanes.y1, sizeof(y1));
        std::memcpy(y2, lanes.y2, sizeof(y2));
    }

    void restore(SectionLanes& lanes) const
    {
        std::memcpy(lanes.x1, x1, sizeof(x1));
        std::memcpy(lanes.x2, x2, sizeof(x2));
        std::memcpy(lanes.y1, y1, sizeof(y1));
        std::memcpy(lanes.y2, y2, sizeof(y2));
    }
};

// Whether the square of any of count values is at least bound (positive).
template <class L>
[[gnu::always_inline]] inline bool anySquareAtLeast(const double values[], uint32_t count, double bound)
{
    using Mask = typename L::Mask;
    constexpr uint32_t W = L::WIDTH;
    const typename L::Vec bounds = L::splat(bound);
    Mask at = {};
    uint32_t i = 0;
    for (; i + W <= count; i += W) {
        const typename L::Vec v = L::load(values + i);
        at |= ~L::below(v * v, bounds);
    }
    bool any = L::any(at);
    for (; i < count; ++i) {
        any |= values[i] * values[i] >= bound;
    }
    return any;
}

// Whether any of count values is at least bound (all of them +0 or more).
template <class L>
[[gnu::always_inline]] inline bool anyAtLeast(const double values[], uint32_t count, double bound)
{
    using Mask = typename L::Mask;
    constexpr uint32_t W = L::WIDTH;
    const typename L::Vec bounds = L::splat(bound);
    Mask at = {};
    uint32_t i = 0;
    for (; i + W <= count; i += W) {
        at |= ~L::below(L::load(values + i), bounds);
    }
    bool any = L::any(at);
    for (; i < count; ++i) {
        any |= values[i] >= bound;
    }
    return any;
}

} // namespace

namespace {

// The sections into out; with zeroing, only the run with the zeroing (for a block whose run
// without it found a value to zero), else that run when the other found one.
void runSectionsInto(SectionLanes& lanes, const double in[], double out[], uint32_t count, bool zeroing)
{
    runVectorized([&](auto lanesOfLevel) __attribute__((always_inline)) {
        using L = decltype(lanesOfLevel);
        const auto emit = [out](uint32_t i, double value) __attribute__((always_inline)) { out[i] = value; };
        if (zeroing || !runCounted<L, false>(lanes, in, count, emit)) {
            runCounted<L, true>(lanes, in, count, emit);
        }
    });
}

} // namespace

void runSections(SectionLanes& lanes, const double in[], double out[], uint32_t count)
{
    if (count == 0 || lanes.count == 0) {
        if (count > 0 && in != out) {
            std::memmove(out, in, count * sizeof(double));
        }
        return;
    }
    runSectionsInto(lanes, in, out, count, false);
}

// With the RMS steps, count ≤ window; without the checks whose outcomes are known (see
// RmsSumsRun::outcomesKnown(), runningKnown()), the hold then found after the pass from the
// smoothed sums kept in scratch where it has room. On a decaying tail the running sum is taken
// to stay 0 (RmsSumsRun::runningMayStayFlushed()), and the block run again with it checked when
// a square reached the limit after all. A block with a value to zero runs again with the
// zeroing: on the tail (where a ringing filter's values pass near zero many blocks in a row)
// in one pass, else the sections and then the steps. So do other section counts than the
// meter's.
void runSectionsAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    uint64_t holdRelease, uint32_t holdCounterStep, const double in[], double scratch[], uint32_t count)
{
    if (count == 0 || !countedSections(lanes.count) || count > window ||
        !runVectorized([&](auto lanesOfLevel) __attribute__((always_inline)) {
            return filterShaped<decltype(lanesOfLevel)>(lanes);
        })) {
        runSections(lanes, in, scratch, count);
        accumulateSquares(sums, ring, window, smoothing, holdRelease, holdCounterStep, scratch, count);
        return;
    }
    const bool done = runVectorized([&](auto lanesOfLevel) __attribute__((always_inline)) {
        using L = decltype(lanesOfLevel);
        RingSquares squares(ring, window, sums.index, scratch, count);
        squares.fill<L>();
        RmsSumsRun run(sums, ring, window, smoothing, holdRelease, holdCounterStep);
        double* const smootheds = scratch + count;
        const auto with = [&](auto outcomesChecked, auto runningChecked, auto runningFlushed)
                              __attribute__((always_inline)) {
            return [&run, scratch, smootheds](uint32_t i, double value) __attribute__((always_inline)) {
                constexpr bool checked = decltype(outcomesChecked)::value;
                run.advance<checked, decltype(runningChecked)::value, checked, decltype(runningFlushed)::value>(
                    value, scratch[i]);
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
        // Inlined, so that the run's values stay in registers.
        const auto restart = [&]() __attribute__((always_inline)) {
            squares.fill<L>();
            run = RmsSumsRun(sums, ring, window, smoothing, holdRelease, holdCounterStep);
        };
        const bool outcomesKnown = run.outcomesKnown(count) && count <= window / 2;
        const bool runningKnown = outcomesKnown && run.runningKnown(count, squares.sum);
        const bool mayStayFlushed = outcomesKnown && !runningKnown && run.runningMayStayFlushed(count);
        // The running sum taken to stay 0, with the zeroing or without: RAN, or TINY (without
        // the zeroing, a value to zero; nothing changed), or LOUD (a square reached the limit;
        // the sections and the steps back at the block's start).
        enum Flushed { RAN, TINY, LOUD };
        const auto flushedPass = [&](auto exact) __attribute__((always_inline)) {
            const SectionState before(lanes);
            if (!runCounted<L, decltype(exact)::value, true>(lanes, in, count, with(no, no, yes))) {
                return TINY;
            }
            if (anySquareAtLeast<L>(scratch, count, FLUSH_LIMIT)) {
                before.restore(lanes);
                restart();
                return LOUD;
            }
            return RAN;
        };
        bool ran;
        if (!outcomesKnown) {
            ran = runCounted<L, false, true>(lanes, in, count, with(yes, yes, no));
        } else if (runningKnown) {
            ran = runCounted<L, false, true>(lanes, in, count, with(no, no, no));
        } else {
            const Flushed flushed = mayStayFlushed ? flushedPass(no) : LOUD;
            if (flushed == TINY) {
                restart();
                ran = flushedPass(yes) == RAN;
            } else {
                ran = flushed == RAN || runCounted<L, false, true>(lanes, in, count, with(no, yes, no));
            }
        }
        if (ran && outcomesKnown) {
            run.catchUpHold(smootheds, count, counterBefore, anyAtLeast<L>(smootheds, count, run.hold));
        }
        if (ran) {
            squares.storeOutputs();
            run.store(sums);
        }
        return ran;
    });
    if (!done) {
        // The sections with the zeroing, then the steps (nothing has changed).
        runSectionsInto(lanes, in, scratch, count, true);
        accumulateSquares(sums, ring, window, smoothing, holdRelease, holdCounterStep, scratch, count);
    }
}

} // namespace dsp
