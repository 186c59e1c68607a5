/*
 * Checks the default colours, the shared look-and-feel registry, borders, and the delegate that
 * sizes and paints a component. Painting goes into a RecordingGraphics, whose commands are
 * compared as text, so both the order and the coordinates of drawing are tested. The registry is
 * state shared by the whole process: a test that swaps the look-and-feel must put the old one
 * back, because other tests read colours from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ComponentUi.h"
#include "ui/core/DefaultLookAndFeel.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/LineBorder.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "util/AutoRef.h"

namespace {

TEST(LookAndFeelTest, DefaultThemeHasTheFifteenColours)
{
    const ui::Color expected[15] = {
        {0.96f, 0.96f, 0.96f, 1.0f}, {0.96f, 0.96f, 0.96f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
        {0.54f, 0.54f, 0.54f, 1.0f}, {0.72f, 0.72f, 0.72f, 1.0f}, {0.93f, 0.93f, 0.93f, 1.0f},
        {0.0f, 0.0f, 0.0f, 1.0f}, {0.54f, 0.54f, 0.54f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
        {0.8f, 0.8f, 0.8f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
        {0.72f, 0.84f, 0.97f, 0.8f}, {0.99f, 0.97f, 0.77f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
    };
    // This reads whatever is installed at the moment, so it relies on no earlier test having left
    // another theme behind.
    ui::LookAndFeel* current = ui::LookAndFeelRegistry::getInstance().getLookAndFeel();
    for (unsigned i = 0; i < 15; ++i) {
        EXPECT_TRUE(current->getColor(i) == expected[i]) << i;
    }
    // Out of range: a warning and transparent black, never a read past the table.
    EXPECT_TRUE(current->getColor(15) == ui::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(LookAndFeelTest, TheRegistryIsOneAndKeepsItsLookAndFeelUntilReplaced)
{
    ui::LookAndFeelRegistry& registry = ui::LookAndFeelRegistry::getInstance();
    EXPECT_EQ(&registry, &ui::LookAndFeelRegistry::getInstance());
    ui::LookAndFeel* original = registry.getLookAndFeel();
    EXPECT_EQ(registry.getLookAndFeel(), original);

    auto* dark = new ui::DefaultLookAndFeel();
    dark->setColor(ui::LOOK_AND_FEEL_COLOR_BACKGROUND, ui::Color(0.1f, 0.1f, 0.1f, 1.0f));
    // Index 99 lies beyond the fifteen colours. The call must leave the background set just above
    // intact, as the component below confirms.
    dark->setColor(99, ui::Color());
    // This keeps the original alive while the dark one is installed, whatever the registry does
    // with its own reference.
    util::retain(original);
    registry.setLookAndFeel(dark);
    {
        // A fresh component is made for each check, so the test does not depend on when a
        // component reads its colour.
        ui::Component c;
        EXPECT_TRUE(c.getBackgroundColor() == ui::Color(0.1f, 0.1f, 0.1f, 1.0f));
    }
    // Restoring must come before the release below, so that the registry has taken hold again.
    registry.setLookAndFeel(original);
    util::release(original);
    util::release(dark);
    ui::Component c;
    EXPECT_TRUE(c.getBackgroundColor() == ui::Color(0.93f, 0.93f, 0.93f, 1.0f));
}

TEST(LookAndFeelTest, BordersReserveInsetsAndLineBordersDrawOnTheEdge)
{
    ui::Component c;
    util::AutoRef e(new ui::EmptyBorder(1, 2, 3, 4));
    e.getPointer()->decrRef();
    EXPECT_EQ(static_cast<ui::Border*>(e.getPointer())->getBorderInsets(c), ui::Insets(1, 2, 3, 4));

    struct Case {
        bool rounded;
        const char* op;
    };
    for (const Case& k : {Case{false, "drawRect"}, Case{true, "drawRoundRect"}}) {
        ui::LineBorder border(ui::Color(1.0f, 0.0f, 0.0f), 3, k.rounded);
        // The line thickness, 3, is reserved on all four sides.
        EXPECT_EQ(border.getBorderInsets(c), ui::Insets(3, 3, 3, 3));
        EXPECT_FALSE(border.isBorderOpaque());
        test::RecordingGraphics g;
        border.paintBorder(c, g, 0, 0, 40, 20);
        ASSERT_EQ(g.commands.size(), 1u);
        // The outline uses the full bounds, not bounds shrunk by the line thickness.
        EXPECT_EQ(g.describe()[0], std::string(k.op) + " 0 0 40 20");
        EXPECT_EQ(g.commands[0].lineWidth, 3.0f);
        EXPECT_TRUE(g.commands[0].color == ui::Color(1.0f, 0.0f, 0.0f));
    }
}

TEST(LookAndFeelTest, AComponentsBorderGivesItsInsetsAndPaintsOverItsOwnPainting)
{
    test::ProbeLog log;
    test::TreeHarness tree;
    auto* probe = new test::Probe("probe", &log, 30, 20);
    tree.add(probe);
    auto* border = new ui::LineBorder(ui::Color(0.0f, 0.0f, 1.0f), 2);
    probe->setBorder(border);
    util::release(border);
    EXPECT_EQ(probe->getInsets(), ui::Insets(2, 2, 2, 2));
    // The fill comes first and the border second; the other way round the fill would cover the
    // line.
    EXPECT_EQ(tree.paint().describe(), (std::vector<std::string>{"fillRect 0 0 30 20", "drawRect 0 0 30 20"}));
    util::release(probe);
}

// A delegate that only knows its preferred size, and logs its paint calls.
class SizedUi : public ui::ComponentUi {
public:
    // The minimum and maximum are not overridden, so this one answer serves for all three sizes.
    ui::Dimension getPreferredSize(ui::Component&) override { return ui::Dimension(7, 8); }
    // Notes the graphics state found on entry, then draws one unit inside the bounds, so that its
    // command cannot be mistaken for the background fill.
    void paint(ui::Graphics& g, ui::Component& c) override
    {
        painted = true;
        colorAtPaint = g.getColor();
        sourceAtPaint = g.getSourceBlendFactor();
        g.drawRect(1, 1, c.getWidth() - 2, c.getHeight() - 2);
    }
    bool painted = false;
    ui::Color colorAtPaint;
    // Starts at a value the test does not expect, so a paint call that never came would show.
    ui::BlendFactor sourceAtPaint = ui::BLEND_FACTOR_ZERO;
};

TEST(LookAndFeelTest, DelegateDefaultsFollowThePreferredSizeAndTheBounds)
{
    ui::Component c;
    c.setBounds(10, 10, 20, 20);
    SizedUi ui;
    EXPECT_EQ(ui.getMinimumSize(c), ui::Dimension(7, 8));
    EXPECT_EQ(ui.getMaximumSize(c), ui::Dimension(7, 8));
    // The point is in the same coordinates as the bounds, and the far edge counts as inside: 10 +
    // 20 = 30 is in, 31 is out.
    EXPECT_TRUE(ui.contains(c, 30, 30));
    EXPECT_FALSE(ui.contains(c, 31, 30));
    ui::ComponentUi plain;
    EXPECT_EQ(plain.getPreferredSize(c), ui::Dimension(0, 0));
}

TEST(LookAndFeelTest, UpdateFillsOpaqueComponentsWithTheBackgroundThenPaints)
{
    for (bool opaque : {true, false}) {
        ui::Component c;
        c.setBounds(0, 0, 12, 10);
        c.setOpaque(opaque);
        c.setBackgroundColor(ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
        SizedUi ui;
        test::RecordingGraphics g;
        // The state is deliberately set to something else first, so the checks prove that update
        // resets blending and colour modulation before painting.
        g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
        g.setColorModulateEnabled(true);
        ui.update(g, c);
        EXPECT_TRUE(ui.painted);
        // The background becomes the current colour even when the component is not opaque and
        // nothing is filled.
        EXPECT_TRUE(ui.colorAtPaint == ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
        EXPECT_EQ(ui.sourceAtPaint, ui::BLEND_FACTOR_SRC_ALPHA);
        EXPECT_FALSE(g.isColorModulateEnabled());
        const std::vector<std::string> expected = opaque
            ? std::vector<std::string>{"fillRect 0 0 12 10", "drawRect 1 1 10 8"}
            : std::vector<std::string>{"drawRect 1 1 10 8"};
        EXPECT_EQ(g.describe(), expected);
    }
}

} // namespace
