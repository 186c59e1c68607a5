// The adaptor's audio road: set-up, blocks of any size at any rate in 32 and 64 bits, parameter
// queues, transport and output parameter changes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BundleFixture.h"
#include "PythonPack.h"
#include "host/ParameterChanges.h"
#include "host/ProcessBuffers.h"

using namespace bundletest;
using vst3host::ParameterChanges;
using vst3host::ProcessBuffers;

namespace {

// The test kernel's filter: y[n] = x[n] / 2 + y[n - 1] / 4 + 0.001 (serial + 1).
struct ReferenceKernel {
    // Sets the constant added to every sample: serial 0 adds 0.001, serial 3 adds 0.004. Kernels
    // with different serials thus give different outputs for the same input, so mixed-up channels
    // show.
    uint32_t serial;
    // The previous output, y[n - 1]; it starts at zero like the history of a kernel that has not
    // run yet.
    double state = 0.0;

    // Advances the filter by one sample, so it must be called once per frame and in order. With
    // serial 0 and a steady input of 1.0 it gives 0.501, then 0.5 + 0.12525 + 0.001 = 0.62625.
    // Results are compared for exact equality, so regrouping the terms could change the last bits
    // and fail the tests.
    double next(double x)
    {
        state = 0.5 * x + 0.25 * state + 0.001 * (serial + 1);
        return state;
    }
};

// The signal depends on nothing but the channel and the absolute sample number, so it continues
// without a break however it is cut into blocks. Phase and gain differ between channels 0 and 1,
// which makes a swap visible.
double input(int32 channel, int64_t n)
{
    return std::sin(0.01 * static_cast<double>(n) + channel) * (channel == 0 ? 0.8 : -0.5);
}

// Adds the steps the audio tests share. The usual order is create() for a fresh instance,
// setArrangement() if the channel count matters, setup(), references() while the kernels are still
// untouched, then runAndCheck() for each block with the same references.
class Vst3ProcessingTest : public BundleFixture {
protected:
    // Returns the result instead of asserting it, because some tests expect a refusal. The rate
    // and the block size stand in the other order in ProcessSetup than in the arguments.
    tresult setup(int32 sampleSize, double rate, int32 maxBlock)
    {
        ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
        return processor()->setupProcessing(setup);
    }

    // Gives the input and the output bus the same arrangement. The assertion leaves this helper
    // only, not the test that calls it.
    void setArrangement(SpeakerArrangement arrangement)
    {
        ASSERT_EQ(processor()->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultOk);
    }

    // Makes one reference for each kernel the plugin has now, with the same serial and an empty
    // history. Call it after the set-up and before the first block with samples, or the references
    // start out of step with the kernels.
    std::vector<ReferenceKernel> references()
    {
        std::vector<ReferenceKernel> kernels;
        for (uint32_t c = 0; c < plugin()->getKernelCount(); ++c) {
            kernels.push_back({plugin()->kernel(c)->serial});
        }
        return kernels;
    }

    // Runs a block of n samples starting at sample `start` of the input signal and checks every
    // output sample against the reference kernels (outputs beyond them are zero).
    void runAndCheck(ProcessBuffers& buffers, int32 sampleSize, int32 inputs, int32 outputs, int64_t start,
                     int32 n, std::vector<ReferenceKernel>& kernels)
    {
        // A value the checks never expect, so an output sample that was not written is noticed.
        // This must come before the inputs are set, since in place both share the same memory.
        buffers.fillOutputs(99.0);
        for (int32 c = 0; c < inputs; ++c) {
            for (int32 j = 0; j < n; ++j) {
                buffers.setInput(c, j, input(c, start + j));
            }
        }
        ASSERT_EQ(processor()->process(buffers.prepare(n)), kResultOk);
        // A channel is filtered from input to output only if it has an input, an output and a
        // kernel. One input, two outputs and two kernels give 1, and output 1 must then be zero.
        const int32 shared = std::min({inputs, outputs, static_cast<int32>(kernels.size())});
        for (int32 j = 0; j < n; ++j) {
            for (int32 c = 0; c < static_cast<int32>(kernels.size()); ++c) {
                // Kernels beyond the shared channels are stepped with zeros, though their results
                // are compared with nothing.
                const double x = c < shared ? input(c, start + j) : 0.0;
                // A 32-bit buffer holds the input rounded to float, so the reference must start
                // from that rounded value. The filter itself still runs in double, and only its
                // output is rounded again below.
                const double y = kernels[static_cast<size_t>(c)].next(
                    sampleSize == kSample32 ? static_cast<double>(static_cast<float>(x)) : x);
                if (c < shared) {
                    const double expected = sampleSize == kSample32 ? static_cast<double>(static_cast<float>(y)) : y;
                    ASSERT_EQ(buffers.getOutput(c, j), expected) << "channel " << c << " sample " << j;
                }
            }
            for (int32 c = shared; c < outputs; ++c) {
                ASSERT_EQ(buffers.getOutput(c, j), 0.0) << "channel " << c << " sample " << j;
            }
        }
    }
};

} // namespace

