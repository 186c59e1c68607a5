// Properties through the controller delegate, the delegate's edit gestures, and the
// script-facing controller over the delegate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "../dsp/AllocationCounter.h"
#include "BundleFixture.h"
#include "plg/Controller.h"

using namespace bundletest;
using Call = vst3host::ComponentHandler::Call;
using vst3host::ComponentHandler;

namespace {

// Calls the test plug-in's properties and parameters through the controller delegate and judges
// the outcome by the returned values, the plug-in's own record, the calls the host's handler
// received and the module's log. These records accumulate, so a test clears one just before the
// calls it wants to judge. Delegate calls name a parameter by index and host calls by id: index 2
// is id 1026. Properties are numbered apart from both, so 1024 is RESET as well as the host id of
// parameter 0.
class Vst3PropertyTest : public BundleFixture {
protected:
    static std::string resourcesFolder()
    {
        return std::filesystem::canonical(TEST_METER_BUNDLE).string() + "/Contents/Resources/";
    }

    // A whole gesture as the handler records it; the value travels in the perform call, while
    // begin and end carry 0.0.
    static std::vector<Call> edit(ParamID id, double normalized)
    {
        return {{ComponentHandler::kBegin, id, 0.0, 0},
                {ComponentHandler::kPerform, id, normalized, 0},
                {ComponentHandler::kEnd, id, 0.0, 0}};
    }
};

// The tests depend on the sizes as much as on the access: READING is an 8-byte double that refuses
// writes, RESET a 4-byte integer open both ways, WRITE_ONLY takes 4 bytes, FLAG is one byte and
// SHORT two.
constexpr uint32_t READING = test::ThreeParameterPlugin::PROPERTY_READING;
constexpr uint32_t RESET = test::ThreeParameterPlugin::PROPERTY_RESET;
constexpr uint32_t WRITE_ONLY = test::ThreeParameterPlugin::PROPERTY_WRITE_ONLY;
constexpr uint32_t FLAG = test::ThreeParameterPlugin::PROPERTY_FLAG;
constexpr uint32_t SHORT = test::ThreeParameterPlugin::PROPERTY_SHORT;

} // namespace

// A read needs a known, readable property and a buffer at least as large as its value. Success
// sets nBytes to the value's size; failure leaves both nBytes and the buffer as they were.
TEST_F(Vst3PropertyTest, ReadsPassOnlyWhenThePropertyIsReadableAndFits)
{
    struct Case {
        uint32_t id;
        uint32_t bufferSize;
        bool ok;
        uint32_t size; // *nBytes afterwards
        const char* log;
    };
    // The version marks the boundary: 44 bytes hold it, 43 do not. Spare room is allowed, so 64
    // bytes for READING come back as 8. The unknown and write-only ids get enough room, so size
    // cannot explain their refusal.
    const Case cases[] = {
        {READING, 8, true, 8, nullptr},
        {READING, 64, true, 8, nullptr},
        {READING, 4, false, 4, "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes=8 nBytes=4"},
        {READING, 0, false, 0, "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes=8 nBytes=0"},
        {RESET, 4, true, 4, nullptr},
        {WRITE_ONLY, 4, false, 4, "Unrecognized or write-only property: 1027."},
        {9999, 64, false, 64, "Unrecognized property: 9999."},
        {FLAG, 64, true, 1, nullptr},
        {6, 44, true, 44, nullptr},
        {6, 43, false, 43, "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes=44 nBytes=43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.bufferSize);
        moduleLog().clear();
        // The array has 64 bytes whatever size the case claims, so a stray write past a claimed 4
        // bytes hits the pattern and is noticed below.
        unsigned char buffer[64];
        std::memset(buffer, 0xAB, sizeof buffer);
        uint32_t nBytes = c.bufferSize;
        EXPECT_EQ(delegate()->getPropertyValue(c.id, buffer, &nBytes), c.ok);
        EXPECT_EQ(nBytes, c.size);
        if (!c.ok) {
            EXPECT_TRUE(std::all_of(buffer, buffer + sizeof buffer, [](unsigned char b) { return b == 0xAB; }));
        }
        EXPECT_EQ(moduleLog(), c.log != nullptr ? std::vector<std::string>{c.log} : std::vector<std::string>{});
    }

    double reading = 0.0;
    uint32_t nBytes = 8;
    ASSERT_TRUE(delegate()->getPropertyValue(READING, &reading, &nBytes));
    EXPECT_EQ(reading, -6.5);
    plg::Version version;
    nBytes = sizeof version;
    ASSERT_TRUE(delegate()->getPropertyValue(6, &version, &nBytes));
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 3);
    EXPECT_EQ(version.build, 4);
    EXPECT_STREQ(version.toString(), "2.3.4");
    // nBytes still holds the version's size, ample for an 8-byte reading, so the null buffer alone
    // causes this refusal.
    EXPECT_FALSE(delegate()->getPropertyValue(READING, nullptr, &nBytes));
    EXPECT_FALSE(delegate()->getPropertyValue(READING, &reading, nullptr));
}

