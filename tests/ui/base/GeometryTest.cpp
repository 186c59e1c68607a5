/*
 * Checks the geometry value types through their public double fields, their integer getters and
 * their comparison operators, mostly with tables of inputs and expected results. Coordinates are
 * kept as doubles, and the integer getters convert on the way out, so a test that cares about
 * fractions has to read the fields. The rectangle tests work from edge arithmetic: start plus size
 * gives the far edge, and the results are compared in all four fields. The first test covers the
 * reference count of the object base instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/base/Dimension.h"
#include "ui/base/Insets.h"
#include "ui/base/Object.h"
#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Reads the double fields, not the getters: those truncate, so an x of -0.5 would pass for 0. The
// checks are non-fatal, so one call can report several wrong fields.
void expectRectangle(const ui::Rectangle& r, double x, double y, double width, double height)
{
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, width);
    EXPECT_DOUBLE_EQ(r.height, height);
}

} // namespace

TEST(Object, PlainObjectHasEmptyTextAndIsCounted)
{
    // new hands out the object with a count of 1. One retain makes 2, so two releases are needed
    // to balance both.
    ui::Object* object = new ui::Object();
    EXPECT_STREQ(object->toString(), "");
    util::retain(object);
    EXPECT_EQ(object->getRefCount(), 2);
    util::release(object);
    util::release(object);
}

// Every integer getter truncates toward zero; values it cannot represent saturate, NaN gives 0.
TEST(Geometry, IntegerGettersTruncateAndSaturate)
{
    // The ends of the range are tested from both sides: 2147483647.9 still truncates to INT32_MAX,
    // while 2147483648.0 has to saturate. Without that step the conversion would be undefined
    // behaviour in C++.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {2.9, 2}, {-2.9, -2}, {2.7, 2}, {-2.7, -2}, {0.0, 0}, {-0.0, 0}, {-0.5, 0},
        {2147483647.9, INT32_MAX}, {-2147483648.9, INT32_MIN}, {2147483648.0, INT32_MAX},
        {-2147483649.0, INT32_MIN}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {INF, INT32_MAX},
        {-INF, INT32_MIN}, {NaN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // y gets the opposite sign, but its result can't be checked as -expected: 1e300 gives
        // INT32_MAX in x, while -1e300 gives INT32_MIN in y, not -INT32_MAX. That is why getY has
        // its own checks after the loop.
        const ui::Point point(c.value, -c.value);
        EXPECT_EQ(point.getX(), c.expected);
        const ui::Dimension size(c.value, c.value);
        EXPECT_EQ(size.getWidth(), c.expected);
        EXPECT_EQ(size.getHeight(), c.expected);
        const ui::Rectangle r(c.value, c.value, c.value, c.value);
        EXPECT_EQ(r.getX(), c.expected);
        EXPECT_EQ(r.getY(), c.expected);
        EXPECT_EQ(r.getWidth(), c.expected);
        EXPECT_EQ(r.getHeight(), c.expected);
    }
    EXPECT_EQ(ui::Point(2.7, -2.7).getY(), -2);
    EXPECT_EQ(ui::Point(1.0, -2147483648.9).getY(), INT32_MIN);
}

TEST(Point, TranslateAndSetLocation)
{
    ui::Point point(1, 2);
    point.translate(3, 4);
    // Translations add up in doubles: 1 + 3 + 0.5 = 4.5 and 2 + 4 - 0.25 = 5.75, values that
    // binary holds exactly.
    point.translate(0.5, -0.25);
    EXPECT_DOUBLE_EQ(point.x, 4.5);
    EXPECT_DOUBLE_EQ(point.y, 5.75);
    point.setLocation(-1.5, 2.5);
    EXPECT_DOUBLE_EQ(point.x, -1.5);
    EXPECT_DOUBLE_EQ(point.y, 2.5);
    EXPECT_DOUBLE_EQ(ui::Point().x, 0.0);
}

TEST(Dimension, IntegerAndDoubleSizesCompareAsDoubles)
{
    EXPECT_EQ(ui::Dimension(3, 4), ui::Dimension(3.0, 4.0));
    EXPECT_NE(ui::Dimension(3, 4), ui::Dimension(3.0, 4.5));
    EXPECT_NE(ui::Dimension(3, 4), ui::Dimension(3.5, 4.0));
    EXPECT_EQ(ui::Dimension(), ui::Dimension(0, 0));
    ui::Dimension size;
    size.setSize(ui::Dimension::MAX_WIDTH, ui::Dimension::MAX_HEIGHT);
    EXPECT_EQ(size.getWidth(), 1000000);
    EXPECT_EQ(size.getHeight(), 1000000);
}

TEST(Insets, FieldsInOrderAndEveryFieldCompared)
{
    const ui::Insets insets(1, 2, 3, 4);
    EXPECT_EQ(insets.top, 1);
    EXPECT_EQ(insets.left, 2);
    EXPECT_EQ(insets.bottom, 3);
    EXPECT_EQ(insets.right, 4);
    EXPECT_EQ(insets, ui::Insets(1, 2, 3, 4));
    // Four of these differ from insets in a single field, so an operator that forgets a field
    // fails. The last has the same numbers in reverse order.
    for (const ui::Insets& other : {ui::Insets(9, 2, 3, 4), ui::Insets(1, 9, 3, 4), ui::Insets(1, 2, 9, 4),
             ui::Insets(1, 2, 3, 9), ui::Insets(4, 3, 2, 1)}) {
        EXPECT_NE(insets, other);
        EXPECT_FALSE(insets == other);
    }
}

TEST(Rectangle, ContainsCountsAllEdges)
{
    const ui::Rectangle r(0, 0, 10, 10);
    // NaN makes every ordered comparison false. A test that rejects on x < left or x > right would
    // therefore let NaN in; contains has to accept on comparisons that succeed.
    const struct {
        double x;
        double y;
        bool inside;
    } cases[] = {
        {0, 0, true}, {10, 10, true}, {10, 0, true}, {0, 10, true}, {5, 5, true},
        {10.000001, 5, false}, {-0.000001, 5, false}, {5, 10.5, false}, {5, -1, false}, {NaN, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(r.contains(c.x, c.y), c.inside);
        EXPECT_EQ(r.contains(ui::Point(c.x, c.y)), c.inside);
    }
    EXPECT_TRUE(r.contains(10, 10));
    EXPECT_FALSE(r.contains(11, 10));
}

TEST(Rectangle, IntersectsOnlyWithOverlap)
{
    const ui::Rectangle r(0, 0, 10, 10);
    // Edges count differently here than in contains: the point (10, 0) lies in r, yet a rectangle
    // starting there shares no area with it.
    const struct {
        ui::Rectangle other;
        bool overlaps;
    } cases[] = {
        {ui::Rectangle(10, 0, 5, 5), false},    // touches the right edge
        {ui::Rectangle(0, 10, 5, 5), false},    // touches the bottom edge
        {ui::Rectangle(-5, -5, 5, 5), false},   // touches a corner
        {ui::Rectangle(9.5, 9.5, 5.0, 5.0), true},
        {ui::Rectangle(2, 2, 1, 1), true},      // inside
        {ui::Rectangle(-5, -5, 30, 30), true},  // around
        {ui::Rectangle(2, 2, 0, 5), false},     // no width
        {ui::Rectangle(20, 20, 5, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << ", " << c.other.y);
        EXPECT_EQ(r.intersects(c.other), c.overlaps);
        // Swapping the two sides must give the same answer.
        EXPECT_EQ(c.other.intersects(r), c.overlaps);
    }
}

TEST(Rectangle, IntersectionNeverHasNegativeSize)
{
    // The start is the larger one, 10, and the end the smaller one, 5. The width of -5 becomes 0
    // while the position stays at 10.
    expectRectangle(ui::Rectangle(0, 0, 5, 5).getIntersection(ui::Rectangle(10, 10, 5, 5)), 10, 10, 0, 0);
    expectRectangle(ui::Rectangle(0, 0, 10, 10).getIntersection(ui::Rectangle(5, -5, 10, 10)), 5, 0, 5, 5);
    // Touching at x = 10 leaves no width, but the shared height from 2 to 7 is kept.
    expectRectangle(ui::Rectangle(0, 0, 10, 10).getIntersection(ui::Rectangle(10, 2, 5, 5)), 10, 2, 0, 5);
    expectRectangle(ui::Rectangle(0, 0, 10, 10).getIntersection(ui::Rectangle(2, 3, 4, 5)), 2, 3, 4, 5);
}

TEST(Rectangle, UnionTakesPartEvenWhenEmpty)
{
    expectRectangle(ui::Rectangle(0, 0, 5, 5).getUnion(ui::Rectangle(10, 10, 5, 5)), 0, 0, 15, 15);
    // An empty rectangle still pulls the union to its position; skipping it would give 10, 10, 5,
    // 5.
    expectRectangle(ui::Rectangle(0, 0, 0, 0).getUnion(ui::Rectangle(10, 10, 5, 5)), 0, 0, 15, 15);
    // The far edges are 2 - 4 = -2 and 5 + 1 = 6, so the union runs from 2 to 6.
    expectRectangle(ui::Rectangle(2, 2, -4, -4).getUnion(ui::Rectangle(5, 5, 1, 1)), 2, 2, 4, 4);
    expectRectangle(ui::Rectangle(-3, 4, 2, 1).getUnion(ui::Rectangle(1, -2, 1, 1)), -3, -2, 5, 7);
}

TEST(Rectangle, AddExtendsToThePoint)
{
    // A negative width or height makes add start afresh at the point with size 0. A zero size is
    // still a place: 0, 0, 0, 0 plus the point 5, 5 spans 0 to 5.
    const struct {
        ui::Rectangle start;
        double px;
        double py;
        ui::Rectangle expected;
    } cases[] = {
        {ui::Rectangle(0, 0, -1, 3), 5, 5, ui::Rectangle(5, 5, 0, 0)},
        {ui::Rectangle(0, 0, 3, -1), 5, 5, ui::Rectangle(5, 5, 0, 0)},
        {ui::Rectangle(0, 0, 0, 0), 5, 5, ui::Rectangle(0, 0, 5, 5)},
        {ui::Rectangle(0, 0, 10, 10), 5, 5, ui::Rectangle(0, 0, 10, 10)},
        {ui::Rectangle(0, 0, 10, 10), -2, 12, ui::Rectangle(-2, 0, 12, 12)},
        {ui::Rectangle(4, 4, 2, 2), 1, 1, ui::Rectangle(1, 1, 5, 5)},
    };
    for (const auto& c : cases) {
        ui::Rectangle r = c.start;
        r.add(c.px, c.py);
        EXPECT_EQ(r, c.expected);
        ui::Rectangle viaPoint = c.start;
        viaPoint.add(ui::Point(c.px, c.py));
        EXPECT_EQ(viaPoint, c.expected);
    }
    ui::Rectangle viaInt(0, 0, 0, 0);
    viaInt.add(5, 5);
    EXPECT_EQ(viaInt, ui::Rectangle(0, 0, 5, 5));
}

TEST(Rectangle, GrowKeepsTheCentreAndScaleMovesOnlyThePosition)
{
    ui::Rectangle r(0, 0, 10, 10);
    // The amount is the total growth, half of it on each side: x = 0 - 4 / 2 = -2 and width = 14.
    r.grow(4, 2);
    expectRectangle(r, -2, -1, 14, 12);
    r.grow(-3.0, 1.0);
    expectRectangle(r, -0.5, -1.5, 11, 13);

    ui::Rectangle s(2, 3, 10, 10);
    s.scale(2, 2);
    expectRectangle(s, 4, 6, 10, 10);
    s.scale(0.5, -1.0);
    expectRectangle(s, 2, -6, 10, 10);
}

TEST(Rectangle, SettersChangeOnlyTheirFields)
{
    // One rectangle goes through every setter, so each expectation also relies on the fields left
    // by the steps before it.
    ui::Rectangle r(1, 2, 3, 4);
    r.setLocation(5, 6);
    expectRectangle(r, 5, 6, 3, 4);
    r.setLocation(ui::Point(0.5, 0.25));
    expectRectangle(r, 0.5, 0.25, 3, 4);
    r.setSize(7, 8);
    expectRectangle(r, 0.5, 0.25, 7, 8);
    r.setSize(ui::Dimension(1.5, 2.5));
    expectRectangle(r, 0.5, 0.25, 1.5, 2.5);
    EXPECT_EQ(r.getSize(), ui::Dimension(1.5, 2.5));
    r.translate(1, -1);
    r.translate(0.5, 0.5);
    expectRectangle(r, 2, -0.25, 1.5, 2.5);
    r.setBounds(9, 8, 7, 6);
    expectRectangle(r, 9, 8, 7, 6);
    r.setBounds(0.5, 1.5, 2.5, 3.5);
    expectRectangle(r, 0.5, 1.5, 2.5, 3.5);
}

TEST(Rectangle, EmptyWhenWidthOrHeightIsNotPositive)
{
    EXPECT_TRUE(ui::Rectangle().isEmpty());
    EXPECT_TRUE(ui::Rectangle(0, 0, 0, 5).isEmpty());
    EXPECT_TRUE(ui::Rectangle(0, 0, 5, -1).isEmpty());
    // The getters would report a size of 0 here, so isEmpty has to look at the doubles.
    EXPECT_FALSE(ui::Rectangle(0.0, 0.0, 0.5, 0.5).isEmpty());
    EXPECT_NE(ui::Rectangle(0, 0, 1, 1), ui::Rectangle(0, 0, 1, 2));
    EXPECT_EQ(ui::Rectangle(0, 0, 1, 1), ui::Rectangle(0.0, 0.0, 1.0, 1.0));
}
