// The adaptor as the host's component and edit controller: buses, parameters, units and the
// component state.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BundleFixture.h"
#include "PythonPack.h"

using namespace bundletest;

namespace {

// Reads the buses back through the processor and has Python build the expected states, so the
// adaptor's bytes are compared with an encoding it did not make itself.
class Vst3ComponentTest : public BundleFixture {
protected:
    // Input first, output second. A failed query leaves its arrangement at 0, so the caller's
    // comparison fails as well.
    std::pair<SpeakerArrangement, SpeakerArrangement> arrangements()
    {
        SpeakerArrangement input = 0;
        SpeakerArrangement output = 0;
        EXPECT_EQ(processor()->getBusArrangement(kInput, 0, input), kResultOk);
        EXPECT_EQ(processor()->getBusArrangement(kOutput, 0, output), kResultOk);
        return {input, output};
    }

    // The component state of three values and no chunk, as Python packs it.
    static std::vector<uint8_t> packed(const std::string& values)
    {
        // "<" means little-endian without padding: a 4-byte count, three 8-byte doubles and a
        // 4-byte chunk size. The values are Python source text, which lets a test pass
        // float('nan').
        return pythonPack("<I3dI", "3, " + values + ", 0");
    }
};

constexpr SpeakerArrangement MONO = SpeakerArr::kMono;
constexpr SpeakerArrangement STEREO = SpeakerArr::kStereo;
// One bit per speaker: 0x3F has six bits set, hence six channels, and 0x7 has three.
constexpr SpeakerArrangement SURROUND_5_1 = 0x3F;
constexpr SpeakerArrangement LRC = 0x7;

} // namespace

TEST_F(Vst3ComponentTest, BusesAfterInitialize)
{
    ASSERT_EQ(component()->getBusCount(kAudio, kInput), 1);
    ASSERT_EQ(component()->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component()->getBusCount(kEvent, kInput), 0);
    for (BusDirection direction : {kInput, kOutput}) {
        BusInfo info{};
        ASSERT_EQ(component()->getBusInfo(kAudio, direction, 0, info), kResultOk);
        EXPECT_EQ(std::u16string(info.name), direction == kInput ? u"Input" : u"Output");
        EXPECT_EQ(info.channelCount, 2);
        EXPECT_EQ(info.busType, kMain);
        EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
    }
}

TEST_F(Vst3ComponentTest, BusNegotiation)
{
    struct Case {
        SpeakerArrangement input;
        SpeakerArrangement output;
        tresult result;
        SpeakerArrangement gotInput;
        SpeakerArrangement gotOutput;
    };
    // kResultFalse here does not mean that nothing happened: the buses move to the closest layout
    // the adaptor has, and the host must read them back. Stereo in with mono out, for example,
    // leaves both stereo. The rows share one instance, so each starts from what the row before
    // left.
    const Case cases[] = {
        {MONO, MONO, kResultOk, MONO, MONO},
        {STEREO, STEREO, kResultOk, STEREO, STEREO},
        {STEREO, MONO, kResultFalse, STEREO, STEREO},            // counts differ: the input's count
        {MONO, STEREO, kResultFalse, MONO, MONO},
        {SURROUND_5_1, SURROUND_5_1, kResultFalse, STEREO, STEREO}, // cut to the maximum of 2
        {LRC, LRC, kResultFalse, STEREO, STEREO},
        {0x5, 0x5, kResultFalse, STEREO, STEREO},                  // two channels, not a listed layout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.input << " " << c.output);
        // Copies, because the call takes pointers to non-const arrangements and the table is
        // const.
        SpeakerArrangement input = c.input;
        SpeakerArrangement output = c.output;
        EXPECT_EQ(processor()->setBusArrangements(&input, 1, &output, 1), c.result);
        EXPECT_EQ(arrangements(), std::make_pair(c.gotInput, c.gotOutput));
    }

    // Refused outright: the buses keep what they have.
    SpeakerArrangement mono[2] = {MONO, MONO};
    // Mono first, because a refused call that still fell back to stereo would otherwise go
    // unnoticed in the comparison below.
    ASSERT_EQ(processor()->setBusArrangements(mono, 1, mono, 1), kResultOk);
    SpeakerArrangement empty = 0;
    EXPECT_EQ(processor()->setBusArrangements(&empty, 1, &empty, 1), kResultFalse); // no layout of 0 channels
    SpeakerArrangement stereo[2] = {STEREO, STEREO};
    EXPECT_EQ(processor()->setBusArrangements(stereo, 2, stereo, 1), kResultFalse); // two input buses
    EXPECT_EQ(processor()->setBusArrangements(stereo, 0, stereo, 1), kResultFalse);
    EXPECT_EQ(processor()->setBusArrangements(nullptr, 1, stereo, 1), kResultFalse);
    EXPECT_EQ(arrangements(), std::make_pair(MONO, MONO));
    BusInfo info{};
    ASSERT_EQ(component()->getBusInfo(kAudio, kOutput, 0, info), kResultOk);
    EXPECT_EQ(info.channelCount, 1);
}

