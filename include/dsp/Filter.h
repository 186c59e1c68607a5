#pragma once

#include <cstdint>

namespace dsp {

// Root of the filters: a stateful processor of sample blocks.
template <class T>
class Filter {
public:
    virtual ~Filter() = default;

    // Audio thread; never allocates. Filters count samples that lie stride apart; in and out may
    // be the same buffer. Flushing empties a convolver's overlap tail into this block.
    virtual void process(const T in[], T out[], uint32_t count, uint32_t stride, bool flush) = 0;
    // Audio thread. Clears the filter's memory of past samples.
    virtual void reset() = 0;
    // Any thread. Whether the recursion decays.
    virtual bool isStable() const = 0;
};

} // namespace dsp