TEST_F(Vst3ProcessingTest, OddRatesAndBlockSizesInBothWidthsInPlaceAndApart)
{
    const double rates[] = {1000.0, 44100.0, 48000.0, 176400.0, 1411200.0};
    // An empty block, a single sample, odd lengths and the full maximum of 8192. Together they
    // make 13297 frames, the total the kernel must have counted at the end.
    const int32 blocks[] = {0, 1, 4097, 8192, 7, 1000};
    for (int32 sampleSize : {kSample32, kSample64}) {
        for (bool inPlace : {false, true}) {
            for (double rate : rates) {
                SCOPED_TRACE(testing::Message() << "size " << sampleSize << " in place " << inPlace << " rate " << rate);
                // A fresh instance for each combination, so that no filter history or frame count
                // is carried over from the one before.
                ASSERT_TRUE(create());
                ASSERT_EQ(setup(sampleSize, rate, 8192), kResultOk);
                ASSERT_EQ(instance.setProcessing(true), kResultOk);
                ASSERT_EQ(plugin()->getKernelCount(), 2u);
                EXPECT_EQ(plugin()->kernel(0)->sampleRate, rate);
                std::vector<ReferenceKernel> kernels = references();
                ProcessBuffers buffers(sampleSize, 2, 2, 8192, inPlace);
                int64_t position = 0;
                for (int32 n : blocks) {
                    runAndCheck(buffers, sampleSize, 2, 2, position, n, kernels);
                    // An assertion that fails inside runAndCheck() ends only that helper, so the
                    // test has to look for it and stop by itself.
                    if (HasFatalFailure()) {
                        return;
                    }
                    // Filter history runs on from block to block, so the input signal has to go on
                    // where the last block ended.
                    position += n;
                }
                EXPECT_EQ(plugin()->kernel(0)->totalFrames, static_cast<uint64_t>(position));
            }
        }
    }
}

TEST_F(Vst3ProcessingTest, BlocksLongerThanTheMaximumRunInChunks)
{
    struct Case {
        int32 maxBlock;
        int32 n;
        uint32_t calls;
    };
    // The interleave buffer holds at most 8192 frames, whatever the host announces.
    const Case cases[] = {{512, 1000, 2}, {1, 5, 5}, {20000, 20000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxBlock << " " << c.n);
        ASSERT_TRUE(create());
        ASSERT_EQ(setup(kSample64, 48000.0, c.maxBlock), kResultOk);
        std::vector<ReferenceKernel> kernels = references();
        // The buffers are sized for the whole block, which in the first two cases is longer than
        // the announced maximum.
        ProcessBuffers buffers(kSample64, 2, 2, c.n, false);
        runAndCheck(buffers, kSample64, 2, 2, 0, c.n, kernels);
        // 1000 frames at a maximum of 512 run as 512 + 488; five frames at a maximum of 1 take
        // five calls; 20000 frames run as 8192 + 8192 + 3616.
        EXPECT_EQ(plugin()->kernel(1)->processCalls, c.calls);
        // The frames of both kernels lie interleaved in one buffer, so a kernel finds its next
        // sample two places on.
        EXPECT_EQ(plugin()->kernel(1)->lastStride, 2u);
    }
}

