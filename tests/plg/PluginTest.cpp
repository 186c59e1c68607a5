/*
 * Tests the plug-in base class through a test product whose kernels record what they are given.
 * The first group covers when kernels are made, kept or replaced as the channel count and sample
 * rate change. The middle group runs audio through the double and float entry points and checks
 * channel routing, chunking and the silence flag. The rest covers reset, speaker names, default
 * answers, properties and bundle paths, where failures are checked by the exact log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "TestProduct.h"
#include "util/LogCapture.h"

using namespace plg;
using test::RecordingKernel;
using test::SilentAnswer;
using test::TestPlugin;

namespace {

// The same count and seed give the same samples on each run, between -1 and 1, so a failure can be
// repeated.
std::vector<float> randomSamples(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> samples(count);
    for (float& s : samples) {
        s = uniform(random);
    }
    return samples;
}

} // namespace

TEST(PluginTest, SameChannelCountKeepsTheKernels)
{
    TestPlugin plugin;
    // A new plug-in has no kernels until a channel count is set.
    EXPECT_EQ(plugin.getKernelCount(), 0u);
    plugin.setChannelCount(2);
    plugin.setChannelLayout(CHANNEL_LAYOUT_STEREO);
    RecordingKernel* first = plugin.kernel(0);
    plugin.setChannelCount(2);
    // Two kernels in total means the second call made none. A repeated count must not discard the
    // kernels' state or the layout.
    EXPECT_EQ(plugin.created(), 2u);
    EXPECT_EQ(plugin.kernel(0), first);
    EXPECT_EQ(plugin.getChannelLayout(), CHANNEL_LAYOUT_STEREO);
    // No rate was set, so this is the default that later tests rely on.
    EXPECT_EQ(plugin.kernel(0)->sampleRate, 48000.0);
}

TEST(PluginTest, NewChannelCountRebuildsAndForgetsTheLayout)
{
    TestPlugin plugin;
    plugin.setChannelCount(2);
    plugin.setChannelLayout(CHANNEL_LAYOUT_STEREO);
    plugin.setChannelCount(1);
    // The counter covers the plug-in's whole life: two kernels for stereo and one for mono.
    // Serials start at 0, so the new mono kernel has serial 2, which shows it is not a leftover.
    EXPECT_EQ(plugin.created(), 3u);
    EXPECT_EQ(plugin.getKernelCount(), 1u);
    EXPECT_EQ(plugin.kernel(0)->serial, 2u);
    // The layout described two channels and no longer fits, so it goes back to unknown until it is
    // set again.
    EXPECT_EQ(plugin.getChannelLayout(), CHANNEL_LAYOUT_UNKNOWN);
    EXPECT_EQ(plugin.getKernel(1), nullptr);
    plugin.setChannelCount(0);
    EXPECT_EQ(plugin.getKernelCount(), 0u);
}

TEST(PluginTest, ChannelCountAboveTheMaximumKeepsTheKernels)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    plugin.setChannelCount(test::MAX_CHANNELS);
    plugin.setChannelLayout(CHANNEL_LAYOUT_7_1_CINE);
    // One above the limit and the largest possible count are both refused before anything changes:
    // kernels, layout and creation counter stay as they were, and each refusal logs a line.
    plugin.setChannelCount(test::MAX_CHANNELS + 1);
    plugin.setChannelCount(UINT32_MAX);
    EXPECT_EQ(plugin.getKernelCount(), test::MAX_CHANNELS);
    EXPECT_EQ(plugin.created(), test::MAX_CHANNELS);
    EXPECT_EQ(plugin.getChannelLayout(), CHANNEL_LAYOUT_7_1_CINE);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "Plugin: Unsupported channel count (9), the maximum is 8.");
}

TEST(PluginTest, SampleRateChangeReplacesEveryKernel)
{
    TestPlugin plugin;
    plugin.setSampleRate(48000.0);
    // With no kernels there is nothing to build, whatever the rate.
    EXPECT_EQ(plugin.created(), 0u);
    plugin.setChannelCount(2);
    plugin.setSampleRate(48000.0);
    // Setting the rate already in use keeps both kernels.
    EXPECT_EQ(plugin.created(), 2u);
    plugin.setSampleRate(44100.0);
    // Two kernels replaced by two new ones make four, and the new ones carry serials 2 and 3.
    EXPECT_EQ(plugin.created(), 4u);
    EXPECT_EQ(plugin.getSampleRate(), 44100.0);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(plugin.kernel(i)->serial, 2 + i);
        EXPECT_EQ(plugin.kernel(i)->sampleRate, 44100.0);
    }
    // Kernels made for a later channel count use the current rate.
    plugin.setChannelCount(1);
    EXPECT_EQ(plugin.kernel(0)->sampleRate, 44100.0);
}

TEST(PluginTest, RatesThatCannotMakeKernelsAreRejected)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    plugin.setChannelCount(2);
    // NaN needs a case of its own: it fails every ordered comparison, so a check for rates at or
    // below zero alone would let it through.
    const double rates[] = {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double rate : rates) {
        plugin.setSampleRate(rate);
    }
    // The kernels and the default rate survive each rejected value, and each rejection leaves one
    // log line.
    EXPECT_EQ(plugin.created(), 2u);
    EXPECT_EQ(plugin.getSampleRate(), 48000.0);
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0], "Plugin: Unsupported sample rate (0).");
    EXPECT_EQ(log.lines()[1], "Plugin: Unsupported sample rate (-44100).");
}

TEST(PluginTest, ProcessKernelsCombinesSilenceFlags)
{
    struct Case {
        SilentAnswer first;
        SilentAnswer second;
        bool incoming;
        bool silent;
    };
    // Each kernel starts from the incoming flag, may change it or leave it, and the results are
    // combined with AND. In the last case the first kernel leaves false and the second answers
    // silent, so false AND true gives false.
    const Case cases[] = {
        {SilentAnswer::SILENT, SilentAnswer::SILENT, false, true},
        {SilentAnswer::SILENT, SilentAnswer::SOUND, true, false},
        {SilentAnswer::SOUND, SilentAnswer::SILENT, true, false},
        {SilentAnswer::LEAVE, SilentAnswer::LEAVE, true, true},
        {SilentAnswer::LEAVE, SilentAnswer::LEAVE, false, false},
        {SilentAnswer::LEAVE, SilentAnswer::SILENT, false, false},
    };
    for (const Case& c : cases) {
        TestPlugin plugin;
        plugin.setChannelCount(2);
        plugin.kernel(0)->answer = c.first;
        plugin.kernel(1)->answer = c.second;
        // Four frames of two interleaved channels.
        double samples[8] = {};
        bool silent = c.incoming;
        plugin.processKernels(samples, samples, 4, 2, &silent);
        EXPECT_EQ(silent, c.silent);
        // Both kernels must see the caller's flag; passing on the first kernel's answer would make
        // the result depend on their order.
        EXPECT_EQ(plugin.kernel(0)->lastIncomingSilent, c.incoming);
        EXPECT_EQ(plugin.kernel(1)->lastIncomingSilent, c.incoming);
    }
}

TEST(PluginTest, ProcessKernelsWithoutKernelsIsSilent)
{
    TestPlugin plugin;
    double samples[4] = {1.0, 1.0, 1.0, 1.0};
    bool silent = false;
    plugin.processKernels(samples, samples, 2, 2, &silent);
    // No kernel objects, so the flag becomes true even though the buffer holds 1.0, and the buffer
    // itself is left alone.
    EXPECT_TRUE(silent);
    EXPECT_EQ(samples[0], 1.0);
}

TEST(PluginTest, KernelsRunOnTheirOwnChannels)
{
    TestPlugin plugin;
    plugin.setChannelCount(3);
    // Kernel i adds 0.001 * (i + 1): on silence its first output shows which kernel ran.
    double samples[3 * 2] = {};
    bool silent = false;
    plugin.process(samples, samples, 2, 3, &silent);
    for (uint32_t c = 0; c < 3; ++c) {
        // Channel 2 must read 0.003. A kernel given the wrong offset would leave its amount in
        // another channel.
        EXPECT_DOUBLE_EQ(samples[c], 0.001 * (c + 1));
        // A kernel steps over the other channels, so its stride is the channel count of the
        // buffer.
        EXPECT_EQ(plugin.kernel(c)->lastStride, 3u);
        EXPECT_EQ(plugin.kernel(c)->totalFrames, 2u);
    }
}

TEST(PluginTest, KernelsWithoutAChannelDoNotRun)
{
    TestPlugin plugin;
    plugin.setChannelCount(4);
    // The buffer has two channels for four kernels. Kernels 2 and 3 have no samples of their own
    // and would touch other channels' data or run past the end.
    std::vector<double> samples(2 * 100, 0.5);
    bool silent = false;
    plugin.processKernels(samples.data(), samples.data(), 100, 2, &silent);
    EXPECT_EQ(plugin.kernel(0)->processCalls, 1u);
    EXPECT_EQ(plugin.kernel(1)->processCalls, 1u);
    EXPECT_EQ(plugin.kernel(2)->processCalls, 0u);
    EXPECT_EQ(plugin.kernel(3)->processCalls, 0u);
}

TEST(PluginTest, DoubleProcessCopiesChannelsBeyondTheKernels)
{
    TestPlugin plugin;
    plugin.setChannelCount(1);
    // Two channels of three frames: the odd indexes belong to channel 1, which has no kernel and
    // must arrive unchanged.
    const double in[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    double out[6] = {};
    bool silent = true;
    plugin.process(in, out, 3, 2, &silent);
    EXPECT_EQ(out[1], 0.2);
    EXPECT_EQ(out[3], 0.4);
    EXPECT_EQ(out[5], 0.6);
    // Channel 0 does have a kernel, so its output differs from its input.
    EXPECT_NE(out[0], 0.1);
}

// The float entry point matches the double path sample for sample, for block lengths that are
// not multiples of its chunk length.
TEST(PluginTest, FloatProcessMatchesDoubleProcess)
{
    const uint32_t channelCounts[] = {1, 2, test::MAX_CHANNELS};
    // The lengths sit around the block buffer's limit of 4096 doubles, which holds 4096 mono
    // frames, 2048 stereo frames or 512 frames of eight channels. So 511 stays below one limit,
    // 2049 passes another, 4095 and 4097 surround the third, and 9001 needs several chunks in
    // every case.
    const uint32_t frameCounts[] = {1, 511, 2049, 4095, 4097, 9001};
    for (uint32_t channels : channelCounts) {
        for (uint32_t frames : frameCounts) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << frames << " frames");
            // Two separate plug-ins are needed because kernels keep state; running both paths on
            // one would start the second from a different state.
            TestPlugin floats;
            TestPlugin doubles;
            floats.setChannelCount(channels);
            doubles.setChannelCount(channels);
            const std::vector<float> in = randomSamples(static_cast<size_t>(frames) * channels, frames + channels);
            // The filler lies outside the input range of -1 to 1, so a sample that is never
            // written shows up as a mismatch.
            std::vector<float> out(in.size(), 7.0f);
            std::vector<double> reference(in.begin(), in.end());

            bool floatSilent = true;
            floats.process(in.data(), out.data(), frames, channels, &floatSilent);
            bool doubleSilent = true;
            // The reference runs in place on one whole block, without any conversion between
            // chunks.
            doubles.process(reference.data(), reference.data(), frames, channels, &doubleSilent);

            size_t mismatches = 0;
            for (size_t i = 0; i < in.size(); ++i) {
                // Counting mismatches gives one failure instead of up to 72008, the samples in
                // 9001 frames of eight channels.
                mismatches += out[i] != static_cast<float>(reference[i]);
            }
            EXPECT_EQ(mismatches, 0u);
            EXPECT_EQ(floatSilent, doubleSilent);
            // Each kernel must see every frame once, however the block is split. For 4097 mono
            // frames a single call would give 4097 samples per call, above the limit, so at least
            // two calls are required.
            for (uint32_t c = 0; c < channels; ++c) {
                EXPECT_EQ(floats.kernel(c)->totalFrames, frames);
                // Every chunk fits the 4096-double block buffer.
                EXPECT_LE(static_cast<uint64_t>(frames) * channels / floats.kernel(c)->processCalls, 4096u);
            }
        }
    }
}

TEST(PluginTest, FloatProcessInPlace)
{
    const uint32_t channels = 2;
    // 5000 stereo frames are 10000 samples, more than one chunk, so writing a finished chunk back
    // must not disturb input that is still to be read.
    const uint32_t frames = 5000;
    TestPlugin inPlace;
    TestPlugin separate;
    inPlace.setChannelCount(channels);
    separate.setChannelCount(channels);
    std::vector<float> buffer = randomSamples(frames * channels, 3);
    // The input is copied first, because the in-place run overwrites the buffer.
    const std::vector<float> in = buffer;
    std::vector<float> out(in.size());
    bool silent = false;
    inPlace.process(buffer.data(), buffer.data(), frames, channels, &silent);
    separate.process(in.data(), out.data(), frames, channels, &silent);
    EXPECT_EQ(buffer, out);
}

TEST(PluginTest, FloatProcessCopiesChannelsBeyondTheKernels)
{
    const uint32_t channels = 3;
    // 9000 samples need more than one chunk, so the extra channel is also checked across chunk
    // borders.
    const uint32_t frames = 3000;
    TestPlugin plugin;
    plugin.setChannelCount(2);
    const std::vector<float> in = randomSamples(frames * channels, 4);
    std::vector<float> out(in.size(), 7.0f);
    bool silent = false;
    plugin.process(in.data(), out.data(), frames, channels, &silent);
    for (uint32_t j = 0; j < frames; ++j) {
        // Channel 2 has no kernel and must pass bit for bit, while channel 0 must be changed.
        // ASSERT stops at the first bad frame and prints its number instead of failing thousands
        // of times.
        ASSERT_EQ(out[j * channels + 2], in[j * channels + 2]) << j;
        ASSERT_NE(out[j * channels], in[j * channels]) << j;
    }

    TestPlugin withoutKernels;
    std::fill(out.begin(), out.end(), 7.0f);
    silent = false;
    // Without kernels the input is copied whole and the flag still reports silence, although the
    // input is noise; the flag follows the kernels, not the samples.
    withoutKernels.process(in.data(), out.data(), frames, channels, &silent);
    EXPECT_EQ(out, in);
    EXPECT_TRUE(silent);
}

TEST(PluginTest, FloatProcessSilenceFlag)
{
    struct Case {
        SilentAnswer answer;
        bool incoming;
        uint32_t frames;
        bool silent;
    };
    // 5000 stereo frames take several chunks, so the flags of the chunks must be combined as well.
    // With 0 frames no kernel gets to answer, and the result is true even though the kernels would
    // say sound and the flag came in as false.
    const Case cases[] = {
        {SilentAnswer::LEAVE, true, 5000, true},   {SilentAnswer::LEAVE, false, 5000, false},
        {SilentAnswer::SILENT, false, 5000, true}, {SilentAnswer::SOUND, true, 5000, false},
        {SilentAnswer::SOUND, false, 0, true},
    };
    for (const Case& c : cases) {
        TestPlugin plugin;
        plugin.setChannelCount(2);
        plugin.kernel(0)->answer = c.answer;
        plugin.kernel(1)->answer = c.answer;
        std::vector<float> samples(static_cast<size_t>(c.frames) * 2, 0.0f);
        bool silent = c.incoming;
        plugin.process(samples.data(), samples.data(), c.frames, 2, &silent);
        EXPECT_EQ(silent, c.silent);
        // With 0 frames there is no kernel call to look at.
        if (c.frames > 0) {
            // Every chunk starts from the flag the caller passed.
            EXPECT_EQ(plugin.kernel(0)->lastIncomingSilent, c.incoming);
        }
    }
}

TEST(PluginTest, ResetRequestsEveryKernel)
{
    TestPlugin plugin;
    // A reset before any kernels exist does nothing and is not remembered: the kernels made
    // afterwards count one request each, not two.
    plugin.reset();
    plugin.setChannelCount(3);
    plugin.reset();
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plugin.kernel(i)->resetRequests.load(), 1);
    }
}

TEST(PluginTest, SpeakersFollowTheLayout)
{
    TestPlugin plugin;
    plugin.setChannelCount(2);
    // A channel count alone doesn't name the speakers. Names are then empty texts, not null, so a
    // caller can print them directly.
    for (uint32_t channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(plugin.getSpeakerType(channel), SPEAKER_TYPE_UNKNOWN);
        EXPECT_STREQ(plugin.getInputChannelName(channel), "");
    }
    plugin.setChannelLayout(CHANNEL_LAYOUT_STEREO);
    EXPECT_EQ(plugin.getSpeakerType(0), SPEAKER_TYPE_LEFT);
    EXPECT_EQ(plugin.getSpeakerType(1), SPEAKER_TYPE_RIGHT);
    EXPECT_STREQ(plugin.getInputChannelName(1), "R");
    EXPECT_STREQ(plugin.getOutputChannelName(0), "L");
    // Channel 2 lies beyond the stereo layout and gets an empty name too.
    EXPECT_STREQ(plugin.getOutputChannelName(2), "");
}

TEST(PluginTest, BaseDescriptionsAndChunk)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    ParameterInfo info;
    // The marker shows that an unknown parameter index leaves the caller's record as it was.
    info.setName("kept");
    plugin.getParameterInfo(5, &info);
    EXPECT_STREQ(info.name, "kept");
    EXPECT_EQ(plugin.getParameterValueText(0, 1), nullptr);
    EXPECT_EQ(plugin.getProgramName(0), nullptr);
    EXPECT_EQ(plugin.getProgramParameterValue(0, 0), 0.0);
    EXPECT_EQ(plugin.getLatency(), 0u);
    EXPECT_FALSE(plugin.isControllerTaskEnabled());
    EXPECT_EQ(plugin.getControllerTaskInterval(), 0u);
    // Starts out non-null, so the null seen afterwards must have been written by the call.
    void* chunk = &info;
    EXPECT_EQ(plugin.getChunk(&chunk), 0u);
    EXPECT_EQ(chunk, nullptr);
    // Only the unknown parameter is logged; the other default answers are quiet.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Unrecognized parameter: 5.");
}

TEST(PluginTest, VersionProperty)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    PropertyInfo info;
    plugin.getPropertyInfo(TestPlugin::PROPERTY_VERSION, &info);
    // The announced size must match what the value call writes, because the caller sizes its
    // buffer from it: here 44 bytes, the size of a Version.
    EXPECT_EQ(info.nBytes, 44u);
    unsigned char data[44];
    plugin.getPropertyValue(TestPlugin::PROPERTY_VERSION, data);
    Version version;
    // Copying avoids reading a Version straight from a byte array that may not be aligned for it.
    std::memcpy(&version, data, sizeof version);
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.build, 4);
    EXPECT_STREQ(version.toString(), "2.3.4");
    EXPECT_TRUE(log.lines().empty());
}

TEST(PluginTest, UnknownPropertiesAreLoggedAndUntouched)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    PropertyInfo info;
    // A marker value: an unknown property must leave the size alone.
    info.nBytes = 123;
    plugin.getPropertyInfo(7, &info);
    EXPECT_EQ(info.nBytes, 123u);
    unsigned char data[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    plugin.getPropertyValue(1024, data);
    EXPECT_EQ(data[0], 0xAA);
    // The refused write reports false, even with a plausible length of 44.
    EXPECT_FALSE(plugin.setPropertyValue(6, data, 44));
    // Describing, reading and writing each have their own wording, so the log tells which kind of
    // access failed.
    const std::vector<std::string> expected = {"Unrecognized property: 7.", "Unrecognized or write-only property: 1024.",
                                               "Unrecognized or read-only property: 6."};
    EXPECT_EQ(log.lines(), expected);
}

// The test program is not inside a bundle: every path helper fails with its reason logged.
TEST(PluginTest, PathsOutsideABundle)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    EXPECT_EQ(plugin.getModulePath(), nullptr);
    EXPECT_EQ(plugin.getModuleDirectory(), nullptr);
    EXPECT_EQ(plugin.getResourcesDirectory(), nullptr);
    EXPECT_EQ(plugin.getPluginDirectory(), nullptr);
    const std::string notFound = "Plugin: Failed to get module file name (example.test.plugin).";
    // The module path and the module directory log one line each. The resources and plug-in
    // directories log two each, first the failed lookup and then the failed directory, which makes
    // six.
    const std::vector<std::string> expected = {notFound, notFound, notFound, "Plugin: Failed to get module directory.",
                                               notFound, "Plugin: Failed to get module directory."};
    EXPECT_EQ(log.lines(), expected);

    // Drops the six lines above, so the next comparison sees only what the two calls below log.
    log.clear();
    // Null and empty identifiers fail with a different message from the one for an identifier that
    // isn't found.
    const char* identifiers[] = {nullptr, ""};
    for (const char* identifier : identifiers) {
        plugin.bundleIdentifier = identifier;
        EXPECT_EQ(plugin.getModulePath(), nullptr);
    }
    const std::vector<std::string> unnamed = {"Plugin: Failed to get module name.", "Plugin: Failed to get module name."};
    EXPECT_EQ(log.lines(), unnamed);
}

TEST(PluginTest, ResourcesPropertyWithoutABundleIsEmpty)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    PropertyInfo info;
    // Unlike an unknown property, this one is known but has no value, so the marker 99 is replaced
    // by 0.
    info.nBytes = 99;
    plugin.getPropertyInfo(TestPlugin::PROPERTY_RESOURCES_DIRECTORY, &info);
    EXPECT_EQ(info.nBytes, 0u);
    char data[16] = "untouched";
    plugin.getPropertyValue(TestPlugin::PROPERTY_RESOURCES_DIRECTORY, data);
    // With nothing to return the buffer is not even terminated, so a caller must go by the size of
    // 0.
    EXPECT_STREQ(data, "untouched");
}

TEST(PluginTest, ReadPropertyValueTellsWhetherThePropertyWasAnswered)
{
    testsupport::LogCapture log;
    TestPlugin plugin;
    unsigned char data[64] = {};
    EXPECT_TRUE(plugin.readPropertyValue(TestPlugin::PROPERTY_VERSION, data));
    EXPECT_STREQ(reinterpret_cast<Version*>(data)->toString(), "2.3.4");
    // Outside a bundle there is no resources folder: nothing is written.
    std::memset(data, 0x5A, sizeof data);
    // False is how the caller learns that the buffer was not filled; the 0x5A pattern confirms
    // that the first byte is untouched.
    EXPECT_FALSE(plugin.readPropertyValue(TestPlugin::PROPERTY_RESOURCES_DIRECTORY, data));
    EXPECT_EQ(data[0], 0x5A);
    // An unknown id also answers false but logs its reason as well.
    EXPECT_FALSE(plugin.readPropertyValue(1030, data));
    EXPECT_EQ(testsupport::LogCapture::lines().back(), "Unrecognized or write-only property: 1030.");
    // The next answered read is not spoiled by the last unanswered one.
    EXPECT_TRUE(plugin.readPropertyValue(TestPlugin::PROPERTY_VERSION, data));
}
