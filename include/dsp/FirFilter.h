#pragma once

#include "dsp/IirFilter.h"

namespace dsp {

// A filter whose denominator stays {1.0}: the numerator alone, always stable.
template <class T, class C>
class FirFilter : public IirFilter<T, C> {
public:
    explicit FirFilter(double sampleRate = 0.0) : IirFilter<T, C>(sampleRate) {}

    bool isStable() const override { return true; }
};

} // namespace dsp
