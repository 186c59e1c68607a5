#pragma once

#include <cstdint>

namespace dsp {

// A meter that reduces a signal to a level in dB.
template <class T, class C>
class LevelMeter {
public:
    virtual ~LevelMeter() = default;

    // Any thread that owns the meter. The current level in dB.
    virtual double getLevel() const = 0;
    // Audio thread; never allocates.
    virtual void reset() = 0;
    // Audio thread; never allocates. Measures count samples that lie stride apart.
    virtual void process(const T samples[], uint32_t count, uint32_t stride) = 0;
};

} // namespace dsp
