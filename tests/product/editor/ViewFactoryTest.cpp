/*
 * Builds an editor document over a stub delegate and drives it mostly through Lua chunks, checking
 * both sides of the bridge. Readings travel from the delegate's map through the `controller`
 * global to scripts and meters; settings and resets travel back and end as id and value pairs in
 * the delegate's list. The fixture creates the document before each test, and the last test also
 * loads the shipped interface into it. Readings must therefore be in the map before whatever is to
 * show them loads or updates.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <lua.hpp>

#include "plg/ControllerDelegate.h"
#include "product/editor/LevelMeter.h"
#include "product/editor/ViewFactory.h"
#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"
#include "util/LogCapture.h"

namespace {

// Answers doubles for the readings it holds and records property writes; tells when it dies.
class Delegate : public plg::ControllerDelegate {
public:
    // The flag belongs to the fixture, not to this object, so that it can still be read once the
    // destructor has run.
    explicit Delegate(bool* destroyed) : m_destroyed(destroyed) {}
    ~Delegate() override { *m_destroyed = true; }
    bool getParameterValue(uint32_t, double*) override { return false; }
    // `nBytes` goes in as the room at `data` and comes out as the size written. An id without a
    // reading answers false and leaves the buffer alone, which is how the tests make a channel
    // that has no value.
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override
    {
        const auto it = readings.find(id);
        if (it == readings.end() || *nBytes < sizeof(double)) {
            return false;
        }
        std::memcpy(data, &it->second, sizeof(double));
        *nBytes = sizeof(double);
        return true;
    }
    void setParameterValue(uint32_t, double) override {}
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override
    {
        // A write of any other size than four bytes is still recorded, with the value 0, so an
        // unexpected write shows up in the comparison instead of vanishing.
        int32_t value = 0;
        if (nBytes == sizeof value) {
            std::memcpy(&value, data, sizeof value);
        }
        writes.emplace_back(id, value);
    }
    // Filled by the tests alone: a property write does not change what a later read answers.
    std::map<uint32_t, double> readings;
    std::vector<std::pair<uint32_t, int32_t>> writes;

private:
    bool* m_destroyed;
};

class ViewFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory = new vantor::ViewFactory();
        delegate = new Delegate(&delegateDestroyed);
        // Set before the document is made, so that the first reading taken for peak channel 0
        // already finds -20. ShippedMeterScript depends on this when it checks the meters ahead of
        // any update.
        delegate->readings[1035] = -20.0;
        document = factory->createDocument(ui::NATIVE_PEER_TYPE_NSVIEW, delegate);
    }
    void TearDown() override
    {
        // The document goes first, while the test's own references still keep the delegate and the
        // factory alive. Deleting null is harmless, which the test that deletes the document early
        // relies on.
        delete document;
        util::release(delegate);
        util::release(factory);
    }

    // Runs the chunk; a failing chunk fails the test with the logged error.
    void run(const char* chunk)
    {
        // Has to be in scope while the chunk runs: the last captured line becomes the failure
        // message, or the chunk itself when nothing was logged.
        const testsupport::LogCapture log;
        EXPECT_TRUE(document->runScript(chunk)) << (testsupport::LogCapture::lines().empty() ? chunk : testsupport::LogCapture::lines().back());
    }

    vantor::ViewFactory* factory = nullptr;
    Delegate* delegate = nullptr;
    bool delegateDestroyed = false;
    ui::Document* document = nullptr;
};

TEST_F(ViewFactoryTest, PreferredSizeBeforeAnyEditor)
{
    // The same 700 by 300 that scripts read as EDITOR_WIDTH and EDITOR_HEIGHT in the next test.
    EXPECT_EQ(factory->getPreferredSize(), ui::Dimension(700, 300));
}

// What a scale means, the upsampling rates' labels, the reading floor and the editor's size come
// from the C++ side; scripts read them and cannot change them.
TEST_F(ViewFactoryTest, ScriptsReadTheScaleFactsTheFloorAndTheSize)
{
    ASSERT_NE(document, nullptr);
    // Values out of range are treated differently: the unknown scale 17 falls back to the K-14
    // facts, while an unknown upsampling rate gives nil. The rate 4 is just past UPSAMPLE_RATE_4,
    // whose value is 3. Assigning to a label raises a Lua error, hence the pcall, and the label
    // must read the same afterwards.
    run("local k12 = vantor.getKScaleFacts(vantor.KSCALE_12)\n"
        "assert(k12.label == 'K-12' and k12.reference == -12 and k12.headroom == 12 and k12.noiseLevel == -12)\n"
        "local full = vantor.getKScaleFacts(vantor.KSCALE_FULL)\n"
        "assert(full.label == 'Full Scale' and full.reference == 0 and full.headroom == 0 and full.noiseLevel == -20)\n"
        "assert(vantor.getKScaleFacts(17).label == 'K-14')\n"
        "assert(not pcall(function() k12.label = 'K-0' end) and k12.label == 'K-12')\n"
        "assert(vantor.READING_FLOOR == -99)\n"
        "assert(vantor.EDITOR_WIDTH == 700 and vantor.EDITOR_HEIGHT == 300)\n"
        "assert(vantor.getUpsampleRateLabel(vantor.UPSAMPLE_RATE_1) == '1')\n"
        "assert(vantor.getUpsampleRateLabel(vantor.UPSAMPLE_RATE_4) == '4')\n"
        "assert(vantor.getUpsampleRateLabel(4) == nil and vantor.getUpsampleRateLabel(-1) == nil)\n");
}

TEST_F(ViewFactoryTest, ScriptsReachTheControllerAndTheEnumerations)
{
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->getState(), nullptr);
    // Channel 1 has no reading, so its peak comes back as a hugely negative number rather than nil
    // or 0. K-14 is the scale before any is set. The delegate never answers for the scale, so the
    // K-20 read back after setKScale has to come from the controller's own memory.
    run("assert(controller:getPeak(0) == -20)\n"
        "assert(controller:getPeak(1) < -1e38)\n"
        "assert(vantor.KSCALE_FULL == 0 and vantor.KSCALE_12 == 1 and vantor.KSCALE_14 == 2 and vantor.KSCALE_20 == 3)\n"
        "assert(vantor.KSCALE__count == 4 and vantor.AVERAGE_TYPE_RMS == 2 and vantor.UPSAMPLE_RATE_4 == 3)\n"
        "assert(type(vantor.KSCALE) == 'userdata' and type(vantor.AVERAGE_TYPE) == 'userdata')\n"
        "assert(controller:getKScale() == vantor.KSCALE_14)\n"
        "controller:setKScale(vantor.KSCALE_20)\n"
        "assert(controller:getKScale() == vantor.KSCALE_20)\n"
        "controller:resetClip(1)\n"
        "assert(plg ~= nil and util ~= nil and ui ~= nil)\n");
    // setKScale(KSCALE_20) arrives as the enumeration's value 3 under id 1037, resetClip(1) as the
    // channel number under 1024. The lists must match exactly, so the reads in the chunk may cause
    // no write.
    const std::vector<std::pair<uint32_t, int32_t>> expected = {{1037, 3}, {1024, 1}};
    EXPECT_EQ(delegate->writes, expected);
    // A scale outside the enumeration is refused with a logged line, not a crash.
    const testsupport::LogCapture log;
    // The chunk itself succeeds: a number outside the enumeration is only logged, whereas an
    // argument of the wrong type raises a Lua error, as WrongArgumentsAreLuaErrors shows.
    EXPECT_TRUE(document->runScript("controller:setKScale(17) controller:setAverageType(-4)"));
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{"Controller::setKScale: no scale 17.",
                                                              "Controller::setAverageType: no averaging type -4."}));
}

TEST_F(ViewFactoryTest, LevelMeterComponentsAreLevelMeters)
{
    // 0/0 is NaN in Lua, and the meter takes it as its minimum, -60. A model is shared and not
    // copied: setting -5 on it shows in both meters. After the script drops its names and collects
    // garbage, the document's meter must still keep the model alive.
    run("meter = document:createComponent('peak', 'level-meter')\n"
        "meter:setMaxLevel(20)\n"
        "meter:setMinLevel(-60)\n"
        "meter:setLevel(5)\n"
        "assert(meter:getLevel() == 5)\n"
        "meter:setLevel(0/0)\n"
        "assert(meter:getLevel() == -60)\n"
        "assert(meter:getTickLabelGap() == 4)\n"
        "model = vantor.LevelMeterModel(-40, 0, -10)\n"
        "meter:setModel(model)\n"
        "assert(meter:getLevel() == -10 and meter:getModel():getMaxLevel() == 0)\n"
        "own = vantor.LevelMeter()\n"
        "own:setModel(model)\n"
        "model:setLevel(-5)\n"
        "assert(own:getLevel() == -5 and meter:getLevel() == -5)\n"
        "own = nil model = nil collectgarbage()\n"
        "assert(meter:getLevel() == -5)\n");
    // Finds the component by the name the script gave it; the cast proves that 'level-meter' made
    // the C++ class and not a plain component.
    auto* meter = dynamic_cast<vantor::LevelMeter*>(document->getComponentByName("peak"));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getLevel(), -5.0f);
    // SWIG's mangled name for a pointer to vantor::LevelMeter. With it a component can be handed
    // to Lua as its real class, so that methods like setLevel are found.
    EXPECT_STREQ(document->getComponentSwigType(meter), "_p_vantor__LevelMeter");
}

TEST_F(ViewFactoryTest, WrongArgumentsAreLuaErrors)
{
    // Covers a null self, a self of another class and a string that is no number. Each must fail
    // inside its pcall and not reach the C++ method with a bad pointer or value.
    run("local ok = pcall(function() vantor.LevelMeter.setLevel(nil, 1) end) assert(not ok)\n"
        "ok = pcall(function() vantor.LevelMeter.setLevel(controller, 1) end) assert(not ok)\n"
        "ok = pcall(function() controller:getPeak('x') end) assert(not ok)\n");
}

TEST_F(ViewFactoryTest, TheDocumentOwnsTheController)
{
    // Gives up the test's own reference. The delegate survives until the document is deleted, so
    // the last reference is held through the document.
    util::release(delegate);
    EXPECT_FALSE(delegateDestroyed);
    delete document;
    document = nullptr;
    EXPECT_TRUE(delegateDestroyed);
    // Cleared, like the document above, so that TearDown does not release or delete the same
    // object twice.
    delegate = nullptr;
}

} // namespace

namespace {

// The shipped interface and its script in the editor's document: four meters on the selected
// K-System scale that follow the controller and reset on a click.
TEST_F(ViewFactoryTest, ShippedMeterScript)
{
    {
        const testsupport::LogCapture log;
        EXPECT_TRUE(ui::XmlReader(VANTOR_SOURCE_DIR "/resources/interface.xml", document).read());
        // Only the LED mask is missing here: it is made at build time into the bundle.
        for (const std::string& line : testsupport::LogCapture::lines()) {
            EXPECT_NE(line.find("led-mask.png"), std::string::npos) << line;
        }
    }
    // Before the first timer tick the meters already show the readings (-20 dBFS is -6 on
    // K-14), not their initial 0 dB; and they stand on the panel's ground, on which the look's
    // additive segments show.
    ui::Component* panel = document->getComponentByName("meters");
    for (const char* name : {"peak-0", "loudness-0", "peak-1", "loudness-1"}) {
        auto* meter = dynamic_cast<vantor::LevelMeter*>(document->getComponentByName(name));
        ASSERT_NE(meter, nullptr) << name;
        // Only peak-0 has a reading: -20 + 14 = -6. The others rest at -60, the bottom of the
        // scale. strcmp is needed because == would compare the addresses of the two strings.
        EXPECT_EQ(meter->getLevel(), std::strcmp(name, "peak-0") == 0 ? -6.0f : -60.0f) << name;
        EXPECT_TRUE(meter->getBackgroundColor() == panel->getBackgroundColor()) << name;
    }
    delegate->readings[1035] = -20.0;  // peak, channel 0
    delegate->readings[1032] = -10.0;  // peak hold, channel 0
    delegate->readings[1029] = -34.0;  // loudness, channel 1
    // Calls the script's global function directly instead of waiting for a timer tick. On K-14 the
    // loudness of -34 becomes -34 + 14 = -20, and peak-1, still without a reading, stays at -60.
    run("update()");
    struct Case {
        const char* name;
        float maximum, level;
    };
    // K-14: 0 on the meter is −14 dBFS, the top +14.
    const Case k14[] = {{"peak-0", 14.0f, -6.0f}, {"loudness-1", 14.0f, -20.0f}, {"peak-1", 14.0f, -60.0f}};
    for (const Case& c : k14) {
        auto* meter = dynamic_cast<vantor::LevelMeter*>(document->getComponentByName(c.name));
        ASSERT_NE(meter, nullptr) << c.name;
        EXPECT_EQ(meter->getMaxLevel(), c.maximum) << c.name;
        EXPECT_EQ(meter->getLevel(), c.level) << c.name;
        EXPECT_EQ(meter->getAmberLevel(), 0.0f) << c.name;
        EXPECT_EQ(meter->getRedLevel(), 4.0f) << c.name;
        EXPECT_TRUE(meter->areTicksEnabled() && meter->areTickLabelsEnabled());
    }
    auto* peak = dynamic_cast<vantor::LevelMeter*>(document->getComponentByName("peak-0"));
    // The hold reading is shifted like the level: -10 + 14 = 4.
    EXPECT_EQ(peak->getHoldLevel(), 4.0f);
    // follow() comes before update(), so that the new scale is in place when the readings are
    // shown. The same -20 now lies at -20 + 20 = 0, below a top of +20.
    run("controller:setKScale(vantor.KSCALE_20) follow() update()");
    EXPECT_EQ(peak->getMaxLevel(), 20.0f);
    EXPECT_EQ(peak->getLevel(), 0.0f);

    // Drops the write that setKScale has just caused, leaving only the resets to compare.
    delegate->writes.clear();
    run("resetAll()");
    // Three resets for channel 0, then the same three for channel 1, each carrying the channel as
    // its value. The comparison includes the order.
    const std::vector<std::pair<uint32_t, int32_t>> resets = {{1024, 0}, {1033, 0}, {1027, 0},
                                                              {1024, 1}, {1033, 1}, {1027, 1}};
    EXPECT_EQ(delegate->writes, resets);
}

} // namespace
