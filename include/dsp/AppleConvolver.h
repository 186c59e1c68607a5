#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "dsp/BasicConvolver.h"
#include "dsp/Vdsp.h"

namespace dsp {

// Direct convolution on the vector library, over a zero-padded copy of the block; short blocks
// and very long tap sets use the portable loop.
template <class T, class C>
class AppleConvolver : public BasicConvolver<T, C> {
    static_assert(std::is_same_v<T, double> && std::is_same_v<C, double>,
        "the vector library works on doubles");

public:
    // Main thread; allocates.
    AppleConvolver(const C taps[], uint32_t tapCount, uint32_t blockLength)
        : BasicConvolver<T, C>(taps, tapCount, blockLength),
          m_work(static_cast<size_t>(this->m_blockLength) + 2 * static_cast<size_t>(this->m_tapCount) + 1)
    {
    }

    void convolve(const T in[], T out[], uint32_t count, uint32_t stride) override
    {
        count = std::min(count, this->m_blockLength);
        const uint32_t taps = this->m_tapCount;
        if (count < 12 || taps > 2044) {
            this->convolveDirect(in, out, count, stride);
            return;
        }
        // taps − 1 zeros, the block, zeros: correlating with the reversed taps gives the full
        // convolution.
        const size_t step = stride;
        std::fill_n(m_work.begin(), taps - 1, T(0));
        for (uint32_t i = 0; i < count; ++i) {
            m_work[taps - 1 + i] = in[i * step];
        }
        std::fill(m_work.begin() + (taps - 1 + count), m_work.end(), T(0));
        vdsp::convD(m_work.data(), 1, this->m_taps.data() + (taps - 1), -1, out, 1,
            count + taps - 1, taps);
    }

private:
    std::vector<T> m_work;
};

} // namespace dsp
