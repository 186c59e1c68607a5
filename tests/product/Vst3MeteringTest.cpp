// The audio road end to end through a loaded bundle: the audio passes unchanged while every
// channel is metered, and the readings that come back through the controller delegate match the
// physics; host parameters, restored states and the processing switch reach the kernels.

#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "../plg/PythonPack.h"
#include "ProductBundleFixture.h"
#include "dsp/FlushToZeroScope.h"
#include "product/Kernel.h"

using namespace producttest;

namespace {

constexpr double FLOOR = -99.0;
// 20 log10(sqrt(1/2)): samples 45 degrees beside the crests.
constexpr double MISSED_CRESTS = -3.0103;

// A full-scale sine at a quarter of 48 kHz, 45 degrees beside its crests.
double quarterRateSine(int32, int64_t n)
{
    return sine(1.0, 12000.0, 48000.0, n, M_PI / 4);
}

using Vst3MeteringTest = ProductBundleFixture;

} // namespace

TEST_F(Vst3MeteringTest, AFullScaleSinePassesUnchangedAndReadsItsPhysics)
{
    // Mean square 1/2 reads 0 dB; the even-order high-pass passes 1 kHz at -0.1 dB. Samples on
    // the crests are exactly 1.0 in both widths.
    struct Case {
        int32 sampleSize;
        bool inPlace;
    };
    const Case cases[] = {{kSample32, false}, {kSample32, true}, {kSample64, false}, {kSample64, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sampleSize == kSample32 ? "32" : "64") << "-bit"
                                        << (c.inPlace ? " in place" : " apart"));
        start(2, c.sampleSize);
        // Channel 1 a quarter as loud: -12.04 dB.
        EXPECT_TRUE(run([](int32 ch, int64_t n) { return sine(ch == 0 ? 1.0 : 0.25, 1000.0, 48000.0, n); }, 48000,
                        c.inPlace));
        for (uint32_t channel : {0u, 1u}) {
            const double level = channel == 0 ? 0.0 : 20.0 * std::log10(0.25);
            SCOPED_TRACE(channel);
            EXPECT_LE(reading(1035 + channel), level + 1e-6);
            EXPECT_GT(reading(1035 + channel), level - 0.01);
            EXPECT_NEAR(reading(channel == 0 ? 1032 : 1034), level, 1e-6);
            EXPECT_NEAR(reading(1028 + channel), level - 0.10, 0.02);
            EXPECT_NEAR(reading(1025 + channel), reading(1028 + channel), 0.01);
        }
        EXPECT_NEAR(reading(1030), 0.0, 1e-6); // the crests reach full scale
        EXPECT_EQ(reading(1031), FLOOR);       // a quarter of it never clips
    }
}

TEST_F(Vst3MeteringTest, UpsampleRateFromAParameterQueueReachesTheKernels)
{
    // Factor 4 and 2 find the crests as the interpolator sees them (about -0.12 dB), factor 3
    // misses them by 15 degrees (-0.41 dB). Out-of-range normalized values are clamped.
    struct Case {
        double normalized;
        int32_t index;
        double about;
    };
    const Case cases[] = {
        {1.0, 3, -0.12}, {0.0, 0, MISSED_CRESTS}, {2.0 / 3.0, 2, -0.41}, {1.0 / 3.0, 1, -0.12},
        {1.5, 3, -0.12}, {-0.5, 0, MISSED_CRESTS},
    };
    start(2);
    run(quarterRateSine, 48000);
    EXPECT_NEAR(reading(1035), MISSED_CRESTS, 0.01);
    vst3host::ParameterChanges changes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        changes.clear();
        ASSERT_TRUE(changes.addChange(1026, 0, c.normalized));
        run(quarterRateSine, 512, false, &changes);
        EXPECT_EQ(probe->getKernelUpsampleRate(0), c.index);
        EXPECT_EQ(probe->getKernelUpsampleRate(1), c.index);
        if (c.index == 0) {
            // The switch reset the peak meters: nothing is left of the higher reading.
            EXPECT_NEAR(reading(1035), MISSED_CRESTS, 0.01);
        }
        run(quarterRateSine, 48000);
        EXPECT_NEAR(reading(1035), c.about, 0.01);
        EXPECT_NEAR(reading(1036), c.about, 0.01);
    }
}

