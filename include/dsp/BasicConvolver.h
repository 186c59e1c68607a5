/*
 * Runs the base class's direct convolution as it is, behind a virtual convolve that faster
 * subclasses can override.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "dsp/Convolver.h"

namespace dsp {

// The portable direct convolution.
template <class T, class C>
class BasicConvolver : public Convolver<T, C> {
public:
    BasicConvolver(const C taps[], uint32_t tapCount, uint32_t blockLength)
        : Convolver<T, C>(taps, tapCount, blockLength)
    {
    }

    void convolve(const T in[], T out[], uint32_t count, uint32_t stride) override
    {
        // A count above m_blockLength is cut to it, not refused.
        this->convolveDirect(in, out, std::min(count, this->m_blockLength), stride);
    }
};

} // namespace dsp
