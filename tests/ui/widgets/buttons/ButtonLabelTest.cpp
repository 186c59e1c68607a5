/*
 * Checks which graphics a button label and its const variant hand out, and that both measure their
 * text with it before joining a tree.
 */
#include <gtest/gtest.h>

#include "RecordingGraphics.h"
#include "ui/widgets/buttons/ButtonLabel.h"
#include "ui/widgets/buttons/ConstButtonLabel.h"
#include "util/Ref.h"

namespace {

// Outside any tree, the labels measure through the lent graphics (7 pixels a character, line
// height 14) and not through the measuring cache.
TEST(ButtonLabelTest, MeasuresAndPaintsThroughTheLentGraphics)
{
    test::RecordingGraphics g;
    auto label = util::Ref<ui::ButtonLabel>::adopt(new ui::ButtonLabel(&g));
    EXPECT_EQ(label->getText(), nullptr);
    label->setText("abcde");
    EXPECT_EQ(label->getGraphics(), &g);
    EXPECT_EQ(static_cast<const ui::ButtonLabel&>(*label).getGraphics(), &g);
    // Five characters of 7 pixels make 35, and one line makes 14.
    EXPECT_EQ(label->getPreferredSize(), ui::Dimension(35, 14));
    label->setSize(label->getPreferredSize());
    label->paint(g);
    ASSERT_EQ(g.commands.size(), 2u);
    EXPECT_EQ(g.commands.back().text, "abcde");
}

TEST(ButtonLabelTest, TheConstLabelLendsItsGraphicsForMeasuringOnly)
{
    test::RecordingGraphics g;
    auto label = util::Ref<ui::ConstButtonLabel>::adopt(new ui::ConstButtonLabel(&g));
    EXPECT_EQ(label->getText(), nullptr);
    label->setText("abc");
    EXPECT_EQ(label->getGraphics(), nullptr);
    // The cast selects the const overload, which still answers the lent graphics where the
    // non-const one above gives null.
    EXPECT_EQ(static_cast<const ui::ConstButtonLabel&>(*label).getGraphics(), &g);
    // Three characters of 7 pixels: the null answer above does not stop the measuring.
    EXPECT_EQ(label->getPreferredSize(), ui::Dimension(21, 14));
}

} // namespace
