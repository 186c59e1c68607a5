/*
 * Checks how the absolute, border, box, card, flow and grid layouts place children, by comparing
 * bounds and preferred sizes with literal figures. Typically a test wraps a new layout in a
 * Fixture, adds children with chosen minimum, preferred and maximum sizes, runs the layout by a
 * direct call and reads the bounds back by child index. The final test goes through tree
 * validation instead. Tests that count log lines create their LogCapture before the layout,
 * because constructing or filling a layout can already log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/AbsoluteLayout.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/CardLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/GridLayout.h"
#include "ui/widgets/panes/Box.h"
#include "ui/widgets/panes/Filler.h"
#include "util/AutoRef.h"
#include "util/LogCapture.h"

// Every expected figure below is worked out by hand from the layouts' rules.
namespace {

// Used as a maximum, this lets a child grow into whatever room a layout offers it here.
constexpr double BIG = ui::Dimension::MAX_WIDTH;

ui::Rectangle R(double x, double y, double width, double height) { return ui::Rectangle(x, y, width, height); }

using testsupport::LogCapture;

// A container with a layout and children made to order; it owns all of them.
class Fixture {
public:
    // Consumes the caller's reference to the layout, so pass one fresh from new. With all insets
    // zero no border is installed, so those tests run on a container that has none.
    Fixture(ui::LayoutManager* layout, int width, int height, ui::Insets insets = ui::Insets(0, 0, 0, 0))
        : m_container(new ui::Container())
    {
        m_container->setLayout(layout);
        // The container has its own hold on the layout by now, so this drops the creation
        // reference. Releasing before setLayout would destroy the layout first.
        util::release(layout);
        m_container->setSize(width, height);
        if (insets != ui::Insets(0, 0, 0, 0)) {
            auto* border = new ui::EmptyBorder(insets);
            m_container->setBorder(border);
            util::release(border);
        }
    }
    ~Fixture() { util::release(m_container); }
    // A copy would release the same container a second time.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Returns a borrowed pointer: the creation reference is released here, so the child lives as
    // long as something else, normally the container, holds it. Do not use the pointer after
    // removing the child. The constraint travels untyped, so what it points to must suit the
    // layout: a location value for BorderLayout, a C string for CardLayout, or null.
    ui::Component* add(ui::Dimension minimum, ui::Dimension preferred, ui::Dimension maximum,
        const void* constraints = nullptr)
    {
        ui::Component* c = test::sizedComponent(minimum, preferred, maximum);
        m_container->add(c, constraints);
        util::release(c);
        return c;
    }
    void addOwned(ui::Component* c, const void* constraints = nullptr)
    {
        m_container->add(c, constraints);
        util::release(c);
    }
    ui::Container& container() { return *m_container; }
    // Runs the layout at once, without validation, so the result depends on the container's state
    // at this moment.
    void layout() { m_container->getLayout()->layoutContainer(*m_container); }
    ui::Rectangle bounds(uint32_t index) const { return m_container->getComponent(index)->getBounds(); }

private:
    ui::Container* m_container;
};

// --- clamped sizes ---

class Clamp : public ui::AbsoluteLayout {
public:
    // Deriving from AbsoluteLayout brings the inherited setClampedSize into reach, so the clamping
    // can be tested without a container.
    static void apply(ui::Component& c, int w, int h) { setClampedSize(c, w, h); }
};

TEST(LayoutTest, ClampedSizeKeepsBetweenMinimumAndMaximumAndTheMinimumWins)
{
    struct Case {
        ui::Dimension minimum, maximum;
        int w, h;
        ui::Dimension expected;
    };
    // Width and height are clamped separately: in the second case 5 rises to 10 while 70 falls to
    // 50. In the third the limits contradict each other: 30 is cut to the maximum 20, then raised
    // to the minimum 40. In the last, the maximum 25.9 loses its fraction and gives 25.
    const Case cases[] = {
        {{10, 10}, {50, 50}, 30, 30, {30, 30}},
        {{10, 10}, {50, 50}, 5, 70, {10, 50}},
        {{40, 40}, {20, 20}, 30, 10, {40, 40}},
        {{0.0, 0.0}, {25.9, 25.9}, 100, 100, {25, 25}},
    };
    for (const Case& c : cases) {
        util::AutoRef holder(nullptr);
        ui::Component* component = test::sizedComponent(c.minimum, ui::Dimension(), c.maximum);
        Clamp::apply(*component, c.w, c.h);
        EXPECT_EQ(component->getBounds().getSize(), c.expected);
        util::release(component);
    }
}

// --- absolute ---

TEST(LayoutTest, AbsoluteLayoutSizesChildrenToTheirPreferredSizesWhereTheyAre)
{
    Fixture f(new ui::AbsoluteLayout(), 300, 300, ui::Insets(7, 7, 7, 7));
    ui::Component* a = f.add({0, 0}, {30, 40}, {30, 40});
    ui::Component* b = f.add({0, 0}, {5, 5}, {5, 5});
    // The preferred size reaches to the furthest right and bottom edges: 100 + 5 = 105 from b, and
    // 5 + 40 = 45 from a. So the locations must be set before the size is asked for.
    a->setLocation(10, 5);
    b->setLocation(100, 0);
    b->setVisible(false);
    // Insets are not added; invisible children count.
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(105, 45));
    // The children's minimum sizes are zero, yet the result is the same: this layout uses
    // preferred sizes for both questions.
    EXPECT_EQ(f.container().getMinimumSize(), ui::Dimension(105, 45));
    f.layout();
    EXPECT_EQ(f.bounds(0), R(10, 5, 30, 40));
    EXPECT_EQ(f.bounds(1), R(100, 0, 5, 5));
}

// --- border ---

TEST(LayoutTest, BorderLayoutWithOnlyANorthComponent)
{
    // The constraint is passed by address, so the location needs a named variable.
    const ui::BorderLayoutLocation north = ui::BORDER_LAYOUT_LOCATION_NORTH;
    Fixture plain(new ui::BorderLayout(), 100, 100);
    plain.add({0, 0}, {50, 20}, {50, 20}, &north);
    plain.layout();
    // The child may not grow beyond 50, so it is centred in the width of 100: (100 - 50) / 2 = 25.
    // The preferred height is 20 plus the default gap of 6, which is counted although there is no
    // centre below.
    EXPECT_EQ(plain.bounds(0), R(25, 0, 50, 20));
    EXPECT_EQ(plain.container().getPreferredSize(), ui::Dimension(50, 26));

    Fixture stretchy(new ui::BorderLayout(), 100, 100);
    stretchy.add({0, 0}, {50, 20}, {100, 20}, &north);
    stretchy.layout();
    // With a maximum width of 100 the same child fills the whole row.
    EXPECT_EQ(stretchy.bounds(0), R(0, 0, 100, 20));
}

TEST(LayoutTest, BorderLayoutWithAllFiveSlotsAndInsets)
{
    Fixture f(new ui::BorderLayout(), 200, 100, ui::Insets(1, 2, 3, 4));
    const ui::BorderLayoutLocation where[] = {ui::BORDER_LAYOUT_LOCATION_NORTH, ui::BORDER_LAYOUT_LOCATION_SOUTH,
        ui::BORDER_LAYOUT_LOCATION_WEST, ui::BORDER_LAYOUT_LOCATION_EAST, ui::BORDER_LAYOUT_LOCATION_CENTER};
    // These are in the order of the locations above. North and south use the height, west and east
    // the width, and the centre takes what is left.
    const ui::Dimension preferred[] = {{10, 10}, {10, 8}, {20, 10}, {30, 10}, {40, 40}};
    for (int i = 0; i < 5; ++i) {
        f.add({0, 0}, preferred[i], {BIG, BIG}, &where[i]);
    }
    f.layout();
    // The insets are top 1, left 2, bottom 3, right 4, which leaves 194 across. South starts at
    // 100 - 3 - 8 = 89. The middle band starts at 1 + 10 + 6 = 17 and ends at 89 - 6 = 83, so it
    // is 66 high. East starts at 200 - 4 - 30 = 166, and the centre runs from 2 + 20 + 6 = 28 to
    // 166 - 6 = 160.
    EXPECT_EQ(f.bounds(0), R(2, 1, 194, 10));   // north
    EXPECT_EQ(f.bounds(1), R(2, 89, 194, 8));   // south
    EXPECT_EQ(f.bounds(2), R(2, 17, 20, 66));   // west
    EXPECT_EQ(f.bounds(3), R(166, 17, 30, 66)); // east
    EXPECT_EQ(f.bounds(4), R(28, 17, 132, 66)); // centre
    // Width is 20 + 6 + 40 + 6 + 30 = 102 plus insets of 6. Height is 10 + 6 + 40 + 6 + 8 = 70
    // plus insets of 4.
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(108, 74));
    // Minimum sizes are all zero: only the four gaps and the insets remain.
    EXPECT_EQ(f.container().getMinimumSize(), ui::Dimension(6 + 12, 4 + 12));
}

TEST(LayoutTest, BorderLayoutCentresASmallCentreAndRefusesUnknownLocations)
{
    LogCapture log;
    Fixture f(new ui::BorderLayout(), 100, 100);
    f.add({0, 0}, {10, 10}, {50, 20});
    // The layout reads the constraint as a number, and 7 matches none of its slots.
    const int32_t nowhere = 7;
    ui::Component* stray = f.add({0, 0}, {10, 10}, {10, 10}, &nowhere);
    // These odd bounds act as a marker: a child without a slot must keep them through the layout.
    stray->setBounds(1, 2, 3, 4);
    f.layout();
    // The centre child stops at its maximum of 50 x 20, and the spare 50 and 80 are split evenly
    // around it.
    EXPECT_EQ(f.bounds(0), R(25, 40, 50, 20));
    EXPECT_EQ(stray->getBounds(), R(1, 2, 3, 4));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("BorderLayout::addLayoutComponent: no location 7"), std::string::npos);
    // The refusal concerns the layout alone; the container still holds the child.
    EXPECT_EQ(f.container().getComponentCount(), 2u);
    // Removing it later is harmless.
    f.container().remove(stray);
    EXPECT_EQ(f.container().getComponentCount(), 1u);
}

TEST(LayoutTest, BorderLayoutReplacesASlotAndForgetsRemovedComponents)
{
    Fixture f(new ui::BorderLayout(), 100, 100);
    // With a null constraint both children ask for the centre, so the second takes the slot from
    // the first.
    ui::Component* first = f.add({0, 0}, {10, 10}, {BIG, BIG});
    ui::Component* second = f.add({0, 0}, {10, 10}, {BIG, BIG});
    auto* layout = static_cast<ui::BorderLayout*>(f.container().getLayout());
    EXPECT_EQ(layout->getComponent(ui::BORDER_LAYOUT_LOCATION_CENTER), second);
    // One reference remains, the container's. A second one would mean that the layout still held
    // the replaced child.
    EXPECT_EQ(first->getRefCount(), 1);
    f.container().remove(second);
    // The slot becomes empty; the first child does not return to it.
    EXPECT_EQ(layout->getComponent(ui::BORDER_LAYOUT_LOCATION_CENTER), nullptr);
}

// --- box ---

TEST(LayoutTest, BoxLayoutSharesTheSpaceWithinEachChildsLimits)
{
    struct Case {
        double middleMaximum;
        ui::Rectangle expected[3];
    };
    // All three want an equal share of 300. When the middle one stops at 50, the other 250 is
    // split between its neighbours, 125 for each, and the third child starts at 125 + 50 = 175.
    const Case cases[] = {
        {BIG, {{0, 0, 100, 50}, {100, 0, 100, 50}, {200, 0, 100, 50}}},
        {50, {{0, 0, 125, 50}, {125, 0, 50, 50}, {175, 0, 125, 50}}},
    };
    for (const Case& c : cases) {
        Fixture f(new ui::BoxLayout(ui::AXIS_X), 300, 50);
        f.add({10, 0}, {10, 10}, {BIG, BIG});
        f.add({10, 0}, {10, 10}, {c.middleMaximum, BIG});
        f.add({10, 0}, {10, 10}, {BIG, BIG});
        f.layout();
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(f.bounds(i), c.expected[i]) << i;
        }
    }
}

TEST(LayoutTest, BoxLayoutPlacesNarrowChildrenAcrossByTheAlignment)
{
    struct Case {
        double alignment;
        int y;
    };
    // A child 20 high in a box 50 high leaves 30 spare, and the alignment is the part of that
    // placed above it: 0.5 gives 15. For 0.25 the product is 7.5 and the position drops the
    // fraction.
    for (const Case& c : {Case{0.0, 0}, Case{0.5, 15}, Case{1.0, 30}, Case{0.25, 7}}) {
        Fixture f(new ui::BoxLayout(ui::AXIS_X, c.alignment), 100, 50);
        f.add({0, 0}, {10, 10}, {BIG, 20.0});
        f.layout();
        EXPECT_EQ(f.bounds(0), R(0, c.y, 100, 20)) << c.alignment;
    }
}

TEST(LayoutTest, BoxLayoutKeepsInsetsAndSkipsInvisibleChildren)
{
    // Insets of top 2, left 1, bottom 4 and right 3 leave 50 x 300, which two visible children
    // share as 150 each. The second starts at 2 + 150 = 152, as no gap lies between them.
    Fixture f(new ui::BoxLayout(ui::AXIS_Y), 54, 306, ui::Insets(2, 1, 4, 3));
    f.add({0, 0}, {10, 10}, {BIG, BIG});
    ui::Component* hidden = f.add({0, 0}, {100, 100}, {BIG, BIG});
    f.add({0, 0}, {20, 30}, {BIG, BIG});
    hidden->setVisible(false);
    // The hidden child keeps these bounds, which shows that the layout never wrote to it.
    hidden->setBounds(9, 9, 9, 9);
    f.layout();
    EXPECT_EQ(f.bounds(0), R(1, 2, 50, 150));
    EXPECT_EQ(f.bounds(1), R(9, 9, 9, 9));
    EXPECT_EQ(f.bounds(2), R(1, 152, 50, 150));
    // The size takes the widest visible child, 20, and the sum of the heights, 10 + 30, then adds
    // the insets. The hidden 100 x 100 child would have dominated both.
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(20 + 4, 40 + 6));
    EXPECT_EQ(f.container().getMinimumSize(), ui::Dimension(4, 6));
}

TEST(LayoutTest, ABoxKeepsItsLayoutAndItsGlueTakesTheSpareRoom)
{
    util::AutoRef holder;
    auto* box = new ui::Box(ui::AXIS_X);
    holder.setPointer(box);
    // The holder has its own reference, so this drops the one from new and leaves the holder to
    // free the box.
    box->decrRef();
    ui::LayoutManager* own = box->getLayout();
    auto* other = new ui::FlowLayout();
    box->setLayout(other);
    util::release(other);
    // setLayout on a Box has no effect, so the layout fetched before the call is still the one in
    // use below.
    EXPECT_EQ(box->getLayout(), own);

    ui::Filler* parts[] = {ui::Box::createRigidArea(ui::Dimension(20, 20)), ui::Box::createHorizontalGlue(),
        ui::Box::createRigidArea(ui::Dimension(20, 20))};
    for (ui::Filler* part : parts) {
        box->add(part);
        util::release(part);
    }
    box->setSize(200, 20);
    own->layoutContainer(*box);
    EXPECT_EQ(box->getComponent(0)->getBounds(), R(0, 0, 20, 20));
    // The rigid areas stay at 20, so the glue gets 200 - 20 - 20 = 160. In the preferred size it
    // counts as nothing.
    EXPECT_EQ(box->getComponent(1)->getBounds(), R(20, 0, 160, 20));
    EXPECT_EQ(box->getComponent(2)->getBounds(), R(180, 0, 20, 20));
    EXPECT_EQ(box->getPreferredSize(), ui::Dimension(40, 20));
}

// A box with glue asks a flow layout for its real contents' size, so the row stays on screen.
TEST(LayoutTest, ABoxWithGlueInsideAFlowLayoutStaysInItsRow)
{
    Fixture f(new ui::FlowLayout(), 300, 100);
    auto* box = new ui::Box(ui::AXIS_X);
    ui::Filler* parts[] = {ui::Box::createRigidArea(ui::Dimension(20, 20)), ui::Box::createHorizontalGlue(),
        ui::Box::createVerticalGlue(), ui::Box::createRigidArea(ui::Dimension(20, 20))};
    for (ui::Filler* part : parts) {
        box->add(part);
        util::release(part);
    }
    f.addOwned(box);
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(40, 20));
    f.layout();
    // The glue adds nothing to the preferred width, so the box is 40 wide and centred: (300 - 40)
    // / 2 = 130.
    EXPECT_EQ(f.bounds(0), R(130, 0, 40, 20));
}

// --- card ---

TEST(LayoutTest, CardLayoutShowsTheCurrentCardFillingTheContainer)
{
    auto* cards = new ui::CardLayout();
    // The fixture drops the creation reference, so the raw cards pointer is good only while the
    // container keeps this layout.
    Fixture f(cards, 100, 80, ui::Insets(5, 5, 5, 5));
    f.add({0, 0}, {10, 60}, {BIG, BIG}, "one");
    f.add({0, 0}, {30, 20}, {BIG, BIG}, "two");
    ui::Component* three = f.add({0, 0}, {20, 20}, {50, 50});
    three->setName("three");
    // The name is taken when the card is added: "three" was set too late, the card is "".
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(40, 70));
    f.layout();
    EXPECT_TRUE(f.container().getComponent(0)->isVisible());
    EXPECT_FALSE(f.container().getComponent(1)->isVisible());
    EXPECT_EQ(f.bounds(0), R(5, 5, 90, 70));

    cards->show(f.container(), "two");
    f.layout();
    EXPECT_EQ(cards->getCurrentIndex(), 1);
    EXPECT_EQ(f.bounds(1), R(5, 5, 90, 70));
    cards->show(f.container(), "three");
    // An unknown name leaves the current card as it was.
    EXPECT_EQ(cards->getCurrentIndex(), 1);
    cards->show(f.container(), "");
    f.layout();
    // This card stops at its maximum of 50 x 50 and sits in the top left corner of the inset area,
    // not in its centre.
    EXPECT_EQ(f.bounds(2), R(5, 5, 50, 50));
    // Stepping wraps round at both ends: next goes from 2 to 0, and previous from 0 back to 2.
    cards->next(f.container());
    EXPECT_EQ(cards->getCurrentIndex(), 0);
    cards->previous(f.container());
    EXPECT_EQ(cards->getCurrentIndex(), 2);
    cards->first(f.container());
    EXPECT_EQ(cards->getCurrentIndex(), 0);
    cards->last(f.container());
    EXPECT_EQ(cards->getCurrentIndex(), 2);
    // Gaps are kept but never move a card.
    cards->setHorizontalGap(50);
    cards->setVerticalGap(50);
    f.layout();
    EXPECT_EQ(f.bounds(2), R(5, 5, 50, 50));
}

TEST(LayoutTest, CardLayoutShowsTheLastCardWhenTheCurrentOneIsRemoved)
{
    LogCapture log;
    auto* cards = new ui::CardLayout();
    Fixture f(cards, 100, 80);
    f.add({0, 0}, {10, 10}, {BIG, BIG}, "one");
    f.add({0, 0}, {10, 10}, {BIG, BIG}, "two");
    ui::Component* three = f.add({0, 0}, {10, 10}, {BIG, BIG}, "three");
    cards->last(f.container());
    // The removed card was the current one, at index 2. The index must fall back to 1, the last
    // card left, or it would point past the end.
    f.container().remove(three);
    f.layout();
    EXPECT_EQ(cards->getCurrentIndex(), 1);
    EXPECT_TRUE(f.container().getComponent(1)->isVisible());
    EXPECT_FALSE(f.container().getComponent(0)->isVisible());
    EXPECT_EQ(log.lines().size(), 1u);
    // The map no longer knows the removed card.
    cards->show(f.container(), "three");
    EXPECT_EQ(cards->getCurrentIndex(), 1);
}

// --- flow ---

TEST(LayoutTest, FlowLayoutWrapsRowsAndAlignsThem)
{
    struct Case {
        ui::HorizontalAlignment alignment;
        double x0, x1;
    };
    // Two children and a gap take 40 + 6 + 40 = 86; a third would need 132, so rows hold two. The
    // spare 14 goes half, not at all or wholly to the left. The next row starts at 20 + 6 = 26.
    const Case cases[] = {
        {ui::ALIGN_HORIZONTAL_CENTER, 7, 53},
        {ui::ALIGN_HORIZONTAL_LEFT, 0, 46},
        {ui::ALIGN_HORIZONTAL_RIGHT, 14, 60},
    };
    for (const Case& c : cases) {
        Fixture f(new ui::FlowLayout(c.alignment), 100, 100);
        for (int i = 0; i < 4; ++i) {
            f.add({0, 0}, {40, 20}, {40, 20});
        }
        f.layout();
        EXPECT_EQ(f.bounds(0), R(c.x0, 0, 40, 20));
        EXPECT_EQ(f.bounds(1), R(c.x1, 0, 40, 20));
        EXPECT_EQ(f.bounds(2), R(c.x0, 26, 40, 20));
        EXPECT_EQ(f.bounds(3), R(c.x1, 26, 40, 20));
    }
}

TEST(LayoutTest, FlowLayoutCentresChildrenInTheRowAtFractionalPlaces)
{
    Fixture f(new ui::FlowLayout(), 100, 100, ui::Insets(3, 0, 0, 0));
    f.add({0, 0}, {41, 20}, {41, 20});
    f.add({0, 0}, {40, 10}, {40, 10});
    f.layout();
    // The row is 41 + 6 + 40 = 87 wide, so it starts at 13 / 2 = 6.5, and the second child at 6.5
    // + 41 + 6 = 53.5. Being 10 high in a row of 20, that one drops by 5 below the inset of 3.
    EXPECT_EQ(f.bounds(0), R(6.5, 3.0, 41.0, 20.0));
    EXPECT_EQ(f.bounds(1), R(53.5, 8.0, 40.0, 10.0));
}

TEST(LayoutTest, FlowLayoutPreferredSizeCountsAGapForInvisibleChildren)
{
    Fixture f(new ui::FlowLayout(), 100, 100, ui::Insets(1, 2, 3, 4));
    // With no children the insets alone remain.
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(6, 4));
    f.add({0, 0}, {40, 20}, {40, 20});
    f.add({0, 0}, {40, 30}, {40, 30})->setVisible(false);
    f.add({0, 0}, {40, 10}, {40, 10});
    // Two gaps are counted for three children, one of them hidden. The hidden child's own width
    // and its height of 30 are left out.
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(40 + 40 + 12 + 6, 20 + 4));
    EXPECT_EQ(f.container().getMinimumSize(), f.container().getPreferredSize());
}

// --- grid ---

TEST(LayoutTest, GridLayoutRowsAndColumnsFollowTheCounts)
{
    struct Case {
        uint32_t rows, columns, children;
        double width, height;
    };
    // Each child prefers 10 x 20; gaps 6; insets 1, 2, 3, 4.
    const Case cases[] = {
        {2, 0, 5, 3 * 10 + 2 * 6, 2 * 20 + 6},  // 2 rows, 3 columns
        {0, 2, 5, 2 * 10 + 6, 3 * 20 + 2 * 6},  // 3 rows, 2 columns
        {4, 9, 3, 10, 3 * 20 + 2 * 6},          // rows capped at the child count
        {1, 0, 0, 0, 0},                        // no children: the insets alone
    };
    for (const Case& c : cases) {
        Fixture f(new ui::GridLayout(c.rows, c.columns), 100, 100, ui::Insets(1, 2, 3, 4));
        for (uint32_t i = 0; i < c.children; ++i) {
            f.add({0, 0}, {10, 20}, {10, 20});
        }
        EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(c.width + 6, c.height + 4))
            << c.rows << "x" << c.columns;
    }
}

TEST(LayoutTest, GridLayoutGivesChildrenTheirFractionalCellsExactly)
{
    Fixture f(new ui::GridLayout(2, 0, 0, 0), 100, 50);
    for (int i = 0; i < 5; ++i) {
        f.add({0, 0}, {1, 1}, {1, 1});
    }
    f.layout();
    const double w = 100.0 / 3.0;
    for (uint32_t i = 0; i < 5; ++i) {
        // The children's maximum of 1 x 1 does not hold them back: a grid cell overrides the size
        // limits. Positions are expected as multiples of w, since adding widths one by one can
        // round differently.
        EXPECT_EQ(f.bounds(i), R((i % 3) * w, (i / 3) * 25.0, w, 25.0)) << i;
    }
    // Neighbouring cells meet without a gap or an overlap.
    EXPECT_DOUBLE_EQ(f.bounds(0).x + f.bounds(0).width, f.bounds(1).x);
}

TEST(LayoutTest, GridLayoutKeepsGapsAndInsetsAndLaysOutInvisibleChildren)
{
    Fixture f(new ui::GridLayout(2, 3, 6, 6), 120, 60, ui::Insets(1, 2, 3, 4));
    for (int i = 0; i < 5; ++i) {
        f.add({0, 0}, {1, 1}, {1, 1});
    }
    f.container().getComponent(4)->setVisible(false);
    f.layout();
    // Inside the insets there are 114 x 56. Cells are (114 - 12) / 3 = 34 wide and (56 - 6) / 2 =
    // 25 high, so columns start every 40 from 2. The hidden child at index 4 still gets its cell,
    // in the second row at 1 + 25 + 6 = 32.
    EXPECT_EQ(f.bounds(0), R(2, 1, 34, 25));
    EXPECT_EQ(f.bounds(2), R(82, 1, 34, 25));
    EXPECT_EQ(f.bounds(4), R(42, 32, 34, 25));
}

TEST(LayoutTest, GridLayoutWithBothCountsZeroIsOneRowAndSaysSo)
{
    LogCapture log;
    Fixture f(new ui::GridLayout(0, 0, 0, 0), 90, 30);
    // The constructor has already logged once, before any child was added.
    EXPECT_EQ(log.lines().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        f.add({0, 0}, {10, 10}, {10, 10});
    }
    f.layout();
    EXPECT_EQ(f.bounds(2), R(60, 0, 30, 30));
    EXPECT_EQ(f.container().getPreferredSize(), ui::Dimension(30, 10));
    auto* grid = static_cast<ui::GridLayout*>(f.container().getLayout());
    grid->setRowCount(2);
    // The column count is still zero, so this brings back the case of two zeros and logs again;
    // the change to 2 before it logs nothing.
    grid->setRowCount(0);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(LayoutTest, ValidationRunsTheLayoutThroughTheTree)
{
    test::ProbeLog plog;
    test::TreeHarness tree(300, 100);
    auto* panel = new ui::Container();
    auto* layout = new ui::BorderLayout();
    panel->setLayout(layout);
    util::release(layout);
    tree.add(panel);
    panel->setBounds(0, 0, 300, 100);
    ui::Component* centre = test::sizedComponent({0, 0}, {10, 10}, {BIG, BIG});
    panel->add(centre);
    util::release(centre);
    tree.validate();
    // A centre child alone fills the whole panel, since gaps are taken only beside occupied slots.
    EXPECT_EQ(centre->getBounds(), R(0, 0, 300, 100));
    // The panel was held here throughout the test, apart from any reference the tree has.
    util::release(panel);
}

} // namespace
