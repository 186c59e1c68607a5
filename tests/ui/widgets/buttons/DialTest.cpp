/*
 * Checks the dial in two layers: first its model alone, through tables of setter calls, then a
 * whole dial that is turned with mouse events. TestDial converts an angle to a point and passes
 * the event to processEvent; a drag moves only the model's pressed tick, and the release makes it
 * the selected tick and fires an action. ChangeCounter and ActionRecorder keep what the listeners
 * were told, so that the number of events and their source can be checked. The fixture owns a dial
 * of 100 x 100 with four ticks, and the later tests follow icons and models through their
 * reference counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Dial.h"
#include "ui/widgets/buttons/DialModel.h"
#include "ui/widgets/buttons/DialUi.h"

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Counts the changes and keeps the source of the last one only, which tells a change fired by the
// model from one passed on by the dial.
class ChangeCounter : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent& event) override
    {
        ++count;
        source = event.getSource();
    }
    int count = 0;
    ui::Object* source = nullptr;
};

// Adds one entry per action to each of its vectors, so the same index in all four belongs to the
// same action. Clearing commands alone, as the drag test does, ends that pairing.
class ActionRecorder : public ui::ActionListener {
public:
    void actionPerformed(ui::ActionEvent& event) override
    {
        const char* command = event.getActionCommand();
        // A null command is a valid state and cannot become a std::string, so it is recorded as a
        // marker text.
        commands.push_back(command != nullptr ? command : "<null>");
        sources.push_back(event.getSource());
        modifiers.push_back(event.getModifiers());
        times.push_back(event.getWhen());
    }
    std::vector<std::string> commands;
    std::vector<ui::Object*> sources;
    std::vector<uint32_t> modifiers;
    std::vector<double> times;
};

// An icon of one size that paints nothing.
class SizedIcon : public ui::Icon {
public:
    SizedIcon(int width, int height) : m_width(width), m_height(height) {}
    int getHeight() const override { return m_height; }
    int getWidth() const override { return m_width; }
    void paint(ui::Graphics&, int, int) const override {}

private:
    int m_width;
    int m_height;
};

// A dial whose mouse events the test sends.
class TestDial : public ui::Dial {
public:
    void send(uint32_t id, int x, int y)
    {
        ui::MouseEvent event(this, id, 0.0, 0, x, y, 1, false);
        processEvent(event);
    }
    // Sends the event at the point of the angle (degrees, counter-clockwise from the right on
    // the screen) on a circle around the centre.
    void sendAt(uint32_t id, double degrees)
    {
        const double radians = degrees * M_PI / 180.0;
        // On the dial of 100 x 100 the radius is 45, so the points stay inside. The y is
        // subtracted because it grows downwards on the screen: 30 degrees gives (89, 28). Rounding
        // to whole pixels shifts the angle by up to about one degree, so cases must keep well away
        // from the middle between two ticks.
        const double radius = 0.45 * getWidth();
        send(id, static_cast<int>(std::lround(getWidth() / 2.0 + radius * std::cos(radians))),
             static_cast<int>(std::lround(getHeight() / 2.0 - radius * std::sin(radians))));
    }
};

// A model with the ticks at the angles.
void setAngles(ui::DialModel& model, const std::vector<float>& angles)
{
    // The count must come first, since the model refuses an angle for a tick it does not have.
    model.setTickCount(static_cast<uint32_t>(angles.size()));
    for (size_t i = 0; i < angles.size(); ++i) {
        model.setTickAngle(static_cast<int32_t>(i), angles[i]);
    }
}

// --- the model ---

TEST(DialModelTest, NewModelIsEmptyEnabledAndUnpressed)
{
    auto* model = new ui::DialModel();
    EXPECT_EQ(model->getTickCount(), 0u);
    EXPECT_EQ(model->getSelectedTick(), 0);
    EXPECT_EQ(model->getPressedTick(), 0);
    EXPECT_EQ(model->getActionCommand(), nullptr);
    EXPECT_TRUE(model->isEnabled());
    EXPECT_FALSE(model->isPressed());
    EXPECT_FALSE(model->isRollover());
    // There is no tick 0 yet, and the model answers 0 for the angle of a tick that does not exist.
    // The selected and the pressed tick also read 0, so a 0 alone does not prove that there is a
    // tick.
    EXPECT_EQ(model->getTickAngle(0), 0.0f);
    util::release(model);
}

// Each setter on a model of four ticks at 0, 90, 180 and 270 with tick 1 selected: how many
// changes it fires, what it leaves, and whether it logs.
TEST(DialModelTest, SettersChangeWhatTheirRulesAllow)
{
    // One setter call: arrange prepares the model before the counter is attached, act makes the
    // call under test, and changes is the number of events from act alone. The function holds
    // checks the state left, and logs says whether the call is refused with one log line.
    struct Case {
        const char* name;
        std::function<void(ui::DialModel&)> arrange;
        std::function<void(ui::DialModel&)> act;
        int changes;
        std::function<bool(const ui::DialModel&)> holds;
        bool logs;
    };
    static const char* const command = "turn";
    const auto nothing = [](ui::DialModel&) {};
    const auto disable = [](ui::DialModel& m) { m.setEnabled(false); };
    const Case cases[] = {
        {"a command", nothing, [](ui::DialModel& m) { m.setActionCommand("turn"); }, 1,
         [](const ui::DialModel& m) { return std::string(m.getActionCommand()) == "turn"; }, false},
        {"the same command pointer", [](ui::DialModel& m) { m.setActionCommand(command); },
         [](ui::DialModel& m) { m.setActionCommand(m.getActionCommand()); }, 0,
         [](const ui::DialModel& m) { return std::string(m.getActionCommand()) == "turn"; }, false},
        {"an equal command", [](ui::DialModel& m) { m.setActionCommand(command); },
         [](ui::DialModel& m) { m.setActionCommand(std::string("turn").c_str()); }, 0,
         [](const ui::DialModel&) { return true; }, false},
        {"a command cleared", [](ui::DialModel& m) { m.setActionCommand(command); },
         [](ui::DialModel& m) { m.setActionCommand(nullptr); }, 1,
         [](const ui::DialModel& m) { return m.getActionCommand() == nullptr; }, false},
        {"an empty command is not none", nothing, [](ui::DialModel& m) { m.setActionCommand(""); }, 1,
         [](const ui::DialModel& m) { return m.getActionCommand() != nullptr; }, false},
        {"disabled keeps pressed and rollover",
         [](ui::DialModel& m) {
             m.setPressed(true);
             m.setRollover(true);
         },
         disable, 1, [](const ui::DialModel& m) { return !m.isEnabled() && m.isPressed() && m.isRollover(); }, false},
        {"pressed", nothing, [](ui::DialModel& m) { m.setPressed(true); }, 1,
         [](const ui::DialModel& m) { return m.isPressed(); }, false},
        {"pressed while disabled", disable, [](ui::DialModel& m) { m.setPressed(true); }, 0,
         [](const ui::DialModel& m) { return !m.isPressed(); }, false},
        {"pressed tick", nothing, [](ui::DialModel& m) { m.setPressedTick(3); }, 1,
         [](const ui::DialModel& m) { return m.getPressedTick() == 3 && m.getSelectedTick() == 1; }, false},
        {"pressed tick while disabled", disable, [](ui::DialModel& m) { m.setPressedTick(3); }, 0,
         [](const ui::DialModel& m) { return m.getPressedTick() == 1; }, false},
        {"pressed tick beyond the ticks", nothing, [](ui::DialModel& m) { m.setPressedTick(4); }, 0,
         [](const ui::DialModel& m) { return m.getPressedTick() == 1; }, true},
        {"pressed tick below 0", nothing, [](ui::DialModel& m) { m.setPressedTick(-1); }, 0,
         [](const ui::DialModel& m) { return m.getPressedTick() == 1; }, true},
        {"rollover while disabled", disable, [](ui::DialModel& m) { m.setRollover(true); }, 1,
         [](const ui::DialModel& m) { return m.isRollover(); }, false},
        {"selected tick presses it too", nothing, [](ui::DialModel& m) { m.setSelectedTick(2); }, 1,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 2 && m.getPressedTick() == 2; }, false},
        {"selected tick while disabled", disable, [](ui::DialModel& m) { m.setSelectedTick(3); }, 1,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 3 && m.getPressedTick() == 3; }, false},
        {"the selected tick again", [](ui::DialModel& m) { m.setPressedTick(3); },
         [](ui::DialModel& m) { m.setSelectedTick(1); }, 0,
         [](const ui::DialModel& m) { return m.getPressedTick() == 3; }, false},
        {"selected tick beyond the ticks", nothing, [](ui::DialModel& m) { m.setSelectedTick(7); }, 0,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 1 && m.getPressedTick() == 1; }, true},
        {"an angle", nothing, [](ui::DialModel& m) { m.setTickAngle(2, 200.5f); }, 1,
         [](const ui::DialModel& m) { return m.getTickAngle(2) == 200.5f; }, false},
        {"the same angle", nothing, [](ui::DialModel& m) { m.setTickAngle(2, 180.0f); }, 0,
         [](const ui::DialModel&) { return true; }, false},
        {"an angle beyond the ticks", nothing, [](ui::DialModel& m) { m.setTickAngle(4, 10.0f); }, 0,
         [](const ui::DialModel& m) { return m.getTickAngle(4) == 0.0f && m.getTickCount() == 4; }, true},
        {"an angle that is not a number", nothing, [](ui::DialModel& m) { m.setTickAngle(2, NOT_A_NUMBER); }, 0,
         [](const ui::DialModel& m) { return m.getTickAngle(2) == 180.0f; }, true},
        {"an infinite angle", nothing, [](ui::DialModel& m) { m.setTickAngle(2, -INFINITE); }, 0,
         [](const ui::DialModel& m) { return m.getTickAngle(2) == 180.0f; }, true},
        {"the same count", nothing, [](ui::DialModel& m) { m.setTickCount(4); }, 0,
         [](const ui::DialModel&) { return true; }, false},
        {"more ticks keep the angles, new ones at 0", nothing, [](ui::DialModel& m) { m.setTickCount(6); }, 1,
         [](const ui::DialModel& m) {
             return m.getTickAngle(3) == 270.0f && m.getTickAngle(4) == 0.0f && m.getTickAngle(5) == 0.0f &&
                    m.getSelectedTick() == 1;
         },
         false},
        {"fewer ticks keep a selection that remains", nothing, [](ui::DialModel& m) { m.setTickCount(2); }, 1,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 1 && m.getTickAngle(1) == 90.0f; }, false},
        {"fewer ticks reset a selection that went", [](ui::DialModel& m) { m.setSelectedTick(3); },
         [](ui::DialModel& m) { m.setTickCount(2); }, 1,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 0 && m.getPressedTick() == 0; }, false},
        {"a pressed tick that went falls back to the selected one", [](ui::DialModel& m) { m.setPressedTick(3); },
         [](ui::DialModel& m) { m.setTickCount(2); }, 1,
         [](const ui::DialModel& m) { return m.getPressedTick() == 1; }, false},
        {"no ticks", nothing, [](ui::DialModel& m) { m.setTickCount(0); }, 1,
         [](const ui::DialModel& m) { return m.getSelectedTick() == 0 && m.getTickAngle(0) == 0.0f; }, false},
        {"too many ticks", nothing, [](ui::DialModel& m) { m.setTickCount(0xffffffffu); }, 0,
         [](const ui::DialModel& m) { return m.getTickCount() == 4; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        auto* model = new ui::DialModel();
        setAngles(*model, {0.0f, 90.0f, 180.0f, 270.0f});
        // Selecting moves the pressed tick too, so both stand at 1 before arrange runs. That is
        // the value the refused calls must leave.
        model->setSelectedTick(1);
        c.arrange(*model);
        ChangeCounter counter;
        model->addChangeListener(&counter);
        c.act(*model);
        EXPECT_EQ(counter.count, c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(counter.source, model);
        }
        EXPECT_TRUE(c.holds(*model));
        // The capture covers the arrange step as well, so that must be quiet too. A refused value
        // logs once, while a call ignored because the model is disabled or the value is the same
        // logs nothing.
        EXPECT_EQ(log.take().size(), c.logs ? 1u : 0u);
        model->removeChangeListener(&counter);
        util::release(model);
    }
}

TEST(DialModelTest, ClosestTickByPlainDifference)
{
    struct Case {
        std::vector<float> angles;
        float angle;
        int32_t tick;
    };
    const Case cases[] = {
        {{}, 5.0f, 0},
        {{300.0f}, 10.0f, 0},
        {{0.0f, 10.0f}, 5.0f, 0},               // a tie goes to the lower tick
        {{0.0f, 270.0f}, 350.0f, 1},            // no wrap-around at 360
        {{0.0f, 90.0f, 180.0f, 270.0f}, 185.0f, 2},
        {{0.0f, 90.0f, 180.0f, 270.0f}, -400.0f, 0},
        {{0.0f, 90.0f, 180.0f, 270.0f}, 1.0e6f, 3},
        {{270.0f, 180.0f, 90.0f, 0.0f}, 100.0f, 2},
        {{0.0f, 90.0f, 180.0f, 270.0f}, NOT_A_NUMBER, 0},
        {{0.0f, 90.0f, 180.0f, 270.0f}, INFINITE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto* model = new ui::DialModel();
        setAngles(*model, c.angles);
        // Distances are plain differences: for 270, 180, 90, 0 and the angle 100 they are 170, 80,
        // 10 and 100, so index 2 wins. Angles past the ends go to the nearest end, and an angle
        // that is not a number, an infinite one or a model without ticks gives 0.
        EXPECT_EQ(model->getClosestTick(c.angle), c.tick);
        util::release(model);
    }
}

// A listener added while a change is delivered hears of the same change.
TEST(DialModelTest, ListenersAddedDuringDeliveryAreCalled)
{
    // Adds the second listener from inside the delivery, so the list grows while the change is
    // being delivered.
    class Adder : public ui::ChangeListener {
    public:
        Adder(ui::DialModel& model, ui::ChangeListener& late) : m_model(model), m_late(late) {}
        void stateChanged(ui::ChangeEvent&) override { m_model.addChangeListener(&m_late); }

    private:
        ui::DialModel& m_model;
        ui::ChangeListener& m_late;
    };
    auto* model = new ui::DialModel();
    ChangeCounter late;
    Adder adder(*model, late);
    model->addChangeListener(&adder);
    // One change: the adder is called, adds the counter, and the same delivery must go on to reach
    // it. Walking a copy of the list made beforehand would leave the count at 0.
    model->setRollover(true);
    EXPECT_EQ(late.count, 1);
    util::release(model);
}

// --- the dial ---

class DialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dial = new TestDial();
        dial->setBounds(0, 0, 100, 100);
        // The ticks must exist before the selection, or tick 1 would be refused. The listeners
        // come last, so that none of this setup is recorded.
        setAngles(*dial->getModel(), {0.0f, 90.0f, 180.0f, 270.0f});
        dial->setSelectedTick(1);
        dial->setActionCommand("gain");
        dial->addActionListener(&actions);
        dial->addChangeListener(&changes);
    }
    void TearDown() override
    {
        // The dial is given the recorders by pointer, so they come off before the fixture gives up
        // its reference.
        dial->removeActionListener(&actions);
        dial->removeChangeListener(&changes);
        util::release(dial);
    }

    ActionRecorder actions;
    ChangeCounter changes;
    TestDial* dial = nullptr;
};

// The knob turns relative to where it was grabbed: the drag's turn is added to the selected
// tick's angle, and the tick nearest to that is pressed; the release selects it.
TEST_F(DialTest, DragTurnsFromTheGrabPointAndReleaseSelects)
{
    // The press and drag values are pointer angles in degrees, not tick angles; pressed is the
    // tick expected after the drag, with tick 1 at 90 as the start.
    struct Case {
        double press, drag;
        int32_t pressed;
    };
    const Case cases[] = {
        {30.0, 125.0, 2},   // +95 from tick 1 (90) gives 185
        {200.0, 295.0, 2},  // the same turn grabbed elsewhere
        {350.0, 20.0, 1},   // +30 across the right: 120
        {20.0, 320.0, 0},   // -60 across the right: 30
        {100.0, 300.0, 0},  // +200 is -160: -70
        {100.0, 30.0, 0},   // -70: 20
        {90.0, 90.0, 1},    // no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press << " to " << c.drag);
        // The release of the case before may have moved the selection, and the turn is added to
        // the selected tick's angle, so each case must start at tick 1 again.
        dial->setSelectedTick(1);
        actions.commands.clear();
        dial->sendAt(ui::MOUSE_EVENT_TYPE_PRESSED, c.press);
        EXPECT_TRUE(dial->getModel()->isPressed());
        EXPECT_EQ(dial->getModel()->getPressedTick(), 1);
        dial->sendAt(ui::MOUSE_EVENT_TYPE_DRAGGED, c.drag);
        // A turn over 180 is taken the short way round. From 20 to 320 is +300, that is -60, so 90
        // - 60 = 30, which is 30 from tick 0 and 60 from tick 1. Without that step 390 would press
        // tick 3.
        EXPECT_EQ(dial->getModel()->getPressedTick(), c.pressed);
        // Nothing is selected or fired until the release, so a listener of actions hears one
        // action for a whole turn.
        EXPECT_EQ(dial->getSelectedTick(), 1);
        EXPECT_TRUE(actions.commands.empty());
        dial->sendAt(ui::MOUSE_EVENT_TYPE_RELEASED, c.drag);
        EXPECT_FALSE(dial->getModel()->isPressed());
        EXPECT_EQ(dial->getSelectedTick(), c.pressed);
        EXPECT_EQ(actions.commands, std::vector<std::string>{"gain"});
    }
}

TEST_F(DialTest, ActionsComeFromTheComponentWithTheModelsCommand)
{
    // There is no drag in between, so the selection stays at 1, and the release fires an action
    // all the same.
    dial->send(ui::MOUSE_EVENT_TYPE_PRESSED, 10, 10);
    dial->send(ui::MOUSE_EVENT_TYPE_RELEASED, 10, 10);
    dial->setActionCommand(nullptr);
    dial->send(ui::MOUSE_EVENT_TYPE_PRESSED, 10, 10);
    dial->send(ui::MOUSE_EVENT_TYPE_RELEASED, 10, 10);
    EXPECT_EQ(actions.commands, (std::vector<std::string>{"gain", "<null>"}));
    ui::Object* source = static_cast<ui::Component*>(dial);
    EXPECT_EQ(actions.sources, (std::vector<ui::Object*>{source, source}));
    EXPECT_EQ(actions.modifiers, (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(actions.times, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(dial->getSelectedTick(), 1);
}

// The pointer's angle: 90 above the centre, 180 at the left, 270 below, 0 at the right, so a
// drag from the right to the top is a turn of +90.
TEST_F(DialTest, PointerAnglesGrowCounterClockwise)
{
    struct Case {
        int pressX, pressY, dragX, dragY;
        int32_t pressed;
    };
    // Tick 1 (90) selected; the turn added to 90.
    const Case cases[] = {
        {99, 51, 50, 0, 2},   // right (just below: 360) to top (90) is -270, that is +90: 180
        {50, 0, 0, 50, 2},    // top to left: +90
        {0, 50, 50, 99, 2},   // left to bottom: +90
        {50, 99, 0, 50, 0},   // bottom to left: -90
        {50, 0, 99, 49, 0},   // top to right (just above: 0): -90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressX << "," << c.pressY << " to " << c.dragX << "," << c.dragY);
        dial->setSelectedTick(1);
        // With the centre at (50, 50), the point (99, 51) is just below the right, at about 358.8
        // degrees. Dragging to the top at 90 gives -268.8, taken as +91.2; added to 90 that is
        // 181.2, nearest to tick 2. The right side uses y 49 or 51 to make clear on which side of
        // the jump from 360 to 0 it is.
        dial->send(ui::MOUSE_EVENT_TYPE_PRESSED, c.pressX, c.pressY);
        dial->send(ui::MOUSE_EVENT_TYPE_DRAGGED, c.dragX, c.dragY);
        EXPECT_EQ(dial->getModel()->getPressedTick(), c.pressed);
        dial->send(ui::MOUSE_EVENT_TYPE_RELEASED, c.dragX, c.dragY);
    }
}

TEST_F(DialTest, RolloverOnlyWhenEnabledAndTurningItOffClearsIt)
{
    dial->send(ui::MOUSE_EVENT_TYPE_ENTERED, 50, 50);
    EXPECT_FALSE(dial->getModel()->isRollover());
    changes.count = 0;
    dial->setRolloverEnabled(true);
    EXPECT_TRUE(dial->isRolloverEnabled());
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.source, static_cast<ui::Component*>(dial));
    dial->send(ui::MOUSE_EVENT_TYPE_ENTERED, 50, 50);
    EXPECT_TRUE(dial->getModel()->isRollover());
    dial->send(ui::MOUSE_EVENT_TYPE_EXITED, 150, 50);
    EXPECT_FALSE(dial->getModel()->isRollover());
    dial->send(ui::MOUSE_EVENT_TYPE_ENTERED, 50, 50);
    changes.count = 0;
    dial->setRolloverEnabled(false);
    EXPECT_FALSE(dial->getModel()->isRollover());
    // The model's change and the dial's own.
    EXPECT_EQ(changes.count, 2);
    changes.count = 0;
    dial->setRolloverEnabled(false);
    EXPECT_EQ(changes.count, 0);
}

// A disabled model takes no press and no turn: the selection stays.
TEST_F(DialTest, DisabledModelIgnoresPressAndTurn)
{
    dial->setEnabled(false);
    EXPECT_FALSE(dial->isEnabled());
    EXPECT_FALSE(dial->getModel()->isEnabled());
    dial->sendAt(ui::MOUSE_EVENT_TYPE_PRESSED, 30.0);
    EXPECT_FALSE(dial->getModel()->isPressed());
    dial->sendAt(ui::MOUSE_EVENT_TYPE_DRAGGED, 125.0);
    // The same turn as in the drag test, which would press tick 2 on an enabled model.
    EXPECT_EQ(dial->getModel()->getPressedTick(), 1);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_RELEASED, 125.0);
    // Selecting works even on a disabled model, so a turn that had been accepted would show here
    // as tick 2.
    EXPECT_EQ(dial->getSelectedTick(), 1);
    dial->setEnabled(true);
    EXPECT_TRUE(dial->isEnabled());
}

// Without ticks a press and a release fire nothing; without a model nothing happens at all.
TEST_F(DialTest, WithoutTicksOrModelNothingTurns)
{
    dial->setTickCount(0);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_PRESSED, 30.0);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_DRAGGED, 125.0);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_RELEASED, 125.0);
    EXPECT_TRUE(actions.commands.empty());
    EXPECT_EQ(dial->getSelectedTick(), 0);

    dial->setModel(nullptr);
    EXPECT_EQ(dial->getModel(), nullptr);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_PRESSED, 30.0);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_DRAGGED, 125.0);
    dial->sendAt(ui::MOUSE_EVENT_TYPE_RELEASED, 125.0);
    EXPECT_TRUE(actions.commands.empty());
    EXPECT_EQ(dial->getActionCommand(), nullptr);
    EXPECT_EQ(dial->getTickCount(), 0u);
    EXPECT_EQ(dial->getTickAngle(0), 0.0f);
    EXPECT_TRUE(dial->isEnabled());
    // Without a model there is nowhere to keep these values; the calls are dropped, and the
    // getters go on answering 0 ticks and enabled.
    dial->setTickCount(3);
    dial->setSelectedTick(1);
    dial->setEnabled(false);
    EXPECT_EQ(dial->getTickCount(), 0u);
    EXPECT_TRUE(dial->isEnabled());
    EXPECT_EQ(dial->getPreferredSize(), ui::Dimension(0, 0));
}

// Icons: one per tick and kind, retained; the arrays follow the model's ticks.
TEST_F(DialTest, IconsAreRetainedPerTickAndFollowTheTicks)
{
    test::TreeHarness tree;
    // The tree is local to the test and goes before TearDown, where the fixture's own reference
    // still has to be valid.
    tree.add(dial);
    auto* icons = new SizedIcon(20, 10);
    dial->setIcon(3, icons);
    dial->setPressedIcon(3, icons);
    dial->setRolloverIcon(2, icons);
    dial->setDisabledIcon(0, icons);
    // One reference from new and one for each of the four slots set above.
    EXPECT_EQ(icons->getRefCount(), 5);
    EXPECT_EQ(dial->getIcon(3), icons);
    EXPECT_EQ(dial->getPressedIcon(3), icons);
    EXPECT_EQ(dial->getRolloverIcon(2), icons);
    EXPECT_EQ(dial->getDisabledIcon(0), icons);
    EXPECT_EQ(dial->getIcon(2), nullptr);

    // The same icon again changes nothing; another one repaints.
    tree.validate();
    // Adding the dial and setting its first icons may have left dirty regions; validating and
    // clearing leaves only those of the calls that follow.
    tree.global().clear();
    dial->setIcon(3, icons);
    EXPECT_EQ(icons->getRefCount(), 5);
    EXPECT_TRUE(tree.global().dirtyRegions.empty());
    dial->setIcon(0, icons);
    EXPECT_FALSE(tree.global().dirtyRegions.empty());
    dial->setIcon(0, nullptr);

    // Ticks outside are logged and ignored, and read as none.
    {
        testsupport::LogCapture log;
        dial->setIcon(4, icons);
        dial->setPressedIcon(-1, icons);
        // One line for each refused setter, -1 as well as 4. The reads below come after this
        // check, so it says nothing about whether they log.
        EXPECT_EQ(log.take().size(), 2u);
        EXPECT_EQ(icons->getRefCount(), 5);
        EXPECT_EQ(dial->getIcon(4), nullptr);
        EXPECT_EQ(dial->getRolloverIcon(-1), nullptr);
    }

    // Shrinking releases the icons of the ticks that went; growing adds empty ones.
    dial->setTickCount(3);
    // Tick 3 held two of the references, its icon and its pressed icon. What remains is the test's
    // own, the rollover icon of tick 2 and the disabled icon of tick 0.
    EXPECT_EQ(icons->getRefCount(), 3);
    EXPECT_EQ(dial->getIcon(3), nullptr);
    dial->setTickCount(5);
    EXPECT_EQ(dial->getIcon(3), nullptr);
    EXPECT_EQ(dial->getRolloverIcon(2), icons);
    dial->setIcon(4, icons);
    EXPECT_EQ(icons->getRefCount(), 4);
    dial->setIcon(4, nullptr);
    EXPECT_EQ(icons->getRefCount(), 3);
    util::release(icons);
}

// The dial is as large as the icon shown.
TEST_F(DialTest, PreferredSizeIsTheCurrentIcons)
{
    EXPECT_EQ(dial->getPreferredSize(), ui::Dimension(0, 0));
    auto* small = new SizedIcon(20, 10);
    auto* large = new SizedIcon(40, 30);
    dial->setIcon(1, small);
    dial->setIcon(2, large);
    // Tick 1 is selected and nothing is pressed, so its icon gives the size; the larger icon at
    // tick 2 has no influence until that tick is selected.
    EXPECT_EQ(dial->getPreferredSize(), ui::Dimension(20, 10));
    dial->setSelectedTick(2);
    EXPECT_EQ(dial->getPreferredSize(), ui::Dimension(40, 30));
    util::release(small);
    util::release(large);
}

// The dial's listeners hear of every change of its model, with the dial as the source; a new
// model brings its own ticks, and the old one no longer reaches the dial.
TEST_F(DialTest, ModelChangesReachTheDialsListeners)
{
    changes.count = 0;
    dial->setTickAngle(0, 10.0f);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.source, static_cast<ui::Component*>(dial));

    ui::DialModel* old = dial->getModel();
    // Keeps the old model alive after the dial lets go, so that a change on it can be tried below.
    util::retain(old);
    auto* shared = new ui::DialModel();
    setAngles(*shared, {0.0f, 120.0f, 240.0f});
    changes.count = 0;
    dial->setModel(shared);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(shared->getRefCount(), 2);
    EXPECT_EQ(dial->getTickCount(), 3u);
    auto* icon = new SizedIcon(4, 4);
    // Tick 2 is the last of the new model's three, so the icon arrays must have followed the new
    // count.
    dial->setIcon(2, icon);
    EXPECT_EQ(dial->getIcon(2), icon);
    dial->setModel(shared);
    EXPECT_EQ(changes.count, 1);

    old->setSelectedTick(3);
    // The old model has four ticks, so selecting tick 3 is a real change there, and the count
    // shows that the dial no longer listens to it.
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(old->getRefCount(), 1);
    shared->setSelectedTick(2);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(dial->getSelectedTick(), 2);

    dial->setModel(nullptr);
    // Each count is back to the test's own reference: without a model there are no ticks, so the
    // dial gives up its icons together with the model.
    EXPECT_EQ(shared->getRefCount(), 1);
    EXPECT_EQ(icon->getRefCount(), 1);
    EXPECT_EQ(dial->getIcon(2), nullptr);
    util::release(icon);
    util::release(shared);
    util::release(old);
}

TEST(DialUiTest, NewDialHasItsLookAndNoIcons)
{
    auto* dial = new ui::Dial();
    EXPECT_NE(dynamic_cast<ui::DialUi*>(dial->getUi()), nullptr);
    EXPECT_EQ(dial->getTickCount(), 0u);
    // Tick 0 does not exist in a new dial; asking for its icon gives null rather than a failure,
    // and with no icon to show the size is zero.
    EXPECT_EQ(dial->getIcon(0), nullptr);
    EXPECT_EQ(dial->getPreferredSize(), ui::Dimension(0, 0));
    EXPECT_FALSE(dial->isRolloverEnabled());
    util::release(dial);
}

} // namespace
