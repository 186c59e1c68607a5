/*
 * Checks the FFT, convolution and scaling routines of dsp::vdsp against direct sums and small
 * hand-worked results. The transforms work in place on split real and imaginary arrays, so each
 * test computes its expected values or keeps a copy before the call. A set-up made for one size
 * also serves smaller ones, and the tests pin down the scaling, the packing of real spectra and
 * the strides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "dsp/Vdsp.h"
#include "RandomValues.h"

namespace {

namespace vdsp = dsp::vdsp;

// Lets unique_ptr release a set-up through the library's own function; unique_ptr does not call
// the deleter for a null set-up.
struct SetupDeleter {
    void operator()(vdsp::FftSetupD* setup) const { vdsp::destroyFftSetupD(setup); }
};
using FftSetup = std::unique_ptr<vdsp::FftSetupD, SetupDeleter>;

using dsp::test::randomValues;

// Σ x[k]·e^(sign·2πjkm/n), long double.
std::vector<std::complex<long double>> dft(const std::vector<double>& re, const std::vector<double>& im, int sign)
{
    const size_t n = re.size();
    std::vector<std::complex<long double>> out(n);
    for (size_t m = 0; m < n; ++m) {
        for (size_t k = 0; k < n; ++k) {
            // k·m is reduced modulo n first, since whole turns do not change the result and a
            // small angle loses less precision. For n = 256 and k = m = 255, 65025 becomes 1.
            const long double angle = sign * 2.0L * std::numbers::pi_v<long double> * ((k * m) % n) / n;
            out[m] += std::complex<long double>(re[k], im[k]) * std::polar(1.0L, angle);
        }
    }
    return out;
}

TEST(VdspTest, SetUpRefusesOtherRadixesAndHugeSizes)
{
    // The size is acceptable here, so the radix alone causes the refusal; the next line keeps the
    // radix and exceeds the size.
    EXPECT_EQ(vdsp::createFftSetupD(4, vdsp::FFT_RADIX3), nullptr);
    EXPECT_EQ(vdsp::createFftSetupD(vdsp::FFT_MAX_LOG2N + 1, vdsp::FFT_RADIX2), nullptr);
    // log2n = 0 is a valid set-up for transforms of one point.
    FftSetup setup(vdsp::createFftSetupD(0, vdsp::FFT_RADIX2));
    EXPECT_NE(setup, nullptr);
}

TEST(VdspTest, ComplexFftForwardAndInverseAreUnscaledDfts)
{
    // One set-up for 256 points serves the smaller sizes in the loop as well.
    FftSetup setup(vdsp::createFftSetupD(8, vdsp::FFT_RADIX2));
    for (vdsp::Length log2n : {0u, 1u, 2u, 5u, 8u}) {
        for (vdsp::FftDirection direction : {vdsp::FFT_FORWARD, vdsp::FFT_INVERSE}) {
            const size_t n = size_t{1} << log2n;
            std::vector<double> re = randomValues(n, 1);
            std::vector<double> im = randomValues(n, 2);
            // Computed before the transform overwrites re and im. The inverse differs only in the
            // sign of the exponent and is not divided by n.
            const auto expected = dft(re, im, direction == vdsp::FFT_FORWARD ? -1 : 1);
            const vdsp::SplitComplexD split{re.data(), im.data()};
            vdsp::fftZipD(setup.get(), &split, 1, log2n, direction);
            for (size_t k = 0; k < n; ++k) {
                ASSERT_NEAR(re[k], static_cast<double>(expected[k].real()), 1e-13) << n << " " << k;
                ASSERT_NEAR(im[k], static_cast<double>(expected[k].imag()), 1e-13) << n << " " << k;
            }
        }
    }
}

TEST(VdspTest, ComplexFftHonoursStride)
{
    FftSetup setup(vdsp::createFftSetupD(4, vdsp::FFT_RADIX2));
    const size_t n = 16;
    std::vector<double> re = randomValues(2 * n, 5);
    std::vector<double> im = randomValues(2 * n, 6);
    std::vector<double> denseRe(n), denseIm(n);
    for (size_t k = 0; k < n; ++k) {
        denseRe[k] = re[2 * k];
        denseIm[k] = im[2 * k];
    }
    // Keeps the odd elements, which lie between the strided ones and must come through unchanged.
    const std::vector<double> untouched = re;
    const vdsp::SplitComplexD strided{re.data(), im.data()};
    vdsp::fftZipD(setup.get(), &strided, 2, 4, vdsp::FFT_FORWARD);
    const vdsp::SplitComplexD dense{denseRe.data(), denseIm.data()};
    vdsp::fftZipD(setup.get(), &dense, 1, 4, vdsp::FFT_FORWARD);
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(re[2 * k], denseRe[k]);
        EXPECT_EQ(im[2 * k], denseIm[k]);
        EXPECT_EQ(re[2 * k + 1], untouched[2 * k + 1]);
    }
}

// A real signal of n values is passed as n/2 complex ones, even samples in re and odd samples in
// im, and the result is twice the mathematical spectrum.
TEST(VdspTest, RealFftForwardPacksTwiceTheSpectrum)
{
    FftSetup setup(vdsp::createFftSetupD(6, vdsp::FFT_RADIX2));
    for (vdsp::Length log2n : {1u, 2u, 3u, 6u}) {
        const size_t n = size_t{1} << log2n;
        const std::vector<double> x = randomValues(n, 9);
        const auto expected = dft(x, std::vector<double>(n, 0.0), -1);
        std::vector<double> re(n / 2), im(n / 2);
        for (size_t k = 0; k < n / 2; ++k) {
            re[k] = x[2 * k];
            im[k] = x[2 * k + 1];
        }
        const vdsp::SplitComplexD split{re.data(), im.data()};
        vdsp::fftZripD(setup.get(), &split, 1, log2n, vdsp::FFT_FORWARD);
        EXPECT_NEAR(re[0], 2.0 * static_cast<double>(expected[0].real()), 1e-13);
        // Bins 0 and n/2 of a real signal have no imaginary part, so im[0] is free to carry bin
        // n/2. For x = (a, b) the result is re[0] = 2(a + b) and im[0] = 2(a − b).
        EXPECT_NEAR(im[0], 2.0 * static_cast<double>(expected[n / 2].real()), 1e-13);
        for (size_t k = 1; k < n / 2; ++k) {
            EXPECT_NEAR(re[k], 2.0 * static_cast<double>(expected[k].real()), 1e-13) << n << " " << k;
            EXPECT_NEAR(im[k], 2.0 * static_cast<double>(expected[k].imag()), 1e-13) << n << " " << k;
        }
    }
}

TEST(VdspTest, RealFftForwardThenInverseScalesByTwiceTheSize)
{
    FftSetup setup(vdsp::createFftSetupD(10, vdsp::FFT_RADIX2));
    for (vdsp::Length log2n : {1u, 2u, 3u, 10u}) {
        const size_t n = size_t{1} << log2n;
        std::vector<double> re = randomValues(n / 2, 12);
        std::vector<double> im = randomValues(n / 2, 13);
        const std::vector<double> re0 = re, im0 = im;
        const vdsp::SplitComplexD split{re.data(), im.data()};
        vdsp::fftZripD(setup.get(), &split, 1, log2n, vdsp::FFT_FORWARD);
        vdsp::fftZripD(setup.get(), &split, 1, log2n, vdsp::FFT_INVERSE);
        for (size_t k = 0; k < n / 2; ++k) {
            // The forward pass doubles and the unscaled round trip multiplies by n: for n = 1024
            // the values come back 2048 times as large. The tolerance grows with n for the same
            // reason.
            ASSERT_NEAR(re[k], 2.0 * n * re0[k], 1e-12 * n) << n << " " << k;
            ASSERT_NEAR(im[k], 2.0 * n * im0[k], 1e-12 * n) << n << " " << k;
        }
    }
}

TEST(VdspTest, TransformsLargerThanTheSetUpDoNothing)
{
    // This set-up reaches 8 points, while the calls below ask for 16 complex and 32 real ones. 32
    // real points occupy 16 complex elements, so the buffers are large enough for either request.
    FftSetup setup(vdsp::createFftSetupD(3, vdsp::FFT_RADIX2));
    std::vector<double> re = randomValues(16, 1), im = randomValues(16, 2);
    const std::vector<double> re0 = re;
    const vdsp::SplitComplexD split{re.data(), im.data()};
    vdsp::fftZipD(setup.get(), &split, 1, 4, vdsp::FFT_FORWARD);
    vdsp::fftZripD(setup.get(), &split, 1, 5, vdsp::FFT_FORWARD);
    // The size would be fine here; the null set-up alone must make the call do nothing.
    vdsp::fftZipD(nullptr, &split, 1, 2, vdsp::FFT_FORWARD);
    EXPECT_EQ(re, re0);
}

TEST(VdspTest, ConvolutionWithReversedFilterIsFullConvolution)
{
    // Padded input (0, 1, 2, 3, 0) against the reversed taps (1, 1): (1, 3, 5, 3).
    const std::vector<double> padded{0, 1, 2, 3, 0};
    const std::vector<double> taps{1, 1};
    std::vector<double> out(4);
    // The filter pointer starts at the last tap and steps backwards, which turns the correlation
    // into a convolution. Four outputs with two taps read 4 + 2 − 1 = 5 inputs, hence the zero at
    // each end.
    vdsp::convD(padded.data(), 1, taps.data() + 1, -1, out.data(), 1, 4, 2);
    EXPECT_EQ(out, (std::vector<double>{1, 3, 5, 3}));
}

TEST(VdspTest, ConvolutionHonoursStrides)
{
    // Correlation of every other input value with (1, 10), written every third output.
    const std::vector<double> a{1, -1, 2, -1, 3, -1, 4};
    const std::vector<double> f{1, 10};
    std::vector<double> c(7, 0.0);
    // The inputs used are 1, 2, 3, 4, giving 1 + 20, 2 + 30 and 3 + 40. The zeros between the
    // results show that skipped output elements are not written.
    vdsp::convD(a.data(), 2, f.data(), 1, c.data(), 3, 3, 2);
    EXPECT_EQ(c, (std::vector<double>{21, 0, 0, 32, 0, 0, 43}));
}

TEST(VdspTest, ScalarMultiplyWithStrides)
{
    const std::vector<double> a{1, 2, 3, 4, 5, 6};
    std::vector<double> c(3, 0.0);
    const double b = -0.5;
    // The factor is passed by address. Stride 2 picks 1, 3 and 5, and the results are packed
    // densely; the count of 3 refers to results, not to the length of a.
    vdsp::vsmulD(a.data(), 2, &b, c.data(), 1, 3);
    EXPECT_EQ(c, (std::vector<double>{-0.5, -1.5, -2.5}));
}

} // namespace
