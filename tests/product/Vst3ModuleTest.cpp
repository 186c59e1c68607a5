// The product's plug-in module, loaded as a host loads it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../plg/PythonPack.h"
#include "host/MemoryStream.h"
#include "host/ParameterChanges.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// "1A33FC93-71F3F96A-8C48E010-C0C398DC", each word most significant byte first.
const unsigned char CLASS_ID[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                    0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};

// Each test gets its own fixture object, so the bundle is loaded anew for every test. The tests
// hold their plug-in instance as a local, which ends before this member does, so the module
// outlasts the objects created from it.
class Vst3ModuleTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test asks an unloaded
    // module for its factory.
    void SetUp() override { ASSERT_TRUE(module.load(VANTOR_BUNDLE)) << module.getError(); }

    vst3host::PluginModule module;
};

// Uses EXPECT because ASSERT needs a function returning void. The bytes are copied out before the
// release gives up the stream.
std::vector<uint8_t> getState(IComponent* component)
{
    auto* stream = new vst3host::MemoryStream;
    EXPECT_EQ(component->getState(stream), kResultOk);
    std::vector<uint8_t> bytes = stream->getData();
    stream->release();
    return bytes;
}

// Hands the result back unchecked, since the tests expect some states to be refused.
tresult setState(IComponent* component, const std::vector<uint8_t>& bytes)
{
    auto* stream = new vst3host::MemoryStream(bytes);
    const tresult result = component->setState(stream);
    stream->release();
    return result;
}

// struct.pack('<I3dI', 3, values, 0): the product's state.
std::vector<uint8_t> packedState(const std::string& values)
{
    // The values are pasted in as Python source, so float('nan') or a sum works as well as a
    // literal. "<" packs without padding: 4 + 3 * 8 + 4 = 32 bytes.
    return bundletest::pythonPack("<I3dI", "3, " + values + ", 0");
}

} // namespace

TEST_F(Vst3ModuleTest, TheFactoryDescribesTheProduct)
{
    PFactoryInfo factoryInfo{};
    ASSERT_EQ(module.getFactory()->getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_STREQ(factoryInfo.vendor, "Lorvane");
    ASSERT_EQ(module.getFactory()->countClasses(), 1);
    void* object = nullptr;
    // A successful query adds a reference, which the release at the end of the test gives back.
    ASSERT_EQ(module.getFactory()->queryInterface(IPluginFactory2::iid, &object), kResultOk);
    auto* factory = static_cast<IPluginFactory2*>(object);
    PClassInfo2 info{};
    ASSERT_EQ(factory->getClassInfo2(0, &info), kResultOk);
    // The class ID is 16 raw bytes without a terminator, so it is compared as memory and not as a
    // string.
    EXPECT_EQ(std::memcmp(info.cid, CLASS_ID, 16), 0);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, "Vantor K-Meter");
    EXPECT_STREQ(info.subCategories, "Fx");
    EXPECT_STREQ(info.version, "1.7.6");
    EXPECT_STREQ(info.sdkVersion, "VST 3.7.5");
    factory->release();
}

TEST_F(Vst3ModuleTest, AnInstancePassesAudioThroughAndSavesThreeValues)
{
    vst3host::PluginInstance instance;
    TUID cid;
    std::memcpy(cid, CLASS_ID, 16);
    ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();
    EXPECT_EQ(instance.getController()->getParameterCount(), 3);

    auto* stream = new vst3host::MemoryStream;
    ASSERT_EQ(instance.getComponent()->getState(stream), kResultOk);
    // A new instance holds 0.0 three times, and 0.0 is all zero bits; only the low byte of the
    // little-endian leading 3 is set.
    std::vector<uint8_t> expected(32, 0);
    expected[0] = 3;
    EXPECT_EQ(stream->getData(), expected);
    // Writing left the position at the end, so without the rewind setState would find nothing to
    // read.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(instance.getComponent()->setState(stream), kResultOk);
    stream->release();

    for (int32 sampleSize : {kSample32, kSample64}) {
        ASSERT_EQ(instance.activate(sampleSize, 44100.0, 512), kResultOk);
        ASSERT_EQ(instance.setProcessing(true), kResultOk);
        vst3host::ProcessBuffers buffers(sampleSize, 2, 2, 512, false);
        for (int32 c = 0; c < 2; ++c) {
            for (int32 j = 0; j < 512; ++j) {
                // The channel number shifts the phase, so swapped channels would show: frame 0 is
                // 0 in channel 0 and about 0.42 in channel 1.
                buffers.setInput(c, j, 0.5 * std::sin(0.03 * j + c));
            }
        }
        // 500 frames is a block shorter than the 512 announced to activate, and only those 500 are
        // compared.
        ASSERT_EQ(instance.getProcessor()->process(buffers.prepare(500)), kResultOk);
        for (int32 c = 0; c < 2; ++c) {
            for (int32 j = 0; j < 500; ++j) {
                ASSERT_EQ(buffers.getOutput(c, j), buffers.getInput(c, j));
            }
        }
        // Processing is switched off before the next pass activates the same instance with the
        // other sample size.
        ASSERT_EQ(instance.setProcessing(false), kResultOk);
    }
    instance.destroy();
}