TEST_F(Vst3ComponentTest, BusNegotiationIsLoggedAtDebugLevels)
{
    probe->setLogLevel(util::LOG_LEVEL_DEBUG1);
    SpeakerArrangement input = STEREO;
    SpeakerArrangement output = MONO;
    EXPECT_EQ(processor()->setBusArrangements(&input, 1, &output, 1), kResultFalse);
    // Level 4 lines are indented by one tab.
    const std::vector<std::string> expected = {
        "Vst3Plugin::setBusArrangements",
        "\tnIns: 1",
        "\tnOuts: 1",
        "\tnInputChannels: 2",
        "\tnOutputChannels: 1",
        "\tInput and output channels do not match",
        "\tLooking for best match for desired arrangement: 3",
        "\tExact match: 3",
        "\tLooking for best match for desired arrangement: 80000",
        "\tPossible match: 3",
        "\tNon-exact match found for element: 3",
        "\tInput layout: 3",
        "\tOutput layout: 3",
        "\tSuccess: 0",
    };
    // Arrangements are logged in hex: 3 is stereo and 80000 is mono, a single bit. The mono output
    // ends up with layout 3 because the search uses the input's two channels for both buses. The
    // whole log is compared, so an extra line or a changed order fails too.
    EXPECT_EQ(moduleLog(), expected);
}

TEST_F(Vst3ComponentTest, ParametersFromTheProductsDescriptions)
{
    ASSERT_EQ(controller()->getParameterCount(), 3);
    const char16_t* titles[] = {u"Minimize", u"Peak Hold", u"Upsample Rate"};
    for (int32 i = 0; i < 3; ++i) {
        ParameterInfo info{};
        ASSERT_EQ(controller()->getParameterInfo(i, info), kResultOk);
        // Host IDs are the product's index plus 1024. ID 1026 in the other tests is therefore
        // index 2, "Upsample Rate", with its range of 0 to 3.
        EXPECT_EQ(info.id, 1024u + static_cast<uint32>(i));
        EXPECT_EQ(std::u16string(info.title), titles[i]);
        EXPECT_EQ(std::u16string(info.shortTitle), u"");
        EXPECT_EQ(std::u16string(info.units), u"");
        // A step count of 0 means continuous in VST 3, so the host sees even the boolean and
        // indexed parameters without steps.
        EXPECT_EQ(info.stepCount, 0);
        EXPECT_EQ(info.defaultNormalizedValue, 0.0);
        EXPECT_EQ(info.unitId, kRootUnitId);
        EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    }
}