TEST_F(Vst3ProcessingTest, ChannelCountsThatDifferFromTheKernels)
{
    struct Case {
        SpeakerArrangement arrangement;
        int32 inputs;
        int32 outputs;
    };
    const Case cases[] = {
        {SpeakerArr::kStereo, 1, 2}, // one input: kernel 1 gets zeros, output 1 is zero
        {SpeakerArr::kMono, 1, 2},   // more outputs than kernels
        {SpeakerArr::kMono, 2, 1},
        {SpeakerArr::kStereo, 0, 2},
    };
    for (int32 sampleSize : {kSample32, kSample64}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << sampleSize << " " << c.inputs << " " << c.outputs);
            ASSERT_TRUE(create());
            // The arrangement decides how many kernels there are, so it comes before the set-up
            // and before the references are taken.
            setArrangement(c.arrangement);
            ASSERT_EQ(setup(sampleSize, 44100.0, 256), kResultOk);
            std::vector<ReferenceKernel> kernels = references();
            ProcessBuffers buffers(sampleSize, c.inputs, c.outputs, 256, true);
            runAndCheck(buffers, sampleSize, c.inputs, c.outputs, 0, 200, kernels);
            // The second block fills the 256 frames up and shows that the filter history survives
            // between blocks with these channel counts too.
            runAndCheck(buffers, sampleSize, c.inputs, c.outputs, 200, 56, kernels);
        }
    }
}

TEST_F(Vst3ProcessingTest, SilenceFlagsAreWrittenForEveryOutputChannel)
{
    setArrangement(SpeakerArr::kMono);
    ASSERT_EQ(setup(kSample32, 48000.0, 64), kResultOk);
    ProcessBuffers buffers(kSample32, 1, 3, 64, false);
    ProcessData& data = buffers.prepare(64);
    // Input and output flags both start out claiming silence. The kernel adds a constant to every
    // sample, so its output is not silent even for a silent input and bit 0 has to be cleared, as
    // do the stale bits above the three channels.
    buffers.getInputBus().silenceFlags = 1;
    buffers.getOutputBus().silenceFlags = ~uint64_t(0);
    ASSERT_EQ(processor()->process(data), kResultOk);
    // Channel 0 carries the kernel's output; channels 1 and 2 are zero.
    EXPECT_EQ(buffers.getOutputBus().silenceFlags, 0b110u);

    // Before the set-up the audio passes through, and a silent input is a silent output.
    ASSERT_TRUE(create());
    ProcessBuffers through(kSample64, 2, 2, 16, false);
    // One sample other than zero among 16 is enough to keep channel 0 from being flagged; channel
    // 1 is left silent and must get its bit.
    through.setInput(0, 3, 0.5);
    through.getOutputBus().silenceFlags = 0;
    ASSERT_EQ(processor()->process(through.prepare(16)), kResultOk);
    EXPECT_EQ(through.getOutputBus().silenceFlags, 0b10u);
}

TEST_F(Vst3ProcessingTest, WithoutAnInputBusTheOutputsGetSilence)
{
    // No input bus, or a null one: every output channel is zero and flagged silent instead of
    // keeping the host's stale memory, before the set-up and after it, in both widths.
    for (bool prepared : {false, true}) {
        for (int32 sampleSize : {kSample32, kSample64}) {
            for (bool nullInputs : {false, true}) {
                SCOPED_TRACE(testing::Message() << "prepared " << prepared << " size " << sampleSize << " null "
                                                << nullInputs);
                ASSERT_TRUE(create());
                if (prepared) {
                    ASSERT_EQ(setup(sampleSize, 48000.0, 64), kResultOk);
                }
                ProcessBuffers buffers(sampleSize, 2, 3, 64, false);
                // Stands for the stale memory: had an output been left alone, the samples would
                // still read 0.75 and the flags, cleared below, would still be 0.
                buffers.fillOutputs(0.75);
                ProcessData& data = buffers.prepare(64);
                buffers.getOutputBus().silenceFlags = 0;
                // The two ways a host can leave the input out: a null pointer with the bus count
                // still set, or a count of 0 with the pointer still there.
                if (nullInputs) {
                    data.inputs = nullptr;
                } else {
                    data.numInputs = 0;
                }
                ASSERT_EQ(processor()->process(data), kResultOk);
                for (int32 c = 0; c < 3; ++c) {
                    for (int32 j = 0; j < 64; ++j) {
                        ASSERT_EQ(buffers.getOutput(c, j), 0.0) << c << " " << j;
                    }
                }
                EXPECT_EQ(buffers.getOutputBus().silenceFlags, 0b111u);
                if (prepared) {
                    // The block still updates the plugin's parameters once, but without an input
                    // bus no kernel runs.
                    EXPECT_EQ(plugin()->updates.load(), 1);
                    EXPECT_EQ(plugin()->kernel(0)->processCalls, 0u);
                }
            }
        }
    }
}

