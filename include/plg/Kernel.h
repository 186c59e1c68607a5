#pragma once

#include <cstdint>

namespace plg {

// Per-channel processor of samples of type T.
template <typename T>
class Kernel {
public:
    virtual ~Kernel() = default;

    // Audio thread; never allocates. Processes one channel whose samples lie `stride` apart in
    // `in` and `out` (which may be the same buffer).
    virtual void process(const T* in, T* out, uint32_t frames, uint32_t stride, bool* silent) = 0;
    // Any thread. Asks for a reset of the kernel's state at the start of its next block.
    virtual void requestReset() = 0;
    // Audio thread, after process. Whether the last block's output was its input, sample for
    // sample: the caller may then hand out the samples that it converted the input from.
    virtual bool passedInputThrough() const { return false; }
};

} // namespace plg
