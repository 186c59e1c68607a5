/*
 * Computes forward FFTs in place on split real and imaginary arrays, with one set-up made at
 * construction and used by both transforms. Each call is checked first, then goes to the library
 * or, for small sizes or without a set-up, to the base class. Real input still yields all n bins.
 */
#pragma once

#include <cstdint>
#include <type_traits>

#include "dsp/BasicFastFourierTransform.h"
#include "dsp/Vdsp.h"

namespace dsp {

// The FFT on the vector library: radix-2 set-up for the largest size; sizes outside the
// library's range fall back to the portable form.
template <class T>
class AppleFastFourierTransform : public BasicFastFourierTransform<T> {
    static_assert(std::is_same_v<T, double>, "the vector library works on doubles");

public:
    // Main thread; allocates.
    explicit AppleFastFourierTransform(uint32_t maxSize)
        : BasicFastFourierTransform<T>(maxSize),
          m_setup(vdsp::createFftSetupD(log2OfPowerOfTwo(this->getMaxSize()), vdsp::FFT_RADIX2))
    {
    }
    // The destructor destroys the set-up, so a copy would destroy it twice.
    AppleFastFourierTransform(const AppleFastFourierTransform&) = delete;
    AppleFastFourierTransform& operator=(const AppleFastFourierTransform&) = delete;

    ~AppleFastFourierTransform() override { vdsp::destroyFftSetupD(m_setup); }

    void transform(T re[], T im[], uint32_t n) override
    {
        if (!this->accepts(re, im, n)) {
            return;
        }
        if (n < 4 || m_setup == nullptr) {
            BasicFastFourierTransform<T>::transform(re, im, n);
            return;
        }
        const vdsp::SplitComplexD split{re, im};
        vdsp::fftZipD(m_setup, &split, 1, log2OfPowerOfTwo(n), vdsp::FFT_FORWARD);
    }

    void transformReal(T re[], T im[], uint32_t n) override
    {
        if (!this->accepts(re, im, n)) {
            return;
        }
        if (n < 8 || m_setup == nullptr) {
            BasicFastFourierTransform<T>::transformReal(re, im, n);
            return;
        }
        const uint32_t half = n / 2;
        // Ascending k lets this run in place: re[2k] and re[2k + 1] are read before a write
        // reaches them. What im held is ignored.
        for (uint32_t k = 0; k < half; ++k) {
            im[k] = re[2 * k + 1];
            re[k] = re[2 * k];
        }
        const vdsp::SplitComplexD split{re, im};
        vdsp::fftZripD(m_setup, &split, 1, log2OfPowerOfTwo(n), vdsp::FFT_FORWARD);
        // The library's real transform is twice the mathematical one, Nyquist packed in im[0].
        const T scale = 0.5;
        vdsp::vsmulD(re, 1, &scale, re, 1, half);
        vdsp::vsmulD(im, 1, &scale, im, 1, half);
        // Bin n/2 must be taken out before im[0] is cleared; both end bins of a real signal are
        // purely real.
        re[half] = im[0];
        im[half] = T(0);
        im[0] = T(0);
        // The upper bins are conjugates of the lower: for n = 8, bin 5 comes from bin 3.
        for (uint32_t k = half + 1; k < n; ++k) {
            re[k] = re[n - k];
            im[k] = -im[n - k];
        }
    }

private:
    vdsp::FftSetupD* m_setup;
};

} // namespace dsp
