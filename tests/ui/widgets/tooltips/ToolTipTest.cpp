/*
 * Checks a tool tip on its own: its colours, its stored text and component, its sizes and what it
 * paints. The fixture puts one tip with uneven insets into a shown tree, which records invalid
 * components, dirty regions and drawing commands. Tests change the tip and compare those records
 * with sizes worked out from fixed glyph measures. Because the records add up, they are cleared
 * after the setup and between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/widgets/tooltips/ToolTip.h"
#include "ui/widgets/tooltips/ToolTipUi.h"
#include "util/AutoRef.h"

namespace {

// The tip colours the theme is expected to supply; the painting tests expect the same pair in the
// drawing commands.
const ui::Color TIP_BACKGROUND(0.99f, 0.97f, 0.77f, 1.0f);
const ui::Color TIP_FOREGROUND(0.0f, 0.0f, 0.0f, 1.0f);
// The tree measures every character 7 wide and every line 14 high (ascent 10, descent 3,
// leading 1); the label keeps a margin of 2 around its text.
constexpr int GLYPH_WIDTH = 7;
constexpr int LINE_HEIGHT = 14;
constexpr int MARGIN = 2;

// A tip in a shown tree, with insets (top 1, left 3, bottom 5, right 7).
struct ToolTipTest : testing::Test {
    test::TreeHarness tree;
    ui::ToolTip* tip = new ui::ToolTip();
    // Declared after the tip because it is initialised from it; SetUp then releases the creation
    // reference, leaving this one and the tree's.
    util::AutoRef holder{tip};

    void SetUp() override
    {
        util::release(tip);
        // The four insets all differ, so a mix-up of two sides would show in the sizes and
        // positions.
        auto* border = new ui::EmptyBorder(1, 3, 5, 7);
        tip->setBorder(border);
        util::release(border);
        tree.add(tip);
        // Adding the tip and setting its border may leave records of their own; clearing them
        // means a test sees only what it causes.
        tree.global().clear();
    }

    // Paints the whole tree anew on each call and keeps the commands of one kind, in the order
    // they were drawn.
    std::vector<test::DrawCommand> drawn(const char* op)
    {
        std::vector<test::DrawCommand> found;
        for (const test::DrawCommand& c : tree.paint().commands) {
            if (c.op == op) {
                found.push_back(c);
            }
        }
        return found;
    }
};

TEST_F(ToolTipTest, ANewTipIsTransparentInTheThemesTipColours)
{
    // Never added to a tree, so the colours and the ui object must be in place from construction.
    ui::ToolTip fresh;
    EXPECT_NE(dynamic_cast<ui::ToolTipUi*>(fresh.getUi()), nullptr);
    EXPECT_FALSE(fresh.isOpaque());
    EXPECT_TRUE(fresh.getBackgroundColor() == TIP_BACKGROUND);
    EXPECT_TRUE(fresh.getForegroundColor() == TIP_FOREGROUND);
    EXPECT_EQ(fresh.getTipText(), nullptr);
    EXPECT_EQ(fresh.getComponent(), nullptr);
}

TEST_F(ToolTipTest, OnlyAChangedTextRevalidatesAndRepaints)
{
    struct Step {
        const char* text;
        bool changes;
    };
    // Each step is judged against the text left by the one before, so the order matters. Null and
    // "" count as different: going from "" to null is a change, while repeating either is not.
    const Step steps[] = {{nullptr, false}, {"Level", true}, {"Level", false}, {"", true}, {"", false},
        {nullptr, true}, {nullptr, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text != nullptr ? s.text : "null");
        // A copy of equal contents is equal.
        const std::string copy = s.text != nullptr ? s.text : "";
        tip->setTipText(s.text != nullptr ? copy.c_str() : nullptr);
        EXPECT_EQ(!tree.global().invalidComponents.empty(), s.changes);
        EXPECT_EQ(!tree.global().dirtyRegions.empty(), s.changes);
        if (s.text == nullptr) {
            EXPECT_EQ(tip->getTipText(), nullptr);
        } else {
            EXPECT_STREQ(tip->getTipText(), s.text);
            // The tip must not keep the caller's pointer, since the copy dies at the end of this
            // pass.
            EXPECT_NE(tip->getTipText(), copy.c_str());
        }
        tree.global().clear();
    }
}

TEST_F(ToolTipTest, TheTipHoldsItsComponent)
{
    auto* c = new ui::Component();
    tip->setComponent(c);
    EXPECT_EQ(c->getRefCount(), 2);
    // Setting the same component again must neither add a reference nor lose the one held.
    tip->setComponent(c);
    EXPECT_EQ(c->getRefCount(), 2);
    // From here on the tip alone keeps the component alive.
    util::release(c);
    EXPECT_EQ(tip->getComponent(), c);
    auto* other = new ui::ToolTip();
    other->setComponent(c);
    tip->setComponent(nullptr);
    // The remaining reference belongs to the other tip.
    EXPECT_EQ(c->getRefCount(), 1);
    // The component goes with the last tip that holds it.
    util::release(other);
}

TEST_F(ToolTipTest, SizesAreTheTextsPlusTheMarginAndTheInsets)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    // "Peak hold" gives 63 + 4 + 10 = 77 across and 14 + 4 + 6 = 24 down. Without text the width
    // shrinks to 14, but the height of one line stays.
    const Case cases[] = {
        {"Peak hold", 9 * GLYPH_WIDTH + 2 * MARGIN + 3 + 7, LINE_HEIGHT + 2 * MARGIN + 1 + 5},
        {"", 2 * MARGIN + 3 + 7, LINE_HEIGHT + 2 * MARGIN + 1 + 5},
        {nullptr, 2 * MARGIN + 3 + 7, LINE_HEIGHT + 2 * MARGIN + 1 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        tip->setTipText(c.text);
        EXPECT_EQ(tip->getPreferredSize(), ui::Dimension(c.width, c.height));
        EXPECT_EQ(tip->getMinimumSize(), ui::Dimension(c.width, c.height));
        EXPECT_EQ(tip->getMaximumSize(), ui::Dimension(1000000, 1000000));
    }
}

// The label fills the tip inside its insets, at least at its own preferred size, and writes
// the text at the margin, centred vertically; nothing covers the insets.
TEST_F(ToolTipTest, TheLabelFillsTheTipInsideItsInsetsAndWritesTheText)
{
    struct Case {
        int width;
        int height;
        // The expected label area in the tree's coordinates, so the tip's own position of (20, 30)
        // is included.
        ui::Rectangle fill;
        int textY;
    };
    const int labelWidth = 5 * GLYPH_WIDTH + 2 * MARGIN;
    const int labelHeight = LINE_HEIGHT + 2 * MARGIN;
    // The label prefers 39 x 18, so the tip prefers 49 x 24. At 10 x 10 the insets leave 0 x 4,
    // and the label then reaches beyond the tip's own bounds.
    const Case cases[] = {
        // Larger than preferred: (40 - 6 - 4) / 2 - 14 / 2 = 8 below the margin.
        {100, 40, ui::Rectangle(20 + 3, 30 + 1, 100 - 10, 40 - 6), 30 + 1 + MARGIN + 8},
        // Preferred.
        {labelWidth + 10, labelHeight + 6, ui::Rectangle(23, 31, labelWidth, labelHeight), 31 + MARGIN},
        // Smaller: the label keeps its preferred size.
        {10, 10, ui::Rectangle(23, 31, labelWidth, labelHeight), 31 + MARGIN},
    };
    tip->setTipText("Level");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        tip->setBounds(20, 30, c.width, c.height);
        const std::vector<test::DrawCommand> fills = drawn("fillRect");
        const std::vector<test::DrawCommand> texts = drawn("drawString");
        // A single fill means that only the label paints a background; the tip itself is
        // transparent and its insets stay bare.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].shape, c.fill);
        EXPECT_TRUE(fills[0].color == TIP_BACKGROUND);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Level");
        EXPECT_EQ(texts[0].shape.getX(), 23 + MARGIN);
        EXPECT_EQ(texts[0].shape.getY(), c.textY);
        EXPECT_TRUE(texts[0].color == TIP_FOREGROUND);
    }
}

TEST_F(ToolTipTest, ATipWithoutTextPaintsOnlyItsBackground)
{
    tip->setBounds(0, 0, 30, 30);
    // The label still fills its area when the text is null, but issues no text command at all.
    EXPECT_EQ(drawn("fillRect").size(), 1u);
    EXPECT_TRUE(drawn("drawString").empty());
}

} // namespace
