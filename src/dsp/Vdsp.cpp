/*
 * Runs power-of-two FFTs in double precision on split real and imaginary arrays, along with a
 * sliding dot product and a scaling by one factor. A set-up owns one twiddle table, which both
 * transforms only read, so it can serve its own size and each smaller one. The complex transform
 * works in place, and the real transform wraps it at half the length with a step that separates or
 * merges the even and odd samples. Neither direction divides by the length, so callers must scale
 * a round trip themselves.
 */
#include "dsp/Vdsp.h"

#include <cmath>
#include <complex>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

namespace dsp::vdsp {

// Twiddles w[k] = e^(−2πjk/N) for k < N/2, N = 2^log2n, each computed directly.
struct FftSetupD {
    Length log2n = 0;
    // The sines are stored already negated, which is the sign the forward direction needs;
    // twiddle() flips it for the inverse.
    std::vector<double> cosines;
    std::vector<double> sines;
};

namespace {

using Complex = std::complex<double>;

// Twiddle e^(∓2πjk/n) for a transform of n points that divides the set-up's size.
Complex twiddle(const FftSetupD& setup, Length k, Length log2n, FftDirection direction)
{
    // A smaller transform steps through the table in larger strides: with a set-up of 16 points
    // and a transform of 8, k = 3 reads entry 6, as 6/16 = 3/8. This needs log2n <= setup.log2n
    // and k < n/2.
    const Length index = k << (setup.log2n - log2n);
    const double sine = setup.sines[index];
    return {setup.cosines[index], direction == FFT_FORWARD ? sine : -sine};
}

Complex load(const SplitComplexD& c, Stride ic, Length i)
{
    const Stride at = static_cast<Stride>(i) * ic;
    return {c.realp[at], c.imagp[at]};
}

void store(const SplitComplexD& c, Stride ic, Length i, Complex value)
{
    const Stride at = static_cast<Stride>(i) * ic;
    c.realp[at] = value.real();
    c.imagp[at] = value.imag();
}

bool usable(const FftSetupD* setup, const SplitComplexD* c, Length log2n)
{
    return setup != nullptr && c != nullptr && c->realp != nullptr && c->imagp != nullptr &&
           log2n <= setup->log2n;
}

// Radix-2 decimation in time: bit-reversed order, then butterflies of growing span.
void complexFft(const FftSetupD& setup, const SplitComplexD& c, Stride ic, Length log2n,
    FftDirection direction)
{
    const Length n = Length{1} << log2n;
    // j follows i with its bits reversed, by adding one at the top bit and carrying downwards: for
    // n = 8 it runs 4, 2, 6, 1, 5, 3, 7.
    for (Length i = 1, j = 0; i < n; ++i) {
        Length bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j |= bit;
        // Swapping only when i < j exchanges each pair once; a second swap would undo the first.
        if (i < j) {
            const Complex a = load(c, ic, i);
            store(c, ic, i, load(c, ic, j));
            store(c, ic, j, a);
        }
    }
    for (Length spanLog2 = 1; spanLog2 <= log2n; ++spanLog2) {
        const Length span = Length{1} << spanLog2;
        const Length half = span >> 1;
        // With k outside, each twiddle is fetched once per stage and used for all blocks of that
        // span.
        for (Length k = 0; k < half; ++k) {
            const Complex w = twiddle(setup, k, spanLog2, direction);
            for (Length i = k; i < n; i += span) {
                const Complex a = load(c, ic, i);
                const Complex t = w * load(c, ic, i + half);
                store(c, ic, i, a + t);
                store(c, ic, i + half, a - t);
            }
        }
    }
}

} // namespace

FftSetupD* createFftSetupD(Length log2n, FftRadix radix)
{
    if (radix != FFT_RADIX2 || log2n > FFT_MAX_LOG2N) {
        return nullptr;
    }
    auto* setup = new (std::nothrow) FftSetupD;
    if (setup == nullptr) {
        return nullptr;
    }
    setup->log2n = log2n;
    const Length n = Length{1} << log2n;
    // One point would give an empty table, so a single entry is kept.
    const Length half = n > 1 ? n / 2 : 1;
    setup->cosines.resize(half);
    setup->sines.resize(half);
    for (Length k = 0; k < half; ++k) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        setup->cosines[k] = std::cos(angle);
        setup->sines[k] = -std::sin(angle);
    }
    return setup;
}

void destroyFftSetupD(FftSetupD* setup)
{
    delete setup;
}