TEST_F(Vst3MeteringTest, RestoredUpsampleRatesAreClampedAndNotANumberIsRefused)
{
    using bundletest::pythonPack;
    struct Case {
        const char* values; // Python: Minimize, Peak Hold, Upsample Rate
        bool restored;
        const char* state; // the state afterwards
        int32_t index;
    };
    const Case cases[] = {
        {"0.0, 1.0, 2.0", true, "0.0, 1.0, 2.0", 2},
        {"0.0, 0.0, 5.0", true, "0.0, 0.0, 3.0", 3},
        {"7.0, -2.0, float('inf')", true, "1.0, 0.0, 3.0", 3},
        {"0.0, 0.0, float('nan')", false, "1.0, 0.0, 3.0", 3},
        {"0.0, 0.0, float('-inf')", true, "0.0, 0.0, 0.0", 0},
        {"0.0, 0.0, 1e308", true, "0.0, 0.0, 3.0", 3},
        {"0.0, 0.0, -1.0", true, "0.0, 0.0, 0.0", 0},
        {"0.0, float('nan'), 2.0", false, "0.0, 0.0, 0.0", 0},
    };
    start(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        const std::vector<uint8_t> bytes = pythonPack("<I3dI", std::string("3, ") + c.values + ", 0");
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ(setState(bytes), c.restored ? kResultOk : kResultFalse);
        EXPECT_EQ(getState(), pythonPack("<I3dI", std::string("3, ") + c.state + ", 0"));
        EXPECT_TRUE(run(quarterRateSine, 512));
        EXPECT_EQ(probe->getKernelUpsampleRate(0), c.index);
        EXPECT_EQ(probe->getKernelUpsampleRate(1), c.index);
    }
    // "Upsample Rate" 5 meters with the four-times peak meter.
    ASSERT_EQ(setState(pythonPack("<I3dI", "3, 0.0, 0.0, 5.0, 0")), kResultOk);
    run(quarterRateSine, 48000);
    EXPECT_NEAR(reading(1035), -0.12, 0.01);
}

TEST_F(Vst3MeteringTest, StartingOrStoppingProcessingResetsTheMeters)
{
    const uint32_t readings[] = {1025, 1026, 1028, 1029, 1030, 1031, 1032, 1034, 1035, 1036};
    start(2);
    for (bool state : {false, true}) {
        SCOPED_TRACE(state);
        run([](int32, int64_t n) { return sine(1.0, 1000.0, 48000.0, n); }, 24000);
        for (uint32_t id : readings) {
            EXPECT_GT(reading(id), -1.0) << id;
        }
        const double loudnessHold[] = {reading(1025), reading(1026)};
        ASSERT_EQ(instance.setProcessing(state), kResultOk);
        // Pending resets read the floor at once; the loudness holds only wait for their own
        // request, so they keep their values until the block ...
        for (uint32_t id : readings) {
            EXPECT_EQ(reading(id), id == 1025 || id == 1026 ? loudnessHold[id - 1025] : FLOOR) << id;
        }
        // ... and the next block starts every meter, holds and clips included, from nothing.
        run([](int32, int64_t) { return 0.0; }, 512);
        for (uint32_t id : readings) {
            EXPECT_EQ(reading(id), FLOOR) << id;
        }
    }
}

namespace {

// The kernel's own reading of channel 0, before the product's floor and its NaN check.
double rawReading(productbundle::IProductProbe* probe, double (vantor::Kernel<double>::*get)() const)
{
    auto* kernel = static_cast<vantor::Kernel<double>*>(probe->getPlugin()->getKernel(0));
    return (kernel->*get)();
}

} // namespace

