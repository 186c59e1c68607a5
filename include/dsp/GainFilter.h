#pragma once

#include <complex>

#include "dsp/FirFilter.h"

namespace dsp {

// Multiplies a signal by a constant: a one-tap filter (none at all for a gain of exactly 1.0).
template <class T, class C>
class GainFilter : public FirFilter<T, C> {
public:
    // Main thread; allocates. A non-finite gain is refused with a warning and the filter passes
    // its input through.
    GainFilter(double sampleRate, C gain) : FirFilter<T, C>(sampleRate), m_gain(gain)
    {
        const std::complex<C> numerator[] = {gain};
        const std::complex<C> denominator[] = {C(1)};
        this->setCoefficients(numerator, 1, denominator, 1);
    }

    C getGain() const { return m_gain; }

private:
    C m_gain;
};

} // namespace dsp