TEST_F(Vst3ProcessingTest, BlocksOfAnotherSampleSizeThanSetUpAreRefused)
{
    // Buffers of one width announced as the other (or as no known width) are refused whole:
    // 32-bit buffers read as 64-bit ones would be read and written past their ends.
    struct Case {
        int32 setUp;
        int32 buffers;
        int32 announced;
    };
    // Each width is announced as the other one, and each is also announced as a number that is no
    // width at all.
    const Case cases[] = {{kSample32, kSample32, kSample64}, {kSample64, kSample64, kSample32},
        {kSample32, kSample32, 7}, {kSample64, kSample64, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setUp << " " << c.announced);
        ASSERT_TRUE(create());
        ASSERT_EQ(setup(c.setUp, 48000.0, 256), kResultOk);
        ProcessBuffers buffers(c.buffers, 2, 2, 256, false);
        buffers.fillOutputs(0.75);
        for (int32 j = 0; j < 256; ++j) {
            buffers.setInput(0, j, 0.5);
            buffers.setInput(1, j, -0.5);
        }
        ParameterChanges changes;
        // The block brings a parameter change as well, to show that a refusal drops the whole
        // block: there is no update and no kernel call, and the outputs keep their 0.75.
        changes.addChange(1025, 0, 1.0);
        ProcessData& data = buffers.prepare(256, &changes);
        data.symbolicSampleSize = c.announced;
        EXPECT_NE(processor()->process(data), kResultOk);
        EXPECT_EQ(plugin()->updates.load(), 0);
        EXPECT_EQ(plugin()->kernel(0)->processCalls, 0u);
        for (int32 ch = 0; ch < 2; ++ch) {
            for (int32 j = 0; j < 256; ++j) {
                ASSERT_EQ(buffers.getOutput(ch, j), 0.75);
            }
        }
        // A block of the width set up goes through.
        data.symbolicSampleSize = c.setUp;
        // The same data with just the width put right. Its 256 frames fit the announced maximum,
        // so they take one kernel call.
        EXPECT_EQ(processor()->process(data), kResultOk);
        EXPECT_EQ(plugin()->kernel(0)->processCalls, 1u);
    }
    // Before the set-up there is no width to agree with, but an unknown one is refused.
    ASSERT_TRUE(create());
    ProcessBuffers buffers(kSample32, 2, 2, 16, false);
    buffers.fillOutputs(0.75);
    ProcessData& data = buffers.prepare(16);
    data.symbolicSampleSize = 2;
    EXPECT_NE(processor()->process(data), kResultOk);
    EXPECT_EQ(buffers.getOutput(0, 0), 0.75);
}

