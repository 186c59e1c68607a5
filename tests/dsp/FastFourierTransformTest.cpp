/*
 * Checks two in-place Fourier transforms, complex and real-input, on split real and imaginary
 * arrays. The typed tests run once per implementation and compare with known spectra or with a
 * direct long double DFT, and also require unusable sizes to leave the data alone. A last test
 * compares both implementations with numpy through their common base class, and is skipped where
 * Python is not available.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "PythonReference.h"
#include "dsp/AppleFastFourierTransform.h"
#include "dsp/BasicFastFourierTransform.h"
#include "RandomValues.h"

namespace {

using Spectrum = std::vector<std::complex<long double>>;

// Σ x[k]·e^(−2πjkm/n) in long double.
Spectrum directDft(const std::vector<double>& re, const std::vector<double>& im)
{
    const size_t n = re.size();
    Spectrum result(n);
    for (size_t m = 0; m < n; ++m) {
        std::complex<long double> sum = 0;
        for (size_t k = 0; k < n; ++k) {
            // Reducing k·m modulo n keeps the angle within one turn, where it loses less to
            // rounding. For n = 4096 and k = m = 4095 the remainder is 1, in place of an angle of
            // over 4094 turns.
            const long double angle = -2.0L * std::numbers::pi_v<long double> * ((k * m) % n) / n;
            sum += std::complex<long double>(re[k], im[k]) *
                   std::complex<long double>(std::cos(angle), std::sin(angle));
        }
        result[m] = sum;
    }
    return result;
}

using dsp::test::randomValues;

template <class Fft>
class FastFourierTransformTest : public ::testing::Test {
protected:
    // 4096 is the largest size the tests expect to work; 8192 has to be refused.
    Fft fft{4096};
};

using Transforms = ::testing::Types<dsp::BasicFastFourierTransform<double>, dsp::AppleFastFourierTransform<double>>;
TYPED_TEST_SUITE(FastFourierTransformTest, Transforms);

TYPED_TEST(FastFourierTransformTest, ImpulseGivesFlatSpectrum)
{
    std::vector<double> re{1, 0, 0, 0};
    std::vector<double> im{0, 0, 0, 0};
    this->fft.transform(re.data(), im.data(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(re[k], 1.0);
        EXPECT_DOUBLE_EQ(im[k], 0.0);
    }
}

TYPED_TEST(FastFourierTransformTest, RealSineAtBinOneOfEight)
{
    std::vector<double> re(8);
    // The real transform takes its input from re alone, so whatever im holds beforehand must not
    // reach the result.
    std::vector<double> im(8, 99.0);
    for (int k = 0; k < 8; ++k) {
        re[k] = std::sin(2.0 * std::numbers::pi * k / 8.0);
    }
    this->fft.transformReal(re.data(), im.data(), 8);
    for (int k = 0; k < 8; ++k) {
        // A sine is the difference of two exponentials over 2j, so its 8 samples put 8/2 = 4 into
        // bin 1 and into its mirror, bin 7.
        EXPECT_NEAR(std::hypot(re[k], im[k]), k == 1 || k == 7 ? 4.0 : 0.0, 1e-14) << "bin " << k;
    }
    // The magnitudes above are the same for either sign of the exponent. 8/(2j) = -4j in bin 1
    // holds only for the forward sign, e^(−jωk).
    EXPECT_NEAR(im[1], -4.0, 1e-14);
}

TYPED_TEST(FastFourierTransformTest, ComplexTransformMatchesDirectDft)
{
    for (uint32_t n : {1u, 2u, 4u, 8u, 16u, 64u, 512u, 4096u}) {
        std::vector<double> re = randomValues(n, n);
        std::vector<double> im = randomValues(n, n + 1);
        const Spectrum expected = directDft(re, im);
        this->fft.transform(re.data(), im.data(), n);
        for (uint32_t k = 0; k < n; ++k) {
            // The tolerance grows with √n, as the typical size of a random signal's bins does:
            // 1e-12 for n = 1 and 6.4e-11 for n = 4096.
            ASSERT_NEAR(re[k], static_cast<double>(expected[k].real()), 1e-12 * std::sqrt(n)) << n << " bin " << k;
            ASSERT_NEAR(im[k], static_cast<double>(expected[k].imag()), 1e-12 * std::sqrt(n)) << n << " bin " << k;
        }
    }
}

TYPED_TEST(FastFourierTransformTest, RealTransformMatchesDirectDft)
{
    for (uint32_t n : {1u, 2u, 4u, 8u, 16u, 32u, 256u, 4096u}) {
        std::vector<double> re = randomValues(n, 7 * n);
        const Spectrum expected = directDft(re, std::vector<double>(n, 0.0));
        // If these were read as input, they would add 5n to the imaginary part of bin 0, 40 for n
        // = 8.
        std::vector<double> im(n, 5.0);
        this->fft.transformReal(re.data(), im.data(), n);
        // Covers all n bins, so the upper half, which mirrors the lower for real input, must be
        // written too.
        for (uint32_t k = 0; k < n; ++k) {
            ASSERT_NEAR(re[k], static_cast<double>(expected[k].real()), 1e-12 * std::sqrt(n)) << n << " bin " << k;
            ASSERT_NEAR(im[k], static_cast<double>(expected[k].imag()), 1e-12 * std::sqrt(n)) << n << " bin " << k;
        }
    }
}

TYPED_TEST(FastFourierTransformTest, UnusableSizesLeaveDataUnchanged)
{
    // 0, 3 and 12 are not powers of two; 8192 is one, but exceeds the 4096 of the fixture. The
    // buffers hold 8192 values, enough for each n here.
    for (uint32_t n : {0u, 3u, 12u, 8192u}) {
        std::vector<double> re = randomValues(8192, 3);
        std::vector<double> im = randomValues(8192, 4);
        const std::vector<double> re0 = re;
        const std::vector<double> im0 = im;
        this->fft.transform(re.data(), im.data(), n);
        this->fft.transformReal(re.data(), im.data(), n);
        EXPECT_EQ(re, re0) << n;
        EXPECT_EQ(im, im0) << n;
    }
}

TEST(FastFourierTransformReferenceTest, AgreesWithNumpy)
{
    if (!dsp::test::pythonReferenceAvailable()) {
        GTEST_SKIP() << "/usr/bin/python3 with numpy and scipy is not available";
    }
    const uint32_t n = 1024;
    const std::vector<double> input = randomValues(n, 11);
    // The script prints the real and imaginary part of one bin per line, so bin k is read back
    // from expected[2k] and expected[2k + 1].
    const std::vector<double> expected = dsp::test::runPython(R"(
import sys, numpy as np
x = np.loadtxt(sys.argv[1])
for v in np.fft.fft(x):
    print(repr(v.real), repr(v.imag))
)",
        input);
    // Stops here if the script gave too little output, before the loop below indexes past its end.
    ASSERT_EQ(expected.size(), 2 * n);
    dsp::BasicFastFourierTransform<double> basic(n);
    dsp::AppleFastFourierTransform<double> apple(n);
    // The casts give both pointers the base type, without which the braced list has no single
    // element type.
    for (dsp::FastFourierTransform<double>* fft : {static_cast<dsp::FastFourierTransform<double>*>(&basic),
             static_cast<dsp::FastFourierTransform<double>*>(&apple)}) {
        std::vector<double> re = input;
        std::vector<double> im(n);
        fft->transformReal(re.data(), im.data(), n);
        std::vector<double> cre = input;
        std::vector<double> cim(n, 0.0);
        fft->transform(cre.data(), cim.data(), n);
        for (uint32_t k = 0; k < n; ++k) {
            ASSERT_NEAR(re[k], expected[2 * k], 1e-11);
            ASSERT_NEAR(im[k], expected[2 * k + 1], 1e-11);
            ASSERT_NEAR(cre[k], expected[2 * k], 1e-11);
            ASSERT_NEAR(cim[k], expected[2 * k + 1], 1e-11);
        }
    }
}

} // namespace
