#pragma once

#include <cstddef>

// Our stand-in for the double-precision vector routines that the platform forms of the FFT and
// the convolver call: same arguments, same results (to rounding), same scaling conventions.
// Every routine here is safe on the audio thread: none allocates except the set-up functions.
namespace dsp::vdsp {

using Stride = std::ptrdiff_t;
using Length = std::size_t;

// Split complex vector: real parts and imaginary parts in two arrays.
struct SplitComplexD {
    double* realp;
    double* imagp;
};

enum FftDirection : int { FFT_FORWARD = 1, FFT_INVERSE = -1 };
enum FftRadix : int { FFT_RADIX2 = 0, FFT_RADIX3 = 1, FFT_RADIX5 = 2 };

// Twiddle tables for transforms of up to 2^log2n points.
struct FftSetupD;

// Largest log2 size a set-up may have (2^20 points).
constexpr Length FFT_MAX_LOG2N = 20;

// Main thread; allocates. Null when the radix is not 2 or log2n exceeds FFT_MAX_LOG2N.
FftSetupD* createFftSetupD(Length log2n, FftRadix radix);
// Main thread; a null set-up is ignored.
void destroyFftSetupD(FftSetupD* setup);

// Correlation form of convolution: c[n·ic] = Σ_{p < P} a[(n + p)·ia] · f[p·if], n < N.
// With f pointing at the last tap and if = −1 this is the full convolution of a padded input.
void convD(const double* a, Stride ia, const double* f, Stride ifStride, double* c, Stride ic,
    Length n, Length p);

// In-place complex FFT of 2^log2n points, elements ic apart. Forward: Σ x[k]·e^(−2πjkm/N);
// inverse: Σ x[k]·e^(+2πjkm/N), unscaled. Does nothing when the set-up is null or too small.
void fftZipD(const FftSetupD* setup, const SplitComplexD* c, Stride ic, Length log2n,
    FftDirection direction);

// In-place real FFT of N = 2^log2n points, packed: even samples in realp, odd samples in imagp
// (N/2 each). Forward writes 2·X: realp[0] = 2·X[0], imagp[0] = 2·X[N/2], bins 1 … N/2 − 1 as
// complex values. Inverse reads that packed form and writes N times the inverse transform, packed
// the same way, so forward then inverse scales by 2N. Does nothing when the set-up is null or too
// small.
void fftZripD(const FftSetupD* setup, const SplitComplexD* c, Stride ic, Length log2n,
    FftDirection direction);

// c[n·ic] = a[n·ia] · *b, n < N.
void vsmulD(const double* a, Stride ia, const double* b, double* c, Stride ic, Length n);

} // namespace dsp::vdsp
