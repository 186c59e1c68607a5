/*
 * Checks that a filler answers with the three sizes it was given, paints nothing, and serves as
 * rigid area and as glue. Components start with one reference owned by the test, which each test
 * releases at its end, also when a tree has taken the component in.
 */
#include <gtest/gtest.h>

#include "TreeHarness.h"
#include "ui/widgets/panes/Box.h"
#include "ui/widgets/panes/Filler.h"

namespace {

TEST(FillerTest, ReportsItsShapeAndItsNewShapeAfterAChange)
{
    test::TreeHarness tree;
    auto* filler = new ui::Filler(ui::Dimension(1, 2), ui::Dimension(3, 4), ui::Dimension(5, 6));
    tree.add(filler);
    EXPECT_EQ(filler->getMinimumSize(), ui::Dimension(1, 2));
    EXPECT_EQ(filler->getPreferredSize(), ui::Dimension(3, 4));
    EXPECT_EQ(filler->getMaximumSize(), ui::Dimension(5, 6));
    // Adding the filler may have queued work, so the record is emptied first; what is found next
    // comes from changeShape alone, which queues no component for layout.
    tree.global().clear();
    filler->changeShape(ui::Dimension(7, 8), ui::Dimension(9, 10), ui::Dimension(11, 12));
    EXPECT_TRUE(tree.global().invalidComponents.empty());
    EXPECT_EQ(filler->getMinimumSize(), ui::Dimension(7, 8));
    EXPECT_EQ(filler->getPreferredSize(), ui::Dimension(9, 10));
    EXPECT_EQ(filler->getMaximumSize(), ui::Dimension(11, 12));
    util::release(filler);
}

TEST(FillerTest, PaintsNothingOfItsOwn)
{
    test::TreeHarness tree;
    auto* filler = ui::Box::createRigidArea(ui::Dimension(20, 20));
    tree.add(filler);
    filler->setBounds(0, 0, 20, 20);
    EXPECT_TRUE(tree.paint().commands.empty());
    util::release(filler);
}

TEST(FillerTest, GlueStretchesWithoutLimitAndPrefersNothing)
{
    // Both glues stretch along both axes, so one set of expectations serves for the two.
    for (ui::Filler* glue : {ui::Box::createHorizontalGlue(), ui::Box::createVerticalGlue()}) {
        EXPECT_EQ(glue->getMinimumSize(), ui::Dimension(0, 0));
        EXPECT_EQ(glue->getPreferredSize(), ui::Dimension(0, 0));
        EXPECT_EQ(glue->getMaximumSize(), ui::Dimension(1000000.0, 1000000.0));
        util::release(glue);
    }
}

} // namespace
