#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dsp {

// Convolves blocks of samples with a fixed set of taps and joins consecutive blocks with an
// overlap tail. All buffers are sized for the block length at construction.
template <class T, class C>
class Convolver {
public:
    // Main thread; allocates. No taps count as the single tap 0; a block length of 0 as 1.
    Convolver(const C taps[], uint32_t tapCount, uint32_t blockLength)
        : m_taps(copyTaps(taps, tapCount)),
          m_tapCount(static_cast<uint32_t>(m_taps.size())),
          m_blockLength(std::max<uint32_t>(blockLength, 1)),
          m_scratch(static_cast<size_t>(m_blockLength) + m_tapCount - 1),
          m_tail(m_tapCount - 1)
    {
    }
    Convolver(const Convolver&) = delete;
    Convolver& operator=(const Convolver&) = delete;
    virtual ~Convolver() = default;

    // Audio thread. Clears the overlap tail.
    virtual void reset() { std::fill(m_tail.begin(), m_tail.end(), T(0)); }

    // Audio thread; never allocates. Full linear convolution of count input samples (stride
    // apart; at most the block length, more are ignored) with the taps, written contiguously to
    // out as count + taps − 1 values.
    virtual void convolve(const T in[], T out[], uint32_t count, uint32_t stride) = 0;

    // Audio thread; never allocates. Filters count samples (stride apart; in and out may be the
    // same) block by block, carrying the tail into the next block. Flushing adds the tail to the
    // block's first samples (wrapping around it) and clears it.
    void process(const T in[], T out[], uint32_t count, uint32_t stride, bool flush)
    {
        if (in == nullptr || out == nullptr || count == 0) {
            return;
        }
        const size_t step = stride;
        const uint32_t tailLength = m_tapCount - 1;
        for (uint32_t done = 0; done < count;) {
            const uint32_t n = std::min(m_blockLength, count - done);
            convolve(in + done * step, m_scratch.data(), n, stride);
            for (uint32_t i = 0; i < tailLength; ++i) {
                m_scratch[i] += m_tail[i];
            }
            std::copy_n(m_scratch.begin() + n, tailLength, m_tail.begin());
            T* block = out + done * step;
            for (uint32_t i = 0; i < n; ++i) {
                block[i * step] = m_scratch[i];
            }
            done += n;
        }
        if (flush) {
            for (uint32_t i = 0; i < tailLength; ++i) {
                out[(i % count) * step] += m_tail[i];
            }
            reset();
        }
    }

    const C* getTaps() const { return m_taps.data(); }
    uint32_t getTapCount() const { return m_tapCount; }
    uint32_t getBlockLength() const { return m_blockLength; }
    const T* getTail() const { return m_tail.data(); }

protected:
    // out[n] = Σ h[i]·x[n − i] over the valid indexes, n = 0 … count + taps − 2.
    void convolveDirect(const T in[], T out[], uint32_t count, uint32_t stride) const
    {
        const size_t step = stride;
        for (uint32_t n = 0; n < count + m_tapCount - 1; ++n) {
            const uint32_t first = n >= count ? n - count + 1 : 0;
            const uint32_t last = std::min(n, m_tapCount - 1);
            T sum = T(0);
            for (uint32_t i = first; i <= last; ++i) {
                sum += m_taps[i] * in[(n - i) * step];
            }
            out[n] = sum;
        }
    }

    static std::vector<C> copyTaps(const C taps[], uint32_t tapCount)
    {
        if (taps == nullptr || tapCount == 0) {
            return {C(0)};
        }
        return std::vector<C>(taps, taps + tapCount);
    }

    std::vector<C> m_taps;
    uint32_t m_tapCount;
    uint32_t m_blockLength;
    std::vector<T> m_scratch;
    std::vector<T> m_tail;
};

} // namespace dsp
