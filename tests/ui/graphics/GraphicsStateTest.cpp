/*
 * Checks that a graphics state saved from one graphics puts its attributes back, onto the same
 * graphics or onto another. A state is built from a graphics, the graphics is then changed, and
 * restore is judged by the getters or by the calls that reach a recording target. DeferredGraphics
 * serves as both the source of states and a recorder whose commands can be replayed into a log of
 * text lines. The dump tests compare the text that a state writes to a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlainGraphics.h"
#include "RecordingGraphics.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/GraphicsState.h"

namespace {

using Lines = std::vector<std::string>;

// Turns a recording into text, one line a call in the order made. Replaying leaves the recording
// usable, so a test can take the lines twice and compare.
Lines replayed(const ui::DeferredGraphics& recording)
{
    test::RecordingGraphics target;
    recording.replay(target);
    return target.log;
}

// writeToFile needs a FILE, so the text goes through a temporary one that disappears when closed.
std::string dump(const ui::GraphicsState& state)
{
    FILE* file = std::tmpfile();
    state.writeToFile(file);
    // Goes back to the start, and is also needed between writing to a stream and reading from it.
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

} // namespace

TEST(GraphicsState, RestoresEveryAttribute)
{
    auto* font = new ui::Font("Serif", ui::FONT_STYLE_BOLD, 20);
    auto* other = new ui::Font("Serif", ui::FONT_STYLE_PLAIN, 20);
    ui::DeferredGraphics g;
    g.setTransform(ui::AffineTransform(1, 2, 3, 4, 5, 6));
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
    g.setColorMask(false, true, false, true);
    g.setColor(ui::Color(0.25f, 0.5f, 0.75f, 1.0f));
    g.setClip(3, 4, 50, 60);
    g.setFont(font);
    g.setLineWidth(2.5f);
    g.setClipEnabled(true);
    g.setColorModulateEnabled(true);
    g.setLineSmoothingEnabled(false);
    const ui::Rectangle clip = g.getPanelClip();
    // One reference is the test's and one is held by g.
    EXPECT_EQ(font->getRefCount(), 2);

    const ui::GraphicsState state(g);
    // The state holds a reference of its own, so the saved font stays alive while g uses another.
    EXPECT_EQ(font->getRefCount(), 3);
    // Each attribute now gets a value different from the saved one, so an attribute that restore
    // missed would fail below.
    g.setTransform(ui::AffineTransform::getTranslateInstance(5, 5));
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE);
    g.setColorMask(true, true, true, true);
    g.setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    g.setClip(0, 0, 1, 1);
    g.setFont(other);
    g.setLineWidth(1.0f);
    g.setClipEnabled(false);
    g.setColorModulateEnabled(false);
    g.setLineSmoothingEnabled(true);
    state.restore(g);

    EXPECT_EQ(test::describe(g.getTransform()), "1 2 3 4 5 6");
    EXPECT_EQ(g.getSourceBlendFactor(), ui::BLEND_FACTOR_ONE);
    EXPECT_EQ(g.getDestinationBlendFactor(), ui::BLEND_FACTOR_ZERO);
    // The four flags come back in the order setColorMask took them.
    const bool* mask = g.getColorMask();
    EXPECT_FALSE(mask[0]);
    EXPECT_TRUE(mask[1]);
    EXPECT_FALSE(mask[2]);
    EXPECT_TRUE(mask[3]);
    EXPECT_EQ(g.getColor(), ui::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(g.getPanelClip(), clip);
    EXPECT_EQ(g.getFont(), font);
    EXPECT_EQ(g.getLineWidth(), 2.5f);
    EXPECT_TRUE(g.isClipEnabled());
    EXPECT_TRUE(g.isColorModulateEnabled());
    EXPECT_FALSE(g.isLineSmoothingEnabled());
    // These give up the test's own references; g and the state still hold theirs to the restored
    // font.
    util::release(other);
    util::release(font);
}

TEST(GraphicsState, ClipComesBackExactlyUnderRotation)
{
    const double angles[] = {30, 45, 90, 117.5};
    for (double angle : angles) {
        ui::DeferredGraphics g;
        g.setTransform(ui::AffineTransform::getRotateInstance(angle));
        g.setClip(10, 10, 100, 50);
        g.setClipEnabled(true);
        const ui::Rectangle panelClip = g.getPanelClip();
        const ui::Rectangle userClip = g.getClipBounds();

        // Ten rounds, each saving what the last one restored, would add up any small growth of the
        // clip. The comparison afterwards is exact.
        for (int i = 0; i < 10; ++i) {
            const ui::GraphicsState state(g);
            // Changes both the transform and the clip, since the clip depends on the transform in
            // force when it is set.
            g.translate(3, 4);
            g.clipRect(0, 0, 5, 5);
            state.restore(g);
        }
        EXPECT_EQ(g.getPanelClip(), panelClip) << angle;
        EXPECT_EQ(g.getClipBounds(), userClip) << angle;
    }

    // Setting the user bounds again is what would grow the clip.
    ui::DeferredGraphics g;
    g.setTransform(ui::AffineTransform::getRotateInstance(30));
    g.setClip(10, 10, 100, 50);
    const double width = g.getPanelClip().width;
    // The user bounds are an upright box around the rotated clip, and setting them puts a second
    // box around that one, so the panel clip widens.
    g.setClip(g.getClipBounds());
    EXPECT_GT(g.getPanelClip().width, width + 10);
}

TEST(GraphicsState, RestoreOnARecorderRecordsTransformAndPaintAlways)
{
    ui::DeferredGraphics g;
    g.setClip(0, 0, 10, 10);
    const ui::GraphicsState state(g);
    // Counts the lines recorded up to the save, so that they can be skipped below.
    const size_t before = replayed(g).size();
    g.setClipEnabled(true);
    state.restore(g);

    const Lines all = replayed(g);
    // The extra 1 skips the test's own setClipEnabled(true), which leaves what restore recorded.
    const Lines restored(all.begin() + static_cast<long>(before) + 1, all.end());
    // The clip and the other attributes that still had their saved values leave no line. The
    // transform and the paint appear though neither had changed.
    EXPECT_EQ(restored, (Lines{"setTransform(1 0 0 1 0 0)", "setPaintPattern(Color(1, 1, 1, 1))", "setClipEnabled(0)"}));
}

TEST(GraphicsState, RestoreOntoAGraphicsWithoutTransform)
{
    ui::DeferredGraphics source;
    source.setTransform(ui::AffineTransform::getScaleInstance(2, 2));
    source.setClip(1, 2, 3, 4);
    source.setLineWidth(3.0f);
    const ui::GraphicsState state(source);

    test::RecordingGraphics inner;
    inner.setTransform(ui::AffineTransform::getTranslateInstance(7, 8));
    // Forgets the setup call, so the log holds just what restore sends.
    inner.log.clear();
    test::PlainGraphics plain(inner);
    state.restore(plain);

    // The target's own translation survives, because the saved scale has nowhere to go.
    EXPECT_EQ(test::describe(inner.getTransform()), "1 0 0 1 7 8");
    // The clip arrives in user coordinates as it was first set, not doubled by the source's scale,
    // and no setTransform line appears.
    const Lines expected = {
        "setBlendFactors(2, 1)",
        "setColorMask(1, 1, 1, 1)",
        "setPaintPattern(Color(1, 1, 1, 1))",
        "setClip(1 2 3 4)",
        "setFont(SansSerif 0 12)",
        "setLineWidth(3)",
        "setClipEnabled(0)",
        "setColorModulateEnabled(0)",
        "setLineSmoothingEnabled(1)",
    };
    EXPECT_EQ(inner.log, expected);
}

TEST(GraphicsState, Dump)
{
    ui::DeferredGraphics g;
    // A new graphics gives the defaults. Blend factors are written as the numbers of their
    // constants.
    EXPECT_EQ(dump(ui::GraphicsState(g)), "Source Blend Factor: 2\n"
                                          "Destination Blend Factor: 1\n"
                                          "Color Mask: 1 1 1 1\n"
                                          "Clip Enabled: 0\n"
                                          "Clip Bounds: 0 0 0 0\n"
                                          "Color Modulate Enabled: 0\n"
                                          "Color: 1.000000 1.000000 1.000000 1.000000\n"
                                          "Line Width: 1.000000\n"
                                          "Line Smoothing Enabled: 1\n"
                                          "Transform: 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000\n");

    g.setClip(ui::Rectangle(1.7, 2.2, 3.9, 4.5));
    g.setTransform(ui::AffineTransform(1, 2, 3, 4, 5, 6));
    g.setColorMask(true, false, true, false);
    g.setColor(ui::Color(0.5f, 0.25f, 0.0f, 1.0f));
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
    g.setClipEnabled(true);
    g.setLineWidth(0.5f);
    const std::string text = dump(ui::GraphicsState(g));
    // The numbers are positions in the enumeration, not factors: the constant for one is written
    // as 0 and the one for zero as 3.
    EXPECT_NE(text.find("Source Blend Factor: 0\nDestination Blend Factor: 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Color Mask: 1 0 1 0\nClip Enabled: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Color: 0.500000 0.250000 0.000000 1.000000\nLine Width: 0.500000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Transform: 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000\n"), std::string::npos) << text;
}

TEST(GraphicsState, DumpsClipBoundsAsIntegers)
{
    ui::DeferredGraphics g;
    g.setClip(ui::Rectangle(1.7, 2.2, 3.9, 4.5));
    const std::string text = dump(ui::GraphicsState(g));
    // Each field is cut, not rounded, and by itself: 1.7 becomes 1 and 3.9 becomes 3.
    EXPECT_NE(text.find("Clip Bounds: 1 2 3 4\n"), std::string::npos) << text;
}
