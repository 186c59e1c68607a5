/*
 * Checks a Graphics that stores calls as a command list and later replays them into another
 * Graphics. Most tests draw into a recorder, replay it into a RecordingGraphics and compare the
 * text log, so both the content and the order of commands count. The rest look at what the
 * recorder holds meanwhile: its current state, its references to fonts and images, and the target
 * it asks for measurements and device configuration. The target is set before the calls that
 * depend on it and can be detached before replay, because replay gets its destination as an
 * argument.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PlainGraphics.h"
#include "RecordingGraphics.h"
#include "TestImage.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/GraphicsState.h"
#include "ui/graphics/LineMetrics.h"

namespace {

using Lines = std::vector<std::string>;

// The command list as the calls it replays into.
Lines replayed(const ui::DeferredGraphics& recording)
{
    // A new target for each call keeps the log to this one replay, so the same recording can be
    // replayed several times and the results compared.
    test::RecordingGraphics target;
    recording.replay(target);
    return target.log;
}

size_t count(const Lines& lines, const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& line : lines) {
        // A line shorter than the prefix compares unequal, so it is simply not counted.
        n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(DeferredGraphics, StartsFromTheCommonDefaults)
{
    ui::DeferredGraphics g;
    ASSERT_NE(g.getFont(), nullptr);
    EXPECT_STREQ(g.getFont()->getFamily(), "SansSerif");
    EXPECT_EQ(g.getFont()->getStyle(), ui::FONT_STYLE_PLAIN);
    EXPECT_EQ(g.getFont()->getSize(), 12);
    EXPECT_EQ(g.getColor(), ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(g.getSourceBlendFactor(), ui::BLEND_FACTOR_SRC_ALPHA);
    EXPECT_EQ(g.getDestinationBlendFactor(), ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(g.getColorMask()[i]);
    }
    EXPECT_TRUE(g.getTransform().isIdentity());
    // The clip starts as an empty rectangle, but clipping is off.
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(0, 0, 0, 0));
    EXPECT_FALSE(g.isClipEnabled());
    EXPECT_EQ(g.getLineWidth(), 1.0f);
    EXPECT_FALSE(g.isColorModulateEnabled());
    EXPECT_TRUE(g.isLineSmoothingEnabled());
    // Neither the defaults nor the getters above may put a command in the list.
    EXPECT_TRUE(replayed(g).empty());
}

TEST(DeferredGraphics, RecordsEachDrawingCall)
{
    const int xi[] = {1, 2, 3};
    const int yi[] = {4, 5, 6};
    const float xf[] = {1.5f, 2.25f};
    const float yf[] = {-4.5f, 0.125f};
    // Calls go through the base interface, so its overloads and convenience forms are covered too.
    // The i or f ending in a log entry tells which coordinate type survived: integer polygons stay
    // integer, while an integer drawLine is recorded as floats and drawOval as an arc from 0 to
    // 360.
    const struct {
        std::function<void(ui::Graphics&)> call;
        std::string expected;
    } cases[] = {
        {[](ui::Graphics& g) { g.drawArc(1, 2, 3, 4, 5, 6); }, "drawArc(1, 2, 3, 4, 5, 6)"},
        {[](ui::Graphics& g) { g.fillArc(1, 2, 3, 4, -5, 6); }, "fillArc(1, 2, 3, 4, -5, 6)"},
        {[](ui::Graphics& g) { g.drawLine(1.5f, 2.0f, 3.0f, -4.25f); }, "drawLinef(1.5, 2, 3, -4.25)"},
        {[](ui::Graphics& g) { g.drawLine(1, 2, 3, 4); }, "drawLinef(1, 2, 3, 4)"},
        {[&](ui::Graphics& g) { g.drawPolygon(xi, yi, 3); }, "drawPolygoni(1 4, 2 5, 3 6)"},
        {[&](ui::Graphics& g) { g.drawPolygon(xf, yf, 2); }, "drawPolygonf(1.5 -4.5, 2.25 0.125)"},
        {[&](ui::Graphics& g) { g.drawPolyline(xi, yi, 2); }, "drawPolylinei(1 4, 2 5)"},
        {[&](ui::Graphics& g) { g.drawPolyline(xf, yf, 1); }, "drawPolylinef(1.5 -4.5)"},
        {[&](ui::Graphics& g) { g.fillPolygon(xi, yi, 3); }, "fillPolygoni(1 4, 2 5, 3 6)"},
        {[&](ui::Graphics& g) { g.fillPolygon(xf, yf, 2); }, "fillPolygonf(1.5 -4.5, 2.25 0.125)"},
        {[](ui::Graphics& g) { g.drawRect(1, 2, 3, 4); }, "drawRect(1, 2, 3, 4)"},
        {[](ui::Graphics& g) { g.fillRect(1, 2, -3, 4); }, "fillRect(1, 2, -3, 4)"},
        {[](ui::Graphics& g) { g.drawRoundRect(1, 2, 3, 4, 5, 6); }, "drawRoundRect(1, 2, 3, 4, 5, 6)"},
        {[](ui::Graphics& g) { g.fillRoundRect(1, 2, 3, 4, 5, 6); }, "fillRoundRect(1, 2, 3, 4, 5, 6)"},
        {[](ui::Graphics& g) { g.drawString("abc", 1.5f, 2.0f); }, "drawStringf(abc, 1.5, 2)"},
        {[](ui::Graphics& g) { g.drawOval(1, 2, 3, 4); }, "drawArc(1, 2, 3, 4, 0, 360)"},
    };
    for (const auto& c : cases) {
        // A fresh recorder per case means the list must hold exactly the one expected command,
        // with no state setters around it.
        ui::DeferredGraphics g;
        c.call(g);
        EXPECT_EQ(replayed(g), Lines{c.expected});
    }
}

TEST(DeferredGraphics, KeepsItsOwnCopiesOfPointsAndText)
{
    int xs[] = {1, 2, 3};
    int ys[] = {4, 5, 6};
    char text[] = "abc";
    ui::DeferredGraphics g;
    g.fillPolygon(xs, ys, 3);
    g.drawString(text, 0.0f, 0.0f);
    // The caller's buffers change between recording and replay. A list that kept only the pointers
    // would replay 99 and "xyz".
    xs[0] = 99;
    ys[2] = 99;
    std::strcpy(text, "xyz");
    EXPECT_EQ(replayed(g), (Lines{"fillPolygoni(1 4, 2 5, 3 6)", "drawStringf(abc, 0, 0)"}));
}

TEST(DeferredGraphics, EmptyCallsRecordNothing)
{
    const int xs[] = {1};
    ui::DeferredGraphics g;
    g.drawPolygon(xs, xs, 0);
    // The cast picks the float overload; a bare nullptr would fit both the int and the float
    // version.
    g.fillPolygon(static_cast<const float*>(nullptr), nullptr, 0);
    // One missing coordinate array is enough to drop the call, even with a count of 1.
    g.drawPolyline(xs, nullptr, 1);
    g.drawString(nullptr, 1.0f, 2.0f);
    g.drawImage(nullptr, 0, 0, 1, 1, 0, 0, 1, 1);
    // A null font or paint is ignored rather than clearing the current one, so getFont below still
    // returns the default.
    g.setFont(nullptr);
    g.setPaintPattern(nullptr);
    EXPECT_TRUE(replayed(g).empty());
    EXPECT_STREQ(g.getFont()->getFamily(), "SansSerif");
}

TEST(DeferredGraphics, SettersRecordOnlyChangesExceptPaintAndTransform)
{
    ui::DeferredGraphics g;
    const ui::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    // Paint and transform are recorded on every call, even when repeated. The line width is
    // recorded once for its two equal calls.
    g.setColor(red);
    g.setColor(red);
    g.setLineWidth(2.0f);
    g.setLineWidth(2.0f);
    // The identity is already the starting transform, yet both calls must appear in the list.
    g.setTransform(ui::AffineTransform());
    g.setTransform(ui::AffineTransform());
    // Each of these already holds the value.
    g.setLineWidth(2.0f);
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    g.setColorMask(true, true, true, true);
    g.setClipEnabled(false);
    g.setColorModulateEnabled(false);
    g.setLineSmoothingEnabled(true);
    // Setting the current font again is no change, so no setFont appears in the expected list.
    g.setFont(g.getFont());
    // Each of these changes it.
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
    g.setColorMask(true, false, true, false);
    g.setClipEnabled(true);
    g.setColorModulateEnabled(true);
    g.setLineSmoothingEnabled(false);

    // The order matters as much as the content: replay must apply state in the order it was set.
    const Lines expected = {
        "setPaintPattern(Color(1, 0, 0, 1))",
        "setPaintPattern(Color(1, 0, 0, 1))",
        "setLineWidth(2)",
        "setTransform(1 0 0 1 0 0)",
        "setTransform(1 0 0 1 0 0)",
        "setBlendFactors(0, 3)",
        "setColorMask(1, 0, 1, 0)",
        "setClipEnabled(1)",
        "setColorModulateEnabled(1)",
        "setLineSmoothingEnabled(0)",
    };
    EXPECT_EQ(replayed(g), expected);
    // The recorder also tracks the state itself, so getters answer with the latest values without
    // a replay.
    EXPECT_EQ(g.getColor(), red);
    EXPECT_EQ(g.getSourceBlendFactor(), ui::BLEND_FACTOR_ONE);
    EXPECT_FALSE(g.getColorMask()[1]);
}

TEST(DeferredGraphics, PaintIsItsOwnClone)
{
    ui::DeferredGraphics g;
    auto* gradient = new ui::Gradient(ui::Color(0.0f, 0.0f, 0.0f, 1.0f), ui::Color(), 0, 0, 10, 0);
    g.setPaintPattern(gradient);
    EXPECT_NE(g.getPaintPattern(), gradient);
    // The original goes away before the recorder is used again, so both the current paint and the
    // recorded one must live in the recorder's own copies.
    delete gradient;
    // x = 5 is halfway along the axis from 0 to 10, so black and white blend to 0.5. Both ends are
    // opaque, so alpha stays 1.
    EXPECT_EQ(g.getPaintPattern()->getColor(5, 100), ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(replayed(g), Lines{"setPaintPattern(Color(0, 0, 0, 1))"});
}

TEST(DeferredGraphics, FontsAreRetainedOnceAndSwitchedByAddress)
{
    auto* font = new ui::Font("Serif", ui::FONT_STYLE_BOLD, 14);
    {
        ui::DeferredGraphics g;
        // The test takes no reference of its own on this font, so it may use the pointer only
        // while the recorder is alive.
        ui::Font* initial = g.getFont();
        g.setFont(font);
        g.setFont(initial);
        g.setFont(font);
        // One reference belongs to the test and one to the recorder, although the font was set
        // twice. Counting each setFont would give 3.
        EXPECT_EQ(font->getRefCount(), 2);
        EXPECT_EQ(replayed(g), (Lines{"setFont(Serif 1 14)", "setFont(SansSerif 0 12)", "setFont(Serif 1 14)"}));
    }
    // Destroying the recorder must give back its reference, which leaves the test's own to
    // release.
    EXPECT_EQ(font->getRefCount(), 1);
    util::release(font);
}

TEST(DeferredGraphics, AnImageDrawnOftenIsRetainedOnce)
{
    auto* image = new test::TestImage(20, 20);
    {
        ui::DeferredGraphics g;
        for (int i = 0; i < 100; ++i) {
            g.drawImage(image, i, 0);
        }
        // A hundred draws add one reference, not a hundred: one for the test and one for the
        // recorder.
        EXPECT_EQ(image->getRefCount(), 2);
        const Lines lines = replayed(g);
        ASSERT_EQ(lines.size(), 100u);
        std::ostringstream last;
        // The short drawImage form is recorded with corners: the target runs from (99, 0) to (119,
        // 20), as the image is 20 wide and high, and the source covers the whole image. The
        // address is streamed as a pointer to match the log's text.
        last << "drawImage(" << static_cast<const void*>(image) << ", 99, 0, 119, 20, 0, 0, 20, 20)";
        EXPECT_EQ(lines.back(), last.str());
    }
    EXPECT_EQ(image->getRefCount(), 1);
    util::release(image);
}

TEST(DeferredGraphics, ClipIsRecordedWholeAndOnlyWhenItMoves)
{
    ui::DeferredGraphics g;
    g.setClip(ui::Rectangle(0.5, 0.5, 10.7, 10.7));
    EXPECT_EQ(g.getPanelClip(), ui::Rectangle(0.5, 0.5, 10.7, 10.7));
    // The same clip under the same transform adds no command.
    g.setClip(ui::Rectangle(0.5, 0.5, 10.7, 10.7));
    // Same place on the panel under another transform: nothing to record.
    g.translate(5, 5);
    // The translation by 5 moves -4.5 back to 0.5, so the panel rectangle is equal to the one
    // already held. The comparison is thus made in panel space, not on the arguments.
    g.setClip(ui::Rectangle(-4.5, -4.5, 10.7, 10.7));
    EXPECT_EQ(replayed(g), (Lines{"setClip(" + test::describe(ui::Rectangle(0.5, 0.5, 10.7, 10.7)) + ")",
                                  "setTransform(1 0 0 1 5 5)"}));
}

TEST(DeferredGraphics, ReplayRebuildsTheRecordedClipExactly)
{
    const struct {
        const char* name;
        ui::AffineTransform transform;
        ui::Rectangle clip;
    } cases[] = {
        {"fractional", ui::AffineTransform(), ui::Rectangle(0.5, 0.5, 10.7, 10.7)},
        {"rotated", ui::AffineTransform::getRotateInstance(30), ui::Rectangle(0.5, 0.5, 10.7, 10.7)},
        {"scaled", ui::AffineTransform::getScaleInstance(1.5, 0.75), ui::Rectangle(3.25, -1.5, 7.1, 9.9)},
    };
    const ui::AffineTransform backing = ui::AffineTransform::getScaleInstance(2, 2);
    for (const auto& c : cases) {
        test::RecordingGraphics surface;
        // The surface has a backing scale of 2, so the recorder works with a device transform that
        // is not the identity, as on a high-density screen.
        surface.configuration = ui::GraphicsConfiguration(ui::Rectangle(0, 0, 800, 600), backing, ui::AffineTransform());
        ui::DeferredGraphics g;
        g.setTarget(&surface);
        // The backing transform comes first and the case's transform is applied within it, so clip
        // coordinates pass through the case's transform and then the scale.
        ui::AffineTransform t = backing;
        t.concatenate(c.transform);
        g.setTransform(t);
        g.setClip(c.clip);
        // The target is needed while recording, not for replay, which gets its own destination
        // below.
        g.setTarget(nullptr);

        test::RecordingGraphics target;
        // The destination needs the same device configuration as the surface used for recording,
        // or the two panel clips could not be expected to match.
        target.configuration = surface.configuration;
        g.replay(target);
        // The match must be exact, with no tolerance, even where rotation or scaling gives
        // fractional edges.
        EXPECT_EQ(target.getPanelClip(), g.getPanelClip()) << c.name;

        // Truncated to integers, the clip would land elsewhere.
        const ui::Rectangle truncated(c.clip.getX(), c.clip.getY(), c.clip.getWidth(), c.clip.getHeight());
        ui::DeferredGraphics other;
        other.setTarget(&surface);
        other.setTransform(t);
        other.setClip(truncated);
        EXPECT_NE(other.getPanelClip(), g.getPanelClip()) << c.name;
    }
}

TEST(DeferredGraphics, ReplayIntoAGraphicsWithoutTransformSkipsTransforms)
{
    ui::DeferredGraphics g;
    g.translate(3, 4);
    g.fillRect(0, 0, 1, 1);
    g.setTransform(ui::AffineTransform::getRotateInstance(10));
    g.drawRect(0, 0, 1, 1);

    test::RecordingGraphics inner;
    // The inner graphics has a transform of its own before the replay. Clearing the log keeps this
    // setup out of the comparison.
    inner.setTransform(ui::AffineTransform::getTranslateInstance(7, 8));
    inner.log.clear();
    test::PlainGraphics plain(inner);
    g.replay(plain);
    EXPECT_EQ(inner.log, (Lines{"fillRect(0, 0, 1, 1)", "drawRect(0, 0, 1, 1)"}));
    // The translation is still 7, so neither the recorded translate nor the rotation reached the
    // inner graphics, while both drawing calls did.
    EXPECT_EQ(inner.getTransform().getTranslateX(), 7.0);
}

TEST(DeferredGraphics, DrawingOutsideEveryRegionIsDropped)
{
    ui::DeferredGraphics g;
    g.addRegion(ui::Rectangle(0, 0, 10, 10));
    g.setClip(20, 20, 5, 5);
    // The rectangle itself lies inside the region, but the clip from 20 to 25 does not meet the
    // region from 0 to 10. The clip decides, so this call and the string are dropped.
    g.fillRect(1, 1, 1, 1);
    g.drawString("x", 0.0f, 0.0f);
    // State is recorded even while drawing is dropped, because later drawing that is kept depends
    // on it.
    g.setLineWidth(3.0f);
    // This clip overlaps the region between 5 and 10, and a partial overlap is enough to keep the
    // drawing.
    g.setClip(5, 5, 10, 10);
    g.fillRect(2, 2, 2, 2);
    // With no regions left nothing is filtered, so drawing under a clip at 20 is recorded again.
    g.clearRegions();
    g.setClip(20, 20, 6, 6);
    g.fillRect(3, 3, 3, 3);
    EXPECT_EQ(replayed(g), (Lines{"setClip(20 20 5 5)", "setLineWidth(3)", "setClip(5 5 10 10)", "fillRect(2, 2, 2, 2)",
                                  "setClip(20 20 6 6)", "fillRect(3, 3, 3, 3)"}));
}

TEST(DeferredGraphics, MeasuresThroughItsTarget)
{
    ui::DeferredGraphics g;
    ui::Font* font = g.getFont();
    // With no target there is nothing to measure with, and the answers are empty or zero rather
    // than a failure.
    EXPECT_EQ(g.getStringBounds(font, "abc"), ui::Rectangle(0, 0, 0, 0));
    EXPECT_EQ(g.getStringBounds("abc"), ui::Rectangle(0, 0, 0, 0));
    EXPECT_EQ(g.getFontMetrics().getHeight(), 0);
    EXPECT_EQ(g.getFontMetrics().stringWidth("abc"), 0);
    EXPECT_EQ(g.getLineMetrics().getHeight(), 0.0f);
    EXPECT_EQ(g.getDeviceConfiguration().getBounds(), ui::Rectangle());
    EXPECT_TRUE(g.getFontTransform().isIdentity());

    test::RecordingGraphics target;
    target.stringBounds = ui::Rectangle(0, 0, 21, 14);
    // The height expected below is 13, from 9, 3 and 1: the negative middle value adds its size.
    target.lineMetrics = ui::LineMetrics(9.0f, -3.0f, 1.0f);
    target.configuration = ui::GraphicsConfiguration(ui::Rectangle(0, 0, 640, 480), ui::AffineTransform(), ui::AffineTransform());
    target.fontTransform = ui::AffineTransform::getScaleInstance(2.0, 2.0);
    g.setTarget(&target);
    EXPECT_EQ(g.getStringBounds("abc"), ui::Rectangle(0, 0, 21, 14));
    EXPECT_EQ(g.getLineMetrics().getHeight(), 13.0f);
    EXPECT_EQ(g.getDeviceConfiguration().getBounds(), ui::Rectangle(0, 0, 640, 480));
    EXPECT_EQ(g.getFontTransform().getScaleX(), 2.0);
    // The request without a font reaches the target with the recorder's current font filled in.
    EXPECT_EQ(target.log, (Lines{"getStringBounds(SansSerif 0 12, abc)", "getLineMetrics(SansSerif 0 12)"}));

    g.setTarget(nullptr);
    EXPECT_EQ(g.getStringBounds("abc"), ui::Rectangle(0, 0, 0, 0));
    // Measuring is a question to the target and not a drawing command, so the list stays empty.
    EXPECT_TRUE(replayed(g).empty());
}

TEST(DeferredGraphics, ReplayedIntoASecondRecorderGivesTheSameList)
{
    // Both recorders use this surface, so they see the same device configuration and can arrive at
    // the same clips.
    test::RecordingGraphics surface;
    surface.configuration = ui::GraphicsConfiguration(ui::Rectangle(0, 0, 800, 600),
                                                      ui::AffineTransform::getScaleInstance(2, 2), ui::AffineTransform());
    auto* font = new ui::Font("Monospaced", ui::FONT_STYLE_ITALIC, 10);
    auto* image = new test::TestImage(8, 8);
    const float xs[] = {0.5f, 10.25f, 3.0f};
    const float ys[] = {1.0f, 2.0f, 30.75f};
    const int xi[] = {1, 2};
    const int yi[] = {3, 4};

    ui::DeferredGraphics first;
    first.setTarget(&surface);
    first.setTransform(surface.configuration.getDefaultTransform());
    first.setClip(0, 0, 400, 300);
    first.setClipEnabled(true);
    first.setColor(ui::Color(0.2f, 0.4f, 0.6f, 0.8f));
    first.fillRect(0, 0, 400, 300);
    {
        // Holds the state at this point. Everything set in the block is undone by restore, which
        // works through the recorder's setters and so adds commands of its own to the list.
        const ui::GraphicsState state(first);
        first.translate(20.5f, 10.25f);
        first.transform(ui::AffineTransform::getRotateInstance(30));
        // The clip is narrowed under a rotation, so what it covers on the panel is no longer the
        // plain rectangle that was passed in.
        first.clipRect(0, 0, 50, 20);
        first.setFont(font);
        first.setLineWidth(1.5f);
        first.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
        first.setColorMask(true, true, true, false);
        first.setColorModulateEnabled(true);
        first.setLineSmoothingEnabled(false);
        first.drawArc(0, 0, 40, 40, 10, 200);
        first.drawPolygon(xs, ys, 3);
        first.drawPolyline(xi, yi, 2);
        first.drawString("level", 1.5f, 2.5f);
        first.drawImage(image, 1, 2);
        first.setClip(ui::Rectangle(0.5, 0.25, 17.3, 9.9));
        first.fillRoundRect(0, 0, 30, 10, 4, 4);
        state.restore(first);
    }
    // Restore must bring back the exact clip from before the block; the two clips set inside leave
    // no trace in the state.
    EXPECT_EQ(first.getPanelClip(), ui::Rectangle(0, 0, 400, 300));
    first.transform(ui::AffineTransform::getRotateInstance(15));
    first.setClip(ui::Rectangle(0.5, 0.25, 170.3, 90.9));
    first.drawLine(0.0f, 0.0f, 100.0f, 50.0f);
    first.setTarget(nullptr);

    ui::DeferredGraphics second;
    second.setTarget(&surface);
    // The second recorder is driven like any other Graphics, so each replayed call passes through
    // its own recording rules. A command lost, added or reordered on the way would make the lists
    // differ.
    first.replay(second);
    second.setTarget(nullptr);

    const Lines firstList = replayed(first);
    EXPECT_EQ(replayed(second), firstList);
    EXPECT_EQ(replayed(first), firstList) << "a list replays again unchanged";
    // Two of the clip changes are replayed as setPanelClip calls; the prefix does not match plain
    // setClip entries.
    EXPECT_EQ(count(firstList, "setPanelClip"), 2u);
    // The lower bound keeps the comparison from passing on two lists that are equal but nearly
    // empty.
    EXPECT_GE(firstList.size(), 25u);

    EXPECT_EQ(second.getPanelClip(), first.getPanelClip());
    EXPECT_EQ(test::describe(second.getTransform()), test::describe(first.getTransform()));
    // This compares addresses: the second recorder must hold the very same font object, not an
    // equal one.
    EXPECT_EQ(second.getFont(), first.getFont());
    EXPECT_EQ(second.getColor(), first.getColor());
    EXPECT_EQ(second.getLineWidth(), first.getLineWidth());
    EXPECT_EQ(second.isClipEnabled(), first.isClipEnabled());
    EXPECT_EQ(second.isLineSmoothingEnabled(), first.isLineSmoothingEnabled());
    EXPECT_EQ(second.isColorModulateEnabled(), first.isColorModulateEnabled());
    // The test and the two recorders hold one reference each. The releases below drop the test's
    // share, and the recorders still hold theirs until the function ends.
    EXPECT_EQ(font->getRefCount(), 3);
    EXPECT_EQ(image->getRefCount(), 3);
    util::release(font);
    util::release(image);
}

TEST(DeferredGraphics, LargeFramesReplayWhole)
{
    std::vector<float> xs(3000);
    std::vector<float> ys(3000);
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<float>(i);
        ys[i] = -static_cast<float>(i) / 4.0f;
    }
    const std::string text(200, 'k');
    ui::DeferredGraphics g;
    for (int i = 0; i < 1000; ++i) {
        g.drawLine(static_cast<float>(i), 0.0f, 1.0f, 2.0f);
        // True for i = 0, 250, 500 and 750, so four polygons and four strings join the 1000 lines,
        // which makes 1008 commands.
        if (i % 250 == 0) {
            g.fillPolygon(xs.data(), ys.data(), static_cast<unsigned int>(xs.size()));
            g.drawString(text.c_str(), 1.0f, static_cast<float>(i));
        }
    }
    const Lines lines = replayed(g);
    ASSERT_EQ(lines.size(), 1008u);
    EXPECT_EQ(lines[0], "drawLinef(0, 0, 1, 2)");
    EXPECT_EQ(lines.back(), "drawLinef(999, 0, 1, 2)");
    // i = 750 comes after 750 lines and three pairs: its line, then the polygon and the text.
    EXPECT_EQ(lines[756], "drawLinef(750, 0, 1, 2)");
    EXPECT_TRUE(lines[758] == "drawStringf(" + text + ", 1, 750)");
    const std::string& polygon = lines[757];
    // Negating a float zero gives -0, which is why the first point prints as "0 -0". Searching
    // backwards from position 0 can only match at the very start.
    EXPECT_EQ(polygon.rfind("fillPolygonf(0 -0, 1 -0.25, ", 0), 0u);
    // The text found must also be the end of the line, so all 3000 points arrived and none follows
    // the last. Its y is -2999 / 4 = -749.75.
    EXPECT_EQ(polygon.size() - polygon.rfind(", 2999 -749.75)"), std::string(", 2999 -749.75)").size());
}