TEST_F(Vst3ProcessingTest, BeforeTheSetUpAudioPassesThroughUnchanged)
{
    for (int32 sampleSize : {kSample32, kSample64}) {
        for (bool inPlace : {false, true}) {
            ASSERT_TRUE(create());
            // One output more than there are inputs: the first two carry the input and the third,
            // with nothing to pass on, must be zero.
            ProcessBuffers buffers(sampleSize, 2, 3, 100, inPlace);
            buffers.fillOutputs(7.0);
            for (int32 c = 0; c < 2; ++c) {
                for (int32 j = 0; j < 100; ++j) {
                    buffers.setInput(c, j, input(c, j));
                }
            }
            ParameterChanges changes;
            // A change sent before the set-up must not stop the audio from passing, and the engine
            // sees no update for it.
            changes.addChange(1026, 0, 1.0);
            ASSERT_EQ(processor()->process(buffers.prepare(100, &changes)), kResultOk);
            for (int32 j = 0; j < 100; ++j) {
                for (int32 c = 0; c < 2; ++c) {
                    ASSERT_EQ(buffers.getOutput(c, j), buffers.getInput(c, j));
                }
                ASSERT_EQ(buffers.getOutput(2, j), 0.0);
            }
            EXPECT_EQ(plugin()->updates.load(), 0);
        }
    }
}

TEST_F(Vst3ProcessingTest, SetUpsThatCannotBeMetAreRefused)
{
    ASSERT_EQ(setup(kSample64, 96000.0, 128), kResultOk);
    // Remembered so that the check below can tell that the refused set-ups made no new kernels.
    const uint32_t created = plugin()->created();
    struct Case {
        int32 sampleSize;
        double rate;
        int32 maxBlock;
    };
    // Each row spoils one value and keeps the other two good, so a refusal can only come from that
    // value. NaN needs its own row because every ordered comparison with it is false, so a test
    // for rate <= 0 alone would let it in.
    const Case cases[] = {
        {kSample64, 48000.0, 0},
        {kSample64, 48000.0, -5},
        {kSample64, 0.0, 512},
        {kSample64, -44100.0, 512},
        {kSample64, std::numeric_limits<double>::quiet_NaN(), 512},
        {kSample64, std::numeric_limits<double>::infinity(), 512},
        {2, 48000.0, 512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setup(c.sampleSize, c.rate, c.maxBlock), kResultFalse);
    }
    EXPECT_TRUE(contains(moduleLog(), "Vst3Plugin::setupProcessing: Invalid maximum block size (0)."));
    EXPECT_TRUE(contains(moduleLog(), "Vst3Plugin::setupProcessing: Invalid sample rate (nan)."));
    // The earlier set-up stands.
    EXPECT_EQ(plugin()->created(), created);
    EXPECT_EQ(plugin()->kernel(0)->sampleRate, 96000.0);
    std::vector<ReferenceKernel> kernels = references();
    ProcessBuffers buffers(kSample64, 2, 2, 300, false);
    runAndCheck(buffers, kSample64, 2, 2, 0, 300, kernels);
    // 300 frames run as 128 + 128 + 44, so the block size of the first set-up still holds, not the
    // 512 of the refused ones.
    EXPECT_EQ(plugin()->kernel(0)->processCalls, 3u);
}

TEST_F(Vst3ProcessingTest, EmptyBlocksWithoutBuffersStillCarryParameters)
{
    ASSERT_EQ(setup(kSample32, 48000.0, 512), kResultOk);
    ParameterChanges changes;
    changes.addChange(1025, 0, 1.0);
    // All zero: no buses, no samples and a sample size of kSample32, whose value is 0. That is why
    // this test sets up for 32 bits; with another width the block would be refused.
    ProcessData data{};
    data.inputParameterChanges = &changes;
    ASSERT_EQ(processor()->process(data), kResultOk);
    EXPECT_EQ(plugin()->updates.load(), 1);
    // Ids count from 1024, so 1025 is the parameter at index 1.
    EXPECT_EQ(plugin()->seen[1].load(), 1.0);
    EXPECT_EQ(plugin()->kernel(0)->processCalls, 0u);

    // Buses announced without buffers: the kernels meter silence and nothing is written.
    AudioBusBuffers bus{};
    bus.numChannels = 2;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &bus;
    data.outputs = &bus;
    data.numSamples = 64;
    ASSERT_EQ(processor()->process(data), kResultOk);
    EXPECT_EQ(plugin()->kernel(0)->totalFrames, 64u);
    // A negative sample count is an empty block.
    data.numSamples = -3;
    ASSERT_EQ(processor()->process(data), kResultOk);
    EXPECT_EQ(plugin()->kernel(0)->totalFrames, 64u);
    // One update for each of the three calls, the empty and the negative one included.
    EXPECT_EQ(plugin()->updates.load(), 3);
}

