#pragma once

#include <cstdint>

namespace dsp {

// Source of a signal.
template <class T>
class Generator {
public:
    virtual ~Generator() = default;

    // Audio thread; never allocates. Writes count samples, stride apart.
    virtual void generate(T samples[], uint32_t count, uint32_t stride) = 0;
    // Audio thread.
    virtual void reset() = 0;
};

} // namespace dsp
