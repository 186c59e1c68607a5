/*
 * Checks the scroll bar from its model up to mouse input. The bar keeps its value, extent and
 * range in a bounded range model and passes the model's changes on to its adjustment listeners;
 * the look derives the thumb from the same numbers and turns presses and drags back into new
 * values. Mouse tests feed events straight into the bar, so they need no tree or dispatcher. Many
 * cases sit at the limits of 32 bits, where scaling, adding and negating must saturate or be
 * clamped instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseListener.h"
#include "ui/widgets/panes/AdjustmentEvent.h"
#include "ui/widgets/panes/AdjustmentListener.h"
#include "ui/widgets/panes/BoundedRangeModel.h"
#include "ui/widgets/panes/PanelUi.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/panes/ScrollBarUi.h"
#include "util/Ref.h"

namespace {

using ui::ScrollBar;

// Keeps each field of the events it hears in a list of its own, so entry n of every list belongs
// to the same event.
struct Adjustments : ui::AdjustmentListener {
    void adjustmentValueChanged(ui::AdjustmentEvent& event) override
    {
        values.push_back(event.getValue());
        types.push_back(event.getAdjustmentType());
        adjusting.push_back(event.isValueAdjusting());
        sources.push_back(event.getSource());
    }
    std::vector<int32_t> values;
    std::vector<ui::AdjustmentType> types;
    std::vector<bool> adjusting;
    std::vector<ui::Object*> sources;
};

// A bar that can be sent mouse events as the dispatcher would.
class TestBar : public ScrollBar {
public:
    using ScrollBar::ScrollBar;
    // The event names the bar as its source and takes x and y in the bar's own coordinates.
    // Whether it was consumed is kept, because the event is gone when this returns.
    void send(uint32_t id, int x, int y)
    {
        ui::MouseEvent event(this, id, 0.0, 0, x, y, 1, false);
        processEvent(event);
        lastConsumed = event.isConsumed();
    }
    bool lastConsumed = false;
};

util::Ref<TestBar> verticalBar(int height, int32_t value, int32_t extent, int32_t minimum = 0, int32_t maximum = 100)
{
    auto bar = util::Ref<TestBar>::adopt(new TestBar(ui::ORIENT_VERTICAL, value, extent, minimum, maximum));
    bar->setBounds(0, 0, 12, height);
    return bar;
}

TEST(ScrollBar, ConstructionAndIncrements)
{
    const auto bar = util::Ref<ScrollBar>::adopt(new ScrollBar());
    EXPECT_EQ(bar->getOrientation(), ui::ORIENT_VERTICAL);
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getVisibleAmount(), 10);
    EXPECT_EQ(bar->getMinimum(), 0);
    EXPECT_EQ(bar->getMaximum(), 100);
    EXPECT_FALSE(bar->isValueAdjusting());
    ASSERT_NE(bar->getModel(), nullptr);
    // The bar is the sole owner of the model it makes for itself.
    EXPECT_EQ(bar->getModel()->getRefCount(), 1);
    EXPECT_NE(dynamic_cast<ui::ScrollBarUi*>(bar->getUi()), nullptr);
    EXPECT_EQ(bar->getBlockIncrement(), 5);
    EXPECT_EQ(bar->getUnitIncrement(), 1);
    EXPECT_EQ(bar->getUnitIncrement(ui::SCROLL_DIRECTION_UP), -1);
    EXPECT_EQ(bar->getBlockIncrement(ui::SCROLL_DIRECTION_DOWN), 5);
    EXPECT_EQ(bar->getBlockIncrement(ui::SCROLL_DIRECTION_UP), -5);
    EXPECT_EQ(bar->getUnitIncrement(static_cast<ui::ScrollDirection>(7)), 1) << "any other direction is down";
    // The negative of INT32_MIN does not fit in 32 bits, which makes it the one increment that
    // needs care when the direction is up.
    bar->setUnitIncrement(INT32_MIN);
    EXPECT_EQ(bar->getUnitIncrement(ui::SCROLL_DIRECTION_UP), INT32_MAX) << "no overflow when negated";
    bar->setBlockIncrement(-4);
    EXPECT_EQ(bar->getBlockIncrement(), -4) << "increments are not validated";

    // The range 10 to 20 has room for an extent of 10 at most, so 30 is cut to 10. The value may
    // not pass maximum - extent = 10, so 500 becomes 10.
    const auto clamped = util::Ref<ScrollBar>::adopt(new ScrollBar(ui::ORIENT_HORIZONTAL, 500, 30, 10, 20));
    EXPECT_EQ(clamped->getMinimum(), 10);
    EXPECT_EQ(clamped->getMaximum(), 20);
    EXPECT_EQ(clamped->getVisibleAmount(), 10);
    EXPECT_EQ(clamped->getValue(), 10);
}

TEST(ScrollBar, ForwardsEveryModelChangeAsTrack)
{
    const auto bar = util::Ref<ScrollBar>::adopt(new ScrollBar());
    Adjustments heard;
    bar->addAdjustmentListener(&heard);
    bar->setValue(30);
    bar->setVisibleAmount(20);
    bar->setValueAdjusting(true);
    bar->setValues(95, 10, 0, 100);
    bar->setValue(90);
    // Five calls give four events. A change of the extent or of the flag is reported with the
    // unchanged value 30; setValues limits 95 to 100 - 10 = 90, and the last call asks for the 90
    // already set, which is no change.
    EXPECT_EQ(heard.values, (std::vector<int32_t>{30, 30, 30, 90}));
    EXPECT_EQ(heard.adjusting, (std::vector<bool>{false, false, true, false})) << "setValues clears the flag";
    for (ui::AdjustmentType type : heard.types) {
        EXPECT_EQ(type, ui::ADJUSTMENT_TYPE_TRACK);
    }
    EXPECT_EQ(heard.sources.front(), static_cast<ui::Object*>(bar.get()));

    // A shared model: both bars hear it; the old model no longer reaches the bar.
    const auto shared = util::Ref<ui::BoundedRangeModel>::adopt(new ui::BoundedRangeModel());
    ui::BoundedRangeModel* old = bar->getModel();
    // The bar has the only reference to its old model, so without this one setModel would destroy
    // it before it can be tested further.
    util::retain(old);
    bar->setModel(shared.get());
    EXPECT_EQ(heard.values.size(), 4u) << "setting a model fires nothing";
    EXPECT_EQ(shared->getRefCount(), 2);
    // This does change the old model, from 90 to 0; a listener left on it would show up as a fifth
    // event.
    old->setValue(0);
    EXPECT_EQ(heard.values.size(), 4u);
    util::release(old);
    shared->setRangeProperties(3, 1, 0, 10, false);
    EXPECT_EQ(heard.values.back(), 3);
}

TEST(ScrollBar, WithoutAModelAnswersZeroAndIgnoresSetters)
{
    const auto bar = util::Ref<ScrollBar>::adopt(new ScrollBar(ui::ORIENT_HORIZONTAL, 5, 10, 0, 100));
    // From here the setters have nowhere to store a value, and the getters have to check for null
    // before asking.
    bar->setModel(nullptr);
    bar->setValue(7);
    bar->setValues(1, 2, 3, 4);
    bar->setMaximum(9);
    bar->setValueAdjusting(true);
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getVisibleAmount(), 0);
    EXPECT_EQ(bar->getMinimum(), 0);
    EXPECT_EQ(bar->getMaximum(), 0);
    EXPECT_FALSE(bar->isValueAdjusting());
    bar->setBounds(0, 0, 100, 12);
    EXPECT_EQ(ui::ScrollBarUi::getThumbBounds(*bar), ui::Rectangle(0, 0, 100, 12)) << "an empty range is all visible";
}

TEST(ScrollBar, ThumbFollowsTheModel)
{
    struct Case {
        ui::Orientation orientation;
        int width, height;
        int32_t value, extent, minimum, maximum;
        ui::Rectangle thumb;
    };
    // The thumb starts at (value - minimum) x length / range and is extent x length / range long,
    // but at least 14. For value 50 and extent 25 on 200 units over 0 to 100 that is 100 and 50.
    // An extent of 1 would give 2 and is raised to 14, without moving the start back. In the last
    // case the range is wider than 32 bits can hold, so the differences need a wider type.
    const Case cases[] = {
        {ui::ORIENT_VERTICAL, 12, 200, 0, 10, 0, 100, {0, 0, 12, 20}},
        {ui::ORIENT_VERTICAL, 12, 200, 0, 1, 0, 100, {0, 0, 12, 14}},
        {ui::ORIENT_VERTICAL, 12, 200, 50, 25, 0, 100, {0, 100, 12, 50}},
        {ui::ORIENT_VERTICAL, 12, 200, 99, 1, 0, 100, {0, 198, 12, 14}},  // reaches past the end
        {ui::ORIENT_VERTICAL, 12, 150, 10, 10, 0, 70, {0, 21, 12, 21}},  // truncated, not rounded
        {ui::ORIENT_HORIZONTAL, 300, 12, -50, 100, -100, 200, {50, 0, 100, 12}},
        {ui::ORIENT_HORIZONTAL, 300, 12, 0, 0, 0, 0, {0, 0, 300, 12}},  // empty range
        {ui::ORIENT_HORIZONTAL, 0, 12, 20, 10, 0, 100, {0, 0, 14, 12}},  // no length
        {ui::ORIENT_HORIZONTAL, 1000, 12, INT32_MAX - 10, 10, INT32_MIN, INT32_MAX, {999, 0, 14, 12}},
    };
    for (const Case& c : cases) {
        const auto bar =
            util::Ref<ScrollBar>::adopt(new ScrollBar(c.orientation, c.value, c.extent, c.minimum, c.maximum));
        bar->setBounds(0, 0, c.width, c.height);
        const ui::Rectangle thumb = ui::ScrollBarUi::getThumbBounds(*bar);
        EXPECT_EQ(thumb, c.thumb) << "value " << c.value << " extent " << c.extent << ": " << thumb.x << " " << thumb.y
                                  << " " << thumb.width << " " << thumb.height;
    }
}

TEST(ScrollBar, SizesIncludeTheInsets)
{
    struct Case {
        ui::Orientation orientation;
        ui::Dimension minimum, preferred, maximum;
    };
    // Insets top 1, left 2, bottom 3, right 4.
    const Case cases[] = {
        {ui::ORIENT_VERTICAL, {18, 28}, {18, 44}, {18.0, 1000000.0}},
        {ui::ORIENT_HORIZONTAL, {30, 16}, {46, 16}, {1000000.0, 16.0}},
    };
    // Without insets a vertical bar is 12 x 24 at least and prefers 12 x 40. Left and right add 6,
    // top and bottom 4, which gives 18 x 28 and 18 x 44. The unlimited length of 1000000 is not
    // increased by the insets.
    for (const Case& c : cases) {
        const auto bar = util::Ref<ScrollBar>::adopt(new ScrollBar(c.orientation));
        bar->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(1, 2, 3, 4)).get());
        EXPECT_EQ(bar->getMinimumSize(), c.minimum);
        EXPECT_EQ(bar->getPreferredSize(), c.preferred);
        EXPECT_EQ(bar->getMaximumSize(), c.maximum);
    }
}

// A 200-high bar over 0..100, extent 10, value 40: the thumb spans rows 80 to 100.
TEST(ScrollBar, PressesBesideTheThumbMoveByTheBlockIncrement)
{
    struct Case {
        int y;
        int32_t value;
        bool drags;
    };
    // The block increment is still the default 5, so a press beside the thumb gives 35 or 45
    // wherever it lands. Both edge rows, 80 and 100, count as the thumb.
    const Case cases[] = {
        {79, 35, false}, {0, 35, false}, {80, 40, true}, {90, 40, true}, {100, 40, true}, {101, 45, false}, {199, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const auto bar = verticalBar(200, 40, 10);
        Adjustments heard;
        bar->addAdjustmentListener(&heard);
        bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, c.y);
        EXPECT_TRUE(bar->lastConsumed);
        EXPECT_EQ(bar->getValue(), c.value);
        // Only a press on the thumb makes the drag that follows move the value.
        bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, c.y + 20);
        // The drag covers 20 rows, which are 20 x 100 / 200 = 10 values, from 40 to 50. After a
        // press beside the thumb it is neither acted on nor consumed.
        EXPECT_EQ(bar->getValue(), c.drags ? 50 : c.value);
        EXPECT_EQ(bar->lastConsumed, c.drags);
    }
}

TEST(ScrollBar, DraggingTheThumbFollowsTheMouse)
{
    const auto bar = verticalBar(200, 20, 10);
    // The thumb spans rows 40 to 60, so this press takes hold of it. The drags that follow are
    // measured from this row and from the value 20 at this moment, not from the drag before.
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 45);
    // 50 units on a 200-high bar over a range of 100 are 25 values; -30 units are -15 (truncated
    // toward zero from the double sum).
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 95);
    EXPECT_EQ(bar->getValue(), 45);
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 15);
    EXPECT_EQ(bar->getValue(), 5);
    // One row is half a value: 20.5 is cut to 20.
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 46);
    EXPECT_EQ(bar->getValue(), 20);
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 1000);
    // The largest value is 100 - 10 = 90, as the extent must stay within the range.
    EXPECT_EQ(bar->getValue(), 90) << "the model clamps";
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, -100000);
    EXPECT_EQ(bar->getValue(), 0);
    bar->send(ui::MOUSE_EVENT_TYPE_RELEASED, 6, 0);
    EXPECT_TRUE(bar->lastConsumed);
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 95);
    EXPECT_EQ(bar->getValue(), 0) << "no drag after the release";
    EXPECT_FALSE(bar->lastConsumed);

    // Horizontal bars read x.
    const auto wide = util::Ref<TestBar>::adopt(new TestBar(ui::ORIENT_HORIZONTAL, 0, 50, 0, 100));
    wide->setBounds(0, 0, 100, 12);
    // The y of 500 lies far outside the bar and has no effect: the thumb covers x 0 to 50, so x =
    // 10 takes hold of it, and 20 units over a length and range of 100 are 20 values.
    wide->send(ui::MOUSE_EVENT_TYPE_PRESSED, 10, 500);
    wide->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 30, 0);
    EXPECT_EQ(wide->getValue(), 20);
}

TEST(ScrollBar, ExtremeRangesAndIncrementsDoNotOverflow)
{
    const auto bar = verticalBar(100, INT32_MIN, 1, INT32_MIN, INT32_MAX);
    bar->setBlockIncrement(INT32_MAX);
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 99);
    // INT32_MIN + INT32_MAX is -1. The thumb then starts at row 49, so the next press at 99 is
    // still below it and adds INT32_MAX again, to INT32_MAX - 1, the highest value an extent of 1
    // allows.
    EXPECT_EQ(bar->getValue(), -1);
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 99);
    EXPECT_EQ(bar->getValue(), INT32_MAX - 1);
    // Below the thumb (rows 99 to 112) at the top of the range: the sum leaves 32 bits.
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 150);
    EXPECT_EQ(bar->getValue(), INT32_MAX - 1) << "saturated and clamped by the model, not wrapped";
    bar->setBlockIncrement(INT32_MIN);
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 0);
    EXPECT_EQ(bar->getValue(), INT32_MAX - 1) << "subtracting a negative increment saturates too";
    bar->setValue(0);
    const int thumbY = ui::ScrollBarUi::getThumbBounds(*bar).getY();
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, thumbY);
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, thumbY + 1000000);
    EXPECT_EQ(bar->getValue(), INT32_MAX - 1);
    bar->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, thumbY - 1000000);
    EXPECT_EQ(bar->getValue(), INT32_MIN);

    // A bar without length: a drag changes nothing.
    const auto flat = verticalBar(0, 10, 10);
    flat->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 5);
    flat->send(ui::MOUSE_EVENT_TYPE_DRAGGED, 6, 50);
    EXPECT_EQ(flat->getValue(), 10);
}

struct PressCounter : ui::MouseListener {
    void mouseClicked(ui::MouseEvent&) override {}
    void mouseEntered(ui::MouseEvent&) override {}
    void mouseExited(ui::MouseEvent&) override {}
    void mousePressed(ui::MouseEvent&) override { ++presses; }
    void mouseReleased(ui::MouseEvent&) override {}
    int presses = 0;
};

// With another look the bar leaves presses to the default handling, which passes them on.
TEST(ScrollBar, PressesGoOnWithAnotherLook)
{
    test::ProbeLog log;
    test::TreeHarness tree;
    auto* parent = new test::ProbeContainer("parent", &log);
    tree.add(parent);
    PressCounter parentPresses;
    parent->addMouseListener(&parentPresses);
    const auto bar = verticalBar(200, 40, 10);
    parent->add(bar.get());
    bar->setBounds(0, 0, 12, 200);
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 0);
    // The look used up the press, moving the value from 40 to 35, so the parent hears nothing.
    EXPECT_EQ(parentPresses.presses, 0);
    bar->setUi(util::Ref<ui::PanelUi>::adopt(new ui::PanelUi()).get());
    bar->send(ui::MOUSE_EVENT_TYPE_PRESSED, 6, 0);
    EXPECT_FALSE(bar->lastConsumed);
    EXPECT_EQ(bar->getValue(), 35);
    EXPECT_EQ(parentPresses.presses, 1);
    // The counter was declared after the tree and is destroyed before it, so the parent must not
    // keep a pointer to it.
    parent->removeMouseListener(&parentPresses);
    util::release(parent);
}

TEST(ScrollBar, OrientationChangesRevalidateAndRepaint)
{
    test::TreeHarness tree;
    // A number that is no orientation becomes vertical in the constructor, while the setter below
    // ignores one and keeps what it has.
    auto* bar = new ScrollBar(static_cast<ui::Orientation>(9));
    EXPECT_EQ(bar->getOrientation(), ui::ORIENT_VERTICAL);
    tree.add(bar);
    tree.global().clear();
    // Setting the same orientation queues neither layout nor painting, which is why the record was
    // cleared after the add.
    bar->setOrientation(ui::ORIENT_VERTICAL);
    EXPECT_TRUE(tree.global().invalidComponents.empty());
    EXPECT_TRUE(tree.global().dirtyRegions.empty());
    bar->setOrientation(ui::ORIENT_HORIZONTAL);
    EXPECT_EQ(bar->getOrientation(), ui::ORIENT_HORIZONTAL);
    EXPECT_FALSE(tree.global().invalidComponents.empty());
    EXPECT_FALSE(tree.global().dirtyRegions.empty());
    bar->setOrientation(static_cast<ui::Orientation>(-1));
    EXPECT_EQ(bar->getOrientation(), ui::ORIENT_HORIZONTAL);
    util::release(bar);
}

// An adjustment listener may take the bar out of its tree and drop the last reference.
TEST(ScrollBar, ReleasedByItsOwnListener)
{
    struct Dropper : ui::AdjustmentListener {
        void adjustmentValueChanged(ui::AdjustmentEvent&) override
        {
            // This drops the only reference while setValue is still running on the bar, so the
            // code that sends the event cannot count on its caller to keep the bar alive.
            util::release(bar);
            bar = nullptr;
        }
        ScrollBar* bar = nullptr;
    };
    Dropper dropper;
    dropper.bar = new ScrollBar();
    dropper.bar->addAdjustmentListener(&dropper);
    dropper.bar->setValue(50);
    EXPECT_EQ(dropper.bar, nullptr);
}

} // namespace