// This property's size follows the place of the bundle: the length of the path plus one for the
// closing null. A path of 50 characters needs 51 bytes, and 50 must fail.
TEST_F(Vst3PropertyTest, TheResourcesFolderIsSizedAtEveryRequest)
{
    char path[4096];
    uint32_t nBytes = sizeof path;
    ASSERT_TRUE(delegate()->getPropertyValue(1, path, &nBytes));
    EXPECT_EQ(std::string(path), resourcesFolder());
    EXPECT_EQ(nBytes, resourcesFolder().size() + 1);
    nBytes = static_cast<uint32_t>(resourcesFolder().size());
    EXPECT_FALSE(delegate()->getPropertyValue(1, path, &nBytes));
}

// Unlike a read, a write must match the size exactly, and spare bytes are no excuse. A wrong size
// or a null value is dropped silently, while an unknown or read-only id leaves a log line.
TEST_F(Vst3PropertyTest, WritesPassOnlyAtThePropertysExactSize)
{
    const int32_t channel = 1;
    const double eight = 1.0;
    delegate()->setPropertyValue(RESET, &channel, 4);
    EXPECT_EQ(plugin()->lastWriteId, RESET);
    EXPECT_EQ(plugin()->lastWrite, 1);

    plugin()->lastWriteId = 0;
    delegate()->setPropertyValue(RESET, &eight, 8); // wrong size: ignored without a log line
    delegate()->setPropertyValue(RESET, &channel, 0);
    delegate()->setPropertyValue(RESET, nullptr, 4);
    EXPECT_EQ(plugin()->lastWriteId, 0u);
    EXPECT_TRUE(moduleLog().empty());

    delegate()->setPropertyValue(WRITE_ONLY, &channel, 4);
    EXPECT_EQ(plugin()->lastWriteId, WRITE_ONLY);
    const uint8_t on = 1;
    delegate()->setPropertyValue(FLAG, &on, 1);
    EXPECT_EQ(plugin()->flag, 1);

    delegate()->setPropertyValue(9999, &channel, 4);
    // The 8 bytes are the right size for READING, so the refusal comes from the access rule and
    // not from the size.
    delegate()->setPropertyValue(READING, &eight, 8);
    EXPECT_EQ(moduleLog(), (std::vector<std::string>{"Unrecognized property: 9999.",
                                                     "Unrecognized or read-only property: 1035."}));
}

