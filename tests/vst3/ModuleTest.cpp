// The test plug-in loaded through the test host, as a host loads a bundle.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "TestGain.h"
#include "host/ComponentHandler.h"
#include "host/MemoryStream.h"
#include "host/ParameterChanges.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// Spreads four 32-bit words over the 16 bytes of a class ID, most significant byte first: i = 5
// takes word 1 shifted right by 16. The order has to match the one the factory uses, or the class
// is not found when an instance is created.
void classId(TUID cid)
{
    for (int i = 0; i < 16; ++i) {
        cid[i] = static_cast<char>((testgain::kClassWords[i / 4] >> (24 - 8 * (i % 4))) & 0xFF);
    }
}

// Loads the bundle anew for each test and supplies the ID and host context an instance needs.
// Tests that want an instance call createInstance() themselves.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.load(TEST_GAIN_BUNDLE)) << module.getError();
        classId(cid);
        context = new FObject;
    }
    void TearDown() override
    {
        // The instance holds a reference to the context, so it has to go first. Some tests have
        // already destroyed it by now, so destroy() must accept a second call.
        instance.destroy();
        // A result above zero means that the plug-in or the test host kept a reference to the
        // context.
        EXPECT_EQ(context->release(), 0u);
    }

    bool createInstance() { return instance.create(module.getFactory(), cid, context); }

    // Declared before the instance because members are destroyed in reverse order: the library
    // must stay loaded while objects whose code lives in it can still be released.
    PluginModule module;
    PluginInstance instance;
    TUID cid{};
    FObject* context = nullptr;
};

} // namespace

TEST_F(ModuleTest, BundleLayoutAndExports)
{
    const std::filesystem::path bundle(TEST_GAIN_BUNDLE);
    EXPECT_TRUE(std::filesystem::is_regular_file(bundle / "Contents/x86_64-linux/TestGain.so"));
    EXPECT_TRUE(std::filesystem::is_directory(bundle / "Contents/Resources"));
    const std::string library = bundle.string() + "/Contents/x86_64-linux/TestGain.so";
    // The trailing slash must not end up doubled in the path.
    EXPECT_EQ(PluginModule::getLibraryPath(bundle.string() + "/"), library);

    // Only the entry points leave the module.
    const std::string command = "nm -D --defined-only '" + PluginModule::getLibraryPath(TEST_GAIN_BUNDLE) + "'";
    // nm lists the dynamic symbols that the library itself defines. The single quotes keep a path
    // with spaces in one piece for the shell.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::string text(line);
        // fgets keeps the newline. On a line of nothing else, find_last_not_of returns npos, and
        // npos + 1 wraps to 0, which erases the whole text.
        text.erase(text.find_last_not_of("\n") + 1);
        // The symbol name is the last column, after the address and the type letter.
        names.insert(text.substr(text.find_last_of(' ') + 1));
    }
    // The exit status has to be read before the names are judged, since a failed nm would look
    // like a library with missing exports.
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {"GetPluginFactory", "ModuleEntry", "ModuleExit", "bundleEntry",
                                            "bundleExit"};
    EXPECT_EQ(names, expected);
}

TEST_F(ModuleTest, LoadFailures)
{
    PluginModule missing;
    EXPECT_FALSE(missing.load("/nonexistent/Nothing.vst3"));
    // After a failed load the error text gives the reason, and the factory stays null.
    EXPECT_NE(missing.getError().find("cannot open"), std::string::npos);
    EXPECT_EQ(missing.getFactory(), nullptr);
}

TEST_F(ModuleTest, EntryCallsAreCounted)
{
    // Loading has already called the entry once, so the count starts at 1. The calls below take it
    // to 2, 1 and 0, the third exit is refused, and the last entry restores 1.
    auto entry = module.getModuleEntry();
    auto exit = module.getModuleExit();
    EXPECT_TRUE(entry(module.getHandle()));
    EXPECT_TRUE(exit());
    EXPECT_TRUE(exit()); // balances the loader's entry
    EXPECT_FALSE(exit()); // one exit too many
    EXPECT_TRUE(entry(module.getHandle())); // for the loader's exit at unload
}

