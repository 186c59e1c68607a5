#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "dsp/FastFourierTransform.h"

namespace dsp {

// The portable radix-2 FFT. Its twiddle table holds, for each stage half-size m = 1, 2, 4, …
// below the largest size, the pair (cos(π/m), −sin(π/m)).
template <class T>
class BasicFastFourierTransform : public FastFourierTransform<T> {
public:
    // Largest size the transform accepts: 2^20 points.
    static constexpr uint32_t MAX_SIZE = 1u << 20;

    // Main thread; allocates the table. maxSize is rounded up to a power of two, at most MAX_SIZE.
    explicit BasicFastFourierTransform(uint32_t maxSize)
        : m_maxSize(static_cast<uint32_t>(nextPowerOfTwo(maxSize < MAX_SIZE ? maxSize : MAX_SIZE)))
    {
        for (uint32_t m = 1; m < m_maxSize; m <<= 1) {
            const double angle = std::numbers::pi / m;
            m_twiddles.emplace_back(static_cast<T>(std::cos(angle)), static_cast<T>(-std::sin(angle)));
        }
    }

    uint32_t getMaxSize() const { return m_maxSize; }

    void transform(T re[], T im[], uint32_t n) override
    {
        if (!accepts(re, im, n)) {
            return;
        }
        complexTransform(re, im, n);
    }

    void transformReal(T re[], T im[], uint32_t n) override
    {
        if (!accepts(re, im, n)) {
            return;
        }
        if (n == 1) {
            im[0] = T(0);
            return;
        }
        // Even samples become the real parts and odd samples the imaginary parts of n/2 values.
        const uint32_t half = n / 2;
        for (uint32_t k = 0; k < half; ++k) {
            im[k] = re[2 * k + 1];
            re[k] = re[2 * k];
        }
        complexTransform(re, im, half);
        unpackReal(re, im, n);
    }

protected:
    bool accepts(const T re[], const T im[], uint32_t n) const
    {
        return re != nullptr && im != nullptr && isPowerOfTwo(n) && n <= m_maxSize;
    }

    // Bit-reversed reordering, then butterflies whose twiddle advances by the stage's pair.
    void complexTransform(T re[], T im[], uint32_t n) const
    {
        for (uint32_t i = 1, j = 0; i < n; ++i) {
            uint32_t bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1) {
                j ^= bit;
            }
            j |= bit;
            if (i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
        }
        uint32_t stage = 0;
        for (uint32_t d = 1; 2 * d <= n; d <<= 1, ++stage) {
            const auto [stepRe, stepIm] = m_twiddles[stage];
            T wRe = T(1);
            T wIm = T(0);
            for (uint32_t k = 1; k <= d; ++k) {
                for (uint32_t i = k - 1; i < n; i += 2 * d) {
                    const T tRe = wRe * re[i + d] - wIm * im[i + d];
                    const T tIm = wRe * im[i + d] + wIm * re[i + d];
                    re[i + d] = re[i] - tRe;
                    im[i + d] = im[i] - tIm;
                    re[i] += tRe;
                    im[i] += tIm;
                }
                const T next = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = next;
            }
        }
    }

    // From the half-size transform Z of z[m] = x[2m] + j·x[2m+1] in re/im[0 … n/2 − 1] to the
    // full spectrum X[k] = E[k] + W^k·O[k], X[k + n/2] = E[k] − W^k·O[k], with
    // E[k] = (Z[k] + conj Z[n/2 − k]) / 2, O[k] = −j(Z[k] − conj Z[n/2 − k]) / 2, W = e^(−2πj/n).
    void unpackReal(T re[], T im[], uint32_t n) const
    {
        const uint32_t half = n / 2;
        const auto [stepRe, stepIm] = m_twiddles[log2OfPowerOfTwo(half)];
        T wRe = T(1);
        T wIm = T(0);
        for (uint32_t k = 0; k <= half / 2; ++k) {
            const uint32_t mirror = (half - k) % half;
            // Twiddle of the mirror bin: W^(h−k) = −conj(W^k).
            const T mRe = -wRe;
            const T mIm = wIm;
            const T zkRe = re[k], zkIm = im[k];
            const T zmRe = re[mirror], zmIm = im[mirror];
            butterfly(zkRe, zkIm, zmRe, zmIm, wRe, wIm, re[k], im[k], re[k + half], im[k + half]);
            if (mirror != k) {
                butterfly(zmRe, zmIm, zkRe, zkIm, mRe, mIm, re[mirror], im[mirror], re[mirror + half],
                    im[mirror + half]);
            }
            const T next = wRe * stepRe - wIm * stepIm;
            wIm = wRe * stepIm + wIm * stepRe;
            wRe = next;
        }
        im[0] = T(0);
        im[half] = T(0);
    }

private:
    // One output pair from Z[k] (a) and Z[h − k] (b) with twiddle w.
    static void butterfly(T aRe, T aIm, T bRe, T bIm, T wRe, T wIm, T& lowRe, T& lowIm, T& highRe,
        T& highIm)
    {
        const T eRe = (aRe + bRe) / 2;
        const T eIm = (aIm - bIm) / 2;
        // O = −j·(a − conj b)/2 = ((a.im + b.im) − j(a.re − b.re)) / 2
        const T oRe = (aIm + bIm) / 2;
        const T oIm = -(aRe - bRe) / 2;
        const T tRe = wRe * oRe - wIm * oIm;
        const T tIm = wRe * oIm + wIm * oRe;
        lowRe = eRe + tRe;
        lowIm = eIm + tIm;
        highRe = eRe - tRe;
        highIm = eIm - tIm;
    }

    uint32_t m_maxSize;
    std::vector<std::pair<T, T>> m_twiddles;
};

} // namespace dsp