TEST_F(Vst3MeteringTest, AFactorChangeShowsNoPeakOrClipThatTheSignalDoesNotHave)
{
    // A full-scale sine through each of the twelve changes of factor: the restarted meter
    // interpolates from the samples metered last, so it reads no more than a meter that has run
    // all along at that factor (the interpolation's own ripple puts that up to 0.05 dB above the
    // crests); restarted from silence, its onset overshoots by up to about 1 dB and sets a clip.
    // The crests of the 1 kHz sine are samples of exactly 1.0; the others lie between samples.
    // Blocks of 16 are shorter than the interpolation's memory.
    const int32_t order[] = {1, 2, 3, 0, 2, 0, 3, 2, 1, 3, 1, 0};
    struct Case {
        double frequency;
        double phase;
        int32 block;
    };
    const Case cases[] = {{1000.0, 0.0, 512}, {997.0, 0.3, 512}, {9000.0, 1.0, 512}, {1000.0, 0.0, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, blocks of " << c.block);
        start(1, kSample64, 48000.0, c.block);
        const Signal signal = [&c](int32, int64_t n) { return sine(1.0, c.frequency, 48000.0, n, c.phase); };
        vst3host::ParameterChanges changes;
        // The highest peak of a meter that has run for a while at each factor, its hold cleared.
        double steady[4];
        for (int32_t index = 0; index < 4; ++index) {
            changes.clear();
            ASSERT_TRUE(changes.addChange(1026, 0, index / 3.0));
            run(signal, 4800, false, &changes);
            reset(1033, 0);
            run(signal, 4800);
            steady[index] = reading(1032);
            EXPECT_LT(steady[index], 0.05);
        }
        for (const int32_t index : order) {
            SCOPED_TRACE(index);
            changes.clear();
            ASSERT_TRUE(changes.addChange(1026, 0, index / 3.0));
            run(signal, c.block, false, &changes);
            ASSERT_EQ(probe->getKernelUpsampleRate(0), index);
            const double bound = steady[index] + 1e-3;
            for (int32 done = 0; done < 960; done += c.block) {
                EXPECT_LE(reading(1035), bound);
                EXPECT_LE(reading(1030), bound);
                EXPECT_LE(reading(1032), bound);
                run(signal, c.block);
            }
            EXPECT_GT(reading(1032), steady[index] - 0.2);
        }
    }
}

TEST_F(Vst3MeteringTest, HugeSamplesLeaveEveryReadingFiniteAndTheLoudnessRecovers)
{
    // A -20 dBFS sine with one block holding finite samples too large to square (or, upsampled,
    // to interpolate) in double precision: such samples count as 0, like infinite ones, so no
    // reading ever turns NaN or infinite and the loudness reads on at once.
    constexpr double DBL_MAX_ = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double value;
        bool wholeBlock; // alternating signs over the whole block, else one sample
        int32_t index;
        bool hold;
        double seconds; // of the sine afterwards
        bool counted = false; // small enough to be metered
    };
    const Case cases[] = {
        {"1e155 once", 1e155, false, 0, false, 60.0},
        {"-1e155 once, held", -1e155, false, 3, true, 12.0},
        {"+/-DBL_MAX at x3", DBL_MAX_, true, 2, false, 2.0},
        {"+/-DBL_MAX at x4", DBL_MAX_, true, 3, false, 2.0},
        {"DBL_MAX once at x4, held", DBL_MAX_, false, 3, true, 2.0},
        {"2e154 once, held", 2e154, false, 0, true, 2.0},
        {"1e140 once at x4, held", 1e140, false, 3, true, 2.0, true},
    };
    const double level = 20.0 * std::log10(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Upsampled, the step to the zero that the sample counts as overshoots a little.
        const double peakBound = c.index == 0 ? level + 0.01 : level + 3.0;
        start(1, kSample64);
        vst3host::ParameterChanges changes;
        ASSERT_TRUE(changes.addChange(1026, 0, c.index / 3.0));
        ASSERT_TRUE(changes.addChange(1025, 0, c.hold ? 1.0 : 0.0));
        const auto quiet = [](int32, int64_t n) { return sine(0.1, 1000.0, 48000.0, n); };
        run(quiet, 48000, false, &changes);
        ASSERT_NEAR(reading(1028), level - 0.1, 0.02);
        run([&c, &quiet](int32 ch, int64_t n) {
            if (c.wholeBlock) {
                return n % 2 == 0 ? c.value : -c.value;
            }
            return n % 512 == 100 ? c.value : quiet(ch, n);
        }, 512);
        for (int64_t done = 0; done < static_cast<int64_t>(c.seconds * 48000.0); done += 512 * 16) {
            for (auto get : {&vantor::Kernel<double>::getPeak, &vantor::Kernel<double>::getPeakClip,
                     &vantor::Kernel<double>::getPeakHold, &vantor::Kernel<double>::getLoudness,
                     &vantor::Kernel<double>::getLoudnessHold}) {
                const double value = rawReading(probe, get);
                ASSERT_TRUE(std::isfinite(value)) << value << " after " << done << " samples";
            }
            if (c.counted) {
                ASSERT_GT(reading(1032), 2790.0);
                ASSERT_GT(reading(1030), 2790.0);
            } else if (!c.wholeBlock) {
                // One zero in a 4096-sample window takes at most 0.003 dB.
                ASSERT_NEAR(reading(1028), level - 0.1, 0.02) << "after " << done << " samples";
                ASSERT_LE(reading(1025), level - 0.1 + 0.02);
                ASSERT_LE(reading(1035), peakBound);
                ASSERT_LE(reading(1032), peakBound);
            }
            if (!c.counted) {
                ASSERT_EQ(reading(1030), FLOOR);
            }
            run(quiet, 512 * 16);
        }
        if (!c.counted) {
            EXPECT_NEAR(reading(1028), level - 0.1, 0.02);
            EXPECT_NEAR(reading(1035), level, 0.1);
            EXPECT_LE(reading(1032), peakBound);
            EXPECT_GT(reading(1032), level - 0.1);
        }
    }
}