TEST_F(Vst3ComponentTest, ParameterTextsAndConversions)
{
    String128 text;
    struct Case {
        ParamID id;
        double normalized;
        const char16_t* text;
    };
    // The text shows the plain value, not the normalized one: for 1026, 2/3 of the range 0 to 3 is
    // 2. A half gives 1.5, so an indexed parameter is not rounded to a whole index.
    const Case cases[] = {
        {1024, 0.0, u"0.0000"}, {1024, 1.0, u"1.0000"}, {1026, 2.0 / 3.0, u"2.0000"}, {1026, 0.5, u"1.5000"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(controller()->getParamStringByValue(c.id, c.normalized, text), kResultOk);
        EXPECT_EQ(std::u16string(text), c.text);
    }
    // One past the last ID, 1026.
    EXPECT_EQ(controller()->getParamStringByValue(1027, 0.5, text), kResultFalse);

    ParamValue normalized = -1.0;
    char16_t typed[] = u"1.5";
    ASSERT_EQ(controller()->getParamValueByString(1026, typed, normalized), kResultOk);
    // Typed text is a plain value: 1.5 / 3 = 0.5. The 5 typed next lies beyond the maximum of 3
    // and is clamped to it, which normalizes to 1.
    EXPECT_DOUBLE_EQ(normalized, 0.5);
    char16_t beyond[] = u"5";
    ASSERT_EQ(controller()->getParamValueByString(1026, beyond, normalized), kResultOk);
    EXPECT_EQ(normalized, 1.0);

    EXPECT_EQ(controller()->normalizedParamToPlain(1026, 1.0 / 3.0), 1.0);
    EXPECT_EQ(controller()->normalizedParamToPlain(1026, 1.0), 3.0);
    EXPECT_EQ(controller()->plainParamToNormalized(1026, 3.0), 1.0);
    EXPECT_EQ(controller()->plainParamToNormalized(1026, 5.0), 1.0);
    // Parameter 1025 runs from 0 to 1, so -2 is clamped to the minimum.
    EXPECT_EQ(controller()->plainParamToNormalized(1025, -2.0), 0.0);
}

// The root unit is there even without programs: it is the only unit, has no parent and carries the
// "no list" ID.
TEST_F(Vst3ComponentTest, RootUnitNamesNoProgramListWithoutPrograms)
{
    ASSERT_EQ(instance.getController()->getParameterCount(), 3); // no program-change parameter
    void* object = nullptr;
    // A successful query adds a reference, which the release at the end gives back.
    ASSERT_EQ(component()->queryInterface(IUnitInfo::iid, &object), kResultOk);
    auto* units = static_cast<IUnitInfo*>(object);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo info{};
    ASSERT_EQ(units->getUnitInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, kRootUnitId);
    EXPECT_EQ(info.parentUnitId, kNoParentUnitId);
    EXPECT_EQ(std::u16string(info.name), u"Root");
    EXPECT_EQ(info.programListId, kNoProgramListId);
    EXPECT_EQ(units->getProgramListCount(), 0);
    units->release();
}

TEST_F(Vst3ComponentTest, ProcessorAnswers)
{
    EXPECT_EQ(processor()->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(processor()->canProcessSampleSize(kSample64), kResultOk);
    // The two sample sizes are 0 and 1, so 2 is the first value that names none.
    EXPECT_EQ(processor()->canProcessSampleSize(2), kResultFalse);
    EXPECT_EQ(processor()->getLatencySamples(), test::ThreeParameterPlugin::LATENCY);
    EXPECT_EQ(processor()->getTailSamples(), 0u);
    EXPECT_EQ(controller()->createView("other"), nullptr);
    EXPECT_EQ(controller()->createView(nullptr), nullptr);
}

TEST_F(Vst3ComponentTest, SetParamNormalized)
{
    EXPECT_EQ(controller()->setParamNormalized(7, 0.5), kResultFalse);
    // Comparing the whole log also shows that the refused call wrote just this one line.
    EXPECT_EQ(moduleLog(), std::vector<std::string>{"Vst3Plugin::setParamNormalized: Invalid parameter ID (7)"});

    EXPECT_EQ(controller()->setParamNormalized(1025, 0.0), kResultOk); // unchanged: not told
    EXPECT_TRUE(plugin()->changed.empty());
    EXPECT_EQ(controller()->setParamNormalized(1025, 1.0), kResultOk);
    EXPECT_EQ(controller()->setParamNormalized(1026, 1.5), kResultOk); // clamped to 1
    EXPECT_EQ(controller()->getParamNormalized(1026), 1.0);
    // The comparison with the stored value comes after clamping: 1.5 was stored as 1, so 1.0 is no
    // change and the product is not told again.
    EXPECT_EQ(controller()->setParamNormalized(1026, 1.0), kResultOk); // the same after clamping
    // Clamping cannot bring NaN into a range, so it is refused and the old value stays.
    EXPECT_EQ(controller()->setParamNormalized(1024, std::numeric_limits<double>::quiet_NaN()), kResultFalse);
    EXPECT_EQ(controller()->getParamNormalized(1024), 0.0);
    // The product hears its own indices, not host IDs: 1025 arrives as 1 and 1026 as 2, once each.
    EXPECT_EQ(plugin()->changed, (std::vector<uint32_t>{1, 2}));
}

TEST_F(Vst3ComponentTest, FreshStateIsThirtyTwoBytesAsPythonPacksThem)
{
    const std::vector<uint8_t> expected = packed("0.0, 0.0, 0.0");
    // 4 + 3 * 8 + 4 = 32. The packing helper returns no bytes when Python cannot run, so this
    // stops the test there instead of blaming the adaptor.
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(getState(), expected);
    // The engine's defaults are the host parameters' defaults.
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(Vst3ComponentTest, StateRoundTripAndShortReads)
{
    const std::vector<uint8_t> state = packed("1.0, 1.0, 2.0");
    // Reads limited to 1 or 3 bytes split the 4-byte and 8-byte fields, so the adaptor has to go
    // on reading until a field is complete.
    for (int32 maxRead : {0, 1, 3}) {
        SCOPED_TRACE(maxRead);
        // Started anew for each round, so that `changed` holds the notifications of this restore
        // alone.
        ASSERT_TRUE(create());
        ASSERT_EQ(setState(state, maxRead), kResultOk);
        EXPECT_EQ(getState(), state);
        EXPECT_EQ(hostValues(), (std::vector<double>{1.0, 1.0, 2.0}));
        EXPECT_EQ(plugin()->changed, (std::vector<uint32_t>{0, 1, 2}));
        // A chunk size of 0 means there is no chunk, and the product is not called with an empty
        // one.
        EXPECT_EQ(plugin()->setChunkCalls, 0);
    }
    // The delegate reads the restored values back.
    double value = 0.0;
    // The delegate takes the product's index, 1, where the host would use ID 1025.
    ASSERT_TRUE(delegate()->getParameterValue(1, &value));
    EXPECT_EQ(value, 1.0);
}

TEST_F(Vst3ComponentTest, StateWithMoreOrFewerValues)
{
    // The leading count says how many doubles follow. The two surplus values must still be read
    // past, or the first 9.0 would be taken for the chunk size.
    ASSERT_EQ(setState(pythonPack("<I5dI", "5, 1.0, 0.0, 3.0, 9.0, 9.0, 0")), kResultOk);
    EXPECT_EQ(getState(), packed("1.0, 0.0, 3.0"));
    // With two values in the stream, the third parameter keeps the 3.0 of the restore before.
    ASSERT_EQ(setState(pythonPack("<I2dI", "2, 0.0, 1.0, 0")), kResultOk);
    EXPECT_EQ(getState(), packed("0.0, 1.0, 3.0"));
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 1.0, 3.0}));
}