// Slides f along a without reversing it, so this is a correlation: a = {1, 2, 3}, f = {1, 10}, n =
// 2 gives {21, 32}. It reads n + p - 1 elements of a; p = 0 writes zeros.
void convD(const double* a, Stride ia, const double* f, Stride ifStride, double* c, Stride ic,
    Length n, Length p)
{
    if (a == nullptr || f == nullptr || c == nullptr) {
        return;
    }
    for (Length i = 0; i < n; ++i) {
        double sum = 0.0;
        for (Length k = 0; k < p; ++k) {
            sum += a[static_cast<Stride>(i + k) * ia] * f[static_cast<Stride>(k) * ifStride];
        }
        c[static_cast<Stride>(i) * ic] = sum;
    }
}

void fftZipD(const FftSetupD* setup, const SplitComplexD* c, Stride ic, Length log2n,
    FftDirection direction)
{
    if (!usable(setup, c, log2n)) {
        return;
    }
    complexFft(*setup, *c, ic, log2n, direction);
}

// log2n counts the real points, so each array holds half as many elements. Forward results are
// twice the mathematical transform, and a round trip multiplies by 2N: for N = 2, {3, 1} becomes
// {8, 4}, then {12, 4}.
void fftZripD(const FftSetupD* setup, const SplitComplexD* c, Stride ic, Length log2n,
    FftDirection direction)
{
    // Zero must be refused here, since the shift below uses log2n - 1.
    if (log2n == 0 || !usable(setup, c, log2n)) {
        return;
    }
    const Length half = Length{1} << (log2n - 1);
    const Complex minusJ{0.0, -1.0};
    const Complex plusJ{0.0, 1.0};
    if (direction == FFT_FORWARD) {
        // The packed samples z[m] = x[2m] + j·x[2m+1] transform to Z; the even and odd spectra
        // are E = (Z[k] + conj Z[h−k]) / 2 and O = −j(Z[k] − conj Z[h−k]) / 2, X = E + W^k·O.
        complexFft(*setup, *c, ic, log2n - 1, FFT_FORWARD);
        const Complex z0 = load(*c, ic, 0);
        // Bins 0 and N/2 of a real signal are both real, so they share element 0.
        c->realp[0] = 2.0 * (z0.real() + z0.imag());
        c->imagp[0] = 2.0 * (z0.real() - z0.imag());
        // Each output needs both k and its mirror, so both are loaded before either is stored. At
        // k = half/2 the two coincide and the same value is written twice.
        for (Length k = 1; k <= half / 2; ++k) {
            const Length mirror = half - k;
            const Complex zk = load(*c, ic, k);
            const Complex zm = load(*c, ic, mirror);
            const Complex xk = (zk + std::conj(zm)) +
                               twiddle(*setup, k, log2n, FFT_FORWARD) * minusJ * (zk - std::conj(zm));
            const Complex xm = (zm + std::conj(zk)) +
                               twiddle(*setup, mirror, log2n, FFT_FORWARD) * minusJ * (zm - std::conj(zk));
            store(*c, ic, k, xk);
            store(*c, ic, mirror, xm);
        }
        return;
    }
    // Inverse: even outputs come from A = Y[k] + Y[k+h], odd outputs from
    // B = (Y[k] − Y[k+h])·e^(+2πjk/N), with Y[k+h] = conj Y[h−k]; z = inverse of A + jB.
    const double y0 = c->realp[0];
    const double yh = c->imagp[0];
    // This is A + jB for k = 0, where the twiddle is 1.
    c->realp[0] = y0 + yh;
    c->imagp[0] = y0 - yh;
    for (Length k = 1; k <= half / 2; ++k) {
        const Length mirror = half - k;
        const Complex yk = load(*c, ic, k);
        const Complex ym = load(*c, ic, mirror);
        const Complex zk = (yk + std::conj(ym)) +
                           plusJ * (yk - std::conj(ym)) * twiddle(*setup, k, log2n, FFT_INVERSE);
        const Complex zm = (ym + std::conj(yk)) +
                           plusJ * (ym - std::conj(yk)) * twiddle(*setup, mirror, log2n, FFT_INVERSE);
        store(*c, ic, k, zk);
        store(*c, ic, mirror, zm);
    }
    complexFft(*setup, *c, ic, log2n - 1, FFT_INVERSE);
}

void vsmulD(const double* a, Stride ia, const double* b, double* c, Stride ic, Length n)
{
    if (a == nullptr || b == nullptr || c == nullptr) {
        return;
    }
    // Read once up front, so the factor stays the same even if c overlaps b.
    const double scale = *b;
    for (Length i = 0; i < n; ++i) {
        c[static_cast<Stride>(i) * ic] = a[static_cast<Stride>(i) * ia] * scale;
    }
}

} // namespace dsp::vdsp
