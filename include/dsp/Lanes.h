#pragma once

// Vectors of doubles whose width is a template parameter (GCC vector extensions), and the one
// place that names the instruction sets that the vector routines are built for. A routine is
// written once as a generic lambda over a Lanes type and run through runVectorized(), which
// builds it for every level of VectorLevel.h and runs the one for the processor.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "dsp/VectorLevel.h"

namespace dsp {

template <int W>
struct VectorTypes;

template <>
struct VectorTypes<2> {
    typedef double Vec __attribute__((vector_size(16)));
    typedef double Unaligned __attribute__((vector_size(16), aligned(alignof(double)), may_alias));
    typedef long long Mask __attribute__((vector_size(16)));
};

template <>
struct VectorTypes<4> {
    typedef double Vec __attribute__((vector_size(32)));
    typedef double Unaligned __attribute__((vector_size(32), aligned(alignof(double)), may_alias));
    typedef long long Mask __attribute__((vector_size(32)));
};

template <>
struct VectorTypes<8> {
    typedef double Vec __attribute__((vector_size(64)));
    typedef double Unaligned __attribute__((vector_size(64), aligned(alignof(double)), may_alias));
    typedef long long Mask __attribute__((vector_size(64)));
};

// W doubles in one register: 2 with SSE2, 4 with AVX2, 8 with AVX-512. Memory is read and
// written at any double's alignment. Everything is inlined into the routine's build for a level,
// so no vector crosses a call.
template <int W>
struct Lanes {
    static constexpr int WIDTH = W;
    using Vec = typename VectorTypes<W>::Vec;
    using Mask = typename VectorTypes<W>::Mask;

    [[gnu::always_inline]] static Vec load(const double* p)
    {
        return *reinterpret_cast<const typename VectorTypes<W>::Unaligned*>(p);
    }
    [[gnu::always_inline]] static void store(double* p, Vec v)
    {
        *reinterpret_cast<typename VectorTypes<W>::Unaligned*>(p) = v;
    }

    // The value in every lane. The wider registers take a broadcast written out: built where the
    // routine's level is not yet known, the compiler would insert the value lane by lane.
    [[gnu::always_inline]] static Vec splat(const double& value)
    {
#if defined(__clang__)
        // Clang builds vectors for the function they are inlined into. value − 0 is value, −0
        // included.
        return value - Vec{};
#else
        Vec v;
        if constexpr (W == 2) {
            v = Vec{value, value};
        } else {
            asm("vbroadcastsd %1, %0" : "=v"(v) : "m"(value));
        }
        return v;
#endif
    }

    // Keeps v in a register (GCC): the compiler would otherwise fold its load into every use.
    [[gnu::always_inline]] static void keepInRegister([[maybe_unused]] Vec& v)
    {
#if !defined(__clang__)
        asm("" : "+v"(v));
#endif
    }

    // Makes the computation of v happen although nothing uses it.
    [[gnu::always_inline]] static void use(const Vec& v)
    {
#if defined(__clang__)
        asm volatile("" : : "m"(v));
#else
        asm volatile("" : : "v"(v));
#endif
    }

    // The magnitude of every lane.
    [[gnu::always_inline]] static Vec abs(Vec v)
    {
        return reinterpret_cast<Vec>(reinterpret_cast<Mask>(v) & (Mask{} + 0x7FFFFFFFFFFFFFFFLL));
    }

    // Comparisons as integer arithmetic on the bits (a selection `mask ? a : b` is fine): where the
    // level is not yet known, the compiler would build a comparison of doubles lane by lane.
    // All bits set in the lanes where d is negative, 0 elsewhere.
    [[gnu::always_inline]] static Mask negative(Mask d) { return d >> 63; }
    // Lanes whose magnitude is below bound's (positive, finite); NaN is not.
    [[gnu::always_inline]] static Mask magnitudeBelow(Vec v, Vec bound)
    {
        return negative(reinterpret_cast<Mask>(abs(v)) - reinterpret_cast<Mask>(bound));
    }
    // Lanes where a < b, for values of +0 or more (not NaN): their bits order as integers.
    [[gnu::always_inline]] static Mask below(Vec a, Vec b)
    {
        return negative(reinterpret_cast<Mask>(a) - reinterpret_cast<Mask>(b));
    }

