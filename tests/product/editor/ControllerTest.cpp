/*
 * Tests the editor's controller against a fake delegate that keeps properties as raw bytes, so a
 * test can plant a value of any size and compare exactly what is written back. A test usually
 * builds a Fixture, puts engine values into its delegate and reads them through the controller.
 * Values put before make() show what a new controller starts from, and values put afterwards stand
 * for changes made elsewhere. The last test replaces the fake with a bridge to a real plug-in
 * object, to show that ids, sizes and values agree with the engine's own property handling.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plg/ControllerDelegate.h"
#include "product/Plugin.h"
#include "product/editor/Controller.h"
#include "util/LogCapture.h"

namespace {

using vantor::Controller;

// A plug-in seen through its delegate: properties as byte strings by id, parameters by index,
// and a record of every write.
class FakeDelegate : public plg::ControllerDelegate {
public:
    bool getParameterValue(uint32_t index, double* value) override
    {
        const auto it = parameters.find(index);
        if (it == parameters.end()) {
            return false;
        }
        *value = it->second;
        return true;
    }
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override
    {
        const auto it = properties.find(id);
        // Only a value larger than the buffer is refused. A smaller one is copied and its size
        // reported: an int32 read into an 8-byte buffer succeeds with nBytes at 4, so the caller
        // has to compare the size itself.
        if (it == properties.end() || it->second.size() > *nBytes) {
            return false;
        }
        std::memcpy(data, it->second.data(), it->second.size());
        *nBytes = static_cast<uint32_t>(it->second.size());
        return true;
    }
    void setParameterValue(uint32_t index, double value) override
    {
        // A write is both recorded and stored, so a later read gives it back as an engine would.
        parameterWrites.emplace_back(index, value);
        parameters[index] = value;
    }
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override
    {
        // The explicit length keeps zero bytes, which a plain C string would stop at; an int32 of
        // 0 is four of them.
        std::string bytes(static_cast<const char*>(data), nBytes);
        propertyWrites.emplace_back(id, bytes);
        properties[id] = bytes;
    }

    // The argument's type fixes the stored size: a plain -10.25 takes 8 bytes as a double,
    // int32_t{5} takes 4. Callers therefore spell out the integer type. Unlike setPropertyValue,
    // this leaves propertyWrites alone, so planted values do not show up as the controller's
    // writes.
    template <class T>
    void put(uint32_t id, T value)
    {
        properties[id] = std::string(reinterpret_cast<const char*>(&value), sizeof value);
    }

    std::map<uint32_t, std::string> properties;
    std::map<uint32_t, double> parameters;
    // Both records keep the order of the calls, and the tests compare that order as well.
    std::vector<std::pair<uint32_t, double>> parameterWrites;
    std::vector<std::pair<uint32_t, std::string>> propertyWrites;
};

std::string int32Bytes(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

struct Fixture {
    Fixture() : delegate(new FakeDelegate()) {}
    ~Fixture()
    {
        // The controller goes first, while the fixture still holds its own reference to the
        // delegate it was built on.
        util::release(controller);
        util::release(delegate);
    }
    // Meant to be called once for each fixture: the destructor releases only the controller stored
    // last.
    Controller& make()
    {
        controller = new Controller(delegate);
        return *controller;
    }
    FakeDelegate* delegate;
    Controller* controller = nullptr;
};

constexpr float NO_READING = -3.4028235e38f;

TEST(ControllerTest, ReadingsSelectChannelZeroOrOne)
{
    // reading, channel-0 id, other id
    struct Case {
        // A pointer to the getter lets one loop run the same checks on all five readings.
        float (Controller::*get)(uint32_t);
        uint32_t first;
        uint32_t other;
    };
    const Case cases[] = {{&Controller::getLoudness, 1028, 1029},  {&Controller::getLoudnessHold, 1025, 1026},
                          {&Controller::getPeak, 1035, 1036},      {&Controller::getPeakClip, 1030, 1031},
                          {&Controller::getPeakHold, 1032, 1034}};
    for (const Case& c : cases) {
        Fixture f;
        f.delegate->put(c.first, -10.25);
        f.delegate->put(c.other, -0.1);
        Controller& controller = f.make();
        EXPECT_EQ((controller.*c.get)(0), -10.25f) << c.first;
        // The double -0.1 narrowed to float is exactly -0.1f, so an exact comparison holds.
        EXPECT_EQ((controller.*c.get)(1), -0.1f) << c.first;
        // Channel 7 reads the second id: any channel other than 0 does, not just channel 1.
        EXPECT_EQ((controller.*c.get)(7), -0.1f) << c.first;
    }
}

TEST(ControllerTest, FailedReadsGiveTheLowestFloat)
{
    Fixture f;
    // The fake still answers this read with success for a buffer of 8 bytes, and only the reported
    // size of 4 tells that it is no double.
    f.delegate->put(1035, int32_t{5}); // the wrong size
    Controller& controller = f.make();
    EXPECT_EQ(controller.getPeak(0), NO_READING);
    // Nothing is stored under 1029, so here the read itself fails.
    EXPECT_EQ(controller.getLoudness(1), NO_READING);
    // The lowest float lies far below 0 dB, so a missing clip value does not count as a clip.
    EXPECT_FALSE(controller.isPeakClipped(0));
    EXPECT_FALSE(controller.isMinimized());
    EXPECT_EQ(controller.getUpsampleRate(), vantor::UPSAMPLE_RATE_1);

    // Without a delegate the resets have no effect to check, only that they return; a setting is
    // still kept in the controller and read back from there.
    Controller orphan(nullptr);
    EXPECT_EQ(orphan.getPeakHold(0), NO_READING);
    orphan.resetClip(0);
    orphan.setKScale(vantor::KSCALE_20);
    EXPECT_EQ(orphan.getKScale(), vantor::KSCALE_20);
}

TEST(ControllerTest, ClipAtZeroDecibels)
{
    // The limit itself counts as a clip: 0.0 does, -1e-6 just below it does not.
    const std::pair<double, bool> cases[] = {{0.0, true}, {-1e-6, false}, {3.0, true}, {-99.0, false}};
    for (const auto& [clip, clipped] : cases) {
        Fixture f;
        f.delegate->put(1031, clip);
        EXPECT_EQ(f.make().isPeakClipped(2), clipped) << clip;
    }
}

TEST(ControllerTest, ResetsWriteTheChannel)
{
    Fixture f;
    Controller& controller = f.make();
    controller.resetClip(1);
    controller.resetLoudnessHold(0);
    controller.resetPeakHold(5);
    // The channel is written as a 4-byte integer and passed on unchanged: 5 stays 5, although a
    // reading of channel 5 would use the second channel's id.
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {1024, int32Bytes(1)}, {1027, int32Bytes(0)}, {1033, int32Bytes(5)}};
    EXPECT_EQ(f.delegate->propertyWrites, expected);
}

TEST(ControllerTest, Parameters)
{
    Fixture f;
    Controller& controller = f.make();
    controller.setMinimized(true);
    controller.setPeakHoldEnabled(false);
    controller.setUpsampleRate(vantor::UPSAMPLE_RATE_3);
    // Switches are written as 1.0 or 0.0 and the rate as its enumerator's value, so
    // UPSAMPLE_RATE_3 becomes 2.0.
    const std::vector<std::pair<uint32_t, double>> expected = {{0, 1.0}, {1, 0.0}, {2, 2.0}};
    EXPECT_EQ(f.delegate->parameterWrites, expected);
    EXPECT_TRUE(controller.isMinimized());
    EXPECT_FALSE(controller.isPeakHoldEnabled());
    EXPECT_EQ(controller.getUpsampleRate(), vantor::UPSAMPLE_RATE_3);
    // Integer readings outside the rates read as the first.
    for (const double value : {4.0, 3.6, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        f.delegate->parameters[2] = value;
        EXPECT_EQ(controller.getUpsampleRate(), vantor::UPSAMPLE_RATE_1) << value;
    }
    // The value is rounded, not cut off: 3.2 gives 3, the fourth rate, while 3.6 above gives 4,
    // which is outside the rates.
    f.delegate->parameters[2] = 3.2;
    EXPECT_EQ(controller.getUpsampleRate(), vantor::UPSAMPLE_RATE_4);
}

TEST(ControllerTest, SettingsStartFromTheEngineAndReachIt)
{
    // An engine that answers no property leaves the controller on its defaults.
    Fixture fresh;
    Controller& first = fresh.make();
    EXPECT_EQ(first.getKScale(), vantor::KSCALE_14);
    EXPECT_EQ(first.getAverageType(), vantor::AVERAGE_TYPE_RMS);
    EXPECT_FALSE(first.isPinkNoiseEnabled());

    Fixture f;
    f.delegate->put(1037, int32_t{vantor::KSCALE_20});
    f.delegate->put(1038, int32_t{vantor::AVERAGE_TYPE_ITU_FAST});
    f.delegate->put(1039, int32_t{1});
    Controller& controller = f.make();
    EXPECT_EQ(controller.getKScale(), vantor::KSCALE_20);
    EXPECT_EQ(controller.getAverageType(), vantor::AVERAGE_TYPE_ITU_FAST);
    EXPECT_TRUE(controller.isPinkNoiseEnabled());

    controller.setKScale(vantor::KSCALE_12);
    controller.setAverageType(vantor::AVERAGE_TYPE_RMS);
    controller.setPinkNoiseEnabled(false);
    // Each setter writes its property at once, as an int32 of the enumerator: KSCALE_12 is 1 and
    // AVERAGE_TYPE_RMS is 2.
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {1037, int32Bytes(1)}, {1038, int32Bytes(2)}, {1039, int32Bytes(0)}};
    EXPECT_EQ(f.delegate->propertyWrites, expected);
    EXPECT_EQ(controller.getKScale(), vantor::KSCALE_12);

    // Out-of-range values in the engine are not taken.
    Fixture odd;
    odd.delegate->put(1037, int32_t{17});
    odd.delegate->put(1038, int32_t{-3});
    EXPECT_EQ(odd.make().getKScale(), vantor::KSCALE_14);
    EXPECT_EQ(odd.controller->getAverageType(), vantor::AVERAGE_TYPE_RMS);
}

// Another editor of the instance, or a restored session, changes the engine: every controller
// shows the engine's settings, not the ones it last stored.
TEST(ControllerTest, SettingsChangedElsewhereAreSeen)
{
    Fixture f;
    Controller& controller = f.make();
    controller.setKScale(vantor::KSCALE_12);
    f.delegate->put(1037, int32_t{vantor::KSCALE_FULL});
    f.delegate->put(1038, int32_t{vantor::AVERAGE_TYPE_ITU_SLOW});
    f.delegate->put(1039, int32_t{1});
    EXPECT_EQ(controller.getKScale(), vantor::KSCALE_FULL);
    EXPECT_EQ(controller.getAverageType(), vantor::AVERAGE_TYPE_ITU_SLOW);
    EXPECT_TRUE(controller.isPinkNoiseEnabled());
    // Silence is not noise; a value out of range keeps the last good one.
    f.delegate->put(1039, int32_t{2});
    f.delegate->put(1037, int32_t{9});
    EXPECT_FALSE(controller.isPinkNoiseEnabled());
    // KSCALE_FULL never went through this controller's setter. It is remembered from the read
    // above, so a successful read replaces the stored KSCALE_12.
    EXPECT_EQ(controller.getKScale(), vantor::KSCALE_FULL);
    // An engine that stops answering leaves the last reading.
    f.delegate->properties.clear();
    EXPECT_EQ(controller.getAverageType(), vantor::AVERAGE_TYPE_ITU_SLOW);
}

// Noise is on only while the engine says noise: silence and any mode the editor does not know
// read as off. Only an engine that does not answer (or answers with another size) leaves the flag.
TEST(ControllerTest, OnlyTheNoiseModeReadsAsNoise)
{
    const int32_t notNoise[] = {0, 2, 3, -1, 1000, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()};
    for (const int32_t mode : notNoise) {
        Fixture f;
        // The flag is switched on first, so that the false below can only come from the new mode
        // and not from the default.
        f.delegate->put(1039, int32_t{1});
        Controller& controller = f.make();
        ASSERT_TRUE(controller.isPinkNoiseEnabled());
        f.delegate->put(1039, mode);
        EXPECT_FALSE(controller.isPinkNoiseEnabled()) << "mode " << mode;
    }

    Fixture f;
    f.delegate->put(1039, int32_t{1});
    Controller& controller = f.make();
    // One byte fits the buffer, so the fake reports success with a size of 1; the int64 below is
    // too large for a 4-byte buffer and is refused. Neither zero may switch the flag off.
    f.delegate->put(1039, int8_t{0});
    EXPECT_TRUE(controller.isPinkNoiseEnabled());
    f.delegate->put(1039, int64_t{0});
    EXPECT_TRUE(controller.isPinkNoiseEnabled());
    f.delegate->properties.clear();
    EXPECT_TRUE(controller.isPinkNoiseEnabled());
    controller.setPinkNoiseEnabled(false);
    // The setter has just stored the property in the fake again. Clearing it shows that the
    // controller also remembers what it set itself.
    f.delegate->properties.clear();
    EXPECT_FALSE(controller.isPinkNoiseEnabled());
}

TEST(ControllerTest, SelectionsOutsideTheEnumerationsAreRefused)
{
    Fixture f;
    Controller& controller = f.make();
    // Created before the setters run, so that their refusals are captured.
    const testsupport::LogCapture log;
    for (const int32_t value : {4, -1, 1000}) {
        controller.setKScale(static_cast<vantor::KScale>(value));
        // One less than the scale, so the first round tries the first value past each enumeration:
        // 4 for the scales, and 3 for the averaging types, which end at RMS with 2.
        controller.setAverageType(static_cast<vantor::AverageType>(value - 1));
    }
    EXPECT_EQ(controller.getKScale(), vantor::KSCALE_14);
    EXPECT_EQ(controller.getAverageType(), vantor::AVERAGE_TYPE_RMS);
    // A refused selection must not reach the engine either.
    EXPECT_TRUE(f.delegate->propertyWrites.empty());
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{
                                       "Controller::setKScale: no scale 4.",
                                       "Controller::setAverageType: no averaging type 3.",
                                       "Controller::setKScale: no scale -1.",
                                       "Controller::setAverageType: no averaging type -2.",
                                       "Controller::setKScale: no scale 1000.",
                                       "Controller::setAverageType: no averaging type 999.",
                                   }));
}

TEST(ControllerTest, OverTheProductPlugin)
{
    // The setters reach the product's engine through its own property handling.
    class Bridge : public plg::ControllerDelegate {
    public:
        // Keeps only a reference, so the plug-in has to outlive the bridge. In this test it is
        // declared before the bridge and destroyed at the end of the scope, after the releases.
        explicit Bridge(vantor::Plugin& plugin) : m_plugin(plugin) {}
        bool getParameterValue(uint32_t, double*) override { return false; }
        bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override
        {
            plg::PropertyInfo info;
            info.nBytes = 0;
            m_plugin.getPropertyInfo(id, &info);
            // The size was set to 0 beforehand, so an id for which the plug-in fills in nothing
            // counts as a failed read. The size is checked before the copy because
            // getPropertyValue is given no buffer length.
            if (info.nBytes == 0 || info.nBytes > *nBytes) {
                return false;
            }
            m_plugin.getPropertyValue(id, data);
            *nBytes = info.nBytes;
            return true;
        }
        void setParameterValue(uint32_t, double) override {}
        void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override
        {
            m_plugin.setPropertyValue(id, data, nBytes);
        }

    private:
        vantor::Plugin& m_plugin;
    };
    class TestPlugin : public vantor::Plugin {
    public:
        const char* getBundleIdentifier() override { return "example.test.vantor"; }
        const char* getResourcesPath() override { return ""; }
        const char* getPluginPath() override { return ""; }
    };
    TestPlugin plugin;
    // The channel count and sample rate come first, because the kernel of channel 1 is used below
    // without a null check.
    plugin.setChannelCount(2);
    plugin.setSampleRate(48000);
    auto* bridge = new Bridge(plugin);
    auto* controller = new Controller(bridge);
    controller->setKScale(vantor::KSCALE_FULL);
    controller->setPinkNoiseEnabled(true);
    // Read from the second channel's kernel, to show that the scale is not applied to channel 0
    // alone.
    EXPECT_EQ(plugin.getMeteringKernel(1)->getKScale(), vantor::KSCALE_FULL);
    EXPECT_EQ(plugin.getOutputMode(), vantor::OUTPUT_MODE_NOISE);
    // A new editor shows what the engine does.
    auto* reopened = new Controller(bridge);
    EXPECT_EQ(reopened->getKScale(), vantor::KSCALE_FULL);
    EXPECT_TRUE(reopened->isPinkNoiseEnabled());
    EXPECT_EQ(reopened->getPeak(0), -99.0f);
    // Channel 3 falls to the second channel's id, so it reads that kernel's floor of -99 and not
    // the lowest float that a failed read gives.
    EXPECT_EQ(reopened->getPeak(3), -99.0f);
    util::release(reopened);
    util::release(controller);
    util::release(bridge);
}

} // namespace
