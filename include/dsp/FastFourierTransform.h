#pragma once

#include <cstdint>

namespace dsp {

// Fast Fourier transforms over split real and imaginary arrays, sizes powers of two.
template <class T>
class FastFourierTransform {
public:
    virtual ~FastFourierTransform() = default;

    // Audio thread; never allocates. Forward complex FFT in place, Σ x[k]·e^(−2πjkm/n).
    // Sizes that are not a power of two or exceed the largest size leave the arrays unchanged.
    virtual void transform(T re[], T im[], uint32_t n) = 0;
    // Audio thread; never allocates. Forward FFT of the n real samples in re: the full,
    // conjugate-symmetric n-bin spectrum in re and im (both n long). Unusable sizes as above.
    virtual void transformReal(T re[], T im[], uint32_t n) = 0;
};

// True for 1, 2, 4, 8, …
constexpr bool isPowerOfTwo(uint64_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

// The smallest power of two not below n (1 for 0).
constexpr uint64_t nextPowerOfTwo(uint64_t n)
{
    uint64_t size = 1;
    while (size < n) {
        size <<= 1;
    }
    return size;
}

// log2 of a power of two.
constexpr uint32_t log2OfPowerOfTwo(uint64_t n)
{
    uint32_t bits = 0;
    while (n > 1) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

} // namespace dsp
