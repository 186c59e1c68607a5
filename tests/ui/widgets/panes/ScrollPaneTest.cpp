/*
 * Checks the scroll pane as a whole: its viewport, two scroll bars, headers and corners, the
 * layout that places them, and the link that keeps bars and view in step. The bars take their
 * range and window from the viewport, and a bar that changes moves the view to the negative of its
 * value. Most tests lay the pane out by hand, the pane first and then its viewport, and read
 * bounds and values directly. The last ones use a shown tree and its dispatcher, so that
 * validation and input take their usual way. Replaced and removed parts are followed by reference
 * count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/Event.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/widgets/panes/AdjustmentEvent.h"
#include "ui/widgets/panes/AdjustmentListener.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/panes/ScrollBarUi.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/panes/ScrollPaneLayout.h"
#include "ui/widgets/panes/ScrollPaneUi.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace {

using ui::ScrollPane;

// A pane that can be sent wheel events as the dispatcher would.
class TestPane : public ScrollPane {
public:
    using ScrollPane::ScrollPane;
    // Tells whether the pane consumed the event. The product of amount, rotation and the vertical
    // bar's unit increment is the distance the wheel asks for.
    bool wheel(ui::ScrollType type, int32_t amount, int32_t rotation)
    {
        ui::MouseWheelEvent event(this, 0.0, 0, 5, 5, type, amount, rotation);
        processEvent(event);
        return event.isConsumed();
    }
};

// The view has no minimum and practically no maximum, so its preferred size alone decides which
// bars are needed and how far it scrolls.
util::Ref<ui::Component> viewOf(int width, int height)
{
    return util::Ref<ui::Component>::adopt(test::sizedComponent(
        ui::Dimension(0, 0), ui::Dimension(width, height), ui::Dimension(1000000.0, 1000000.0)));
}

// A 200 x 100 pane over a view of the size, laid out.
util::Ref<TestPane> paneOver(ui::Component* view, ui::ScrollBarPolicy horizontal = ui::SCROLL_BAR_POLICY_AS_NEEDED,
    ui::ScrollBarPolicy vertical = ui::SCROLL_BAR_POLICY_AS_NEEDED)
{
    // The policies and the view are set before the single layout, so the bounds the tests read
    // come from the final setup.
    auto pane = util::Ref<TestPane>::adopt(new TestPane());
    pane->setHorizontalScrollBarPolicy(horizontal);
    pane->setVerticalScrollBarPolicy(vertical);
    pane->setViewportView(view);
    pane->setBounds(0, 0, 200, 100);
    pane->getLayout()->layoutContainer(*pane);
    // The viewport's layout works within the bounds the pane's layout has just given it, so it has
    // to run second. A null view may leave the pane without a viewport.
    if (ui::Viewport* viewport = pane->getViewport()) {
        viewport->getLayout()->layoutContainer(*viewport);
    }
    return pane;
}

TEST(ScrollPane, Construction)
{
    const auto pane = util::Ref<TestPane>::adopt(new TestPane());
    EXPECT_NE(dynamic_cast<ui::ScrollPaneUi*>(pane->getUi()), nullptr);
    EXPECT_NE(dynamic_cast<ui::ScrollPaneLayout*>(pane->getLayout()), nullptr);
    EXPECT_TRUE(pane->isValidateRoot());
    EXPECT_EQ(pane->getHorizontalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_AS_NEEDED);
    EXPECT_EQ(pane->getVerticalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_AS_NEEDED);
    EXPECT_EQ(pane->getViewport(), nullptr);
    EXPECT_EQ(pane->getColumnHeader(), nullptr);
    EXPECT_EQ(pane->getRowHeader(), nullptr);
    for (int corner = 0; corner < ui::SCROLL_PANE_CORNER__count; ++corner) {
        EXPECT_EQ(pane->getCorner(static_cast<ui::ScrollPaneCorner>(corner)), nullptr);
    }
    ui::ScrollBar* horizontal = pane->getHorizontalScrollBar();
    ui::ScrollBar* vertical = pane->getVerticalScrollBar();
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(horizontal->getOrientation(), ui::ORIENT_HORIZONTAL);
    EXPECT_EQ(vertical->getOrientation(), ui::ORIENT_VERTICAL);
    // The two bars are the only children; a viewport is not made until there is something to show.
    EXPECT_EQ(pane->getComponentCount(), 2u);
    // Synchronised with no viewport: nothing to scroll.
    EXPECT_EQ(vertical->getMaximum(), 0);
    // With no viewport there is no page to move by, and the increment is 1 instead of the 5 a bar
    // of its own starts with.
    EXPECT_EQ(vertical->getBlockIncrement(), 1);
    auto* layout = static_cast<ui::ScrollPaneLayout*>(pane->getLayout());
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_SOUTH), horizontal);
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_EAST), vertical);
    EXPECT_NE(pane->getEventMask() & ui::MOUSE_WHEEL_EVENT_MASK, 0);

    // The constructor's view and policies are used.
    const auto view = viewOf(10, 10);
    // The constructor takes the vertical policy before the horizontal one, the reverse of paneOver
    // above. The two policies differ here so that a mix-up would show.
    const auto given = util::Ref<ScrollPane>::adopt(
        new ScrollPane(view.get(), ui::SCROLL_BAR_POLICY_NEVER, ui::SCROLL_BAR_POLICY_ALWAYS));
    ASSERT_NE(given->getViewport(), nullptr);
    EXPECT_EQ(given->getViewport()->getView(), view.get());
    EXPECT_EQ(given->getVerticalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_NEVER);
    EXPECT_EQ(given->getHorizontalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_ALWAYS);
}

// A 200 x 100 pane; the bars are 12 across. A bar that is not needed lies just outside.
TEST(ScrollPane, LaysOutTheBarsByPolicy)
{
    using P = ui::ScrollBarPolicy;
    constexpr P AS_NEEDED = ui::SCROLL_BAR_POLICY_AS_NEEDED;
    constexpr P ALWAYS = ui::SCROLL_BAR_POLICY_ALWAYS;
    constexpr P NEVER = ui::SCROLL_BAR_POLICY_NEVER;
    struct Case {
        P horizontal, vertical;
        int viewWidth, viewHeight;
        ui::Rectangle viewport, horizontalBar, verticalBar;
        ui::Dimension preferred;
    };
    // A bar in use takes 12 from the viewport: a 300 x 50 view is too wide for 200, so the height
    // drops to 88. The preferred size is the view's plus 12 for each bar the present bounds bring
    // in, here 300 x 62. It also leaves room for a bar's own preferred length of 40, so a 10 x 10
    // view with both bars asks for 40 + 12 = 52 each way. A policy of never adds nothing, however
    // large the view.
    const Case cases[] = {
        {AS_NEEDED, AS_NEEDED, 150, 50, {0, 0, 200, 100}, {0, 100, 200, 12}, {200, 0, 12, 100}, {150, 50}},
        {AS_NEEDED, AS_NEEDED, 200, 100, {0, 0, 200, 100}, {0, 100, 200, 12}, {200, 0, 12, 100}, {200, 100}},
        {AS_NEEDED, AS_NEEDED, 300, 50, {0, 0, 200, 88}, {0, 88, 200, 12}, {200, 0, 12, 88}, {300, 62}},
        {AS_NEEDED, AS_NEEDED, 150, 300, {0, 0, 188, 100}, {0, 100, 188, 12}, {188, 0, 12, 100}, {162, 300}},
        // The vertical bar makes the horizontal one needed, and the other way round.
        {AS_NEEDED, AS_NEEDED, 195, 300, {0, 0, 188, 88}, {0, 88, 188, 12}, {188, 0, 12, 88}, {207, 312}},
        {AS_NEEDED, AS_NEEDED, 300, 95, {0, 0, 188, 88}, {0, 88, 188, 12}, {188, 0, 12, 88}, {312, 107}},
        {ALWAYS, ALWAYS, 10, 10, {0, 0, 188, 88}, {0, 88, 188, 12}, {188, 0, 12, 88}, {52, 52}},
        {NEVER, NEVER, 300, 300, {0, 0, 200, 100}, {0, 100, 200, 12}, {200, 0, 12, 100}, {300, 300}},
        {ALWAYS, NEVER, 10, 300, {0, 0, 200, 88}, {0, 88, 200, 12}, {200, 0, 12, 88}, {40, 312}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "policies " << c.horizontal << " " << c.vertical << ", view "
                                        << c.viewWidth << " x " << c.viewHeight);
        const auto view = viewOf(c.viewWidth, c.viewHeight);
        const auto pane = paneOver(view.get(), c.horizontal, c.vertical);
        EXPECT_EQ(pane->getViewport()->getBounds(), c.viewport);
        EXPECT_EQ(pane->getHorizontalScrollBar()->getBounds(), c.horizontalBar);
        EXPECT_EQ(pane->getVerticalScrollBar()->getBounds(), c.verticalBar);
        EXPECT_EQ(pane->getPreferredSize(), c.preferred);
        // Laying out again changes nothing.
        pane->getLayout()->layoutContainer(*pane);
        // The first pass has moved the viewport and the bars; a second one must reach the same
        // answer from there, without the bars coming and going in turn.
        EXPECT_EQ(pane->getViewport()->getBounds(), c.viewport);
    }
}

TEST(ScrollPane, MinimumSizeAndInsets)
{
    const auto view = viewOf(300, 300);
    const auto pane = paneOver(view.get());
    // The viewport's minimum (4 x 4) and the bars' (12 x 24, 24 x 12) unless never: each bar
    // across, and the longest along.
    EXPECT_EQ(pane->getMinimumSize(), ui::Dimension(36, 36));
    // The horizontal bar now counts for nothing: the width is 4 + 12 = 16, and the height is the
    // vertical bar's 24 instead of 24 + 12.
    pane->setHorizontalScrollBarPolicy(ui::SCROLL_BAR_POLICY_NEVER);
    EXPECT_EQ(pane->getMinimumSize(), ui::Dimension(16, 24));

    pane->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(1, 2, 3, 4)).get());
    pane->getLayout()->layoutContainer(*pane);
    // The insets leave 200 - 6 = 194 by 100 - 4 = 96 and shift the origin to 2, 1. The vertical
    // bar takes 12 of the width, which leaves 182 and puts the bar at 2 + 182 = 184.
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(2, 1, 182, 96));
    EXPECT_EQ(pane->getVerticalScrollBar()->getBounds(), ui::Rectangle(184, 1, 12, 96));
    EXPECT_EQ(pane->getHorizontalScrollBar()->getBounds(), ui::Rectangle(2, 97, 182, 12));
}

// The bars take the viewport's range and window; moving a bar scrolls the view.
TEST(ScrollPane, BarsAndViewportStayInStep)
{
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    ui::ScrollBar* horizontal = pane->getHorizontalScrollBar();
    ui::ScrollBar* vertical = pane->getVerticalScrollBar();
    ui::Viewport* viewport = pane->getViewport();
    // Both bars are in use, so the window is 188 x 88. The ranges and limits below follow from it,
    // so the test stops here if it is wrong.
    ASSERT_EQ(viewport->getBounds(), ui::Rectangle(0, 0, 188, 88));
    EXPECT_EQ(vertical->getMinimum(), 0);
    EXPECT_EQ(vertical->getMaximum(), 400);
    EXPECT_EQ(vertical->getVisibleAmount(), 88);
    // A block is one window, so that a press beside the thumb shows the next page.
    EXPECT_EQ(vertical->getBlockIncrement(), 88);
    EXPECT_EQ(horizontal->getMaximum(), 300);
    EXPECT_EQ(horizontal->getVisibleAmount(), 188);

    vertical->setValue(150);
    EXPECT_EQ(view->getY(), -150);
    horizontal->setValue(1000);
    // The bar stops at 300 - 188 = 112, where the right edge of the view meets that of the
    // viewport.
    EXPECT_EQ(horizontal->getValue(), 112);
    EXPECT_EQ(view->getX(), -112);

    // The rectangle is in the view's coordinates and lies above and to the left of the window at
    // 112, 150. The view moves just far enough to bring its near corner to the edge, and the bars
    // follow a change they did not start.
    viewport->scrollRectToVisible(ui::Rectangle(20, 30, 10, 10));
    EXPECT_EQ(horizontal->getValue(), 20);
    EXPECT_EQ(vertical->getValue(), 30);

    // A press below the thumb moves a viewport's height.
    const ui::Rectangle before = viewport->getViewRect();
    vertical->setBlockIncrement(vertical->getVisibleAmount());
    // The value goes from 30 to 118, well below the limit of 400 - 88 = 312, so the step is not
    // cut short.
    vertical->setValue(vertical->getValue() + vertical->getBlockIncrement());
    EXPECT_EQ(viewport->getViewRect().y, before.y + 88);
}

TEST(ScrollPane, TheWheelMovesTheVerticalBar)
{
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    ui::ScrollBar* vertical = pane->getVerticalScrollBar();
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, 3, 1));
    // Amount 3 x rotation 1 x unit increment 1.
    EXPECT_EQ(vertical->getValue(), 3);
    EXPECT_EQ(view->getY(), -3);
    vertical->setUnitIncrement(10);
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, 3, 2));
    // 3 + 3 x 2 x 10 = 63. The next event turns the other way by 1 x 2 x 10 and gives 43.
    EXPECT_EQ(vertical->getValue(), 63);
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, 1, -2));
    EXPECT_EQ(vertical->getValue(), 43);
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_BLOCK, 3, 1));
    EXPECT_EQ(vertical->getValue(), 43) << "block events are consumed without effect";
    // The product of these factors is far beyond 32 bits and must be limited before it reaches the
    // bar.
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, INT32_MAX, INT32_MAX));
    EXPECT_EQ(vertical->getValue(), 400 - 88) << "limited by the model, without overflow";
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, INT32_MAX, INT32_MIN));
    EXPECT_EQ(vertical->getValue(), 0);
    EXPECT_EQ(pane->getHorizontalScrollBar()->getValue(), 0) << "the wheel never moves the horizontal bar";

    // A new pane: nothing to scroll.
    const auto empty = util::Ref<TestPane>::adopt(new TestPane());
    // The event is consumed although nothing moves, as the pane has a vertical bar that could take
    // it.
    EXPECT_TRUE(empty->wheel(ui::SCROLL_TYPE_WHEEL, 3, 1));
    EXPECT_EQ(empty->getVerticalScrollBar()->getValue(), 0);
    // Without a vertical bar the event is not the pane's.
    pane->setVerticalScrollBar(nullptr);
    // Left unconsumed, the event remains available to whatever contains the pane.
    EXPECT_FALSE(pane->wheel(ui::SCROLL_TYPE_WHEEL, 3, 1));
}

TEST(ScrollPane, AddedComponentsBecomeTheView)
{
    const auto pane = util::Ref<ScrollPane>::adopt(new ScrollPane());
    const auto first = viewOf(10, 10);
    const auto second = viewOf(20, 20);
    pane->add(first.get());
    ASSERT_NE(pane->getViewport(), nullptr);
    EXPECT_EQ(pane->getViewport()->getView(), first.get());
    // The view is not a direct child: the three are the two bars and the viewport made for it.
    EXPECT_EQ(pane->getComponentCount(), 3u);
    ui::Viewport* viewport = pane->getViewport();
    // The index and the constraint have no effect; the component still becomes the view. The
    // existing viewport is used again, so the count of children stays at 3.
    pane->add(second.get(), 0u, nullptr);
    EXPECT_EQ(pane->getViewport(), viewport);
    EXPECT_EQ(viewport->getView(), second.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // Null is ignored here and does not clear the view.
    pane->add(nullptr);
    EXPECT_EQ(viewport->getView(), second.get());
    EXPECT_EQ(pane->getComponentCount(), 3u);
    auto* layout = static_cast<ui::ScrollPaneLayout*>(pane->getLayout());
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_CENTER), viewport);
}

TEST(ScrollPane, HeadersFollowOneAxisEach)
{
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    const auto columnView = viewOf(30, 400);
    const auto rowView = viewOf(300, 20);
    pane->setColumnHeaderView(columnView.get());
    pane->setRowHeaderView(rowView.get());
    auto* layout = static_cast<ui::ScrollPaneLayout*>(pane->getLayout());
    // The column header is the strip at the left, which scrolls up and down, and the row header
    // the strip at the top, which scrolls sideways.
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_WEST), pane->getColumnHeader());
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_NORTH), pane->getRowHeader());
    pane->getLayout()->layoutContainer(*pane);
    // Each of the three viewports has to size its own view before it can scroll; the headers were
    // added after paneOver did its layout.
    for (ui::Viewport* v : {pane->getViewport(), pane->getColumnHeader(), pane->getRowHeader()}) {
        v->getLayout()->layoutContainer(*v);
    }
    EXPECT_EQ(pane->getColumnHeader()->getBounds(), ui::Rectangle(0, 20, 30, 68));
    EXPECT_EQ(pane->getRowHeader()->getBounds(), ui::Rectangle(30, 0, 158, 20));
    // The headers take 30 from the left and 20 from the top, the bars 12 each: 200 - 30 - 12 = 158
    // and 100 - 20 - 12 = 68.
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(30, 20, 158, 68));

    pane->getVerticalScrollBar()->setValue(100);
    EXPECT_EQ(columnView->getY(), -100);
    EXPECT_EQ(rowView->getY(), 0);
    pane->getHorizontalScrollBar()->setValue(50);
    EXPECT_EQ(rowView->getX(), -50);
    EXPECT_EQ(columnView->getX(), 0);
    // Moving the horizontal bar must leave the offset the column header already had from the
    // vertical one.
    EXPECT_EQ(columnView->getY(), -100);
    EXPECT_EQ(view->getLocation().x, -50.0);
    EXPECT_EQ(view->getLocation().y, -100.0);
}

TEST(ScrollPane, PartsAreReplacedAndRemoved)
{
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    ui::ScrollBar* oldBar = pane->getVerticalScrollBar();
    // Without this reference the replaced bar would be destroyed, and the checks on it below would
    // use a dead object.
    util::retain(oldBar);
    const auto bar = util::Ref<ui::ScrollBar>::adopt(new ui::ScrollBar(ui::ORIENT_VERTICAL));
    pane->setVerticalScrollBar(bar.get());
    EXPECT_EQ(oldBar->getParent(), nullptr);
    EXPECT_EQ(oldBar->getRefCount(), 1);
    EXPECT_EQ(bar->getRefCount(), 4) << "ours, the pane's, the container's and its layout's";
    EXPECT_EQ(bar->getMaximum(), 400) << "synchronised when installed";
    oldBar->setValue(50);
    // The pane must take its listener off the old bar, or a bar no longer shown could still move
    // the view.
    EXPECT_EQ(view->getY(), 0) << "the old bar no longer scrolls";
    util::release(oldBar);
    bar->setValue(40);
    EXPECT_EQ(view->getY(), -40);
    // The bar already installed is set again: the count stays at 4, so references are neither lost
    // nor taken twice.
    pane->setVerticalScrollBar(bar.get());
    EXPECT_EQ(bar->getRefCount(), 4);

    // Corners are held, placed nowhere, and leave by index like any part.
    const auto corner = viewOf(5, 5);
    pane->setCorner(ui::SCROLL_PANE_CORNER_BOTTOM_RIGHT, corner.get());
    EXPECT_EQ(pane->getCorner(ui::SCROLL_PANE_CORNER_BOTTOM_RIGHT), corner.get());
    auto* layout = static_cast<ui::ScrollPaneLayout*>(pane->getLayout());
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST), corner.get());
    // Removal by index has to find out which part the child is, clear the pane's field for it and
    // tell the layout, as the corner is held by all of them.
    pane->remove(pane->getComponentZOrder(corner.get()));
    EXPECT_EQ(pane->getCorner(ui::SCROLL_PANE_CORNER_BOTTOM_RIGHT), nullptr);
    EXPECT_EQ(corner->getRefCount(), 1);

    // Removing the vertical bar by index forgets it; the viewport likewise, and the bars reset.
    pane->remove(pane->getComponentZOrder(bar.get()));
    EXPECT_EQ(pane->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(bar->getRefCount(), 1);
    bar->setValue(0);
    // The removed bar went from 40 to 0 and the view stayed where it was, so the listener went
    // with the bar.
    EXPECT_EQ(view->getY(), -40);
    pane->getHorizontalScrollBar()->setValue(30);
    ui::Viewport* viewport = pane->getViewport();
    pane->remove(pane->getComponentZOrder(viewport));
    EXPECT_EQ(pane->getViewport(), nullptr);
    // The remaining bar had a range of 300 and a value of 30. With the viewport gone it falls back
    // to an empty range instead of keeping numbers of a view that is no longer there.
    EXPECT_EQ(pane->getHorizontalScrollBar()->getMaximum(), 0);
    EXPECT_EQ(pane->getHorizontalScrollBar()->getValue(), 0);

    // A viewport moved to the column header leaves its old role.
    const auto moved = util::Ref<ui::Viewport>::adopt(new ui::Viewport(viewOf(10, 10).get()));
    pane->setViewport(moved.get());
    // One component can fill one role at a time. The pane has to clear the centre first and then
    // fill the left, or the viewport would be held twice and laid out in two places.
    pane->setColumnHeader(moved.get());
    EXPECT_EQ(pane->getViewport(), nullptr);
    EXPECT_EQ(pane->getColumnHeader(), moved.get());
    // The same four holders as for a bar: the test, the pane, the container and its layout.
    EXPECT_EQ(moved->getRefCount(), 4);
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_WEST), moved.get());
    EXPECT_EQ(layout->getComponent(ui::SCROLL_PANE_LAYOUT_LOCATION_CENTER), nullptr);
}

TEST(ScrollPane, BadInputIsLoggedAndRefused)
{
    testsupport::LogCapture log;
    const auto pane = util::Ref<ScrollPane>::adopt(
        new ScrollPane(nullptr, static_cast<ui::ScrollBarPolicy>(5), ui::SCROLL_BAR_POLICY_NEVER));
    EXPECT_EQ(log.single(), "ScrollPane: no scroll bar policy 5; as needed.");
    // The constructor replaces an unknown policy with a usable one, since there is no earlier
    // value. The setter below has one, so it refuses and keeps it.
    EXPECT_EQ(pane->getVerticalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_AS_NEEDED);
    pane->setHorizontalScrollBarPolicy(static_cast<ui::ScrollBarPolicy>(-1));
    EXPECT_EQ(log.single(), "ScrollPane::setHorizontalScrollBarPolicy: no policy -1.");
    EXPECT_EQ(pane->getHorizontalScrollBarPolicy(), ui::SCROLL_BAR_POLICY_NEVER);
    const auto corner = viewOf(5, 5);
    // The number is checked before it is used as an index, in the setter and in the getter, which
    // answers null.
    pane->setCorner(static_cast<ui::ScrollPaneCorner>(4), corner.get());
    EXPECT_EQ(log.single(), "ScrollPane::setCorner: no corner 4.");
    EXPECT_EQ(pane->getCorner(static_cast<ui::ScrollPaneCorner>(4)), nullptr);
    EXPECT_EQ(corner->getParent(), nullptr);
    pane->remove(9u);
    EXPECT_EQ(log.single(), "Container::remove: index 9 is beyond the 2 children.");
    // The pane itself cannot be its own part.
    pane->setCorner(ui::SCROLL_PANE_CORNER_TOP_LEFT, pane.get());
    EXPECT_EQ(log.single(), "Container::add: a component cannot contain itself.");
    // The container refused the child, so the pane must not record it as its corner either.
    EXPECT_EQ(pane->getCorner(ui::SCROLL_PANE_CORNER_TOP_LEFT), nullptr);

    auto layout = util::Ref<ui::ScrollPaneLayout>::adopt(new ui::ScrollPaneLayout());
    layout->addLayoutComponent(*corner, static_cast<ui::ScrollPaneLayoutLocation>(9));
    EXPECT_EQ(log.single(), "ScrollPaneLayout::addLayoutComponent: no location 9; the component is not laid out.");
    // The layout has not taken a reference to a component it does not place.
    EXPECT_EQ(corner->getRefCount(), 1);

    // The pane, or a container holding it, cannot be its own view.
    auto* outer = new ui::Container();
    // The pane now has a parent, so making that parent its view would close a loop in the tree.
    // The check has to look at all ancestors, not just at the pane itself.
    outer->add(pane.get());
    pane->setViewportView(pane.get());
    EXPECT_EQ(log.single(), "ScrollPane: a component cannot contain itself.");
    pane->add(outer);
    EXPECT_EQ(log.single(), "ScrollPane: a component cannot contain itself.");
    // A refused view must not leave an empty viewport behind.
    EXPECT_EQ(pane->getViewport(), nullptr);
    const auto inner = util::Ref<ui::Viewport>::adopt(new ui::Viewport());
    pane->setViewport(inner.get());
    // The viewport is inside the pane and the pane inside the outer container, so the loop is also
    // caught when the view is set on the viewport directly.
    inner->setView(outer);
    EXPECT_EQ(log.single(), "Viewport::setView: a component cannot contain itself.");
    pane->setViewport(nullptr);
    // None of the refused calls has taken the pane out of its parent or given the container one.
    EXPECT_EQ(pane->getParent(), outer);
    EXPECT_EQ(outer->getParent(), nullptr);
    outer->remove(pane.get());
    util::release(outer);

    // A pane smaller than its bars: the minimums win, and nothing is sized below zero.
    const auto view = viewOf(300, 300);
    pane->setViewportView(view.get());
    // A width of 5 less the 12 of a bar is negative, so the viewport falls back to its least size
    // of 4 x 4.
    pane->setBounds(0, 0, 5, 3);
    pane->getLayout()->layoutContainer(*pane);
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(-2, 0, 4, 4)) << "centred in no room";

    // A view that asks for a negative size has nothing to scroll and fills the viewport.
    const auto odd = util::Ref<ui::Component>::adopt(
        test::sizedComponent(ui::Dimension(0, 0), ui::Dimension(-50, -20), ui::Dimension(1000000.0, 1000000.0)));
    pane->setViewportView(odd.get());
    pane->setBounds(0, 0, 200, 100);
    pane->getLayout()->layoutContainer(*pane);
    pane->getViewport()->getLayout()->layoutContainer(*pane->getViewport());
    // The negative size counts as zero for the bars, so no bar is needed and the viewport gets the
    // full 200 x 100.
    EXPECT_EQ(pane->getVerticalScrollBar()->getMaximum(), 0);
    EXPECT_EQ(pane->getVerticalScrollBar()->getVisibleAmount(), 0);
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(0, 0, 200, 100));
    EXPECT_EQ(odd->getBounds(), ui::Rectangle(0, 0, 200, 100));
    // Nothing has been logged since the last refusal: tiny panes and negative sizes are handled as
    // ordinary input.
    EXPECT_TRUE(log.take().empty());
}

// Removing the view while scrolled leaves the bars with nothing to scroll.
TEST(ScrollPane, ViewRemovedWhileScrolled)
{
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    pane->getVerticalScrollBar()->setValue(200);
    pane->getHorizontalScrollBar()->setValue(100);
    ASSERT_EQ(view->getY(), -200);
    // The view is taken from the viewport, not through the pane, so the pane learns of it just by
    // the viewport's change.
    pane->getViewport()->remove(0u);
    EXPECT_EQ(pane->getVerticalScrollBar()->getMaximum(), 0);
    EXPECT_EQ(pane->getVerticalScrollBar()->getValue(), 0);
    EXPECT_EQ(pane->getHorizontalScrollBar()->getValue(), 0);
    // The range is empty, so this sets nothing, and the layout after it must cope with a viewport
    // that has no view.
    pane->getVerticalScrollBar()->setValue(50);
    pane->getLayout()->layoutContainer(*pane);
    EXPECT_EQ(view->getParent(), nullptr);
    // Nobody but the test still holds the old view, the viewport and its layout included.
    EXPECT_EQ(view->getRefCount(), 1);
    // A new view starts at the top.
    const auto next = viewOf(300, 400);
    pane->setViewportView(next.get());
    pane->getViewport()->getLayout()->layoutContainer(*pane->getViewport());
    EXPECT_EQ(pane->getVerticalScrollBar()->getMaximum(), 400);
    EXPECT_EQ(next->getY(), 0);
}

// An adjustment listener that sets the bar again during its own event: the view ends where the
// bar ends.
TEST(ScrollPane, BarChangedDuringItsOwnEvent)
{
    struct Snap : ui::AdjustmentListener {
        void adjustmentValueChanged(ui::AdjustmentEvent& event) override
        {
            if (event.getValue() % 10 != 0) {
                // Integer division drops the last digit, 47 / 10 * 10 = 40. This starts a second
                // event inside the first; 40 is a multiple of ten, so it stops there.
                bar->setValue(event.getValue() / 10 * 10);
            }
        }
        ui::ScrollBar* bar = nullptr;
    };
    const auto view = viewOf(300, 400);
    const auto pane = paneOver(view.get());
    Snap snap;
    snap.bar = pane->getVerticalScrollBar();
    snap.bar->addAdjustmentListener(&snap);
    snap.bar->setValue(47);
    EXPECT_EQ(snap.bar->getValue(), 40);
    // The event for 47 is still being delivered after the one for 40 has finished. The pane must
    // not move the view by the older number, which would leave it at -47 beside a bar at 40.
    EXPECT_EQ(view->getY(), -40);
    EXPECT_TRUE(pane->wheel(ui::SCROLL_TYPE_WHEEL, 3, 1));
    // The wheel asks for 43 and the listener takes it back to 40, so the nested change is handled
    // on this way in as well.
    EXPECT_EQ(snap.bar->getValue(), 40);
    EXPECT_EQ(view->getY(), -40);
    // The listener is destroyed before the pane and its bar, so the bar must not keep a pointer to
    // it.
    snap.bar->removeAdjustmentListener(&snap);
}

// In a shown tree the pane validates itself: a view that grows brings its bar.
TEST(ScrollPane, RevalidationStopsAtThePane)
{
    test::TreeHarness tree;
    auto* pane = new ScrollPane();
    tree.add(pane);
    pane->setBounds(0, 0, 200, 100);
    auto* view = test::sizedComponent(ui::Dimension(0, 0), ui::Dimension(100, 50), ui::Dimension(1000000.0, 1000000.0));
    pane->setViewportView(view);
    tree.validate();
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(0, 0, 200, 100));
    // The first validation is over; what is queued after this comes from the view's growth alone.
    tree.global().clear();
    view->setPreferredSize(ui::Dimension(100, 500));
    view->revalidate();
    ASSERT_FALSE(tree.global().invalidComponents.empty());
    // The pane is a validate root, so the request climbs from the view to the pane and is queued
    // there, and the parents need no new layout.
    EXPECT_EQ(tree.global().invalidComponents.back(), pane);
    tree.validate();
    EXPECT_EQ(pane->getViewport()->getBounds(), ui::Rectangle(0, 0, 188, 100));
    EXPECT_EQ(pane->getVerticalScrollBar()->getMaximum(), 500);
    // The view is stretched from its preferred width of 100 to the 188 left beside the bar, while
    // its height keeps the preferred 500 and scrolls.
    EXPECT_EQ(view->getSize(), ui::Dimension(188, 500));
    util::release(view);
    util::release(pane);
}

// The way input comes: the dispatcher sends the wheel to the view under the pointer, which
// passes it up to the pane; presses and drags go to the bar under the pointer.
TEST(ScrollPane, InputThroughTheDispatcher)
{
    test::TreeHarness tree;
    auto* pane = new ScrollPane();
    tree.add(pane);
    pane->setBounds(20, 10, 200, 100);
    auto* view = test::sizedComponent(ui::Dimension(0, 0), ui::Dimension(300, 400), ui::Dimension(1000000.0, 1000000.0));
    pane->setViewportView(view);
    tree.validate();
    // The dispatcher takes points in the root's coordinates, so the pane's place at 20, 10 has to
    // be added to each of them.
    ui::EventDispatcher& dispatcher = *tree.global().getEventDispatcher();
    ui::ScrollBar* vertical = pane->getVerticalScrollBar();
    ASSERT_EQ(vertical->getBounds(), ui::Rectangle(188, 0, 12, 88));
    const uint32_t button = ui::EVENT_MODIFIER_BUTTON1;
    // A point of the vertical bar, in the root's coordinates.
    auto onBar = [&](int y) { return ui::Point(20 + 188 + 6, 10 + y); };

    EXPECT_TRUE(dispatcher.dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(60, 40), ui::SCROLL_TYPE_WHEEL, 3, 1));
    EXPECT_EQ(vertical->getValue(), 3);
    EXPECT_EQ(view->getY(), -3);

    // A press below the thumb: one block, a viewport's height.
    const ui::Rectangle thumb = ui::ScrollBarUi::getThumbBounds(*vertical);
    // The thumb's bounds are relative to the bar, which onBar allows for. At value 3 the thumb
    // starts at row 0 and is 88 x 88 / 400 = 19 long, so this is row 29, below the thumb and still
    // on the bar.
    const int below = thumb.getY() + thumb.getHeight() + 10;
    dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 1.0, button, onBar(below), 1);
    // The release ends this press, so the next one starts afresh.
    dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_RELEASED, 1.0, 0, onBar(below), 1);
    EXPECT_EQ(vertical->getValue(), 3 + 88);
    EXPECT_EQ(view->getY(), -91);

    // A drag of the thumb by 44 units moves the value by 44 x 400 / 88 = 200.
    const ui::Rectangle moved = ui::ScrollBarUi::getThumbBounds(*vertical);
    // At value 91 the thumb covers rows 20 to 39. Its middle is taken so that the press surely
    // lands on it.
    const int grip = moved.getY() + moved.getHeight() / 2;
    dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 1.0, button, onBar(grip), 1);
    dispatcher.dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_DRAGGED, 1.0, button, onBar(grip + 44), 0);
    EXPECT_EQ(vertical->getValue(), 91 + 200);
    // The grab keeps the drag on the bar when the pointer leaves it.
    dispatcher.dispatchMouseMotionEvent(tree.root(), ui::MOUSE_EVENT_TYPE_DRAGGED, 1.0, button, ui::Point(60, 10 + grip + 22), 0);
    // The distance counts from the press, so 22 rows give 22 x 400 / 88 = 100 on top of 91, not on
    // top of the 291 reached before.
    EXPECT_EQ(vertical->getValue(), 91 + 100);
    dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_RELEASED, 1.0, 0, ui::Point(60, 10 + grip + 22), 1);
    EXPECT_EQ(view->getY(), -191);
    EXPECT_EQ(pane->getHorizontalScrollBar()->getValue(), 0);
    // These are the references from creation; the tree drops its own hold on the pane when it
    // goes.
    util::release(view);
    util::release(pane);
}

} // namespace
