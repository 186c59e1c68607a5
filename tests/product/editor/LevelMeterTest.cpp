/*
 * Tests the LevelMeter component as the link between its model, its listeners and the repaint
 * system. Setters called on the meter reach its model, and the model's changes come back as change
 * events from the meter and as dirty regions or invalid components recorded by the tree harness.
 * The later tests set a meter up completely, validate the tree and clear those records before
 * making one change, so that what is recorded belongs to that change alone.
 */
#include <gtest/gtest.h>

#include "TestImage.h"
#include "TreeHarness.h"
#include "product/editor/LevelMeter.h"
#include "product/editor/LevelMeterUi.h"
#include "ui/core/ChangeEvent.h"

namespace {

using vantor::LevelMeter;
using vantor::LevelMeterModel;

// Counts events and keeps the source of the latest one, to tell whether the meter or its model is
// reported as the sender.
class Counter : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent& event) override
    {
        ++count;
        source = event.getSource();
    }
    int count = 0;
    ui::Object* source = nullptr;
};

TEST(LevelMeterTest, NewMeter)
{
    auto* meter = new LevelMeter();
    EXPECT_EQ(meter->getMinLevel(), 0.0f);
    EXPECT_EQ(meter->getMaxLevel(), 1.0f);
    EXPECT_EQ(meter->getLevel(), 0.0f);
    EXPECT_EQ(meter->getAmberLevel(), 1.0f);
    EXPECT_EQ(meter->getRedLevel(), 1.0f);
    EXPECT_EQ(meter->getHeadroom(), 0.0f);
    EXPECT_EQ(meter->getTickWidth(), 4);
    EXPECT_EQ(meter->getTickLabelGap(), 4);
    EXPECT_FALSE(meter->areTicksEnabled() || meter->areTickLabelsEnabled());
    EXPECT_EQ(meter->getTickAlignment(), ui::ALIGN_VERTICAL_CENTER);
    EXPECT_EQ(meter->getLedMaskImage(), nullptr);
    // A meter has its UI delegate, like its model, straight from construction; no caller has to
    // install one.
    EXPECT_NE(dynamic_cast<vantor::LevelMeterUi*>(meter->getUi()), nullptr);
    util::release(meter);
}

TEST(LevelMeterTest, WithoutAModelSettersAreIgnored)
{
    auto* meter = new LevelMeter();
    // With no model the getters fall back to fixed values instead of the model's defaults: the
    // maximum reads 1, while amber and tick width read 0 where a new model gives 1 and 4.
    meter->setModel(nullptr);
    meter->setMaxLevel(20.0f);
    meter->setLevel(0.5f);
    meter->setTicksEnabled(true);
    EXPECT_EQ(meter->getMaxLevel(), 1.0f);
    EXPECT_EQ(meter->getLevel(), 0.0f);
    EXPECT_EQ(meter->getAmberLevel(), 0.0f);
    EXPECT_EQ(meter->getTickWidth(), 0);
    EXPECT_FALSE(meter->areTicksEnabled());
    util::release(meter);
}

TEST(LevelMeterTest, ListenersHearModelChangesModelsAndImages)
{
    test::TreeHarness tree;
    auto* meter = new LevelMeter();
    tree.add(meter);
    Counter counter;
    meter->addChangeListener(&counter);
    meter->setMaxLevel(20.0f);
    meter->setLevel(0.5f);
    meter->setLevel(0.5f);
    // The new maximum and the first level count once each; setting 0.5 again is silent.
    EXPECT_EQ(counter.count, 2);
    // The event names the meter, not the model inside it. The conversion goes through Component,
    // so the address compared is that of the Object reached by that base.
    EXPECT_EQ(counter.source, static_cast<ui::Object*>(static_cast<ui::Component*>(meter)));

    auto* shared = new LevelMeterModel(-60.0f, 20.0f, -10.0f);
    meter->setModel(shared);
    meter->setModel(shared);
    // Swapping the model is one event, although range and level all differ, and setting the same
    // model again is none.
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ(meter->getLevel(), -10.0f);
    // Both meters of a shared model hear its changes.
    auto* other = new LevelMeter();
    other->setModel(shared);
    Counter otherCounter;
    other->addChangeListener(&otherCounter);
    shared->setLevel(-5.0f);
    EXPECT_EQ(counter.count, 4);
    EXPECT_EQ(otherCounter.count, 1);

    auto* image = new test::TestImage(100, 10);
    meter->setLedMaskImage(image);
    meter->setLedMaskImage(image);
    // The image counts as a change once, when it is first set.
    EXPECT_EQ(counter.count, 5);
    meter->setTickLabelGap(9);
    // The label gap sends no change event, although the test below shows that it repaints and
    // revalidates.
    EXPECT_EQ(counter.count, 5);
    util::release(image);
    util::release(other);
    util::release(shared);
    // The test has dropped its own reference and the second meter is gone, so the model is still
    // readable because the remaining meter holds it.
    EXPECT_EQ(meter->getModel()->getLevel(), -5.0f);
    util::release(meter);
}

