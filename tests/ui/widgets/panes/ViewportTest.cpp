/*
 * Checks a viewport, which shows a part of one child, the view, and scrolls by moving that child
 * to the negated view position. Setters store sizes and positions and tell listeners, while the
 * layout sets the view's bounds and pulls the position back inside the view. The helpers run no
 * layout, so tests that need settled bounds call layoutContainer themselves. Null, non-finite and
 * negative input and the removal of the view are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/EmptyBorder.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/Viewport.h"
#include "ui/widgets/panes/ViewportLayout.h"
#include "ui/widgets/panes/ViewportUi.h"
#include "util/Ref.h"

namespace {

using ui::Viewport;

// Keeps the number of changes and the last source. The source is a bare pointer that the tests
// only compare, so it need not keep the viewport alive.
struct ChangeCounter : ui::ChangeListener {
    void stateChanged(ui::ChangeEvent& event) override
    {
        ++count;
        source = event.getSource();
    }
    int count = 0;
    ui::Object* source = nullptr;
};

util::Ref<ui::Component> viewOf(int width, int height, double maxWidth = 1000000.0, double maxHeight = 1000000.0)
{
    // The large default maximum lets the layout stretch a view freely; a case that needs a limit
    // passes its own. The minimum of 0 x 0 keeps it from influencing the results.
    return util::Ref<ui::Component>::adopt(
        test::sizedComponent(ui::Dimension(0, 0), ui::Dimension(width, height), ui::Dimension(maxWidth, maxHeight)));
}

util::Ref<Viewport> viewportOver(ui::Component* view, int width, int height)
{
    auto viewport = util::Ref<Viewport>::adopt(new Viewport(view));
    viewport->setSize(width, height);
    return viewport;
}

ui::Point position(const Viewport& viewport) { return viewport.getViewPosition(); }

TEST(Viewport, Construction)
{
    const auto empty = util::Ref<Viewport>::adopt(new Viewport());
    EXPECT_EQ(empty->getView(), nullptr);
    EXPECT_NE(dynamic_cast<ui::ViewportUi*>(empty->getUi()), nullptr);
    EXPECT_NE(dynamic_cast<ui::ViewportLayout*>(empty->getLayout()), nullptr);
    EXPECT_EQ(empty->getViewSize(), ui::Dimension(0, 0));
    EXPECT_EQ(empty->getViewPosition().getX(), 0);
    // Without a view there is nothing to move or resize, so these calls must be harmless and leave
    // the view rectangle at zero.
    empty->setViewPosition(ui::Point(5, 5));
    empty->setViewSize(ui::Dimension(5, 5));
    empty->scrollRectToVisible(ui::Rectangle(1, 2, 3, 4));
    EXPECT_EQ(empty->getViewRect(), ui::Rectangle(0, 0, 0, 0));

    const auto view = viewOf(300, 200);
    const auto viewport = viewportOver(view.get(), 100, 50);
    EXPECT_EQ(viewport->getView(), view.get());
    EXPECT_EQ(viewport->getViewSize(), ui::Dimension(300, 200)) << "the view's preferred size";
    EXPECT_EQ(viewport->getPreferredSize(), ui::Dimension(300, 200));
    // The view's own minimum is 0 x 0, so this 4 x 4 comes from the viewport side.
    EXPECT_EQ(viewport->getMinimumSize(), ui::Dimension(4, 4));
    // The border of 3 on each side is not reflected in the insets, so the view can use the whole
    // area.
    viewport->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(3, 3, 3, 3)).get());
    EXPECT_EQ(viewport->getInsets(), ui::Insets(0, 0, 0, 0));
}

TEST(Viewport, LayoutFillsAndKeepsThePositionInsideTheView)
{
    struct Case {
        const char* what;
        ui::Dimension preferred, maximum;
        ui::Point position;
        ui::Rectangle viewBounds;
    };
    // A viewport of 100 x 50.
    const Case cases[] = {
        {"larger view", {300, 200}, {1000000, 1000000}, {0, 0}, {0, 0, 300, 200}},
        {"scrolled past the far edge", {300, 200}, {1000000, 1000000}, {250, 0}, {-200, 0, 300, 200}},
        {"scrolled within", {300, 200}, {1000000, 1000000}, {30, 120}, {-30, -120, 300, 200}},
        {"scrolled past both", {300, 200}, {1000000, 1000000}, {900, 900}, {-200, -150, 300, 200}},
        {"smaller view stretched", {40, 20}, {1000000, 1000000}, {0, 0}, {0, 0, 100, 50}},
        {"stretched up to its maximum", {40, 20}, {70, 30}, {0, 0}, {0, 0, 70, 30}},
        {"small view cannot scroll", {40, 20}, {1000000, 1000000}, {10, 10}, {0, 0, 100, 50}},
    };
    // The position is set before the layout, which then corrects it. The furthest allowed is view
    // minus viewport: 300 - 100 = 200 and 200 - 50 = 150, so 250 becomes 200. A view smaller than
    // the viewport is stretched first, to 100 x 50 or to its maximum, which leaves nothing to
    // scroll.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = viewOf(int(c.preferred.width), int(c.preferred.height), c.maximum.width, c.maximum.height);
        const auto viewport = viewportOver(view.get(), 100, 50);
        viewport->setViewPosition(c.position);
        viewport->getLayout()->layoutContainer(*viewport);
        EXPECT_EQ(view->getBounds(), c.viewBounds);
    }
}

TEST(Viewport, ScrollRectToVisiblePutsTheRectangleAtTheCorner)
{
    struct Case {
        ui::Rectangle rect;
        int x, y;
    };
    // A 300 x 200 view in a viewport of 100 x 50.
    const Case cases[] = {
        {{0, 150, 100, 10}, 0, 150},
        {{0, 195, 100, 10}, 0, 190},
        {{-20, 5, 100, 10}, 0, 5},
        {{250, 0, 100, 10}, 200, 0},
        {{10, 10, 400, 400}, 0, 0},
    };
    // The limit here is view minus rectangle, not view minus viewport: y = 195 stops at 200 - 10 =
    // 190 and x = 250 at 300 - 100 = 200. A negative start becomes 0, and so does a rectangle
    // larger than the view, since 300 - 400 is below 0.
    for (const Case& c : cases) {
        const auto view = viewOf(300, 200);
        const auto viewport = viewportOver(view.get(), 100, 50);
        // Gives the view its 300 x 200 bounds first; with the listener added after it, only the
        // scroll is counted.
        viewport->getLayout()->layoutContainer(*viewport);
        ChangeCounter changes;
        viewport->addChangeListener(&changes);
        viewport->scrollRectToVisible(c.rect);
        EXPECT_EQ(position(*viewport).getX(), c.x);
        EXPECT_EQ(position(*viewport).getY(), c.y);
        EXPECT_EQ(view->getX(), -c.x);
        // The oversized rectangle ends at the position already held, so nothing is told.
        EXPECT_EQ(changes.count, c.x == 0 && c.y == 0 ? 0 : 1);
        EXPECT_EQ(viewport->getViewRect(), ui::Rectangle(c.x, c.y, 100, 50));
    }
}

TEST(Viewport, ListenersHearOfChanges)
{
    const auto view = viewOf(300, 200);
    const auto viewport = util::Ref<Viewport>::adopt(new Viewport());
    ChangeCounter changes;
    // Added while the viewport is still empty, so that setting the first view counts as change 1.
    viewport->addChangeListener(&changes);
    viewport->setView(view.get());
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.source, static_cast<ui::Object*>(viewport.get()));
    viewport->setView(view.get());
    // Adding the view already held must not remove and insert it again, or the count would move.
    viewport->add(view.get());
    EXPECT_EQ(changes.count, 1) << "the same view again";
    EXPECT_EQ(viewport->getComponentCount(), 1u);
    viewport->setExtentSize(ui::Dimension(100, 50));
    viewport->setExtentSize(ui::Dimension(100, 50));
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(viewport->getExtentSize(), ui::Dimension(100, 50));
    viewport->setViewPosition(ui::Point(10, 20));
    viewport->setViewPosition(ui::Point(10, 20));
    EXPECT_EQ(changes.count, 3);
    // The view's location is the position with its sign turned: scrolling to 10 puts the view at
    // -10.
    EXPECT_EQ(view->getLocation().x, -10.0);
    viewport->setViewSize(ui::Dimension(310, 210));
    viewport->setViewSize(ui::Dimension(310, 210));
    EXPECT_EQ(changes.count, 4);
    EXPECT_EQ(view->getSize(), ui::Dimension(310, 210));
    // setViewSize resizes the child, but getViewSize goes on answering with the preferred size, so
    // the two can differ.
    EXPECT_EQ(viewport->getViewSize(), ui::Dimension(300, 200)) << "still the preferred size";

    // Another view replaces it, by setView (told once) or add (not told); null leaves none.
    const auto other = viewOf(10, 10);
    viewport->setView(other.get());
    EXPECT_EQ(changes.count, 5);
    EXPECT_EQ(view->getParent(), nullptr);
    // The viewport holds one child at most, so add replaces the view. The index 7 has no bearing
    // on where it ends up.
    viewport->add(view.get(), 7u, nullptr);
    EXPECT_EQ(changes.count, 5);
    EXPECT_EQ(viewport->getView(), view.get());
    EXPECT_EQ(viewport->getComponentCount(), 1u);
    viewport->setView(nullptr);
    EXPECT_EQ(changes.count, 6);
    EXPECT_EQ(viewport->getComponentCount(), 0u);
}

// Bad input is logged where the container logs it and never loses the view by accident.
TEST(Viewport, BadInput)
{
    testsupport::LogCapture log;
    const auto view = viewOf(300, 200);
    const auto viewport = viewportOver(view.get(), 100, 50);
    viewport->add(nullptr);
    EXPECT_EQ(log.single(), "Container::add: no component.");
    viewport->add(viewport.get());
    EXPECT_EQ(log.single(), "Container::add: a component cannot contain itself.");
    // Both refused calls must be turned down before the old view is taken out; otherwise the
    // viewport would now be empty.
    EXPECT_EQ(viewport->getView(), view.get());
    // 0.0 / 0.0 is not a number and adding 1 keeps it so. The rectangle below carries an infinity
    // instead, and both are refused without moving the view.
    viewport->setViewPosition(ui::Point(0.0 / 0.0 + 1.0, 0.0));
    EXPECT_EQ(log.single(), "Viewport::setViewPosition: the position is not finite.");
    viewport->scrollRectToVisible(ui::Rectangle(0.0, 1.0 / 0.0, 1.0, 1.0));
    EXPECT_EQ(log.single(), "Viewport::scrollRectToVisible: the rectangle is not finite.");
    EXPECT_EQ(view->getLocation().x, 0.0);

    // A negative extent: the view keeps its preferred size and its position.
    viewport->setExtentSize(ui::Dimension(-40, -10));
    viewport->setViewPosition(ui::Point(30, 30));
    viewport->getLayout()->layoutContainer(*viewport);
    EXPECT_EQ(view->getBounds(), ui::Rectangle(-30, -30, 300, 200));
    EXPECT_TRUE(log.take().empty());
}

// Taking the scrolled view out tells the listeners, and the viewport answers as an empty one.
TEST(Viewport, ViewRemovedWhileScrolled)
{
    const auto view = viewOf(300, 200);
    const auto viewport = viewportOver(view.get(), 100, 50);
    viewport->setViewPosition(ui::Point(120, 90));
    ChangeCounter changes;
    viewport->addChangeListener(&changes);
    // The removal is told once. The test's own reference keeps the view alive for the count at the
    // end.
    viewport->remove(0u);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(viewport->getView(), nullptr);
    // The position falls back from (120, 90) to the origin, while the size is still the viewport's
    // extent.
    EXPECT_EQ(viewport->getViewRect(), ui::Rectangle(0, 0, 100, 50));
    EXPECT_EQ(viewport->getViewSize(), ui::Dimension(0, 0));
    viewport->getLayout()->layoutContainer(*viewport);
    // Only the test's reference is left, so the viewport has given up its own, and a layout
    // without a view took no new one.
    EXPECT_EQ(view->getRefCount(), 1);
}

} // namespace
