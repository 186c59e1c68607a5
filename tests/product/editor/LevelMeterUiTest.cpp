/*
 * Tests how LevelMeterUi turns levels into pixels, rows and drawing commands. The static
 * levelToPixel and layout functions are checked directly with tables; painting is checked by
 * putting a meter on a tree harness and reading the commands its graphics records. Image draws are
 * reduced to runs of visible columns with their tints, which makes the painted bar comparable with
 * an expected list of pieces. The last test drops exact results and checks limits on extreme
 * scales instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TestImage.h"
#include "TreeHarness.h"
#include "product/editor/LevelMeter.h"
#include "product/editor/LevelMeterUi.h"

namespace {

using vantor::LevelMeter;
using vantor::LevelMeterUi;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// A meter of the bar image's size on a harness tree, with the given scale.
struct MeterOnTree {
    MeterOnTree(int width, int height, float minimum, float maximum) : image(new test::TestImage(width, height))
    {
        meter = new LevelMeter(image);
        // Setting the maximum first also works below the default minimum of 0: -45 pulls the
        // minimum down with it, and the next line then sets it to -60.
        meter->setMaxLevel(maximum);
        meter->setMinLevel(minimum);
        // The extra 40 leaves room for the tick and label rows beside the bar.
        meter->setBounds(0, 0, width, height + 40);
        tree.add(meter);
        tree.validate();
    }
    // The body runs before the members are destroyed, so the meter is released while its tree
    // still exists.
    ~MeterOnTree()
    {
        util::release(meter);
        util::release(image);
    }
    // Wide enough for the widest meter in the tables, which is 400.
    test::TreeHarness tree{400, 200};
    test::TestImage* image;
    LevelMeter* meter;
};

TEST(LevelMeterUiTest, LevelToPixel)
{
    struct Case {
        float level, minimum, maximum;
        int width;
        int pixel;
    };
    // Below -24 a level counts half, so -60 to 20 spans 36 / 2 + 44 = 62 units. Level -40 is 10
    // units in: 10 / 62 * 220 = 35.5, pixel 35; level 0 is 18 + 24 = 42 units in: 149. Levels
    // outside the range land on an end, and NaN on 0. In the last row the weighted span is 1.5e38
    // + 3e38, more than a float can hold, and the result must still be a third of 1000.
    const Case cases[] = {
        // The scale's own example: −60 to +20 over 220 pixels.
        {-60.0f, -60.0f, 20.0f, 220, 0},
        {-40.0f, -60.0f, 20.0f, 220, 35},
        {-24.0f, -60.0f, 20.0f, 220, 64},
        {0.0f, -60.0f, 20.0f, 220, 149},
        {20.0f, -60.0f, 20.0f, 220, 220},
        {99.0f, -60.0f, 20.0f, 220, 220},
        {-1e30f, -60.0f, 20.0f, 220, 0},
        {NaN, -60.0f, 20.0f, 220, 0},
        // A minimum above −24 maps to 0 and the scale is linear.
        {-10.0f, -10.0f, 20.0f, 300, 0},
        {5.0f, -10.0f, 20.0f, 300, 150},
        {20.0f, -10.0f, 20.0f, 300, 300},
        // A top below −24 (the plain formula's denominator is negative here): linear at half weight.
        {-60.0f, -60.0f, -45.0f, 150, 0},
        {-50.0f, -60.0f, -45.0f, 150, 100},
        {-45.0f, -60.0f, -45.0f, 150, 150},
        // Denominator exactly zero in the plain formula: m = −40, M = −32.
        {-36.0f, -40.0f, -32.0f, 80, 40},
        // Empty or broken scales and widths.
        {0.0f, 5.0f, 5.0f, 100, 0},
        {0.0f, -INF, 0.0f, 100, 0},
        {0.0f, -60.0f, NaN, 100, 0},
        {0.0f, -60.0f, 20.0f, 0, 0},
        {0.0f, -60.0f, 20.0f, -5, 0},
        {1e30f, -3e38f, 3e38f, 1000, 333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelMeterUi::levelToPixel(c.level, c.minimum, c.maximum, c.width), c.pixel)
            << c.level << " on " << c.minimum << ".." << c.maximum << " over " << c.width;
    }
}

TEST(LevelMeterUiTest, LayoutByAlignment)
{
    MeterOnTree t(200, 12, -60.0f, 20.0f);
    LevelMeter& meter = *t.meter;
    EXPECT_EQ(meter.getPreferredSize(), ui::Dimension(200, 12));
    meter.setTicksEnabled(true);
    meter.setTickLabelsEnabled(true);
    // The label height depends on the font, so it is read from the layout and the expected rows
    // are built around it.
    const int h = LevelMeterUi::layout(meter).labels.getHeight();
    ASSERT_GT(h, 0);
    struct Case {
        ui::VerticalAlignment alignment;
        ui::Rectangle labels, ticks, bar;
    };
    // From the top, the labels take h, the label gap 4 and the ticks 4, so the bar starts at h +
    // 8. At the bottom, the ticks follow the bar at 12 and the labels start at 12 + 4 + 4 = 20.
    // Centred rows overlap, all starting at y 0.
    const Case cases[] = {
        {ui::ALIGN_VERTICAL_TOP, {0, 0, 200, h}, {0, h + 4, 200, 4}, {0, h + 8, 200, 12}},
        {ui::ALIGN_VERTICAL_BOTTOM, {0, 20, 200, h}, {0, 12, 200, 4}, {0, 0, 200, 12}},
        {ui::ALIGN_VERTICAL_CENTER, {0, 0, 200, h}, {0, 0, 200, 4}, {0, 0, 200, 12}},
    };
    for (const Case& c : cases) {
        meter.setTickAlignment(c.alignment);
        const LevelMeterUi::Layout rows = LevelMeterUi::layout(meter);
        EXPECT_EQ(rows.labels, c.labels) << c.alignment;
        EXPECT_EQ(rows.ticks, c.ticks) << c.alignment;
        EXPECT_EQ(rows.bar, c.bar) << c.alignment;
    }
    meter.setTickAlignment(ui::ALIGN_VERTICAL_TOP);
    // Labels h, gap 4, ticks 4 and bar 12 add up to h + 20.
    EXPECT_EQ(meter.getPreferredSize(), ui::Dimension(200, h + 20));
    // A negative tick width takes no room.
    meter.setTickWidth(-50);
    EXPECT_EQ(LevelMeterUi::layout(meter).ticks.getHeight(), 0);
}

TEST(LevelMeterUiTest, WithoutAnImageNothingIsPainted)
{
    test::TreeHarness tree;
    auto* meter = new LevelMeter();
    meter->setBounds(0, 0, 100, 10);
    tree.add(meter);
    EXPECT_EQ(meter->getPreferredSize(), ui::Dimension(0, 0));
    EXPECT_EQ(LevelMeterUi::layout(*meter).bar, ui::Rectangle(0, 0, 0, 0));
    for (const test::DrawCommand& c : tree.paint().commands) {
        // Rules out just the three operations that draw the bar, ticks and labels; other commands
        // may still be recorded.
        EXPECT_TRUE(c.op != "drawImage" && c.op != "drawLine" && c.op != "drawString") << c.op;
    }
    util::release(meter);
}

// A run of columns with the tint of each image draw over it in paint order: a lit part has two,
// the unlit tint first and the lit one on top.
struct Piece {
    int x, width;
    std::vector<ui::Color> colors;
};

// The columns that an image draw shows: its place inside its clip.
std::pair<int, int> shownColumns(const test::DrawCommand& c)
{
    const double left = std::max(c.shape.x, c.clip.x);
    const double right = std::min(c.shape.x + c.shape.width, c.clip.x + c.clip.width);
    // A draw entirely outside its clip would give a negative width; it is reported as 0.
    return {static_cast<int>(left), static_cast<int>(std::max(right - left, 0.0))};
}

// The image draws grouped by the columns they show: each piece of the bar with its colours in
// order.
std::vector<Piece> pieces(const test::RecordingGraphics& g)
{
    std::vector<Piece> result;
    for (const test::DrawCommand& c : g.commands) {
        if (c.op != "drawImage") {
            continue;
        }
        const auto [x, width] = shownColumns(c);
        // Merges consecutive draws over the same columns only. Returning to earlier columns starts
        // a new piece, so a comparison also checks the order of painting.
        if (result.empty() || result.back().x != x || result.back().width != width) {
            result.push_back({x, width, {}});
        }
        result.back().colors.push_back(c.color);
    }
    return result;
}

// Tints by zone: below the lower threshold, between the thresholds, above the upper one, and the
// headroom at the end of the scale.
const ui::Color UNLIT[4] = {{0.5f, 0.7f, 0.5f, 1.0f}, {0.7f, 0.7f, 0.5f, 1.0f}, {0.7f, 0.5f, 0.5f, 1.0f},
                            {0.5f, 0.5f, 1.0f, 1.0f}};
const ui::Color LIT[4] = {{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f},
                          {1.0f, 0.0f, 0.0f, 1.0f}};

void expectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected, const char* name)
{
    // A fatal failure leaves this helper but not the calling test, so a wrong count avoids
    // indexing past the end and the caller goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << name << " piece " << i;
        EXPECT_EQ(actual[i].width, expected[i].width) << name << " piece " << i;
        EXPECT_EQ(actual[i].colors.size(), expected[i].colors.size()) << name << " piece " << i;
        for (size_t j = 0; j < std::min(actual[i].colors.size(), expected[i].colors.size()); ++j) {
            EXPECT_TRUE(actual[i].colors[j] == expected[i].colors[j]) << name << " piece " << i << " colour " << j;
        }
    }
}

TEST(LevelMeterUiTest, ZonesLevelAndHold)
{
    // −60 to +20 over 220 pixels: −24 at 64, −10 at 114, 0 at 149, +4 at 163, +10 at 185.
    struct Case {
        const char* name;
        float level, hold, amber, red, headroom;
        std::vector<Piece> pieces;
    };
    // The hold mark is 4 pixels wide around its position: a hold of 0 at pixel 149 covers 147 to
    // 151. Where the level's bar already covers half of it, as at 64, the remaining 2 pixels form
    // their own piece. Headroom 10 starts at 20 - 10 = 10, pixel 185, so a level of 15 is lit only
    // that far.
    const Case cases[] = {
        {"level, hold, zones",
         -24.0f,
         0.0f,
         -10.0f,
         4.0f,
         0.0f,
         {{0, 64, {UNLIT[0], LIT[0]}},
          {64, 50, {UNLIT[0]}},
          {114, 33, {UNLIT[1]}},
          {147, 4, {UNLIT[1], LIT[1]}},
          {151, 12, {UNLIT[1]}},
          {163, 57, {UNLIT[2]}}}},
        {"only the hold at the minimum",
         -60.0f,
         0.0f,
         20.0f,
         20.0f,
         0.0f,
         {{0, 147, {UNLIT[0]}}, {147, 4, {UNLIT[0], LIT[0]}}, {151, 69, {UNLIT[0]}}}},
        {"hold at the level continues the bar",
         -24.0f,
         -24.0f,
         20.0f,
         20.0f,
         0.0f,
         {{0, 64, {UNLIT[0], LIT[0]}}, {64, 2, {UNLIT[0], LIT[0]}}, {66, 154, {UNLIT[0]}}}},
        {"headroom stops the bar",
         15.0f,
         -60.0f,
         -10.0f,
         4.0f,
         10.0f,
         {{0, 114, {UNLIT[0], LIT[0]}},
          {114, 49, {UNLIT[1], LIT[1]}},
          {163, 22, {UNLIT[2], LIT[2]}},
          {185, 35, {UNLIT[3]}}}},
        {"red below amber: boundaries count in position order",
         20.0f,
         20.0f,
         4.0f,
         -10.0f,
         0.0f,
         {{0, 114, {UNLIT[0], LIT[0]}}, {114, 49, {UNLIT[1], LIT[1]}}, {163, 57, {UNLIT[2], LIT[2]}}}},
    };
    for (const Case& c : cases) {
        // A fresh meter for each case, so no thresholds or levels carry over. Ticks stay disabled,
        // which leaves the bar alone to be painted.
        MeterOnTree t(220, 12, -60.0f, 20.0f);
        t.meter->setAmberLevel(c.amber);
        t.meter->setRedLevel(c.red);
        t.meter->setHeadroom(c.headroom);
        t.meter->setLevel(c.level);
        t.meter->setHoldLevel(c.hold);
        expectPieces(pieces(t.tree.paint()), c.pieces, c.name);
    }
}

TEST(LevelMeterUiTest, TicksAndLabels)
{
    MeterOnTree t(220, 12, -60.0f, 20.0f);
    t.meter->setTicksEnabled(true);
    t.meter->setTickLabelsEnabled(true);
    t.meter->setTickAlignment(ui::ALIGN_VERTICAL_BOTTOM);
    // Enabling the tick rows invalidates the meter, so the tree is laid out again before painting.
    t.tree.validate();
    const test::RecordingGraphics& g = t.tree.paint();
    std::vector<std::string> labels;
    int ticks = 0;
    for (const test::DrawCommand& c : g.commands) {
        if (c.op == "drawString") {
            labels.push_back(c.text);
        } else if (c.op == "drawLine") {
            ++ticks;
            // With bottom alignment the ticks begin directly under the 12 pixel bar and are as
            // tall as the default tick width of 4.
            EXPECT_EQ(c.shape.getY(), 12);
            EXPECT_EQ(c.shape.getHeight(), 4);
            EXPECT_TRUE(c.color == ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
        }
    }
    // −30 … −60, then −24 … +18, then +18.5 … +20 in half steps (19, 20 with their halves).
    EXPECT_EQ(ticks, 4 + 43 + 4);
    // Labels appear in paint order: downwards from -30 in steps of 10, then upwards from -24 in
    // steps of 4, which makes 4 + 12 = 16.
    const std::vector<std::string> expected = {"-30", "-40", "-50", "-60", "-24", "-20", "-16", "-12",
                                               "-8",  "-4",  "0",   "4",   "8",   "12",  "16",  "20"};
    EXPECT_EQ(labels, expected);
}

TEST(LevelMeterUiTest, AnyScaleAndLevelPaintsInsideItsBounds)
{
    struct Case {
        float minimum, maximum, level, hold, amber, red, headroom;
        int width;
    };
    // Ordinary scales are mixed with ones that strain the arithmetic: ranges near the limits of
    // float, empty ranges, NaN and infinite thresholds, a range reaching 1e9 that would need a
    // huge number of ticks at a fixed step, and a bar one pixel wide.
    const Case cases[] = {
        {-60.0f, 20.0f, 0.0f, 5.0f, -10.0f, 4.0f, 2.0f, 220},
        {-60.0f, -45.0f, -50.0f, -47.0f, -55.0f, -46.0f, 1.0f, 150},
        {-40.0f, -32.0f, -36.0f, -33.0f, -38.0f, -35.0f, 0.0f, 80},
        {-10.0f, 20.0f, 5.0f, 10.0f, 0.0f, 10.0f, 3.0f, 300},
        {-1e30f, 1e30f, 0.0f, 1e29f, -1e20f, 1e20f, 1e29f, 400},
        {-3e38f, 3e38f, NaN, NaN, NaN, INF, NaN, 400},
        {-2e9f, -2e9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100},
        {5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 0.0f, 100},
        {-60.0f, 1e9f, 1e9f, -60.0f, 0.0f, 0.0f, 0.0f, 400},
        {-60.0f, 20.0f, 20.0f, 20.0f, 0.0f, 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        MeterOnTree t(c.width, 12, c.minimum, c.maximum);
        LevelMeter& m = *t.meter;
        m.setAmberLevel(c.amber);
        m.setRedLevel(c.red);
        m.setHeadroom(c.headroom);
        m.setLevel(c.level);
        m.setHoldLevel(c.hold);
        m.setTicksEnabled(true);
        m.setTickLabelsEnabled(true);
        m.setTickAlignment(ui::ALIGN_VERTICAL_BOTTOM);
        t.tree.validate();
        const test::RecordingGraphics& g = t.tree.paint();
        // Each of the four tick and label loops draws at most 512 marks (the upper ticks two each).
        EXPECT_LT(g.commands.size(), 2800u) << c.minimum << ".." << c.maximum;
        // Ticks are held to the preferred height, the space the rows ask for, not to the taller
        // bounds the fixture gives the meter.
        const ui::Dimension size = m.getPreferredSize();
        for (const test::DrawCommand& d : g.commands) {
            SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " " << d.op);
            if (d.op == "drawImage") {
                const auto [x, width] = shownColumns(d);
                EXPECT_GE(x, 0);
                // A piece without visible columns must not be drawn at all, so zero width fails
                // here.
                EXPECT_GT(width, 0);
                EXPECT_LE(x + width, c.width);
            } else if (d.op == "drawLine") {
                EXPECT_GE(d.shape.x, 0.0);
                // The right edge is included because levelToPixel maps the maximum to the full
                // width.
                EXPECT_LE(d.shape.x, c.width);
                EXPECT_GE(d.shape.y, 0.0);
                EXPECT_LE(d.shape.y + d.shape.height, size.height);
            } else if (d.op == "drawString" && c.width >= 100) {
                // Checks where a label starts, not where its text ends; the rows that are 80 and 1
                // wide skip this check.
                EXPECT_GE(d.shape.x, 0.0);
                EXPECT_LE(d.shape.x, c.width);
            }
        }
    }
}

} // namespace