    [[gnu::always_inline]] static bool any(Mask m)
    {
        long long all = 0;
        for (int k = 0; k < W; ++k) {
            all |= m[k];
        }
        return all != 0;
    }

    // Lane 0 takes first's last lane, lane k > 0 rest's lane k − 1.
    [[gnu::always_inline]] static Vec shiftIn(Vec first, Vec rest)
    {
        return shiftIn(first, rest, std::make_index_sequence<W>{});
    }

    // The even lanes of low, then those of high.
    [[gnu::always_inline]] static Vec evens(Vec low, Vec high)
    {
        return evens(low, high, std::make_index_sequence<W>{});
    }

    // The even lanes of low's first half, then the odd lanes of high: from low = p[0 … W − 1] and
    // high = p[W − 1 … 2W − 2], the values p[0], p[2], … p[2W − 2], read without passing the last.
    [[gnu::always_inline]] static Vec evensEndingAt(Vec low, Vec high)
    {
        return evensEndingAt(low, high, std::make_index_sequence<W>{});
    }

    // The larger of a and b in every lane, for values of +0 or more (not NaN).
    [[gnu::always_inline]] static Vec larger(Vec a, Vec b) { return below(a, b) ? b : a; }

    // The largest of v's lanes (values of +0 or more, not NaN).
    [[gnu::always_inline]] static double largestLane(Vec v) { return foldLarger<W / 2>(v)[0]; }

private:
    template <int H>
    [[gnu::always_inline]] static Vec foldLarger(Vec v)
    {
        if constexpr (H == 0) {
            return v;
        } else {
            return foldLarger<H / 2>(larger(v, rotate<H>(v, std::make_index_sequence<W>{})));
        }
    }
    // Lane k takes v's lane k + H (around).
    template <int H, size_t... I>
    [[gnu::always_inline]] static Vec rotate(Vec v, std::index_sequence<I...>)
    {
        return __builtin_shufflevector(v, v, ((I + H) % W)...);
    }
    template <size_t... I>
    [[gnu::always_inline]] static Vec shiftIn(Vec first, Vec rest, std::index_sequence<I...>)
    {
        return __builtin_shufflevector(rest, first, (I == 0 ? 2 * W - 1 : I - 1)...);
    }
    template <size_t... I>
    [[gnu::always_inline]] static Vec evens(Vec low, Vec high, std::index_sequence<I...>)
    {
        return __builtin_shufflevector(low, high, (2 * I)...);
    }
    template <size_t... I>
    [[gnu::always_inline]] static Vec evensEndingAt(Vec low, Vec high, std::index_sequence<I...>)
    {
        return __builtin_shufflevector(low, high, (2 * I < W ? 2 * I : 2 * I + 1)...);
    }
};

// The attributes of the builds for each level.
#define DSP_TARGET_AVX2 __attribute__((target("arch=x86-64-v3")))
#define DSP_TARGET_AVX512 __attribute__((target("arch=x86-64-v4")))

namespace vectorized {

template <class Routine>
decltype(auto) sse2(Routine& routine)
{
    return routine(Lanes<2>{});
}

template <class Routine>
DSP_TARGET_AVX2 decltype(auto) avx2(Routine& routine)
{
    return routine(Lanes<4>{});
}

template <class Routine>
DSP_TARGET_AVX512 decltype(auto) avx512(Routine& routine)
{
    return routine(Lanes<8>{});
}

} // namespace vectorized

// Runs routine(Lanes<W>{}) built for the level that vectorLevel() names. The routine is a
// generic lambda marked [[gnu::always_inline]], so that each build inlines it whole.
template <class Routine>
decltype(auto) runVectorized(Routine&& routine)
{
    switch (vectorLevel()) {
    case VECTOR_LEVEL_AVX512:
        return vectorized::avx512(routine);
    case VECTOR_LEVEL_AVX2:
        return vectorized::avx2(routine);
    default:
        return vectorized::sse2(routine);
    }
}

} // namespace dsp
