#include <gtest/gtest.h>

#include "TreeHarness.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "util/AutoRef.h"

namespace {

TEST(ToolTipManagerTest, DisplayableComponentsRegisterAndListenThroughTheManager)
{
    test::TreeHarness tree;
    ui::ToolTipManager& toolTips = *tree.global().getToolTipManager();
    auto* c = new ui::Component();
    util::AutoRef holder(c);
    util::release(c);
    EXPECT_FALSE(toolTips.isRegistered(*c));
    tree.add(c);
    EXPECT_TRUE(toolTips.isRegistered(*c));
    ASSERT_EQ(c->getMouseListenerCount(), 1u);
    EXPECT_EQ(c->getMouseListener(0), &toolTips);
    ASSERT_EQ(c->getMouseMotionListenerCount(), 1u);
    EXPECT_EQ(c->getMouseMotionListener(0), &toolTips);
    // Registering twice counts once.
    toolTips.registerComponent(*c);
    tree.root().remove(c);
    EXPECT_FALSE(toolTips.isRegistered(*c));
    EXPECT_EQ(c->getMouseListenerCount(), 0u);
    EXPECT_EQ(c->getMouseMotionListenerCount(), 0u);
    toolTips.unregisterComponent(*c);
}

TEST(ToolTipManagerTest, ARegisteredComponentThatDiesIsForgotten)
{
    auto* toolTips = new ui::ToolTipManager();
    {
        ui::Component c;
        toolTips->registerComponent(c);
        EXPECT_TRUE(toolTips->isRegistered(c));
    }
    // The manager's destruction touches no dead component.
    delete toolTips;
}

TEST(ToolTipManagerTest, ADyingManagerLeavesTheComponentsItListenedTo)
{
    ui::Component c;
    {
        ui::ToolTipManager toolTips;
        toolTips.registerComponent(c);
    }
    EXPECT_EQ(c.getMouseListenerCount(), 0u);
    EXPECT_EQ(c.getMouseMotionListenerCount(), 0u);
}

TEST(ToolTipManagerTest, SettingsAreStoredAsGiven)
{
    ui::ToolTipManager toolTips;
    EXPECT_TRUE(toolTips.isEnabled());
    EXPECT_EQ(toolTips.getDismissDelay(), 10000);
    EXPECT_EQ(toolTips.getInitialDelay(), 1000);
    EXPECT_EQ(toolTips.getReshowDelay(), 0);
    toolTips.setEnabled(false);
    toolTips.setInitialDelay(5);
    EXPECT_FALSE(toolTips.isEnabled());
    EXPECT_EQ(toolTips.getInitialDelay(), 5);
}

} // namespace