// The host sets a normalized value and the delegate reads plain units: parameter 2 runs from 0 to
// 3, so 1/3 reads as 1.0. Index 3 is one past the last.
TEST_F(Vst3PropertyTest, DelegateParametersAreHostParametersAsPlainValues)
{
    ASSERT_EQ(controller()->setParamNormalized(1026, 1.0 / 3.0), kResultOk);
    double value = -1.0;
    ASSERT_TRUE(delegate()->getParameterValue(2, &value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(delegate()->getParameterValue(3, &value));
    EXPECT_FALSE(delegate()->getParameterValue(0, nullptr));
}

TEST_F(Vst3PropertyTest, DelegateEditsAreGesturesToTheHost)
{
    plugin()->changed.clear();
    delegate()->setParameterValue(2, 3.0);
    EXPECT_EQ(handler->getCalls(), edit(1026, 1.0));
    EXPECT_EQ(controller()->getParamNormalized(1026), 1.0);
    EXPECT_EQ(plugin()->changed, std::vector<uint32_t>{2});

    // The value the parameter already has still makes a gesture; the plug-in is not told again.
    handler->clear();
    delegate()->setParameterValue(2, 3.0);
    EXPECT_EQ(handler->getCalls(), edit(1026, 1.0));
    EXPECT_EQ(plugin()->changed, std::vector<uint32_t>{2});

    // Clamped to the range; not a number and unknown indexes send nothing.
    handler->clear();
    // Parameter 1 ends at 1.0, so 7.0 goes out as 1.0. That single expected gesture also proves
    // that the next two calls sent nothing, not even a begin.
    delegate()->setParameterValue(1, 7.0);
    delegate()->setParameterValue(0, std::numeric_limits<double>::quiet_NaN());
    delegate()->setParameterValue(3, 1.0);
    EXPECT_EQ(handler->getCalls(), edit(1025, 1.0));
    EXPECT_EQ(controller()->getParamNormalized(1024), 0.0);

    // Without a component handler the value is still set.
    controller()->setComponentHandler(nullptr);
    delegate()->setParameterValue(0, 1.0);
    EXPECT_EQ(controller()->getParamNormalized(1024), 1.0);
}

// The delegate object remains after terminate, but no plug-in answers behind it. Property calls
// log an error with the id, parameter calls log nothing, and nBytes keeps its value.
TEST_F(Vst3PropertyTest, AfterTerminateTheDelegateFailsCleanly)
{
    ASSERT_EQ(component()->terminate(), kResultOk);
    moduleLog().clear();
    double reading = 0.0;
    uint32_t nBytes = 8;
    EXPECT_FALSE(delegate()->getPropertyValue(READING, &reading, &nBytes));
    EXPECT_EQ(nBytes, 8u);
    const int32_t channel = 0;
    delegate()->setPropertyValue(RESET, &channel, 4);
    EXPECT_FALSE(delegate()->getParameterValue(0, &reading));
    delegate()->setParameterValue(0, 1.0);
    EXPECT_EQ(moduleLog(), (std::vector<std::string>{
                               "Vst3Plugin::getPropertyValue() error=\"not initialized\" id=1035",
                               "Vst3Plugin::setPropertyValue() error=\"not initialized\" id=1024"}));
}

TEST_F(Vst3PropertyTest, ADelegateThatOutlivesItsAdaptorIsDetached)
{
    plg::ControllerDelegate* kept = delegate();
    util::retain(kept);
    // The probe is a reference to the same adaptor, so it has to go before destroy can end the
    // adaptor's life.
    probe->release();
    probe = nullptr;
    instance.destroy(); // the adaptor dies; the module's log still goes to the capture
    moduleLog().clear();

    double value = 0.0;
    uint32_t nBytes = 8;
    EXPECT_FALSE(kept->getPropertyValue(READING, &value, &nBytes));
    EXPECT_FALSE(kept->getParameterValue(0, &value));
    kept->setParameterValue(0, 1.0);
    kept->setPropertyValue(RESET, &value, 4);
    EXPECT_EQ(moduleLog(), (std::vector<std::string>{"Vst3ControllerDelegate: no plug-in for property 1035.",
                                                     "Vst3ControllerDelegate: no plug-in for property 1024."}));
    // The adaptor gave up its own reference when it died, so the test now holds the last one.
    EXPECT_EQ(kept->getRefCount(), 1);
    util::release(kept);
}

// A typed getter returns the caller's default unless the property is readable and has exactly the
// type's size. Where a read should succeed, the default differs from the stored value, so a
// returned default cannot pass for a read.
TEST_F(Vst3PropertyTest, ControllerReadsTypedValuesOfExactSizes)
{
    auto* scripts = new plg::Controller(delegate());
    EXPECT_EQ(delegate()->getRefCount(), 2);
    EXPECT_EQ(std::string(scripts->getDataDirectory()), resourcesFolder());
    EXPECT_STREQ(scripts->getVersion().toString(), "2.3.4");

    EXPECT_EQ(scripts->getPropertyValueAsDouble(READING, -1.0), -6.5);
    EXPECT_EQ(scripts->getPropertyValueAsInt(READING, 7), 7);     // 8 bytes: not an int
    EXPECT_EQ(scripts->getPropertyValueAsInt(RESET, 7), 0);
    EXPECT_EQ(scripts->getPropertyValueAsDouble(RESET, 2.5), 2.5); // 4 bytes: not a double
    EXPECT_EQ(scripts->getPropertyValueAsInt(SHORT, 5), 5);       // 2 bytes: neither
    EXPECT_EQ(scripts->getPropertyValueAsBoolean(SHORT, true), true);
    EXPECT_EQ(scripts->getPropertyValueAsBoolean(FLAG, true), false);
    EXPECT_EQ(scripts->getPropertyValueAsInt(WRITE_ONLY, -2), -2);
    EXPECT_EQ(scripts->getPropertyValueAsDouble(9999, 0.5), 0.5);

    scripts->setBooleanPropertyValue(FLAG, true);
    EXPECT_TRUE(scripts->getPropertyValueAsBoolean(FLAG, false));
    scripts->setIntPropertyValue(RESET, 1);
    EXPECT_EQ(plugin()->lastWrite, 1);
    scripts->setDoublePropertyValue(RESET, 0.0); // 8 bytes for a 4-byte property: ignored
    EXPECT_EQ(plugin()->lastWrite, 1);
    const int32_t zero = 0;
    scripts->setPropertyValue(RESET, &zero, 4);
    EXPECT_EQ(plugin()->lastWrite, 0);

    util::release(scripts);
    EXPECT_EQ(delegate()->getRefCount(), 1);
}

TEST_F(Vst3PropertyTest, ControllerParameterAccessors)
{
    auto* scripts = new plg::Controller(delegate());
    scripts->setIntParameterValue(2, 2);
    EXPECT_EQ(scripts->getParameterValueAsInt(2, 0), 2);
    EXPECT_EQ(handler->getCalls(), edit(1026, 2.0 / 3.0));
    // The value 1.5 tells rounding from truncation: the integer getter answers 2 where cutting off
    // would give 1.
    scripts->setDoubleParameterValue(2, 1.5);
    EXPECT_EQ(scripts->getParameterValueAsInt(2, 0), 2);
    EXPECT_EQ(scripts->getParameterValueAsDouble(2, 0.0), 1.5);

    scripts->setBoolanParameterValue(1, true);
    EXPECT_TRUE(scripts->getParameterValueAsBoolean(1, false));
    scripts->setBooleanParameterValue(1, false);
    EXPECT_FALSE(scripts->getParameterValueAsBoolean(1, true));
    // Any non-zero plain value reads as true here (the parameter list reads 0.3 as false).
    scripts->setDoubleParameterValue(1, 0.3);
    EXPECT_TRUE(scripts->getParameterValueAsBoolean(1, false));

    EXPECT_EQ(scripts->getParameterValueAsInt(7, -4), -4);
    EXPECT_EQ(scripts->getParameterValueAsDouble(7, 0.25), 0.25);
    EXPECT_TRUE(scripts->getParameterValueAsBoolean(7, true));
    double value = 0.0;
    EXPECT_FALSE(scripts->getParameterValue(7, value));
    util::release(scripts);
}

// The editor reads its meters many times a second: a read of a reading takes nothing from the
// heap, in the adaptor or in the module (whose operator new this program replaces).
TEST_F(Vst3PropertyTest, AReadingReadAllocatesNothing)
{
    double reading = 0.0;
    uint32_t nBytes = sizeof reading;
    // One read ahead of the count lets anything set up on first use happen uncounted.
    ASSERT_TRUE(delegate()->getPropertyValue(READING, &reading, &nBytes));
    long allocations = 0;
    {
        const dsp::test::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            nBytes = sizeof reading;
            ASSERT_TRUE(delegate()->getPropertyValue(READING, &reading, &nBytes));
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
}