TEST_F(Vst3ProcessingTest, QueuesGiveTheirLastPointClampedToTheRange)
{
    ASSERT_EQ(setup(kSample64, 48000.0, 64), kResultOk);
    ProcessBuffers buffers(kSample64, 2, 2, 64, true);
    ParameterChanges changes;
    struct Case {
        std::vector<std::pair<int32, double>> points;
        double plain;
        int32 index;
    };
    // The parameter runs from 0 to 3, so a normalized 2/3 gives 2.0 and 0.5 gives 1.5, whose index
    // is rounded up to 2. The order of the rows matters: the NaN row expects the 0.0 that the row
    // before it left behind.
    const Case cases[] = {
        {{{0, 1.0}, {10, 0.0}, {20, 2.0 / 3.0}}, 2.0, 2}, // the last point counts
        {{{0, 1.0 / 3.0}}, 1.0, 1},
        {{{5, 5.0}}, 3.0, 3},                            // beyond 1: the top of the range
        {{{5, -1.0}}, 0.0, 0},
        {{{5, std::numeric_limits<double>::quiet_NaN()}}, 0.0, 0}, // refused: the value stays
        {{{0, 0.5}}, 1.5, 2},
    };
    for (const Case& c : cases) {
        changes.clear();
        for (const auto& [offset, value] : c.points) {
            changes.addChange(1026, offset, value);
        }
        ASSERT_EQ(processor()->process(buffers.prepare(64, &changes)), kResultOk);
        EXPECT_EQ(plugin()->seen[2].load(), c.plain);
        EXPECT_EQ(plugin()->upsampleIndex.load(), c.index);
    }

    // Unknown ids, the program-change id and empty queues are skipped.
    changes.clear();
    changes.addChange(1027, 0, 1.0);
    changes.addChange(2, 0, 1.0);
    int32 index = 0;
    // Makes a queue with no points in it, so there is no last point to take and the value at index
    // 0 stays as it was.
    changes.addParameterData(1024, index);
    ASSERT_EQ(processor()->process(buffers.prepare(64, &changes)), kResultOk);
    EXPECT_EQ(plugin()->seen[0].load(), 0.0);
    // Still the value from the last row above, so none of the skipped queues touched it.
    EXPECT_EQ(plugin()->seen[2].load(), 1.5);
}

TEST_F(Vst3ProcessingTest, TransportFromTheProcessContext)
{
    ASSERT_EQ(setup(kSample64, 48000.0, 64), kResultOk);
    ProcessBuffers buffers(kSample64, 2, 2, 64, true);
    // Without a process context the plugin is told that it is playing, with a position of 0 that
    // is marked as not valid.
    ASSERT_EQ(processor()->process(buffers.prepare(64)), kResultOk);
    EXPECT_TRUE(plugin()->playing.load());
    EXPECT_FALSE(plugin()->valid.load());
    EXPECT_EQ(plugin()->position.load(), 0.0);

    ProcessContext context{};
    context.state = ProcessContext::kPlaying;
    // Too large for 32 bits, so a position narrowed on its way would show; a double still holds it
    // exactly.
    context.projectTimeSamples = 123456789012;
    ASSERT_EQ(processor()->process(buffers.prepare(64, nullptr, nullptr, &context)), kResultOk);
    EXPECT_TRUE(plugin()->playing.load());
    EXPECT_TRUE(plugin()->valid.load());
    EXPECT_EQ(plugin()->position.load(), 123456789012.0);

    // Recording without the playing bit: the playing state has to come from kPlaying alone.
    context.state = ProcessContext::kRecording;
    ASSERT_EQ(processor()->process(buffers.prepare(64, nullptr, nullptr, &context)), kResultOk);
    EXPECT_FALSE(plugin()->playing.load());
}