TEST(LevelMeterTest, ChangesRepaintAndTickRowChangesRevalidate)
{
    // change, repaints, revalidates
    struct Case {
        const char* name;
        void (*change)(LevelMeter&, LevelMeterModel&);
        bool repaints;
        bool revalidates;
    };
    // Changes to the tick row can alter the preferred size, so they must revalidate as well as
    // repaint; a level only moves pixels. Setting the level it already has must leave both records
    // empty.
    const Case cases[] = {
        {"level", [](LevelMeter& m, LevelMeterModel&) { m.setLevel(-3.0f); }, true, false},
        {"ticks", [](LevelMeter& m, LevelMeterModel&) { m.setTicksEnabled(true); }, true, true},
        {"labels", [](LevelMeter& m, LevelMeterModel&) { m.setTickLabelsEnabled(true); }, true, true},
        {"tick width", [](LevelMeter& m, LevelMeterModel&) { m.setTickWidth(9); }, true, true},
        {"alignment", [](LevelMeter& m, LevelMeterModel&) { m.setTickAlignment(ui::ALIGN_VERTICAL_TOP); }, true, true},
        {"new model", [](LevelMeter& m, LevelMeterModel& model) { m.setModel(&model); }, true, true},
        {"gap", [](LevelMeter& m, LevelMeterModel&) { m.setTickLabelGap(1); }, true, true},
        {"same level", [](LevelMeter& m, LevelMeterModel&) { m.setLevel(m.getLevel()); }, false, false},
    };
    for (const Case& c : cases) {
        test::TreeHarness tree;
        auto* meter = new LevelMeter();
        meter->setMinLevel(-60.0f);
        meter->setMaxLevel(20.0f);
        meter->setBounds(0, 0, 200, 20);
        tree.add(meter);
        tree.validate();
        // Adding, sizing and validating the meter leave records of their own, which would hide a
        // change that reports nothing.
        tree.global().clear();
        // Created for each row but used by the "new model" row alone, and released here whether or
        // not the meter took it.
        auto* model = new LevelMeterModel(-60.0f, 20.0f, -60.0f);
        c.change(*meter, *model);
        EXPECT_EQ(!tree.global().dirtyRegions.empty(), c.repaints) << c.name;
        EXPECT_EQ(!tree.global().invalidComponents.empty(), c.revalidates) << c.name;
        util::release(model);
        util::release(meter);
    }
}

// A frame draws only what changed: a level or hold mark that stays on its pixel reports
// nothing, one that moves to another pixel reports the bar's row alone, and a change of the
// scale's zones or range reports the whole meter (ticks and labels follow the range).
TEST(LevelMeterTest, ALevelWithinItsPixelReportsNothingAndOneMovedTheBarAlone)
{
    // Image and meter share this width, so pixels computed by the lambda below are columns of the
    // painted bar.
    constexpr int WIDTH = 200;
    const auto pixel = [](float level) { return vantor::LevelMeterUi::levelToPixel(level, -60.0f, 20.0f, WIDTH); };
    enum Reports { NOTHING, BAR, WHOLE };
    struct Case {
        const char* name;
        void (*change)(LevelMeter&);
        Reports reports;
    };
    // -10 and -10.1 dB share a pixel; -9 dB is three pixels on.
    ASSERT_EQ(pixel(-10.0f), pixel(-10.1f));
    // With levels below -24 at half weight, the scale has 18 + 44 = 62 units over 200 pixels: -10
    // is 32 / 62 * 200 = 103.2, -10.1 is 102.9 and -9 is 106.5, which give pixels 103, 103 and
    // 106.
    ASSERT_NE(pixel(-10.0f), pixel(-9.0f));
    const Case cases[] = {
        {"level within its pixel", [](LevelMeter& m) { m.setLevel(-10.1f); }, NOTHING},
        {"hold within its pixel", [](LevelMeter& m) { m.setHoldLevel(-10.1f); }, NOTHING},
        {"level by pixels", [](LevelMeter& m) { m.setLevel(-9.0f); }, BAR},
        {"hold by pixels", [](LevelMeter& m) { m.setHoldLevel(-9.0f); }, BAR},
        {"amber zone", [](LevelMeter& m) { m.setAmberLevel(-5.0f); }, WHOLE},
        {"headroom", [](LevelMeter& m) { m.setHeadroom(4.0f); }, WHOLE},
        {"range", [](LevelMeter& m) { m.setMaxLevel(24.0f); }, WHOLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TreeHarness tree;
        auto* image = new test::TestImage(WIDTH, 10);
        auto* meter = new LevelMeter(image);
        // The meter is 30 high and the image 10, so a report of the bar's row can be told from one
        // of the whole meter.
        meter->setBounds(0, 0, WIDTH, 30);
        meter->setMinLevel(-60.0f);
        meter->setMaxLevel(20.0f);
        // Bottom ticks place the bar at the top, hence the expected bar region starting at y 0.
        meter->setTickAlignment(ui::ALIGN_VERTICAL_BOTTOM);
        meter->setTicksEnabled(true);
        meter->setLevel(-10.0f);
        // Level and hold start on the same pixel, so each row moves one of them while the other
        // stays.
        meter->setHoldLevel(-10.0f);
        tree.add(meter);
        tree.validate();
        tree.global().clear();
        c.change(*meter);
        const auto& reports = tree.global().dirtyRegions;
        switch (c.reports) {
        case NOTHING:
            EXPECT_TRUE(reports.empty());
            break;
        case BAR:
            // Exactly one region may be reported, so an additional repaint of the whole meter
            // would fail here.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].component, meter);
            EXPECT_EQ(reports[0].region, ui::Rectangle(0, 0, WIDTH, 10));
            break;
        case WHOLE:
            ASSERT_FALSE(reports.empty());
            // Looks at the last report, so smaller regions may precede the one that covers the
            // meter.
            EXPECT_EQ(reports.back().region, ui::Rectangle(0, 0, WIDTH, 30));
            break;
        }
        util::release(meter);
        util::release(image);
    }
}

} // namespace