TEST_F(Vst3ComponentTest, ValuesBeyondTheirRangesAreClamped)
{
    // -4 becomes 0 and 5 becomes 3, while 0.25 stays as it is although its parameter is boolean:
    // values are clamped, not rounded.
    ASSERT_EQ(setState(packed("-4.0, 0.25, 5.0")), kResultOk);
    EXPECT_EQ(getState(), packed("0.0, 0.25, 3.0"));
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 0.25, 3.0}));
}

TEST_F(Vst3ComponentTest, AFailedRestoreChangesNothing)
{
    // Differs from both the defaults and the values in the corrupt streams, so a reset and a
    // partial restore would each show.
    const std::vector<uint8_t> before = packed("1.0, 0.0, 2.0");
    ASSERT_EQ(setState(before), kResultOk);
    // The restore above filled this list; emptied, it shows whether a failed one notifies the
    // product.
    plugin()->changed.clear();

    const std::vector<uint8_t> good = packed("0.0, 1.0, 3.0");
    std::vector<std::vector<uint8_t>> corrupt;
    // Cuts at each length from 0 to 31 end inside the count, a value or the chunk size, or exactly
    // between two of them. The full 32 bytes are left out because they would succeed.
    for (size_t length = 0; length < good.size(); ++length) {
        corrupt.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // The bad value follows a good one, so applying values while reading them would already have
    // changed the first parameter.
    corrupt.push_back(packed("0.0, float('nan'), 3.0"));
    corrupt.push_back(pythonPack("<I3dI", "3, 0.0, 1.0, 3.0, 0xFFFFFFFF"));   // a chunk beyond any bound
    // The size promises 10 bytes and 4 follow. The three values before it are complete and valid,
    // yet they must not be applied either.
    corrupt.push_back(pythonPack("<I3dI4s", "3, 0.0, 1.0, 3.0, 10, b'abcd'")); // a chunk cut short
    corrupt.push_back(pythonPack("<I", "0xFFFFFFFF"));                         // too many values
    for (const std::vector<uint8_t>& bytes : corrupt) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        EXPECT_EQ(setState(bytes), kResultFalse);
        EXPECT_EQ(setState(bytes, 1), kResultFalse);
        EXPECT_EQ(getState(), before);
        EXPECT_EQ(hostValues(), (std::vector<double>{1.0, 0.0, 2.0}));
        EXPECT_TRUE(plugin()->changed.empty());
        EXPECT_EQ(plugin()->setChunkCalls, 0);
    }
    EXPECT_TRUE(contains(moduleLog(), "Vst3Plugin::setState: The stream ends inside the parameter values."));
    EXPECT_TRUE(contains(moduleLog(), "Vst3Plugin::setState: Chunk too large (4294967295 bytes)."));
    EXPECT_TRUE(contains(moduleLog(), "Vst3Plugin::setState: Parameter value 1 is not a number."));
    EXPECT_EQ(component()->setState(nullptr), kResultFalse);
    EXPECT_EQ(component()->getState(nullptr), kResultFalse);
}

