/*
 * Exercises LevelMeterModel without a component: values go in through its constructor and setters,
 * and the stored values, the number of change events and the captured log lines are checked.
 * Tables of cases cover clamping and inconsistent constructor arguments, while a small fixture
 * ties a model to a listener that counts its events. Event counts are cumulative over a model's
 * life, so the order of the calls in a test is part of what it expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "product/editor/LevelMeterModel.h"
#include "ui/core/ChangeEvent.h"
#include "util/LogCapture.h"

namespace {

using vantor::LevelMeterModel;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Counts change events and remembers their source.
class Counter : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent& event) override
    {
        ++count;
        source = event.getSource();
    }
    int count = 0;
    // Kept for an identity comparison; the listener holds no reference of its own.
    ui::Object* source = nullptr;
};

// Owns one model and the listener attached to it. The destructor body releases the model before
// the counter member is destroyed, so the listener outlives the fixture's use of the model.
struct Model {
    Model(float minimum, float maximum, float level) : model(new LevelMeterModel(minimum, maximum, level))
    {
        model->addChangeListener(&counter);
    }
    ~Model() { util::release(model); }
    // Lets m->setLevel() reach the model while m.counter and m.model still reach the fixture.
    LevelMeterModel* operator->() { return model; }
    LevelMeterModel* model;
    Counter counter;
};

TEST(LevelMeterModelTest, Defaults)
{
    LevelMeterModel* m = new LevelMeterModel();
    EXPECT_EQ(m->getMinLevel(), 0.0f);
    EXPECT_EQ(m->getMaxLevel(), 1.0f);
    EXPECT_EQ(m->getLevel(), 0.0f);
    EXPECT_EQ(m->getHoldLevel(), 0.0f);
    // Both colour thresholds start at the top of the default range of 0 to 1, not at zero like the
    // level.
    EXPECT_EQ(m->getAmberLevel(), 1.0f);
    EXPECT_EQ(m->getRedLevel(), 1.0f);
    EXPECT_EQ(m->getHeadroom(), 0.0f);
    EXPECT_EQ(m->getTickWidth(), 4);
    EXPECT_EQ(m->getTickAlignment(), ui::ALIGN_VERTICAL_CENTER);
    EXPECT_FALSE(m->areTicksEnabled());
    EXPECT_FALSE(m->areTickLabelsEnabled());
    util::release(m);
}

TEST(LevelMeterModelTest, LevelsAreClampedAndFireOncePerChange)
{
    // setter, value, stored, events so far
    struct Case {
        void (LevelMeterModel::*set)(float);
        float (LevelMeterModel::*get)() const;
        float value;
        float stored;
        int events;
    };
    // The rows run in order on one model, so stored values and event counts depend on the rows
    // before. Setting 30 stores the maximum 20 as event 2, and setting 20 next changes nothing and
    // leaves the count at 2. NaN stores the minimum for level and hold. Headroom is kept between 0
    // and the range, here 20 - (-60) = 80, with NaN giving 0. Amber and red are stored as given,
    // even outside the range.
    const Case cases[] = {
        {&LevelMeterModel::setLevel, &LevelMeterModel::getLevel, 5.0f, 5.0f, 1},
        {&LevelMeterModel::setLevel, &LevelMeterModel::getLevel, 30.0f, 20.0f, 2},
        {&LevelMeterModel::setLevel, &LevelMeterModel::getLevel, 20.0f, 20.0f, 2},
        {&LevelMeterModel::setLevel, &LevelMeterModel::getLevel, -1e30f, -60.0f, 3},
        {&LevelMeterModel::setLevel, &LevelMeterModel::getLevel, NaN, -60.0f, 3},
        {&LevelMeterModel::setHoldLevel, &LevelMeterModel::getHoldLevel, INF, 20.0f, 4},
        {&LevelMeterModel::setHoldLevel, &LevelMeterModel::getHoldLevel, NaN, -60.0f, 5},
        {&LevelMeterModel::setHeadroom, &LevelMeterModel::getHeadroom, 100.0f, 80.0f, 6},
        {&LevelMeterModel::setHeadroom, &LevelMeterModel::getHeadroom, -3.0f, 0.0f, 7},
        {&LevelMeterModel::setHeadroom, &LevelMeterModel::getHeadroom, NaN, 0.0f, 7},
        {&LevelMeterModel::setAmberLevel, &LevelMeterModel::getAmberLevel, 300.0f, 300.0f, 8},
        {&LevelMeterModel::setRedLevel, &LevelMeterModel::getRedLevel, -500.0f, -500.0f, 9},
        {&LevelMeterModel::setRedLevel, &LevelMeterModel::getRedLevel, -500.0f, -500.0f, 9},
    };
    Model m(-60.0f, 20.0f, -60.0f);
    for (const Case& c : cases) {
        (m.model->*c.set)(c.value);
        EXPECT_EQ((m.model->*c.get)(), c.stored) << c.value;
        EXPECT_EQ(m.counter.count, c.events) << c.value;
    }
    EXPECT_EQ(m.counter.source, m.model);
    // A NaN amber level counts as a change every time.
    m->setAmberLevel(NaN);
    m->setAmberLevel(NaN);
    // NaN compares unequal even to itself, so the second call also counts: 9 events from the table
    // plus 2.
    EXPECT_EQ(m.counter.count, 11);
}

TEST(LevelMeterModelTest, BoundsCarryTheOtherValues)
{
    Model m(0.0f, 1.0f, 0.5f);
    // A minimum above the maximum of 1 pushes the maximum up to 10, and level and hold follow into
    // the now empty range. The whole adjustment is a single event.
    m->setMinLevel(10.0f);
    EXPECT_EQ(m->getMinLevel(), 10.0f);
    EXPECT_EQ(m->getMaxLevel(), 10.0f);
    EXPECT_EQ(m->getLevel(), 10.0f);
    EXPECT_EQ(m->getHoldLevel(), 10.0f);
    EXPECT_EQ(m->getHeadroom(), 0.0f);
    EXPECT_EQ(m.counter.count, 1);

    Model n(-60.0f, 20.0f, 10.0f);
    n->setHeadroom(50.0f);
    // The range shrinks from 80 to 30, so the headroom of 50 is cut to 30 and the level of 10
    // drops to the new maximum, again with one event.
    n->setMaxLevel(-30.0f);
    EXPECT_EQ(n->getLevel(), -30.0f);
    EXPECT_EQ(n->getHeadroom(), 30.0f);
    // This maximum lies below the minimum of -60 and drags it down; a range of zero leaves no
    // headroom.
    n->setMaxLevel(-80.0f);
    EXPECT_EQ(n->getMinLevel(), -80.0f);
    EXPECT_EQ(n->getHeadroom(), 0.0f);
    n->setMaxLevel(-80.0f);
    // One event for the headroom and one for each of the two real maximum changes; the repeated
    // -80 adds none.
    EXPECT_EQ(n.counter.count, 3);
}

TEST(LevelMeterModelTest, NonFiniteBoundsAreRefused)
{
    Model m(-60.0f, 20.0f, 0.0f);
    // Must exist before the setters run so that their messages are captured.
    const testsupport::LogCapture log;
    m->setMaxLevel(NaN);
    m->setMinLevel(-INF);
    EXPECT_EQ(m->getMinLevel(), -60.0f);
    EXPECT_EQ(m->getMaxLevel(), 20.0f);
    EXPECT_EQ(m.counter.count, 0);
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{"LevelMeterModel::setMaxLevel: nan is not finite.",
                                                              "LevelMeterModel::setMinLevel: -inf is not finite."}));
}

TEST(LevelMeterModelTest, ConstructorArgumentsAreMadeConsistent)
{
    // minimum, maximum, level -> minimum, maximum, level
    struct Case {
        float minimum, maximum, level;
        float expectMinimum, expectMaximum, expectLevel;
    };
    // A maximum below the minimum is raised to it, and the level is clamped afterwards: 10, 0, 5
    // becomes 10, 10, 10. A bound that is NaN or infinite discards both bounds for 0 to 1, and the
    // level is then fitted into that range, so 0.5 stays and -5 becomes 0.
    const Case cases[] = {
        {10.0f, 0.0f, 5.0f, 10.0f, 10.0f, 10.0f},  {-60.0f, 20.0f, 99.0f, -60.0f, 20.0f, 20.0f},
        {-60.0f, 20.0f, NaN, -60.0f, 20.0f, -60.0f}, {NaN, 20.0f, 0.5f, 0.0f, 1.0f, 0.5f},
        {-INF, 0.0f, -5.0f, 0.0f, 1.0f, 0.0f},
    };
    const testsupport::LogCapture log;
    for (const Case& c : cases) {
        LevelMeterModel* m = new LevelMeterModel(c.minimum, c.maximum, c.level);
        EXPECT_EQ(m->getMinLevel(), c.expectMinimum) << c.minimum << " " << c.maximum;
        EXPECT_EQ(m->getMaxLevel(), c.expectMaximum) << c.minimum << " " << c.maximum;
        EXPECT_EQ(m->getLevel(), c.expectLevel) << c.minimum << " " << c.maximum;
        EXPECT_EQ(m->getHoldLevel(), c.expectLevel);
        EXPECT_LE(m->getMinLevel(), m->getMaxLevel());
        util::release(m);
    }
    // The inverted range and the two non-finite ranges log one line each; clamping a level of 99
    // or NaN logs nothing.
    EXPECT_EQ(testsupport::LogCapture::lines().size(), 3u);
    EXPECT_EQ(testsupport::LogCapture::lines()[0], "LevelMeterModel: minimum 10 above maximum 0; maximum 10.");
}

TEST(LevelMeterModelTest, TickFields)
{
    Model m(0.0f, 1.0f, 0.0f);
    m->setTickAlignment(ui::ALIGN_VERTICAL_TOP);
    m->setTickAlignment(ui::ALIGN_VERTICAL_TOP);
    m->setTickWidth(7);
    m->setTicksEnabled(true);
    m->setTickLabelsEnabled(true);
    m->setTickLabelsEnabled(true);
    EXPECT_EQ(m->getTickAlignment(), ui::ALIGN_VERTICAL_TOP);
    EXPECT_EQ(m->getTickWidth(), 7);
    EXPECT_TRUE(m->areTicksEnabled() && m->areTickLabelsEnabled());
    // Six calls give four events, because the second alignment and the second label call repeat
    // the stored value.
    EXPECT_EQ(m.counter.count, 4);
}

} // namespace
