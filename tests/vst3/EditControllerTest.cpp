/*
 * Tests the edit controller both as an object and through the IEditController, IEditController2
 * and IUnitInfo interfaces it answers, so both routes must show the same state. The fixture
 * supplies an initialized controller with one parameter, 1026, ranging from 0 to 3. The tests
 * follow edits to a component handler, convert values, restart the controller and add units and
 * program lists. terminate() empties the controller, and initialize() fills it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/ComponentHandler.h"
#include "util/LogCapture.h"
#include "vst3/EditControllerEx1.h"
#include "vst3/RangeParameter.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::ComponentHandler;

namespace {

class TestController : public EditControllerEx1 {
public:
    // The parameter is added only after the base class has accepted the call, so a refused second
    // initialize() can't add it twice. terminate() removes it, and each fresh start adds it again.
    tresult initialize(FUnknown* context) override
    {
        const tresult result = EditControllerEx1::initialize(context);
        if (result == kResultOk) {
            parameters.addParameter(new RangeParameter(u"Upsample Rate", 1026, nullptr, 0., 3., 0.));
        }
        return result;
    }
};

class EditControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller = new TestController;
        ASSERT_EQ(controller->initialize(nullptr), kResultOk);
        void* obj = nullptr;
        ASSERT_EQ(controller->queryInterface(IEditController::iid, &obj), kResultOk);
        edit = static_cast<IEditController*>(obj);
    }
    void TearDown() override
    {
        // The interface reference has to go before the last release(), which could not reach 0
        // otherwise. A test may have called terminate() already, so the controller has to bear a
        // second call.
        edit->release();
        controller->terminate();
        EXPECT_EQ(controller->release(), 0u);
    }

    TestController* controller = nullptr;
    IEditController* edit = nullptr;
};

} // namespace

TEST_F(EditControllerTest, EditsNeedAComponentHandler)
{
    EXPECT_EQ(controller->beginEdit(1026), kResultFalse);
    EXPECT_EQ(controller->performEdit(1026, 1.), kResultFalse);
    EXPECT_EQ(controller->endEdit(1026), kResultFalse);

    auto* handler = new ComponentHandler;
    ASSERT_EQ(edit->setComponentHandler(handler), kResultOk);
    EXPECT_EQ(edit->setComponentHandler(handler), kResultOk); // the same handler: no second reference
    // One reference is the test's and one the controller's; setting the same handler again must
    // not make it 3.
    EXPECT_EQ(handler->getRefCount(), 2u);
    EXPECT_EQ(controller->getComponentHandler(), handler);

    EXPECT_EQ(controller->beginEdit(1026), kResultOk);
    EXPECT_EQ(controller->performEdit(1026, 1.), kResultOk);
    EXPECT_EQ(controller->endEdit(1026), kResultOk);
    // The calls are compared in order. Begin and end carry no value and are recorded with 0.
    const std::vector<ComponentHandler::Call> expected = {
        {ComponentHandler::kBegin, 1026, 0., 0},
        {ComponentHandler::kPerform, 1026, 1., 0},
        {ComponentHandler::kEnd, 1026, 0., 0},
    };
    EXPECT_EQ(handler->getCalls(), expected);

    controller->terminate(); // drops the handler
    EXPECT_EQ(handler->getRefCount(), 1u);
    EXPECT_EQ(controller->performEdit(1026, 0.), kResultFalse);
    handler->release();
}

TEST_F(EditControllerTest, UnknownIdsPassValuesThrough)
{
    String128 string;
    ParamValue value = 0.25;
    TChar input[] = u"1";
    // With no parameter to supply a range, conversions return their input unchanged, even 7, which
    // is outside 0 to 1. Reading gives 0, while setting and text conversion fail and leave the
    // caller's value alone.
    EXPECT_EQ(edit->normalizedParamToPlain(999, 0.3), 0.3);
    EXPECT_EQ(edit->plainParamToNormalized(999, 7.), 7.);
    EXPECT_EQ(edit->getParamNormalized(999), 0.);
    EXPECT_EQ(edit->setParamNormalized(999, 0.5), kResultFalse);
    EXPECT_EQ(edit->getParamStringByValue(999, 0.5, string), kResultFalse);
    EXPECT_EQ(edit->getParamValueByString(999, input, value), kResultFalse);
    EXPECT_EQ(value, 0.25);
}

TEST_F(EditControllerTest, KnownParameterThroughTheInterface)
{
    ASSERT_EQ(edit->getParameterCount(), 1);
    ParameterInfo info{};
    ASSERT_EQ(edit->getParameterInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, 1026u);
    EXPECT_EQ(std::u16string(info.title), u"Upsample Rate");
    EXPECT_EQ(edit->getParameterInfo(1, info), kInvalidArgument);
    EXPECT_EQ(edit->getParameterInfo(-1, info), kInvalidArgument);

    // The range 0 to 3 scales by 3: 2/3 becomes 2, and 1.5 becomes 0.5 without being rounded to a
    // whole step.
    EXPECT_EQ(edit->normalizedParamToPlain(1026, 2. / 3.), 2.);
    EXPECT_EQ(edit->plainParamToNormalized(1026, 1.5), 0.5);
    EXPECT_EQ(edit->setParamNormalized(1026, 1. / 3.), kResultOk);
    EXPECT_EQ(edit->getParamNormalized(1026), 1. / 3.);
    EXPECT_EQ(controller->getParameterObject(1026)->getNormalized(), 1. / 3.);

    String128 string;
    ASSERT_EQ(edit->getParamStringByValue(1026, 2. / 3., string), kResultOk);
    EXPECT_EQ(std::u16string(string), u"2.0000");
    EXPECT_EQ(edit->getParamStringByValue(1026, 0.5, nullptr), kInvalidArgument);
    // The text holds a plain value, so "3" is parsed and then divided by the range to give 1.
    TChar input[] = u"3";
    ParamValue value = 0.;
    ASSERT_EQ(edit->getParamValueByString(1026, input, value), kResultOk);
    EXPECT_EQ(value, 1.);
}

TEST_F(EditControllerTest, LifecycleKeepsTheHostContext)
{
    auto* context = new FObject;
    // Refused because SetUp() has initialized the controller; the count of 1 after it shows that a
    // refused call keeps no reference to the context.
    EXPECT_EQ(controller->initialize(context), kResultFalse); // already initialized
    EXPECT_EQ(context->getRefCount(), 1u);
    controller->terminate();
    EXPECT_EQ(edit->getParameterCount(), 0);
    // A call through the interface must still reach the TestController override, or the parameter
    // count below would stay 0.
    ASSERT_EQ(edit->initialize(context), kResultOk);
    EXPECT_EQ(context->getRefCount(), 2u);
    EXPECT_EQ(controller->getHostContext(), context);
    EXPECT_EQ(edit->getParameterCount(), 1);
    EXPECT_EQ(edit->terminate(), kResultOk);
    EXPECT_EQ(context->getRefCount(), 1u);
    EXPECT_EQ(controller->getHostContext(), nullptr);
    context->release();
    ASSERT_EQ(controller->initialize(nullptr), kResultOk);
}

TEST_F(EditControllerTest, ControllerDefaults)
{
    EXPECT_EQ(edit->createView("editor"), nullptr);
    EXPECT_EQ(edit->setComponentState(nullptr), kNotImplemented);
    EXPECT_EQ(edit->setState(nullptr), kNotImplemented);
    EXPECT_EQ(edit->getState(nullptr), kNotImplemented);

    void* obj = nullptr;
    ASSERT_EQ(controller->queryInterface(IEditController2::iid, &obj), kResultOk);
    auto* edit2 = static_cast<IEditController2*>(obj);
    EXPECT_EQ(edit2->setKnobMode(kLinearMode), kResultOk);
    EXPECT_EQ(controller->getHostKnobMode(), kLinearMode);
    EXPECT_EQ(edit2->setKnobMode(7), kInvalidArgument);
    EXPECT_EQ(controller->getHostKnobMode(), kLinearMode);
    EXPECT_EQ(edit2->openHelp(true), kResultFalse);
    EXPECT_EQ(edit2->openAboutBox(true), kResultFalse);
    edit2->release();
}

TEST_F(EditControllerTest, UnitsAndProgramLists)
{
    // The unit names program list 2 before that list is added; the two are linked by ID alone.
    ASSERT_TRUE(controller->addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, 2)));
    auto* list = new ProgramList(u"Presets", 2, kRootUnitId);
    for (const char16_t* name : {u"Default", u"Film", u"Music"}) {
        list->addProgram(name);
    }
    ASSERT_TRUE(controller->addProgramList(list));
    Parameter* change = list->getParameter();
    ASSERT_NE(controller->getParameterObject(1026), nullptr);

    void* obj = nullptr;
    ASSERT_EQ(controller->queryInterface(IUnitInfo::iid, &obj), kResultOk);
    auto* units = static_cast<IUnitInfo*>(obj);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.id, 0);
    EXPECT_EQ(unit.parentUnitId, -1);
    EXPECT_EQ(unit.programListId, 2);
    EXPECT_EQ(std::u16string(unit.name), u"Root");
    EXPECT_EQ(units->getUnitInfo(1, unit), kInvalidArgument);

    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo listInfo{};
    ASSERT_EQ(units->getProgramListInfo(0, listInfo), kResultOk);
    EXPECT_EQ(listInfo.id, 2);
    EXPECT_EQ(listInfo.programCount, 3);
    EXPECT_EQ(std::u16string(listInfo.name), u"Presets");
    EXPECT_EQ(units->getProgramListInfo(1, listInfo), kInvalidArgument);
    String128 name;
    ASSERT_EQ(units->getProgramName(2, 1, name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Film");
    // List 2 has indexes 0 to 2, so 3 is just past its end; the next call fails because there is
    // no list 5.
    EXPECT_EQ(units->getProgramName(2, 3, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(5, 0, name), kResultFalse);
    EXPECT_EQ(units->getSelectedUnit(), kRootUnitId);

    // The program-change parameter.
    EXPECT_EQ(change->getInfo().id, 2u);
    // Three programs make two steps, so normalized 1 is index 2, the last, and 0.5 lands on index
    // 1, Film.
    EXPECT_EQ(change->getInfo().stepCount, 2);
    EXPECT_EQ(change->getInfo().flags,
              ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange);
    EXPECT_EQ(change->toPlain(1.), 2.);
    String128 programText;
    change->toString(0.5, programText);
    EXPECT_EQ(std::u16string(programText), u"Film");
    change->release();

    {
        testsupport::LogCapture log;
        EXPECT_FALSE(controller->addUnit(new Unit(u"Twin", kRootUnitId)));
        // Read before the second refusal, so that it covers the unit's message alone.
        EXPECT_EQ(log.single(), "EditControllerEx1: duplicate unit ID (0).");
        EXPECT_FALSE(controller->addProgramList(new ProgramList(u"Twin", 2, kRootUnitId)));
    }
    controller->terminate();
    // The interface still answers after terminate(), as its reference keeps the controller object
    // alive. It must be released before TearDown(), which expects the count to reach 0.
    EXPECT_EQ(units->getUnitCount(), 0);
    EXPECT_EQ(units->getProgramListCount(), 0);
    units->release();
    ASSERT_EQ(controller->initialize(nullptr), kResultOk);
}
