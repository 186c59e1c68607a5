/*
 * Checks a separator's size hints, the single line it paints and its reaction to orientation
 * changes. The size and paint tests share a helper that builds a bordered separator, and run it
 * once per orientation. Painting and invalidation are observed through a tree harness, which
 * records draw commands and invalid components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/widgets/panes/Separator.h"
#include "ui/widgets/panes/SeparatorUi.h"

namespace {

// The caller owns the returned reference and must release it; the border's own reference is
// dropped here once the separator has it.
ui::Separator* separatorWithInsets(ui::Orientation orientation)
{
    auto* s = new ui::Separator(orientation);
    auto* border = new ui::EmptyBorder(2, 3, 2, 3);
    s->setBorder(border);
    util::release(border);
    return s;
}

TEST(SeparatorTest, SizesIncludeTheInsets)
{
    struct Case {
        ui::Orientation orientation;
        ui::Dimension minimum, preferred, maximum;
    };
    // Insets take 6 across and 4 down, and the line adds 1 to its thickness: a horizontal minimum
    // is 6 by 4 + 1 = 5.
    const Case cases[] = {
        {ui::ORIENT_HORIZONTAL, {6, 5}, {7, 5}, {1000000.0, 5.0}},
        {ui::ORIENT_VERTICAL, {7, 4}, {7, 5}, {7.0, 1000000.0}},
    };
    for (const Case& c : cases) {
        ui::Separator* s = separatorWithInsets(c.orientation);
        EXPECT_EQ(s->getMinimumSize(), c.minimum);
        EXPECT_EQ(s->getPreferredSize(), c.preferred);
        EXPECT_EQ(s->getMaximumSize(), c.maximum);
        EXPECT_TRUE(s->getForegroundColor() == ui::Color(0.54f, 0.54f, 0.54f, 1.0f));
        util::release(s);
    }
}

TEST(SeparatorTest, DrawsOneLineInsideTheInsets)
{
    struct Case {
        ui::Orientation orientation;
        std::string line;
    };
    // The last two numbers are extents, not an end point: from x 10 + 3 = 13, the line runs 100 -
    // 6 = 94.
    const Case cases[] = {
        {ui::ORIENT_HORIZONTAL, "drawLine 13 22 94 0"},
        {ui::ORIENT_VERTICAL, "drawLine 13 22 0 26"},
    };
    for (const Case& c : cases) {
        test::TreeHarness tree;
        ui::Separator* s = separatorWithInsets(c.orientation);
        tree.add(s);
        s->setBounds(10, 20, 100, 30);
        // Keeps a background fill out of the recording, so the line is the sole command.
        s->setOpaque(false);
        test::RecordingGraphics& g = tree.paint();
        ASSERT_EQ(g.commands.size(), 1u);
        EXPECT_EQ(g.describe()[0], c.line);
        EXPECT_EQ(g.commands[0].lineWidth, 1.0f);
        EXPECT_TRUE(g.commands[0].color == ui::Color(0.54f, 0.54f, 0.54f, 1.0f));
        util::release(s);
    }
}

TEST(SeparatorTest, OrientationChangesRevalidateAndBadOnesAreRefused)
{
    test::TreeHarness tree;
    auto* s = new ui::Separator(ui::ORIENT_HORIZONTAL);
    tree.add(s);
    // Drops anything queued by the setup, so the checks below see just what setOrientation adds.
    tree.global().clear();
    s->setOrientation(ui::ORIENT_HORIZONTAL);
    EXPECT_TRUE(tree.global().invalidComponents.empty());
    s->setOrientation(ui::ORIENT_VERTICAL);
    EXPECT_EQ(tree.global().invalidComponents.size(), 1u);
    // An out-of-range value leaves the previous orientation in place.
    s->setOrientation(static_cast<ui::Orientation>(5));
    EXPECT_EQ(s->getOrientation(), ui::ORIENT_VERTICAL);
    util::release(s);
}

} // namespace
