/*
 * Checks an icon that draws another icon turned by an angle taken from the time. BlockIcon
 * supplies a plain 30 x 40 rectangle, so sizes and turned bounds can be worked out by hand.
 * RecordingGraphics keeps the drawn shapes with the transform applied, which lets the tests
 * compare positions without a screen.
 */
#include <gtest/gtest.h>

#include "RecordingGraphics.h"
#include "ui/widgets/panes/SpinnerIcon.h"

namespace {

// A 30 x 40 icon that fills its area.
class BlockIcon : public ui::Icon {
public:
    int getHeight() const override { return 40; }
    int getWidth() const override { return 30; }
    void paint(ui::Graphics& g, int x, int y) const override { g.fillRect(x, y, 30, 40); }
};

TEST(SpinnerIconTest, SizeIsTheBaseIconsDiagonal)
{
    ui::SpinnerIcon empty;
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
    auto* block = new BlockIcon();
    ui::SpinnerIcon spinner(block);
    // One reference is the test's and one the spinner's, so the icon outlives the release below
    // and can still be measured: sqrt(30 * 30 + 40 * 40) = 50.
    EXPECT_EQ(block->getRefCount(), 2);
    util::release(block);
    EXPECT_EQ(spinner.getWidth(), 50);
    EXPECT_EQ(spinner.getHeight(), 50);
}

TEST(SpinnerIconTest, AnglesTurnOnceASecondInSteps)
{
    ui::SpinnerIcon spinner;
    struct Case {
        int steps;
        double time, angle;
    };
    // With 0 steps the angle runs smoothly: 10.25 s is a quarter turn. Otherwise it is cut down to
    // a whole step: 7.9 s at 8 steps gives 0.9 * 8 = 7.2, so step 7 and 7 * 45 = 315.
    const Case cases[] = {
        {0, 10.25, 90.0}, {0, 3.5, 180.0}, {8, 0.0, 0.0}, {8, 0.1, 0.0},
        {8, 0.124, 0.0}, {8, 0.125, 45.0}, {8, 7.9, 315.0}, {4, 1.6, 180.0},
    };
    for (const Case& c : cases) {
        spinner.setStepCount(c.steps);
        EXPECT_NEAR(spinner.getAngle(c.time), c.angle, 1e-9) << c.steps << " " << c.time;
    }
}

TEST(SpinnerIconTest, DrawsTheIconTurnedAboutTheCentreAndRestoresTheTransform)
{
    auto* block = new BlockIcon();
    ui::SpinnerIcon spinner(block);
    util::release(block);
    struct Case {
        double time;
        ui::Rectangle bounds;
    };
    // A quarter turn swaps the sides about the same centre: 35 - 40 / 2 = 15 and 45 - 30 / 2 = 30.
    const Case cases[] = {
        // Centre (1 + 9 + 25, 2 + 18 + 25) = (35, 45).
        {0.0, ui::Rectangle(20, 25, 30, 40)},
        {0.25, ui::Rectangle(15, 30, 40, 30)},
        {0.5, ui::Rectangle(20, 25, 30, 40)},
    };
    for (const Case& c : cases) {
        test::RecordingGraphics g;
        g.translate(1, 2);
        const ui::AffineTransform before = g.getTransform();
        spinner.paintAt(g, 9, 18, c.time);
        ASSERT_EQ(g.commands.size(), 1u);
        const ui::Rectangle r = g.commands[0].shape;
        EXPECT_NEAR(r.x, c.bounds.x, 1e-6);
        EXPECT_NEAR(r.y, c.bounds.y, 1e-6);
        EXPECT_NEAR(r.width, c.bounds.width, 1e-6);
        EXPECT_NEAR(r.height, c.bounds.height, 1e-6);
        double was[6];
        double now[6];
        before.getMatrix(was);
        g.getTransform().getMatrix(now);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(now[i], was[i]) << i;
        }
    }
}

TEST(SpinnerIconTest, DrawsNothingWithoutABaseIcon)
{
    ui::SpinnerIcon spinner;
    test::RecordingGraphics g;
    spinner.paint(g, 0, 0);
    EXPECT_TRUE(g.commands.empty());
}

} // namespace