TEST_F(Vst3ProcessingTest, OnlyValuesThePluginChangedGoBackToTheHost)
{
    ASSERT_EQ(setup(kSample64, 48000.0, 64), kResultOk);
    ProcessBuffers buffers(kSample64, 2, 2, 64, true);
    ParameterChanges input;
    ParameterChanges output;
    input.addChange(1024, 0, 1.0);
    ASSERT_EQ(processor()->process(buffers.prepare(64, &input, &output)), kResultOk);
    // The host sent this value itself, so it is not sent back.
    EXPECT_EQ(output.getParameterCount(), 0);

    // Makes the test plugin change the parameter at index 2 to 2.0 by itself. The host must see it
    // under id 1024 + 2 = 1026, normalized to 2.0 / 3.0.
    plugin()->forceValue.store(2.0);
    plugin()->forceIndex.store(2);
    ASSERT_EQ(processor()->process(buffers.prepare(64, nullptr, &output)), kResultOk);
    ASSERT_EQ(output.getParameterCount(), 1);
    IParamValueQueue* queue = output.getParameterData(0);
    EXPECT_EQ(queue->getParameterId(), 1026u);
    ASSERT_EQ(queue->getPointCount(), 1);
    // Starts at a value the queue should not give, so that the 0 checked below must have been
    // written by getPoint.
    int32 offset = -1;
    ParamValue value = 0.0;
    ASSERT_EQ(queue->getPoint(0, offset, value), kResultOk);
    EXPECT_EQ(offset, 0);
    EXPECT_DOUBLE_EQ(value, 2.0 / 3.0);

    // The same value again is no change.
    output.clear();
    ASSERT_EQ(processor()->process(buffers.prepare(64, nullptr, &output)), kResultOk);
    EXPECT_EQ(output.getParameterCount(), 0);
}

TEST_F(Vst3ProcessingTest, ARestoredStateReachesTheEngineAtTheNextBlock)
{
    ASSERT_EQ(setup(kSample32, 48000.0, 64), kResultOk);
    ProcessBuffers buffers(kSample32, 2, 2, 64, true);
    // The state is packed little-endian without padding: a 32-bit integer, three doubles and
    // another 32-bit integer, 32 bytes in all. The third value, 5.0, lies beyond the range and
    // must arrive as 3.0.
    ASSERT_EQ(setState(pythonPack("<I3dI", "3, 1.0, 1.0, 5.0, 0")), kResultOk);
    ASSERT_EQ(processor()->process(buffers.prepare(64)), kResultOk);
    EXPECT_EQ(plugin()->seen[0].load(), 1.0);
    EXPECT_EQ(plugin()->seen[1].load(), 1.0);
    EXPECT_EQ(plugin()->seen[2].load(), 3.0);
    EXPECT_EQ(plugin()->upsampleIndex.load(), 3);

    // A queue in the same block as a restored state wins over it.
    ASSERT_EQ(setState(pythonPack("<I3dI", "3, 0.0, 0.0, 0.0, 0")), kResultOk);
    ParameterChanges changes;
    changes.addChange(1026, 0, 1.0 / 3.0);
    ASSERT_EQ(processor()->process(buffers.prepare(64, &changes)), kResultOk);
    EXPECT_EQ(plugin()->seen[0].load(), 0.0);
    EXPECT_EQ(plugin()->seen[2].load(), 1.0);
    // The saved state holds the value from the queue, 1/3 of the range or 1.0, and not the 0.0
    // restored before it.
    EXPECT_EQ(getState(), pythonPack("<I3dI", "3, 0.0, 0.0, 1.0, 0"));
}

TEST_F(Vst3ProcessingTest, StartingOrStoppingResetsTheKernels)
{
    ASSERT_EQ(setup(kSample32, 48000.0, 64), kResultOk);
    ASSERT_EQ(processor()->setProcessing(true), kResultOk);
    ASSERT_EQ(processor()->setProcessing(false), kResultOk);
    // One request from the start and one from the stop; the set-up before them adds none.
    EXPECT_EQ(plugin()->kernel(0)->resetRequests.load(), 2);
    EXPECT_EQ(plugin()->kernel(1)->resetRequests.load(), 2);
}
