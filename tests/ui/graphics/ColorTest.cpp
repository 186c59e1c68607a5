/*
 * Checks the colour value type and the two-point gradient, which share the PaintPattern interface:
 * a position goes in and a colour comes out. Inexact results go through expectColor, while values
 * that should be stored or copied unchanged are compared exactly. The gradient cases build on the
 * colour cases, since a gradient blends two colours and is judged by the components it returns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ui/graphics/Color.h"
#include "ui/graphics/Gradient.h"

namespace {

// The tolerance absorbs float rounding, such as 0.1f against the double 0.1, yet is far smaller
// than one step of an 8-bit channel, about 0.0039.
void expectColor(const ui::Color& c, double red, double green, double blue, double alpha)
{
    EXPECT_NEAR(c.getRed(), red, 1e-6);
    EXPECT_NEAR(c.getGreen(), green, 1e-6);
    EXPECT_NEAR(c.getBlue(), blue, 1e-6);
    EXPECT_NEAR(c.getAlpha(), alpha, 1e-6);
}

} // namespace

TEST(Color, PackedValue)
{
    // The top byte is alpha: 0x80 is 128, so alpha is 128/255. With false the same byte is ignored
    // and the colour is opaque.
    expectColor(ui::Color(0x80ff0000u, true), 1, 0, 0, 128.0 / 255.0);
    expectColor(ui::Color(0x80ff0000u, false), 1, 0, 0, 1);
    // Zero alpha must leave the other channels as they were packed.
    expectColor(ui::Color(0x00123456u, true), 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0);
    expectColor(ui::Color(0xffffffffu, true), 1, 1, 1, 1);
}

TEST(Color, FloatAndIntegerConstructors)
{
    expectColor(ui::Color(), 1, 1, 1, 1);
    // A single float sets red; the other components stay at 1.
    expectColor(ui::Color(0.25f), 0.25, 1, 1, 1);
    expectColor(ui::Color(0.1f, 0.2f, 0.3f), 0.1, 0.2, 0.3, 1);
    expectColor(ui::Color(255, 128, 0, 51), 1, 128.0 / 255.0, 0, 0.2);
    // Integers are taken as unsigned and never clamped.
    const ui::Color unclamped(510, -1, 0, 255);
    EXPECT_FLOAT_EQ(unclamped.getRed(), 2.0f);
    // -1 becomes 4294967295 before the division by 255. The relative comparison is needed because
    // a float near 16.8 million cannot meet an absolute tolerance of 1e-6.
    EXPECT_FLOAT_EQ(unclamped.getGreen(), static_cast<float>(4294967295.0 / 255.0));
}

TEST(Color, ComponentsInOrder)
{
    const ui::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    const float* components = c.getComponents();
    // Exact comparison works because the same float literals went in and no arithmetic is done on
    // them.
    EXPECT_EQ(components[0], 0.1f);
    EXPECT_EQ(components[1], 0.2f);
    EXPECT_EQ(components[2], 0.3f);
    EXPECT_EQ(components[3], 0.4f);
}

TEST(Color, BrighterAndDarkerAreNotClamped)
{
    const struct {
        ui::Color color;
        double step;
        double red;
        double green;
        double blue;
    } cases[] = {
        {ui::Color(0.95f, 0.5f, 0.0f, 1.0f), 0.1, 1.05, 0.6, 0.1},
        {ui::Color(0.95f, 0.5f, 0.0f, 1.0f), -0.1, 0.85, 0.4, -0.1},
        {ui::Color(1.0f, 1.0f, 1.0f, 0.5f), 0.1, 1.1, 1.1, 1.1},
        {ui::Color(0.0f, 0.05f, 0.2f, 0.5f), -0.1, -0.1, -0.05, 0.1},
    };
    for (const auto& c : cases) {
        // The sign of step only picks the method, which takes no amount; 0.1 is the change
        // expected in each colour channel. So 0.95 becomes 1.05 and 0 becomes -0.1, while alpha
        // keeps its value.
        const ui::Color changed = c.step > 0 ? c.color.brighter() : c.color.darker();
        expectColor(changed, c.red, c.green, c.blue, c.color.getAlpha());
    }
}

TEST(Color, EqualityComparesAllComponents)
{
    const ui::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(c == ui::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Each unequal colour differs in one component, so a comparison that skipped that component
    // would fail here.
    EXPECT_FALSE(c == ui::Color(0.5f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(c == ui::Color(0.1f, 0.5f, 0.3f, 0.4f));
    EXPECT_FALSE(c == ui::Color(0.1f, 0.2f, 0.5f, 0.4f));
    EXPECT_FALSE(c == ui::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(Color, SameEverywhereAndClonedAsAPattern)
{
    const ui::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(c.getColor(-1e9, 12.5) == c);
    // A NaN position would spread into any arithmetic, so this holds only if a plain colour leaves
    // the position out of its result.
    EXPECT_TRUE(c.getColor(std::numeric_limits<double>::quiet_NaN(), 0) == c);
    const ui::PaintPattern& pattern = c;
    // Cloning through the base reference must still yield a full colour. The caller owns the
    // clone, hence the unique_ptr.
    std::unique_ptr<ui::PaintPattern> copy(pattern.clone());
    EXPECT_TRUE(copy->getColor(3, 4) == c);
}

TEST(Gradient, BlendsAlongTheAxisAndHoldsBeyondTheEnds)
{
    // Alpha runs against the other channels, from 1 down to 0, so a blend that left alpha out or
    // reversed it would show.
    const ui::Gradient gradient(ui::Color(0.0f, 0.0f, 0.0f, 1.0f), ui::Color(1.0f, 1.0f, 1.0f, 0.0f), 0, 0, 10, 0);
    const struct {
        double x;
        double y;
        double t;
    } cases[] = {{5, 100, 0.5}, {-5, 0, 0}, {20, 0, 1}, {0, 0, 0}, {10, -3, 1}, {2.5, 7, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        expectColor(gradient.getColor(c.x, c.y), c.t, c.t, c.t, 1 - c.t);
    }

    // Along a diagonal, the projection onto the axis decides.
    const ui::Gradient diagonal(ui::Color(0.0f, 0.0f, 0.0f, 1.0f), ui::Color(1.0f, 0.0f, 0.0f, 1.0f), 0, 0, 4, 4);
    // t is the dot product with the axis over its squared length, 32: (4, 0) gives 16/32 = 0.5 and
    // (1, 2) gives 12/32 = 0.375.
    expectColor(diagonal.getColor(4, 0), 0.5, 0, 0, 1);
    expectColor(diagonal.getColor(1, 2), 0.375, 0, 0, 1);
}

TEST(Gradient, EqualPointsGiveTheSecondColourEverywhere)
{
    const ui::Color second(0.2f, 0.4f, 0.6f, 0.8f);
    // The axis has no length, so projecting onto it would divide by zero. The second colour must
    // come back exactly, even for a NaN position.
    const ui::Gradient gradient(ui::Color(0.0f, 0.0f, 0.0f, 1.0f), second, 3, 3, 3, 3);
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [x, y] : {std::pair{3.0, 3.0}, {0.0, 0.0}, {-100.0, 7.0}, {NaN, NaN}}) {
        EXPECT_TRUE(gradient.getColor(x, y) == second);
    }
}

TEST(Gradient, CloneKeepsColoursAndPoints)
{
    const ui::Gradient gradient(ui::Color(0.1f), ui::Color(0.2f), 1, 2, 3, 4);
    std::unique_ptr<ui::Gradient> copy(gradient.clone());
    EXPECT_TRUE(copy->getColor1() == ui::Color(0.1f));
    EXPECT_TRUE(copy->getColor2() == ui::Color(0.2f));
    EXPECT_DOUBLE_EQ(copy->getPoint1().x, 1);
    EXPECT_DOUBLE_EQ(copy->getPoint1().y, 2);
    EXPECT_DOUBLE_EQ(copy->getPoint2().x, 3);
    EXPECT_DOUBLE_EQ(copy->getPoint2().y, 4);
    // (2, 3) is the midpoint between the copied points, so red is halfway from 0.1 to 0.2.
    expectColor(copy->getColor(2, 3), 0.15, 1, 1, 1);
}
