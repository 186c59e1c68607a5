/*
 * Exercises a panel together with its look: the insets and sizes it reports, the drawing commands
 * it produces, and the moment its look is taken off during destruction. Painting goes through a
 * recording graphics object, whose commands carry coordinates of the tree rather than of the
 * panel. A panel, its look and its image are reference counted, so the tests also follow who still
 * holds what.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/PanelUi.h"
#include "ui/widgets/panes/RoundedPanelUi.h"
#include "util/AutoRef.h"

namespace {

TEST(PanelTest, NewPanelHasInsetsOfFiveAndNoImage)
{
    util::AutoRef holder;
    auto* panel = new ui::Panel();
    // The holder has to take its reference before the creation reference is dropped, or the panel
    // would be destroyed here.
    holder.setPointer(panel);
    panel->decrRef();
    EXPECT_EQ(panel->getInsets(), ui::Insets(5, 5, 5, 5));
    EXPECT_EQ(panel->getBackgroundImage(), nullptr);
    ASSERT_NE(dynamic_cast<ui::PanelUi*>(panel->getUi()), nullptr);
    // The flow layout supplies the sizes: nothing inside but the insets.
    EXPECT_EQ(panel->getPreferredSize(), ui::Dimension(10, 10));
    // The look is asked directly as well and must agree with the layout: 5 + 5 = 10 each way.
    ui::PanelUi* ui = static_cast<ui::PanelUi*>(panel->getUi());
    EXPECT_EQ(ui->getPreferredSize(*panel), ui::Dimension(10, 10));
    EXPECT_EQ(ui->getMinimumSize(*panel), ui::Dimension(10, 10));
    EXPECT_EQ(ui->getMaximumSize(*panel), ui::Dimension(1000000.0, 1000000.0));
}

TEST(PanelTest, PaintsItsBackgroundThenItsImageUnscaledAtTheCorner)
{
    test::TreeHarness tree;
    auto* panel = new ui::Panel();
    tree.add(panel);
    panel->setBounds(10, 20, 100, 50);
    panel->setBackgroundColor(ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto* image = new ui::BufferedImage(16, 8, ui::BUFFERED_IMAGE_TYPE_INT_RGBA);
    panel->setBackgroundImage(image);
    // One reference is the test's and one the panel's, which is why the image can be released
    // before painting.
    EXPECT_EQ(image->getRefCount(), 2);
    util::release(image);

    test::RecordingGraphics& g = tree.paint();
    // The image keeps its own 16 x 8 although the panel is 100 x 50, and the order of the commands
    // puts it over the background.
    EXPECT_EQ(g.describe(), (std::vector<std::string>{"fillRect 10 20 100 50", "drawImage 10 20 16 8"}));
    EXPECT_TRUE(g.commands[0].color == ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
    panel->setBackgroundImage(nullptr);
    EXPECT_EQ(tree.paint().describe(), (std::vector<std::string>{"fillRect 10 20 100 50"}));
    util::release(panel);
}

TEST(PanelTest, RoundedLookGivesARadiusBorderAndFillsOnlyTheRoundedShape)
{
    test::TreeHarness tree;
    auto* panel = new ui::Panel();
    tree.add(panel);
    panel->setBounds(0, 0, 60, 40);
    auto* rounded = new ui::RoundedPanelUi();
    EXPECT_EQ(rounded->getRadius(), 10);
    rounded->setRadius(8);
    panel->setUi(rounded);
    // The panel's reference keeps the look alive, so the raw pointer can still be used below.
    util::release(rounded);
    // The radius of 8 becomes the inset on each side, which makes the empty panel prefer 8 + 8 =
    // 16 each way.
    EXPECT_EQ(panel->getInsets(), ui::Insets(8, 8, 8, 8));
    EXPECT_FALSE(panel->isOpaque());
    EXPECT_EQ(rounded->getPreferredSize(*panel), ui::Dimension(16, 16));
    EXPECT_EQ(tree.paint().describe(), (std::vector<std::string>{"fillRoundRect 0 0 60 40"}));
    util::release(panel);
}

// Checks that the component it leaves is still a whole panel.
class WholenessUi : public ui::PanelUi {
public:
    explicit WholenessUi(std::vector<bool>* seen) : m_seen(seen) {}
    // While a base class destructor runs, the object's dynamic type is that base, so this cast
    // would give null if the look were taken off after the Panel part had gone.
    void uninstallUi(ui::Component& c) override { m_seen->push_back(dynamic_cast<ui::Panel*>(&c) != nullptr); }

private:
    std::vector<bool>* m_seen;
};

TEST(PanelTest, TheDelegateIsUninstalledWhileThePanelIsStillWhole)
{
    std::vector<bool> seen;
    auto* ui = new WholenessUi(&seen);
    auto* panel = new ui::Panel();
    panel->setUi(ui);
    util::release(panel);
    EXPECT_EQ(seen, std::vector<bool>{true});
    // The destroyed panel has given up its reference and the test's is left.
    EXPECT_EQ(ui->getRefCount(), 1);
    util::release(ui);
}

} // namespace
