#include "dsp/Correlate.h"

namespace dsp {

namespace {

// Four doubles (plain SSE2 pairs where AVX is missing), and the same read from any double.
typedef double Vec __attribute__((vector_size(32)));
typedef double UnalignedVec __attribute__((vector_size(32), aligned(alignof(double))));

} // namespace

#define LOAD(p) (*reinterpret_cast<const UnalignedVec*>(p))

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
            const Vec t = Vec{} + taps[i];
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
            a += (Vec{} + taps[i]) * LOAD(p + i);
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

#undef LOAD
#undef CORRELATE_CLONES

} // namespace dsp
