/*
 * Checks a seeded random number source and the pink noise generator that draws from it. Fixed
 * expected values pin the exact sequences, while long runs check the spread of the numbers and the
 * shape of the spectrum. The generator sums a set of held random stages and redraws some of them
 * as it goes, so its output depends on the seed, on earlier calls and on the block lengths
 * requested. New objects start from the same seed, which makes even the statistical tests
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dsp/BasicFastFourierTransform.h"
#include "dsp/PinkNoiseGenerator.h"
#include "dsp/Random.h"

namespace {

using PinkNoiseGenerator = dsp::PinkNoiseGenerator<double>;

TEST(RandomTest, FirstUniformValue)
{
    dsp::Random random;
    // Both checks describe one step: the new seed 1103527590 shifted right by 16 bits is 16838,
    // which is then divided by 32768.
    EXPECT_EQ(random.nextUniform(), 16838.0 / 32768.0);
    EXPECT_EQ(random.getSeed(), 1103527590);
}

TEST(RandomTest, FirstGaussianValues)
{
    dsp::Random random;
    EXPECT_NEAR(random.nextGaussian(), 0.05611860581893719, 1e-15);
    EXPECT_NEAR(random.nextGaussian(), -1.9127094520774341, 1e-15);
    EXPECT_NEAR(random.nextGaussian(), 0.7376520390069035, 1e-15);
}

TEST(RandomTest, GaussiansAreFiniteAndStandard)
{
    dsp::Random random;
    double sum = 0.0, squares = 0.0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        const double g = random.nextGaussian();
        // One infinity or NaN would spoil both sums, so the loop stops at the first.
        ASSERT_TRUE(std::isfinite(g)) << i;
        sum += g;
        squares += g * g;
    }
    // The mean of 200000 standard values scatters by about 0.0022 and the mean square by about
    // 0.0032, so both tolerances leave more than four times that.
    EXPECT_NEAR(sum / count, 0.0, 0.01);
    EXPECT_NEAR(squares / count, 1.0, 0.02);
}

TEST(RandomTest, UniformsStayBelowOne)
{
    dsp::Random random;
    // A negative seed must still give values from 0 up, so its sign may not leak into the result.
    random.setSeed(-7);
    for (int i = 0; i < 100000; ++i) {
        const double u = random.nextUniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(PinkNoiseGeneratorTest, FirstSamples)
{
    // From a separate Python model of the generator: a block draws all its uniform numbers
    // first, so the first samples depend on how they are requested.
    struct Case {
        uint32_t blockLength;
        double expected[3];
    };
    const Case cases[] = {
        {3, {-1.1260113001362553, 0.2760977352455164, -0.6159575333876303}},
        {1, {-1.1260113001362553, 0.16457536451069327, 0.15792137584476318}},
    };
    for (const Case& c : cases) {
        PinkNoiseGenerator generator;
        std::vector<double> samples(3);
        // The block length must divide 3, or the last call would write past the end of samples.
        for (uint32_t done = 0; done < 3; done += c.blockLength) {
            generator.generate(samples.data() + done, c.blockLength, 1);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(samples[i], c.expected[i], 1e-14) << c.blockLength << " " << i;
        }
    }
}

TEST(PinkNoiseGeneratorTest, IdenticalGeneratorsProduceIdenticalNoise)
{
    PinkNoiseGenerator a, b;
    // With a stride of 2 the noise lands on even indices, and the 42.0 markers show that the odd
    // ones stay untouched.
    std::vector<double> x(1000), y(2000, 42.0);
    a.generate(x.data(), 1000, 1);
    b.generate(y.data(), 1000, 2);
    for (size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(x[i], y[2 * i]);
        ASSERT_EQ(y[2 * i + 1], 42.0);
    }
}

TEST(PinkNoiseGeneratorTest, ExternalUniformsChooseTheRedrawnStages)
{
    PinkNoiseGenerator generator;
    // From here on, generate reads its uniform numbers from the buffer and then overwrites them
    // with noise.
    generator.setExternalInput(true);
    const auto before = generator.getStages();
    double expected = 0.0;
    for (double stage : before) {
        expected += stage;
    }
    // 0.1 is too low to redraw any stage, so all four samples are the unchanged stage sum times a
    // fixed scale.
    std::vector<double> low(4, 0.1);
    generator.generate(low.data(), 4, 1);
    EXPECT_EQ(generator.getStages(), before);
    for (double sample : low) {
        EXPECT_DOUBLE_EQ(sample, expected * 66.73574719507862);
    }
    // 0.99 is high enough to redraw every stage.
    std::vector<double> high{0.99};
    generator.generate(high.data(), 1, 1);
    for (size_t k = 0; k < PinkNoiseGenerator::STAGES; ++k) {
        EXPECT_NE(generator.getStages()[k], before[k]) << k;
    }
}

TEST(PinkNoiseGeneratorTest, ResetRedrawsStagesAndContinuesTheSequence)
{
    PinkNoiseGenerator generator;
    const auto before = generator.getStages();
    generator.reset();
    dsp::Random reference;
    // Ten draws cover those taken at construction and again by reset. Had reset also restored the
    // seed, the stages would have come out the same as before.
    for (int i = 0; i < 10; ++i) {
        reference.nextGaussian();
    }
    for (size_t k = 0; k < PinkNoiseGenerator::STAGES; ++k) {
        EXPECT_NE(generator.getStages()[k], before[k]);
    }
    EXPECT_EQ(generator.getRandom().getSeed(), reference.getSeed());
}

TEST(PinkNoiseGeneratorTest, OctaveBandsCarryEqualPower)
{
    // Welch average of Hann-windowed 8192-point periodograms at 48 kHz; a pink spectrum falls
    // 3 dB per octave, so every octave band holds the same power.
    const uint32_t size = 8192;
    const uint32_t segments = 256;
    const double fs = 48000.0;
    PinkNoiseGenerator generator;
    dsp::BasicFastFourierTransform<double> fft(size);
    std::vector<double> power(size / 2 + 1, 0.0);
    std::vector<double> re(size), im(size);
    for (uint32_t s = 0; s < segments; ++s) {
        generator.generate(re.data(), size, 1);
        for (uint32_t n = 0; n < size; ++n) {
            re[n] *= 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / size);
        }
        fft.transformReal(re.data(), im.data(), size);
        // The spectrum of a real signal is mirrored, so bins 0 to size / 2 hold all of it. The
        // sums are never divided by the segment count, since a common factor cancels in the dB
        // difference.
        for (uint32_t k = 0; k <= size / 2; ++k) {
            power[k] += re[k] * re[k] + im[k] * im[k];
        }
    }
    std::vector<double> bandsDb;
    // Five bands, from 250–500 Hz up to 4–8 kHz. Bins are 5.86 Hz apart, so the lowest band has
    // only 43 of them, and averaging many segments is what keeps its scatter within the 0.2 dB
    // allowed.
    for (double low = 250.0; low < 8000.0; low *= 2.0) {
        double sum = 0.0;
        for (uint32_t k = 0; k <= size / 2; ++k) {
            const double f = k * fs / size;
            // The upper edge is left out so that no bin counts in two bands.
            if (f >= low && f < 2.0 * low) {
                sum += power[k];
            }
        }
        bandsDb.push_back(10.0 * std::log10(sum));
    }
    const auto [lowest, highest] = std::minmax_element(bandsDb.begin(), bandsDb.end());
    EXPECT_LT(*highest - *lowest, 0.2);
}

} // namespace
