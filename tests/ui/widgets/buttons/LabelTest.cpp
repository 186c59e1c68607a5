/*
 * Tests a label's layout, painting, sizes, change notices and icon ownership against figures
 * worked out by hand. makeLabel turns a LabelSetting into a label, which a test then adds to a
 * TreeHarness to have it measured, painted into a recording graphics or watched for invalidation.
 * Layout and painting are checked after the label has joined the tree and has its bounds, since
 * the text metrics and the free space depend on both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/LabelUi.h"
#include "util/Ref.h"

// Measured in a test tree, text has the recording graphics' metrics: 7 pixels a character and
// a line height of 14.
namespace {

// An icon that paints its own outline as one filled rectangle.
class BoxIcon : public ui::Icon {
public:
    BoxIcon(int width, int height) : m_width(width), m_height(height) {}
    int getHeight() const override { return m_height; }
    int getWidth() const override { return m_width; }
    void paint(ui::Graphics& g, int x, int y) const override { g.fillRect(x, y, m_width, m_height); }

private:
    int m_width;
    int m_height;
};

// Cases fill this by position and stop early, so omitted fields take the defaults below, whose
// alignments match those of a new label. Reordering the fields would change what the cases mean.
struct LabelSetting {
    const char* text;
    int iconWidth, iconHeight; // 0 x 0: no icon
    ui::HorizontalAlignment horizontal = ui::ALIGN_HORIZONTAL_LEFT;
    ui::VerticalAlignment vertical = ui::ALIGN_VERTICAL_CENTER;
    // Places the text relative to the icon, while the two fields above place the whole block
    // within the label.
    ui::HorizontalAlignment textAcross = ui::ALIGN_HORIZONTAL_LEFT;
    ui::VerticalAlignment textDown = ui::ALIGN_VERTICAL_CENTER;
    // The order is top, left, bottom, right: (2, 3, 4, 5) in a 100 x 40 label puts the right edge
    // at 95 and the middle at 2 + 34 / 2 = 19.
    ui::Insets insets = ui::Insets(0, 0, 0, 0);
};

util::Ref<ui::Label> makeLabel(const LabelSetting& s)
{
    auto label = util::Ref<ui::Label>::adopt(new ui::Label(s.text));
    if (s.iconWidth > 0) {
        // The label has to take its own reference here, because the temporary Ref lets go of the
        // icon at the end of the statement.
        label->setIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(s.iconWidth, s.iconHeight)).get());
    }
    label->setHorizontalAlignment(s.horizontal);
    label->setVerticalAlignment(s.vertical);
    label->setHorizontalTextAlignment(s.textAcross);
    label->setVerticalTextAlignment(s.textDown);
    if (!(s.insets == ui::Insets(0, 0, 0, 0))) {
        label->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(s.insets)).get());
    }
    return label;
}

TEST(LabelTest, DefaultsAndAnOwnCopyOfTheText)
{
    std::string text = "Level";
    util::Ref<ui::Label> label = util::Ref<ui::Label>::adopt(new ui::Label(text.c_str()));
    // If the label kept the caller's pointer, its text would now read "Xevel".
    text[0] = 'X';
    EXPECT_STREQ(label->getText(), "Level");
    EXPECT_EQ(label->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), ui::ALIGN_VERTICAL_CENTER);
    EXPECT_EQ(label->getHorizontalTextAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    EXPECT_EQ(label->getVerticalTextAlignment(), ui::ALIGN_VERTICAL_CENTER);
    EXPECT_EQ(label->getIconTextGap(), 4);
    EXPECT_EQ(label->getIcon(), nullptr);
    EXPECT_NE(dynamic_cast<ui::LabelUi*>(label->getUi()), nullptr);
    // Null text stays null and is not turned into an empty string.
    EXPECT_EQ(util::Ref<ui::Label>::adopt(new ui::Label(nullptr))->getText(), nullptr);
}

// Each case places a label of 100 x 40 and lists where its icon and text land.
TEST(LabelTest, PlacesIconAndTextByTheFourAlignments)
{
    struct Box {
        double x, y, width, height;
        ui::Rectangle rectangle() const { return ui::Rectangle(x, y, width, height); }
    };
    struct Case {
        const char* name;
        LabelSetting setting;
        Box icon, text;
    };
    // "abc" is 21 x 14, so alone it stands (40 - 14) / 2 = 13 down. Above a 16 x 20 icon the block
    // is 14 + 4 + 20 = 38 high: the text at 1, the icon at 1 + 18 = 19 down and (21 - 16) / 2 =
    // 2.5 across. A missing icon still gets an empty rectangle, at the text's right edge and half
    // its height, with no gap.
    const Case cases[] = {
        {"text only: left edge, centred", {"abc", 0, 0}, {21, 20, 0, 0}, {0, 13, 21, 14}},
        {"text left of the icon, gap 4", {"abc", 16, 20}, {25, 10, 16, 20}, {0, 13, 21, 14}},
        {"text right of the icon", {"abc", 16, 20, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER,
                                    ui::ALIGN_HORIZONTAL_RIGHT},
         {0, 10, 16, 20}, {20, 13, 21, 14}},
        {"text above the icon, centred across", {"abc", 16, 20, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER,
                                                 ui::ALIGN_HORIZONTAL_CENTER, ui::ALIGN_VERTICAL_TOP},
         {2.5, 19, 16, 20}, {0, 1, 21, 14}},
        {"text below the icon", {"abc", 16, 20, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_TOP,
                                 ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_BOTTOM},
         {25, 0, 16, 20}, {0, 24, 21, 14}},
        {"right", {"abc", 0, 0, ui::ALIGN_HORIZONTAL_RIGHT}, {100, 20, 0, 0}, {79, 13, 21, 14}},
        {"centre", {"abc", 0, 0, ui::ALIGN_HORIZONTAL_CENTER}, {60.5, 20, 0, 0}, {39.5, 13, 21, 14}},
        {"bottom", {"abc", 0, 0, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_BOTTOM}, {21, 33, 0, 0},
         {0, 26, 21, 14}},
        {"top", {"abc", 0, 0, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_TOP}, {21, 7, 0, 0}, {0, 0, 21, 14}},
        {"inside the insets", {"abc", 0, 0, ui::ALIGN_HORIZONTAL_RIGHT, ui::ALIGN_VERTICAL_CENTER,
                               ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER, ui::Insets(2, 3, 4, 5)},
         {95, 19, 0, 0}, {74, 12, 21, 14}},
        {"an icon and an empty text have no gap", {"", 16, 20}, {0, 10, 16, 20}, {0, 13, 0, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TreeHarness tree;
        util::Ref<ui::Label> label = makeLabel(c.setting);
        tree.add(label.get());
        label->setBounds(0, 0, 100, 40);
        const ui::LabelUi::Layout placed = ui::LabelUi::layout(*label);
        // Fractions such as 2.5 and 39.5 are exact in binary, so plain equality is enough.
        EXPECT_EQ(placed.iconBounds, c.icon.rectangle());
        EXPECT_EQ(placed.textBounds, c.text.rectangle());
    }
}

TEST(LabelTest, PaintsTheIconAndTheTextAtWholeNumbers)
{
    test::TreeHarness tree;
    util::Ref<ui::Label> label = makeLabel({"abc", 15, 20, ui::ALIGN_HORIZONTAL_CENTER});
    tree.add(label.get());
    // The recorded positions include this offset: the icon is at 10 + 30 + 25 = 65 across and 5 +
    // 10 = 15 down, the text at 10 + 30 = 40 and 5 + 13 = 18.
    label->setBounds(10, 5, 100, 40);
    label->setOpaque(false);
    label->setForegroundColor(ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
    test::RecordingGraphics& g = tree.paint();
    // The block, 40 wide, starts at 30 across; the icon stands 25 right of its start.
    const std::vector<std::string> expected = {"fillRect 65 15 15 20", "drawString 40 18 0 0"};
    EXPECT_EQ(g.describe(), expected);
    // Stops the test before commands[1] is read if a command is missing.
    ASSERT_EQ(g.commands.size(), 2u);
    EXPECT_EQ(g.commands[1].text, "abc");
    EXPECT_TRUE(g.commands[1].color == ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(LabelTest, ADisabledLabelShowsItsDisabledIconOrNone)
{
    test::TreeHarness tree;
    util::Ref<ui::Label> label = makeLabel({nullptr, 10, 10});
    tree.add(label.get());
    label->setBounds(0, 0, 50, 10);
    label->setOpaque(false);
    label->setEnabled(false);
    // The normal icon does not stand in for a missing disabled one, so nothing is drawn.
    EXPECT_TRUE(tree.paint().describe().empty());

    label->setDisabledIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(6, 8)).get());
    const std::vector<std::string> expected = {"fillRect 0 1 6 8"};
    EXPECT_EQ(tree.paint().describe(), expected);
    // The size follows the icon now showing. Null text has no width and brings no gap, yet its
    // line height of 14 still outweighs the icon's 8.
    EXPECT_EQ(label->getPreferredSize(), ui::Dimension(6, 14));
}

TEST(LabelTest, SizesAreTheBlockPlusTheInsets)
{
    struct Case {
        LabelSetting setting;
        ui::Dimension preferred;
    };
    // Side by side, widths add and the larger height counts: 28 + 4 + 16 = 48 by 20. With the text
    // above, heights add instead: 28 by 14 + 4 + 20 = 38. Insets (1, 2, 3, 4) add 2 + 4 across and
    // 1 + 3 down, so 28 x 14 becomes 34 x 18.
    const Case cases[] = {
        {{"abcd", 0, 0}, {28, 14}},
        {{"abcd", 0, 0, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER, ui::ALIGN_HORIZONTAL_LEFT,
          ui::ALIGN_VERTICAL_CENTER, ui::Insets(1, 2, 3, 4)},
         {34, 18}},
        {{"abcd", 16, 20}, {48, 20}},
        {{"abcd", 16, 20, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER, ui::ALIGN_HORIZONTAL_CENTER,
          ui::ALIGN_VERTICAL_TOP},
         {28, 38}},
        // No gap without text: the icon and the insets alone across.
        {{"", 16, 20, ui::ALIGN_HORIZONTAL_LEFT, ui::ALIGN_VERTICAL_CENTER, ui::ALIGN_HORIZONTAL_LEFT,
          ui::ALIGN_VERTICAL_CENTER, ui::Insets(1, 2, 3, 4)},
         {22, 24}},
    };
    for (const Case& c : cases) {
        test::TreeHarness tree;
        util::Ref<ui::Label> label = makeLabel(c.setting);
        tree.add(label.get());
        EXPECT_EQ(label->getPreferredSize(), c.preferred) << c.setting.text;
        EXPECT_EQ(label->getMinimumSize(), c.preferred);
        EXPECT_EQ(label->getMaximumSize(), ui::Dimension(1000000.0, 1000000.0));
    }
}

TEST(LabelTest, OnlyRealChangesRevalidateAndRepaint)
{
    test::TreeHarness tree;
    util::Ref<ui::Label> label = makeLabel({"abc", 0, 0});
    tree.add(label.get());
    auto icon = util::Ref<BoxIcon>::adopt(new BoxIcon(4, 4));
    // Clears the record first, so the count returned belongs to this change and not to an earlier
    // one or to adding the label.
    const auto changes = [&tree](auto&& change) {
        tree.global().clear();
        change();
        return tree.global().invalidComponents.size();
    };
    EXPECT_EQ(changes([&] { label->setText("abc"); }), 0u);
    EXPECT_EQ(changes([&] { label->setText(label->getText()); }), 0u);
    EXPECT_TRUE(tree.global().dirtyRegions.empty());
    EXPECT_EQ(changes([&] { label->setText("abd"); }), 1u);
    EXPECT_FALSE(tree.global().dirtyRegions.empty());
    EXPECT_EQ(changes([&] { label->setText(nullptr); }), 1u);
    EXPECT_EQ(changes([&] { label->setText(nullptr); }), 0u);
    EXPECT_EQ(changes([&] { label->setIconTextGap(4); }), 0u);
    // The step from the default gap of 4 counts even though the label has neither text nor icon at
    // this point.
    EXPECT_EQ(changes([&] { label->setIconTextGap(6); }), 1u);
    EXPECT_EQ(changes([&] { label->setVerticalAlignment(ui::ALIGN_VERTICAL_TOP); }), 1u);
    // The icon of the other state is stored without a revalidation.
    EXPECT_EQ(changes([&] { label->setDisabledIcon(icon.get()); }), 0u);
    EXPECT_EQ(label->getDisabledIcon(), icon.get());
    EXPECT_EQ(changes([&] { label->setIcon(icon.get()); }), 1u);
    EXPECT_EQ(changes([&] { label->setIcon(icon.get()); }), 0u);
    // Swaps the roles: the disabled icon is now the one in use, so clearing the normal icon counts
    // 0 and clearing the disabled one counts 1.
    label->setEnabled(false);
    EXPECT_EQ(changes([&] { label->setIcon(nullptr); }), 0u);
    EXPECT_EQ(changes([&] { label->setDisabledIcon(nullptr); }), 1u);
}

TEST(LabelTest, HoldsOneReferenceToEachIcon)
{
    auto icon = util::Ref<BoxIcon>::adopt(new BoxIcon(4, 4));
    const auto count = icon->getRefCount();
    {
        util::Ref<ui::Label> label = util::Ref<ui::Label>::adopt(new ui::Label("a"));
        label->setIcon(icon.get());
        label->setDisabledIcon(icon.get());
        // One icon in both roles is counted twice, so clearing one role leaves the other's
        // reference in place until the label is destroyed.
        EXPECT_EQ(icon->getRefCount(), count + 2);
        label->setIcon(nullptr);
        EXPECT_EQ(icon->getRefCount(), count + 1);
    }
    EXPECT_EQ(icon->getRefCount(), count);
}

} // namespace
