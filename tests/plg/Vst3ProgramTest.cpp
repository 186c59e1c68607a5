// A descriptor with programs: the program list and the program-change parameter.

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "PythonPack.h"
#include "host/ProcessBuffers.h"

using namespace bundletest;

namespace {

// Runs the base fixture on another bundle, whose descriptor has the programs "Loud" and "Quiet".
// The tests follow a program from the list the host reads, through the program-change parameter,
// to the values seen by the host, the saved state and the engine. The engine is looked at after a
// set-up and a processed block, since that is when it takes over the values.
class Vst3ProgramTest : public BundleFixture {
protected:
    Vst3ProgramTest() : BundleFixture(TEST_PRESETS_BUNDLE) {}
};

} // namespace

TEST_F(Vst3ProgramTest, RootUnitHoldsThePresets)
{
    void* object = nullptr;
    ASSERT_EQ(component()->queryInterface(IUnitInfo::iid, &object), kResultOk);
    auto* units = static_cast<IUnitInfo*>(object);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.programListId, 2);
    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.id, 2);
    EXPECT_EQ(std::u16string(list.name), u"Presets");
    EXPECT_EQ(list.programCount, 2);
    String128 name;
    // Programs are asked for by the id of the list, 2, while the list information above is asked
    // for by index, 0.
    ASSERT_EQ(units->getProgramName(2, 0, name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Loud");
    ASSERT_EQ(units->getProgramName(2, 1, name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Quiet");
    units->release();

    ASSERT_EQ(controller()->getParameterCount(), 4);
    ParameterInfo info{};
    // The program-change parameter comes after the three ordinary ones, at index 3. Its id is the
    // same number as the id of the program list.
    ASSERT_EQ(controller()->getParameterInfo(3, info), kResultOk);
    EXPECT_EQ(info.id, 2u);
    EXPECT_NE(info.flags & ParameterInfo::kIsProgramChange, 0);
}

TEST_F(Vst3ProgramTest, MendedDefaultsAgreeBetweenHostAndEngine)
{
    // Nothing has been set yet, so the host's values, the saved state and the engine must all show
    // the same defaults.
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 0.0, 3.0}));
    EXPECT_EQ(getState(), pythonPack("<I3dI", "3, 0.0, 0.0, 3.0, 0"));
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(processor()->setupProcessing(setup), kResultOk);
    vst3host::ProcessBuffers buffers(kSample32, 2, 2, 64, true);
    ASSERT_EQ(processor()->process(buffers.prepare(64)), kResultOk);
    EXPECT_EQ(plugin()->seen[1].load(), 0.0);
    EXPECT_EQ(plugin()->seen[2].load(), 3.0);
}

TEST_F(Vst3ProgramTest, TheControllerTaskWaitsForTheRunLoopTimer)
{
    ASSERT_EQ(component()->terminate(), kResultOk);
    // Started again with no host context, the plugin has nowhere to get a timer from. It still
    // initializes, and the log must hold this one message and nothing else.
    ASSERT_EQ(component()->initialize(nullptr), kResultOk);
    EXPECT_EQ(moduleLog(), std::vector<std::string>{"Vst3Plugin::initialize: No run-loop timer for the controller task."});
}

TEST_F(Vst3ProgramTest, AProgramChangeSetsItsValuesEverywhere)
{
    // Moves the third value away from its default of 3.0, so that the program's value for it
    // counts as a change. The record of changes is then cleared to leave only what the program
    // does.
    ASSERT_EQ(controller()->setParamNormalized(1026, 0.0), kResultOk);
    plugin()->changed.clear();
    // With two programs, 1.0 picks the second. Its NaN leaves the first value at 0.0, and its 7 is
    // cut to the top of the range, 3.0.
    ASSERT_EQ(controller()->setParamNormalized(2, 1.0), kResultOk); // "Quiet": NaN, 1, 7
    EXPECT_EQ(hostValues(), (std::vector<double>{0.0, 1.0, 3.0}));
    // The value skipped because of the NaN is not reported as changed.
    EXPECT_EQ(plugin()->changed, (std::vector<uint32_t>{1, 2}));
    const std::vector<vst3host::ComponentHandler::Call> restart = {
        {vst3host::ComponentHandler::kRestart, 0, 0.0, kParamValuesChanged}};
    // The host gets a single restart call that tells it to read the values again, and no edit call
    // for each parameter.
    EXPECT_EQ(handler->getCalls(), restart);
    EXPECT_EQ(getState(), pythonPack("<I3dI", "3, 0.0, 1.0, 3.0, 0"));

    ProcessSetup setup{kRealtime, kSample64, 64, 48000.0};
    ASSERT_EQ(processor()->setupProcessing(setup), kResultOk);
    vst3host::ProcessBuffers buffers(kSample64, 2, 2, 64, true);
    ASSERT_EQ(processor()->process(buffers.prepare(64)), kResultOk);
    EXPECT_EQ(plugin()->seen[1].load(), 1.0);
    EXPECT_EQ(plugin()->seen[2].load(), 3.0);

    ASSERT_EQ(controller()->setParamNormalized(2, 0.0), kResultOk); // "Loud": 1, 0, 3
    EXPECT_EQ(hostValues(), (std::vector<double>{1.0, 0.0, 3.0}));
    // No new set-up is needed: a program chosen while the plugin is set up reaches the engine with
    // the next block.
    ASSERT_EQ(processor()->process(buffers.prepare(64)), kResultOk);
    EXPECT_EQ(plugin()->seen[0].load(), 1.0);
    EXPECT_EQ(plugin()->seen[1].load(), 0.0);
}
