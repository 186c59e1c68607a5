#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dsp/AppleFastFourierTransform.h"
#include "dsp/Convolver.h"

namespace dsp {

// Fast convolution for long tap sets: the block's spectrum times the taps' spectrum. Every
// buffer is sized for the largest FFT at construction, so a change of block size recomputes the
// taps' spectrum in place and never allocates.
template <class T, class C>
class FftConvolver : public Convolver<T, C> {
public:
    // Main thread; allocates.
    FftConvolver(const C taps[], uint32_t tapCount, uint32_t blockLength)
        : Convolver<T, C>(taps, tapCount, blockLength),
          m_fft(static_cast<uint32_t>(nextPowerOfTwo(uint64_t{this->m_blockLength} + this->m_tapCount - 1))),
          m_tapsRe(m_fft.getMaxSize()),
          m_tapsIm(m_fft.getMaxSize()),
          m_blockRe(m_fft.getMaxSize()),
          m_blockIm(m_fft.getMaxSize())
    {
    }

    void convolve(const T in[], T out[], uint32_t count, uint32_t stride) override
    {
        count = std::min(count, this->m_blockLength);
        const uint32_t length = count + this->m_tapCount - 1;
        const uint32_t n = static_cast<uint32_t>(nextPowerOfTwo(length));
        if (n > m_fft.getMaxSize()) {
            // Only when the taps alone exceed the largest transform.
            this->convolveDirect(in, out, count, stride);
            return;
        }
        if (n != m_cachedSize) {
            m_cachedSize = n;
            std::copy_n(this->m_taps.begin(), this->m_tapCount, m_tapsRe.begin());
            std::fill(m_tapsRe.begin() + this->m_tapCount, m_tapsRe.begin() + n, T(0));
            m_fft.transformReal(m_tapsRe.data(), m_tapsIm.data(), n);
        }
        const size_t step = stride;
        for (uint32_t i = 0; i < count; ++i) {
            m_blockRe[i] = in[i * step];
        }
        std::fill(m_blockRe.begin() + count, m_blockRe.begin() + n, T(0));
        m_fft.transformReal(m_blockRe.data(), m_blockIm.data(), n);
        // Product of the spectra, conjugated so that the forward transform inverts it.
        for (uint32_t k = 0; k < n; ++k) {
            const T re = m_blockRe[k] * m_tapsRe[k] - m_blockIm[k] * m_tapsIm[k];
            const T im = m_blockRe[k] * m_tapsIm[k] + m_blockIm[k] * m_tapsRe[k];
            m_blockRe[k] = re;
            m_blockIm[k] = -im;
        }
        m_fft.transform(m_blockRe.data(), m_blockIm.data(), n);
        const T scale = T(1) / static_cast<T>(n);
        for (uint32_t i = 0; i < length; ++i) {
            out[i] = m_blockRe[i] * scale;
        }
    }

private:
    AppleFastFourierTransform<T> m_fft;
    uint32_t m_cachedSize = 0;
    std::vector<T> m_tapsRe;
    std::vector<T> m_tapsIm;
    std::vector<T> m_blockRe;
    std::vector<T> m_blockIm;
};

} // namespace dsp