TEST_F(Vst3ModuleTest, TheStateIsPythonsPackOfTheThreePlainValues)
{
    vst3host::PluginInstance instance;
    TUID cid;
    std::memcpy(cid, CLASS_ID, 16);
    ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();
    IComponent* component = instance.getComponent();
    ASSERT_EQ(packedState("0.0, 0.0, 0.0").size(), 32u);
    EXPECT_EQ(getState(component), packedState("0.0, 0.0, 0.0"));

    // Host automation: the last point of each queue, as plain values.
    ASSERT_EQ(instance.activate(kSample32, 48000.0, 256), kResultOk);
    ASSERT_EQ(instance.setProcessing(true), kResultOk);
    vst3host::ProcessBuffers buffers(kSample32, 2, 2, 256, false);
    vst3host::ParameterChanges changes;
    changes.addChange(1024, 0, 1.0);
    changes.addChange(1025, 0, 0.0);
    // Two points in one queue: the 1.0 at offset 100 must win over the 0.0 at offset 0.
    changes.addChange(1025, 100, 1.0);
    changes.addChange(1026, 0, 0.1);
    ASSERT_EQ(instance.getProcessor()->process(buffers.prepare(256, &changes)), kResultOk);
    // The states are compared byte for byte, so the expected value repeats the scaling: in doubles
    // 3.0 * 0.1 is 0.30000000000000004, not 0.3.
    EXPECT_EQ(getState(component), packedState("1.0, 1.0, 0.0 + 3.0 * 0.1"));

    // A restored state reads back as restored, before and after the next block.
    const std::vector<uint8_t> restored = packedState("0.0, 1.0, 2.0");
    ASSERT_EQ(setState(component, restored), kResultOk);
    EXPECT_EQ(getState(component), restored);
    // The controller must follow a state given to the component: plain 2.0 in a range of 0 to 3 is
    // 2/3 normalized.
    EXPECT_EQ(instance.getController()->getParamNormalized(1026), 2.0 / 3.0);
    // No parameter changes go with this block, so a value left from the earlier queues would show
    // up as a changed state.
    ASSERT_EQ(instance.getProcessor()->process(buffers.prepare(256)), kResultOk);
    EXPECT_EQ(getState(component), restored);

    // "Upsample Rate" 5 is clamped to 3 and meters; not a number is refused and changes nothing.
    ASSERT_EQ(setState(component, packedState("0.0, 0.0, 5.0")), kResultOk);
    EXPECT_EQ(getState(component), packedState("0.0, 0.0, 3.0"));
    // The two valid values come before the NaN and differ from the current ones, so a state
    // applied value by value would be caught by the next check.
    EXPECT_EQ(setState(component, packedState("1.0, 1.0, float('nan')")), kResultFalse);
    EXPECT_EQ(getState(component), packedState("0.0, 0.0, 3.0"));
    for (int32 c = 0; c < 2; ++c) {
        for (int32 j = 0; j < 256; ++j) {
            buffers.setInput(c, j, std::sin(0.1 * j + c));
        }
    }
    ASSERT_EQ(instance.getProcessor()->process(buffers.prepare(256)), kResultOk);
    for (int32 c = 0; c < 2; ++c) {
        for (int32 j = 0; j < 256; ++j) {
            ASSERT_EQ(buffers.getOutput(c, j), buffers.getInput(c, j));
        }
    }
    instance.destroy();
}