TEST_F(Vst3MeteringTest, PassThroughHandsOutTheHostsOwnSamplesBitForBit)
{
    // Every class of float and double bit pattern, also while the host's thread flushes
    // subnormals to zero: converted to double and back, signalling NaNs would come out quiet and
    // subnormals as 0. The meters still see the converted values.
    const uint32_t floats[] = {0x3F000000, 0x00000001, 0x807FFFFF, 0x00400000, 0x7F800001, 0xFFA00000,
        0x7FC00000, 0xFFC00001, 0x7F800000, 0xFF800000, 0x80000000, 0x00000000, 0x7F7FFFFF, 0xFF7FFFFF,
        0x00800000, 0xBE99999A};
    const uint64_t doubles[] = {0x3FE0000000000000, 0x0000000000000001, 0x800FFFFFFFFFFFFF,
        0x7FF0000000000001, 0xFFF4000000000000, 0x7FF8000000000000, 0xFFF8000000000001, 0x7FF0000000000000,
        0xFFF0000000000000, 0x8000000000000000, 0x7FEFFFFFFFFFFFFF, 0x0010000000000000};
    constexpr int32 FRAMES = 64;
    for (const int32 sampleSize : {kSample32, kSample64}) {
        for (const bool inPlace : {false, true}) {
            for (const bool flushing : {false, true}) {
                SCOPED_TRACE(testing::Message() << (sampleSize == kSample32 ? "32" : "64") << "-bit"
                                                << (inPlace ? " in place" : " apart")
                                                << (flushing ? ", flushing" : ""));
                start(2, sampleSize, 48000.0, FRAMES);
                vst3host::ProcessBuffers buffers(sampleSize, 2, 2, FRAMES, inPlace);
                buffers.fillOutputs(0.25);
                AudioBusBuffers& input = buffers.getInputBus();
                for (int32 c = 0; c < 2; ++c) {
                    for (int32 j = 0; j < FRAMES; ++j) {
                        const size_t k = static_cast<size_t>(j + 3 * c);
                        if (sampleSize == kSample32) {
                            std::memcpy(&input.channelBuffers32[c][j], &floats[k % std::size(floats)], 4);
                        } else {
                            std::memcpy(&input.channelBuffers64[c][j], &doubles[k % std::size(doubles)], 8);
                        }
                    }
                }
                std::vector<uint8_t> expected;
                const size_t width = sampleSize == kSample32 ? 4 : 8;
                for (int32 c = 0; c < 2; ++c) {
                    const auto* bytes = sampleSize == kSample32
                                            ? reinterpret_cast<const uint8_t*>(input.channelBuffers32[c])
                                            : reinterpret_cast<const uint8_t*>(input.channelBuffers64[c]);
                    expected.insert(expected.end(), bytes, bytes + width * FRAMES);
                }
                {
                    std::optional<dsp::FlushToZeroScope> flush;
                    if (flushing) {
                        flush.emplace();
                    }
                    ASSERT_EQ(processor()->process(buffers.prepare(FRAMES)), kResultOk);
                }
                AudioBusBuffers& output = buffers.getOutputBus();
                for (int32 c = 0; c < 2; ++c) {
                    const auto* bytes = sampleSize == kSample32
                                            ? reinterpret_cast<const uint8_t*>(output.channelBuffers32[c])
                                            : reinterpret_cast<const uint8_t*>(output.channelBuffers64[c]);
                    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + width * FRAMES),
                        std::vector<uint8_t>(expected.begin() + c * width * FRAMES,
                            expected.begin() + (c + 1) * width * FRAMES))
                        << "channel " << c;
                }
                // Infinities and NaNs count as 0, and so does the largest double; the largest float
                // and the halves are metered (the peak falls a little after them).
                const double loudest = sampleSize == kSample32 ? std::numeric_limits<float>::max() : 0.5;
                EXPECT_NEAR(reading(1035), 20.0 * std::log10(loudest), 0.01);
            }
        }
    }
}
