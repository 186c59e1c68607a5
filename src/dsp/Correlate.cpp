#include "dsp/Correlate.h"

#include "dsp/WideVectors.h"

namespace dsp {

namespace {

// Four doubles (plain SSE2 pairs where AVX is missing), and the same read from any double.
typedef double Vec __attribute__((vector_size(32)));
typedef double UnalignedVec __attribute__((vector_size(32), aligned(alignof(double))));

} // namespace

#define LOAD(p) (*reinterpret_cast<const UnalignedVec*>(p))
// One value in every lane: a load that fills the register (not 0.0 + value, which is an addition).
#define BROADCAST(v) (Vec{(v), (v), (v), (v)})

// AVX2 with FMA where the processor has them. ThreadSanitizer's runtime is not ready when the
// dynamic loader resolves the clones, so its builds keep the plain version.
#if defined(__SANITIZE_THREAD__)
#define CORRELATE_CLONES
#else
#define CORRELATE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#endif

// Sixteen outputs at a time in four independent sums, then four, then one.
CORRELATE_CLONES
void correlate(const double x[], const double taps[], uint32_t tapCount, double out[], size_t outStride,
    uint32_t count)
{
    uint32_t q = 0;
    for (; q + 16 <= count; q += 16) {
        Vec a0 = {};
        Vec a1 = {};
        Vec a2 = {};
        Vec a3 = {};
        const double* p = x + q;
        for (uint32_t i = 0; i < tapCount; ++i) {
            const Vec t = BROADCAST(taps[i]);
            a0 += t * LOAD(p + i);
            a1 += t * LOAD(p + i + 4);
            a2 += t * LOAD(p + i + 8);
            a3 += t * LOAD(p + i + 12);
        }
        double* o = out + q * outStride;
        for (int k = 0; k < 4; ++k) {
            o[k * outStride] = a0[k];
            o[(k + 4) * outStride] = a1[k];
            o[(k + 8) * outStride] = a2[k];
            o[(k + 12) * outStride] = a3[k];
        }
    }
    for (; q + 4 <= count; q += 4) {
        Vec a = {};
        const double* p = x + q;
        for (uint32_t i = 0; i < tapCount; ++i) {
            a += BROADCAST(taps[i]) * LOAD(p + i);
        }
        for (int k = 0; k < 4; ++k) {
            out[(q + k) * outStride] = a[k];
        }
    }
    for (; q < count; ++q) {
        double sum = 0.0;
        for (uint32_t i = 0; i < tapCount; ++i) {
            sum += taps[i] * x[q + i];
        }
        out[q * outStride] = sum;
    }
}

namespace {

// Eight doubles: AVX-512 registers.
typedef double WideVec __attribute__((vector_size(64)));
typedef double UnalignedWideVec __attribute__((vector_size(64), aligned(alignof(double))));

#define LOAD_WIDE(p) (*reinterpret_cast<const UnalignedWideVec*>(p))
#define BROADCAST_WIDE(v) (WideVec{(v), (v), (v), (v), (v), (v), (v), (v)})

// correlatePhases() for two or three sets over the whole pairs of blocks, with registers twice as
// wide: the same multiply-adds, lane by lane in the same order, so the same sums to the bit.
// Returns the outputs done.
__attribute__((target("arch=x86-64-v4")))
uint32_t correlatePhasesWide(const double x[], const double* const taps[], bool three, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count)
{
    constexpr uint32_t PAIR = 2 * CORRELATE_BLOCK;
    const double* t0 = taps[0];
    const double* t1 = taps[1];
    const double* t2 = three ? taps[2] : taps[1];
    uint32_t q = 0;
    for (; q + PAIR <= count; q += PAIR) {
        WideVec a0 = {};
        WideVec a1 = {};
        WideVec a2 = {};
        WideVec b0 = {};
        WideVec b1 = {};
        WideVec b2 = {};
        WideVec c0 = {};
        WideVec c1 = {};
        WideVec c2 = {};
        const double* p = x + q;
        const auto step = [&](uint32_t i) __attribute__((always_inline)) {
            WideVec x0 = LOAD_WIDE(p + i);
            WideVec x1 = LOAD_WIDE(p + i + 8);
            WideVec x2 = LOAD_WIDE(p + i + 16);
            // Kept in registers: the compiler would otherwise fold each load into every multiply-add
            // that uses it, loading (and splitting across cache lines) three times as often.
#if !defined(__clang__)
            asm("" : "+v"(x0), "+v"(x1), "+v"(x2));
#endif
            const WideVec u = BROADCAST_WIDE(t0[i]);
            const WideVec v = BROADCAST_WIDE(t1[i]);
            const WideVec w = BROADCAST_WIDE(t2[i]);
            a0 += u * x0;
            a1 += u * x1;
            a2 += u * x2;
            b0 += v * x0;
            b1 += v * x1;
            b2 += v * x2;
            c0 += w * x0;
            c1 += w * x1;
            c2 += w * x2;
        };
        for (uint32_t i = 0; i < tapCount; ++i) {
            step(i);
        }
        double* oa = outs[0] + q * outStride;
        double* ob = outs[1] + q * outStride;
        for (int j = 0; j < 8; ++j) {
            oa[j * outStride] = a0[j];
            oa[(j + 8) * outStride] = a1[j];
            oa[(j + 16) * outStride] = a2[j];
            ob[j * outStride] = b0[j];
            ob[(j + 8) * outStride] = b1[j];
            ob[(j + 16) * outStride] = b2[j];
        }
        if (three) {
            double* oc = outs[2] + q * outStride;
            for (int j = 0; j < 8; ++j) {
                oc[j * outStride] = c0[j];
                oc[(j + 8) * outStride] = c1[j];
                oc[(j + 16) * outStride] = c2[j];
            }
        }
    }
    return q;
}

#undef LOAD_WIDE
#undef BROADCAST_WIDE

// Twelve outputs of each of two or three tap sets at a time, each sample vector loaded once for
// all of them; one set alone goes to correlate().
CORRELATE_CLONES
void correlatePhasesNarrow(const double x[], const double* const taps[], uint32_t phases, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count)
{
    if (phases < 2 || phases > 3) {
        for (uint32_t k = 0; k < phases; ++k) {
            correlate(x, taps[k], tapCount, outs[k], outStride, count);
        }
        return;
    }
    const bool three = phases == 3;
    const double* t0 = taps[0];
    const double* t1 = taps[1];
    // The second set again when there are two (those sums are not stored).
    const double* t2 = three ? taps[2] : taps[1];
    // Nine sums in flight: enough to cover the latency of the multiply-adds. A last, partial block
    // is computed whole (x has room) and only its outputs stored.
    for (uint32_t q = 0; q < count; q += CORRELATE_BLOCK) {
        const uint32_t outputs = count - q < CORRELATE_BLOCK ? count - q : CORRELATE_BLOCK;
        const bool whole = outputs == CORRELATE_BLOCK;
        Vec a0 = {};
        Vec a1 = {};
        Vec a2 = {};
        Vec b0 = {};
        Vec b1 = {};
        Vec b2 = {};
        Vec c0 = {};
        Vec c1 = {};
        Vec c2 = {};
        const double* p = x + q;
        const auto step = [&](uint32_t i) __attribute__((always_inline)) {
            const Vec x0 = LOAD(p + i);
            const Vec x1 = LOAD(p + i + 4);
            const Vec x2 = LOAD(p + i + 8);
            const Vec u = BROADCAST(t0[i]);
            const Vec v = BROADCAST(t1[i]);
            const Vec w = BROADCAST(t2[i]);
            a0 += u * x0;
            a1 += u * x1;
            a2 += u * x2;
            b0 += v * x0;
            b1 += v * x1;
            b2 += v * x2;
            c0 += w * x0;
            c1 += w * x1;
            c2 += w * x2;
        };
        for (uint32_t i = 0; i < tapCount; ++i) {
            step(i);
        }
        double* oa = outs[0] + q * outStride;
        double* ob = outs[1] + q * outStride;
        double* oc = three ? outs[2] + q * outStride : nullptr;
        if (whole) {
            for (int j = 0; j < 4; ++j) {
                oa[j * outStride] = a0[j];
                oa[(j + 4) * outStride] = a1[j];
                oa[(j + 8) * outStride] = a2[j];
                ob[j * outStride] = b0[j];
                ob[(j + 4) * outStride] = b1[j];
                ob[(j + 8) * outStride] = b2[j];
            }
            if (three) {
                for (int j = 0; j < 4; ++j) {
                    oc[j * outStride] = c0[j];
                    oc[(j + 4) * outStride] = c1[j];
                    oc[(j + 8) * outStride] = c2[j];
                }
            }
        } else {
            const Vec sums[3][3] = {{a0, a1, a2}, {b0, b1, b2}, {c0, c1, c2}};
            double* const to[3] = {oa, ob, oc};
            for (uint32_t k = 0; k < phases; ++k) {
                for (uint32_t j = 0; j < outputs; ++j) {
                    to[k][j * outStride] = sums[k][j / 4][j % 4];
                }
            }
        }
    }
}

} // namespace

// AVX-512 where the processor has it, for the whole pairs of blocks; the rest as before.
void correlatePhases(const double x[], const double* const taps[], uint32_t phases, uint32_t tapCount,
    double* const outs[], size_t outStride, uint32_t count)
{
    if ((phases == 2 || phases == 3) && wideVectorsUsable()) {
        const uint32_t done = correlatePhasesWide(x, taps, phases == 3, tapCount, outs, outStride, count);
        if (done < count) {
            const size_t at = done * outStride;
            double* const rest[MAX_CORRELATE_PHASES] = {
                outs[0] + at, outs[1] + at, phases == 3 ? outs[2] + at : nullptr};
            correlatePhasesNarrow(x + done, taps, phases, tapCount, rest, outStride, count - done);
        }
        return;
    }
    correlatePhasesNarrow(x, taps, phases, tapCount, outs, outStride, count);
}

#undef LOAD
#undef BROADCAST
#undef CORRELATE_CLONES

} // namespace dsp