TEST_F(Vst3ComponentTest, TheProductsChunkTravelsWithTheState)
{
    plugin()->chunk = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
    // The chunk follows its size as raw bytes, which makes 32 + 5 = 37 bytes in all.
    EXPECT_EQ(getState(), pythonPack("<I3dI5s", "3, 0.0, 0.0, 0.0, 5, bytes([0xDE, 0xAD, 0xBE, 0xEF, 1])"));

    // At 2 bytes per read the three-byte chunk needs more than one read, yet the product gets it
    // whole in a single call.
    ASSERT_EQ(setState(pythonPack("<I3dI3s", "3, 1.0, 1.0, 1.0, 3, b'xyz'"), 2), kResultOk);
    EXPECT_EQ(plugin()->setChunkCalls, 1);
    EXPECT_EQ(plugin()->receivedChunk, (std::vector<uint8_t>{'x', 'y', 'z'}));

    // A stream that refuses writes part-way fails.
    auto* full = new vst3host::MemoryStream;
    // The product still has its five-byte chunk, so the state needs 37 bytes. The values end at
    // byte 28, and a limit of 30 falls inside the chunk size.
    full->setCapacity(30);
    EXPECT_EQ(component()->getState(full), kResultFalse);
    full->release();
}

TEST_F(Vst3ComponentTest, TheControllersOwnStateIsEmpty)
{
    // Values other than the defaults, so that applying them by mistake would show in the host
    // values at the end.
    auto* stream = new vst3host::MemoryStream(packed("1.0, 1.0, 1.0"));
    EXPECT_EQ(controller()->setState(stream), kResultOk);
    EXPECT_EQ(controller()->getState(stream), kResultOk);
    // Still at the start, with the size unchanged below: neither call read or wrote a byte, though
    // both report success.
    EXPECT_EQ(stream->getPosition(), 0);
    EXPECT_EQ(stream->getData().size(), 32u);
    stream->release();
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(Vst3ComponentTest, CallsAfterTerminateFailCleanly)
{
    ASSERT_EQ(component()->terminate(), kResultOk);
    // Terminating gives up the product's plug-in object, so the calls that follow must answer
    // without it: those with a result code fail and the counts are 0.
    EXPECT_EQ(probe->getPlugin(), nullptr);
    EXPECT_EQ(setState(packed("1.0, 1.0, 1.0")), kResultFalse);
    auto* stream = new vst3host::MemoryStream;
    EXPECT_EQ(component()->getState(stream), kResultFalse);
    stream->release();
    ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
    EXPECT_EQ(processor()->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(controller()->getParameterCount(), 0);
    EXPECT_EQ(processor()->getLatencySamples(), 0u);
    // Initialized again, the instance is as new.
    ASSERT_EQ(component()->initialize(nullptr), kResultOk);
    // Zeros also show that the refused restore of 1.0 values left nothing behind for the new
    // start.
    EXPECT_EQ(getState(), packed("0.0, 0.0, 0.0"));
    EXPECT_EQ(controller()->getParameterCount(), 3);
}