TEST_F(ModuleTest, FactoryIsSharedAndDescribesTheClass)
{
    IPluginFactory* factory = module.getFactory();
    IPluginFactory* again = module.getPluginFactoryFunction()();
    EXPECT_EQ(again, factory);
    // One reference belongs to the loader, the call above added the second, and this is the third.
    // The two releases leave the loader's own in place.
    EXPECT_EQ(factory->addRef(), 3u);
    factory->release();
    again->release();

    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, testgain::kVendor);
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory->countClasses(), 1);
    PClassInfo classInfo{};
    ASSERT_EQ(factory->getClassInfo(0, &classInfo), kResultOk);
    // A class ID is 16 raw bytes that may include zeros, so a string comparison would not do.
    EXPECT_EQ(std::memcmp(classInfo.cid, cid, sizeof(TUID)), 0);
    EXPECT_EQ(static_cast<unsigned char>(classInfo.cid[0]), 0x5A); // most significant byte of word 0
    EXPECT_STREQ(classInfo.category, "Audio Module Class");

    void* obj = nullptr;
    // A successful query adds a reference, which factory3->release() gives back below.
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid, &obj), kResultOk);
    auto* factory3 = static_cast<IPluginFactory3*>(obj);
    PClassInfoW infoW{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
    EXPECT_EQ(std::u16string(infoW.name), u"Test Gain");
    EXPECT_EQ(std::u16string(infoW.sdkVersion), u"VST 3.7.5");
    EXPECT_STREQ(infoW.subCategories, "Fx");
    EXPECT_EQ(factory3->setHostContext(context), kNotImplemented);
    factory3->release();

    // Starts as a non-null dummy value to show that a refused request clears the pointer, so a
    // caller never picks up a stale one.
    obj = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->createInstance(cid, "not an interface", &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

TEST_F(ModuleTest, InstanceAsAHostSetsItUp)
{
    ASSERT_TRUE(createInstance()) << instance.getError();
    // Component and controller are one object here, which is why their references add up in a
    // single count.
    EXPECT_TRUE(instance.isSingleComponent());
    // The component holds the references of the component, processor and controller pointers.
    EXPECT_EQ(instance.getComponent()->addRef(), 4u);
    instance.getComponent()->release();
    // One reference is the fixture's and one is held on behalf of the instance.
    EXPECT_EQ(context->getRefCount(), 2u);

    BusInfo bus{};
    ASSERT_EQ(instance.getComponent()->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(std::u16string(bus.name), u"Output");
    EXPECT_EQ(instance.getController()->getParameterCount(), 1);

    auto* handler = new ComponentHandler;
    EXPECT_EQ(instance.getController()->setComponentHandler(handler), kResultOk);
    EXPECT_EQ(handler->getRefCount(), 2u);
    instance.destroy(); // detaches the handler and terminates
    // Both counts are back to the test's own references, so destroy() has let go of the handler
    // and the context.
    EXPECT_EQ(handler->getRefCount(), 1u);
    EXPECT_EQ(context->getRefCount(), 1u);
    handler->release();
}

TEST_F(ModuleTest, ProcessesBothSampleSizesInPlaceAndSeparate)
{
    struct Case {
        int32 sampleSize;
        bool inPlace;
        int32 inputs;
        int32 outputs;
    };
    const Case cases[] = {
        {kSample32, false, 2, 2}, {kSample32, true, 2, 2}, {kSample64, false, 2, 2},
        {kSample64, true, 2, 2},  {kSample32, false, 1, 2}, {kSample64, true, 1, 2},
    };
    // Each case builds and destroys its own instance, so no gain or setup carries over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.sampleSize << " inPlace " << c.inPlace << " in "
                                        << c.inputs << " out " << c.outputs);
        ASSERT_TRUE(createInstance()) << instance.getError();
        ASSERT_EQ(instance.activate(c.sampleSize, 44100., 256), kResultOk);
        ASSERT_EQ(instance.setProcessing(true), kResultOk);

        ProcessBuffers buffers(c.sampleSize, c.inputs, c.outputs, 256, c.inPlace);
        // The fill comes before the inputs are set, because in-place cases share the memory and
        // would lose their input otherwise. The value 99 also marks samples that process() must
        // leave alone: the buffers hold 256 but just 200 are processed.
        buffers.fillOutputs(99.);
        for (int32 ch = 0; ch < c.inputs; ++ch) {
            for (int32 j = 0; j < 200; ++j) {
                buffers.setInput(ch, j, 0.001 * j - 0.1 * ch);
            }
        }
        ParameterChanges changes;
        // The gain is twice the normalized value, so 0.25 gives 0.5. It applies from sample 0 on,
        // and the points at 0 and 50 leave no trace in the output.
        changes.addChange(testgain::kGainId, 0, 1.);
        changes.addChange(testgain::kGainId, 50, 0.1);
        changes.addChange(testgain::kGainId, 199, 0.25); // the last point counts: gain 0.5
        ASSERT_EQ(instance.getProcessor()->process(buffers.prepare(200, &changes)), kResultOk);
        for (int32 ch = 0; ch < c.outputs; ++ch) {
            for (int32 j = 0; j < 256; ++j) {
                // For channel 1 and j = 150 the input is 0.15 - 0.1 = 0.05 and the output half of
                // that. An output channel without an input has to be silent, not left at 99.
                const double expected = j >= 200 ? 99. : ch < c.inputs ? 0.5 * (0.001 * j - 0.1 * ch) : 0.;
                if (c.sampleSize == kSample64) {
                    // Exact equality works because multiplying by 0.5 loses no bits in binary
                    // floating point.
                    ASSERT_EQ(buffers.getOutput(ch, j), expected) << ch << " " << j;
                } else {
                    // The input was rounded to float before the gain, so the expected value
                    // repeats that order: doubling recovers the input, the cast rounds it, and 0.5
                    // scales it. The untouched 99 survives this as 198 * 0.5.
                    ASSERT_EQ(buffers.getOutput(ch, j), static_cast<double>(static_cast<float>(
                                                            0.5 * static_cast<float>(expected * 2.))))
                        << ch << " " << j;
                }
            }
        }
        instance.destroy();
    }
}

TEST_F(ModuleTest, EmptyBlocksAreAccepted)
{
    ASSERT_TRUE(createInstance());
    ASSERT_EQ(instance.activate(kSample64, 1000., 8192), kResultOk);
    // Zero samples, no buses and null buffer pointers: process() has to return before it touches a
    // channel.
    ProcessData data{};
    data.symbolicSampleSize = kSample64;
    EXPECT_EQ(instance.getProcessor()->process(data), kResultOk);
    // A sample size that is neither kSample32 nor kSample64 is refused.
    EXPECT_EQ(instance.activate(3, 44100., 512), kResultFalse);
}

TEST_F(ModuleTest, StateRoundTripThroughShortReads)
{
    ASSERT_TRUE(createInstance());
    // Set through the controller and saved through the component, which works because both share
    // one parameter.
    ASSERT_EQ(instance.getController()->setParamNormalized(testgain::kGainId, 0.75), kResultOk);
    auto* stream = new MemoryStream;
    ASSERT_EQ(instance.getComponent()->getState(stream), kResultOk);
    // The layout is little endian: a 32-bit integer, then a double, whose 0.75 is
    // 3FE8000000000000.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x3F}; // 1, then 0.75
    EXPECT_EQ(stream->getData(), expected);
    instance.destroy();

    ASSERT_TRUE(createInstance());
    // Saving left the position at the end, so the stream has to be rewound before a new instance
    // reads it.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    // One byte per read makes setState() collect its 12 bytes in pieces.
    stream->setMaxReadSize(1);
    ASSERT_EQ(instance.getComponent()->setState(stream), kResultOk);
    EXPECT_EQ(instance.getController()->getParamNormalized(testgain::kGainId), 0.75);
    String128 text;
    ASSERT_EQ(instance.getController()->getParamStringByValue(testgain::kGainId, 0.75, text), kResultOk);
    // The text shows the plain gain, 2 * 0.75, with four decimals.
    EXPECT_EQ(std::u16string(text), u"1.5000");

    // A stream that ends inside the value: refused, the value stays.
    auto* truncated = new MemoryStream(std::vector<uint8_t>(expected.begin(), expected.begin() + 10));
    // Ten bytes hold the integer and six of the double's eight bytes.
    EXPECT_EQ(instance.getComponent()->setState(truncated), kResultFalse);
    EXPECT_EQ(instance.getController()->getParamNormalized(testgain::kGainId), 0.75);
    EXPECT_EQ(instance.getComponent()->setState(nullptr), kResultFalse);
    truncated->release();
    stream->release();
}
