/*
 * Checks how convenience drawing calls, clipping and transforms on a graphics context resolve into
 * a smaller set of basic operations. The drawing tests compare the text log of a recording
 * graphics object with expected lines, while the clip and transform tests read state back through
 * getters. The clip tests rest on one model: a clip is given in user coordinates, held in panel
 * coordinates, and mapped back through the current transform when asked for. Order therefore
 * matters, since a transform set before setClip shapes the stored clip and one set afterwards
 * changes just how it reads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingGraphics.h"
#include "TestImage.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/LineMetrics.h"
#include "util/AutoRef.h"

namespace {

using Lines = std::vector<std::string>;

// Expected log lines embed the image pointer as stream output, so this text has to match how the
// recorder prints the same pointer.
std::string address(const void* pointer)
{
    std::ostringstream out;
    out << pointer;
    return out.str();
}

void expectPoint(const ui::AffineTransform& t, double x, double y, double expectedX, double expectedY)
{
    ui::Point p(x, y);
    // Source and destination are the same point, so transform must read both coordinates before
    // writing either. With x' = -y - 3 and y' = x + 2, the origin maps to (-3, 2); reusing the
    // overwritten x would give y = -1.
    t.transform(p, p);
    EXPECT_NEAR(p.x, expectedX, 1e-6);
    EXPECT_NEAR(p.y, expectedY, 1e-6);
}

} // namespace

TEST(AbstractGraphics, DefaultOperationsTurnIntoTheOpenOnes)
{
    // Each case gets a fresh graphics, so the font lines show the initial font and the translate
    // lines start from the identity. An empty expected list, as for hitClip, means the answer
    // comes without a logged operation.
    const struct {
        const char* name;
        std::function<void(ui::Graphics&)> call;
        Lines expected;
    } cases[] = {
        {"drawLine", [](ui::Graphics& g) { g.drawLine(1, 2, 3, 4); }, {"drawLinef(1, 2, 3, 4)"}},
        {"drawString", [](ui::Graphics& g) { g.drawString("abc", 5, -6); }, {"drawStringf(abc, 5, -6)"}},
        {"drawOval", [](ui::Graphics& g) { g.drawOval(1, 2, 30, 40); }, {"drawArc(1, 2, 30, 40, 0, 360)"}},
        {"fillOval", [](ui::Graphics& g) { g.fillOval(1, 2, 30, 40); }, {"fillArc(1, 2, 30, 40, 0, 360)"}},
        {"setClip", [](ui::Graphics& g) { g.setClip(1, 2, 3, 4); }, {"setClip(1 2 3 4)"}},
        {"clipRect while clipping is off", [](ui::Graphics& g) { g.clipRect(1, 2, 3, 4); }, {"setClip(1 2 3 4)"}},
        {"translate", [](ui::Graphics& g) { g.translate(2, 3); }, {"setTransform(1 0 0 1 2 3)"}},
        {"translate floats", [](ui::Graphics& g) { g.translate(2.5f, -1.5f); }, {"setTransform(1 0 0 1 2.5 -1.5)"}},
        {"getFontMetrics", [](ui::Graphics& g) { g.getFontMetrics(); }, {"getFontMetrics(SansSerif 0 12)"}},
        {"getLineMetrics", [](ui::Graphics& g) { g.getLineMetrics(); }, {"getLineMetrics(SansSerif 0 12)"}},
        {"getStringBounds", [](ui::Graphics& g) { g.getStringBounds("abc"); }, {"getStringBounds(SansSerif 0 12, abc)"}},
        {"hitClip", [](ui::Graphics& g) { g.hitClip(0, 0, 5, 5); }, {}},
    };
    for (const auto& c : cases) {
        test::RecordingGraphics g;
        c.call(g);
        EXPECT_EQ(g.log, c.expected) << c.name;
    }
}

// The destination corner is x + width, y + height, and the source is the same size from 0, 0. A
// request larger than the 20 by 30 image is passed on uncropped, zero sizes are still forwarded,
// and a negative width or height draws nothing. Sums past INT_MAX stop there: INT_MAX - 1 + 5
// becomes 2147483647, while the source stays 5 wide.
TEST(AbstractGraphics, DrawImageUsesTheTopLeftPartUnscaled)
{
    test::TestImage image(20, 30);
    const std::string p = address(&image);
    const struct {
        int x, y, width, height;
        Lines expected;
    } cases[] = {
        {3, 4, 5, 5, {"drawImage(" + p + ", 3, 4, 8, 9, 0, 0, 5, 5)"}},
        {3, 4, 40, 60, {"drawImage(" + p + ", 3, 4, 43, 64, 0, 0, 40, 60)"}},
        {3, 4, 0, 0, {"drawImage(" + p + ", 3, 4, 3, 4, 0, 0, 0, 0)"}},
        {3, 4, -1, 10, {}},
        {INT_MAX - 1, INT_MIN, 5, 5, {"drawImage(" + p + ", 2147483646, -2147483648, 2147483647, -2147483643, 0, 0, 5, 5)"}},
        {3, 4, 10, -1, {}},
    };
    for (const auto& c : cases) {
        test::RecordingGraphics g;
        g.drawImage(&image, c.x, c.y, c.width, c.height);
        EXPECT_EQ(g.log, c.expected) << c.width << " x " << c.height;
    }

    // Without a size the image's own is used: -2 + 20 = 18 and 7 + 30 = 37. A null image is
    // ignored.
    test::RecordingGraphics g;
    g.drawImage(&image, -2, 7);
    EXPECT_EQ(g.log, Lines{"drawImage(" + p + ", -2, 7, 18, 37, 0, 0, 20, 30)"});
    g.log.clear();
    g.drawImage(nullptr, 1, 1);
    EXPECT_TRUE(g.log.empty());
}

// With clipping on, the result is the intersection: x from -5 to 25 against 0 to 10 leaves 0 to
// 10, and y from 2 to 5 is kept whole.
TEST(AbstractGraphics, ClipRectNarrowsOnlyWhileClippingIsOn)
{
    const struct {
        ui::Rectangle narrowing;
        ui::Rectangle expected;
    } cases[] = {
        {ui::Rectangle(5, 5, 20, 20), ui::Rectangle(5, 5, 5, 5)},
        {ui::Rectangle(-5, 2, 30, 3), ui::Rectangle(0, 2, 10, 3)},
        {ui::Rectangle(0, 0, 10, 10), ui::Rectangle(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        test::RecordingGraphics g;
        g.setClip(0, 0, 10, 10);
        g.setClipEnabled(true);
        g.clipRect(c.narrowing.getX(), c.narrowing.getY(), c.narrowing.getWidth(), c.narrowing.getHeight());
        EXPECT_EQ(g.getClipBounds(), c.expected) << test::describe(c.narrowing);
    }

    // Disjoint rectangles leave an empty clip.
    test::RecordingGraphics g;
    g.setClip(0, 0, 10, 10);
    g.setClipEnabled(true);
    g.clipRect(20, 20, 5, 5);
    const ui::Rectangle clip = g.getClipBounds();
    EXPECT_TRUE(clip.width == 0.0 || clip.height == 0.0) << test::describe(clip);
    // The probe covers the whole area, so a hit here would mean an empty clip is being taken for
    // no clip at all.
    EXPECT_FALSE(g.hitClip(-100, -100, 200, 200));
}

TEST(AbstractGraphics, ClipRectUnderRotationNeverWidens)
{
    test::RecordingGraphics g;
    // Must precede setClip so that the clip itself is turned. At 30 degrees, 100 by 50 has bounds
    // of about 112 by 93.
    g.setTransform(ui::AffineTransform::getRotateInstance(30));
    g.setClip(0, 0, 100, 50);
    g.setClipEnabled(true);
    const ui::Rectangle panelClip = g.getPanelClip();

    // The user bounds of a rotated clip are larger than the clip; narrowing to them must
    // leave the clip as it is.
    const ui::Rectangle userBounds = g.getClipBounds();
    const ui::Rectangle throughUserSpace = test::RecordingGraphics::bounds(g.userToPanel(), userBounds);
    // Proves the setup can catch widening: mapping to user space and back grows the width from
    // about 112 to about 192. Without that gap the next check could pass by accident.
    ASSERT_GT(throughUserSpace.width, panelClip.width + 10);

    // Starting 1 earlier and adding 3 to the size keeps userBounds covered even if fractions are
    // cut off.
    g.clipRect(userBounds.getX() - 1, userBounds.getY() - 1, userBounds.getWidth() + 3, userBounds.getHeight() + 3);
    EXPECT_EQ(g.getPanelClip(), panelClip);

    // A smaller rectangle narrows to its panel bounds.
    g.clipRect(0, 0, 10, 10);
    const ui::Rectangle narrowed = g.getPanelClip();
    const ui::Rectangle expected =
        test::RecordingGraphics::bounds(g.userToPanel(), ui::Rectangle(0, 0, 10, 10)).getIntersection(panelClip);
    EXPECT_EQ(narrowed, expected);
    EXPECT_LE(narrowed.width, panelClip.width);
}

// Edges that merely touch don't count, and neither does a zero width. The results are the same
// with clipping on or off, because the stored clip is tested either way.
TEST(AbstractGraphics, HitClipNeedsAPositiveOverlap)
{
    const struct {
        int x, y, width, height;
        bool hit;
    } cases[] = {
        {10, 0, 5, 5, false}, // touches the right edge
        {9, 0, 5, 5, true},
        {-5, -5, 5, 5, false}, // touches the corner
        {-5, -5, 6, 6, true},
        {2, 2, 0, 5, false},
        {20, 20, 5, 5, false},
    };
    for (bool enabled : {false, true}) {
        test::RecordingGraphics g;
        g.setClip(0, 0, 10, 10);
        g.setClipEnabled(enabled);
        for (const auto& c : cases) {
            EXPECT_EQ(g.hitClip(c.x, c.y, c.width, c.height), c.hit) << c.x << ", " << c.y << " enabled " << enabled;
        }
    }
}

TEST(AbstractGraphics, TransformAppliesItsArgumentFirst)
{
    test::RecordingGraphics g;
    g.setTransform(ui::AffineTransform::getScaleInstance(2, 2));
    g.transform(ui::AffineTransform::getTranslateInstance(5, 0));
    // The origin moves to 5 and is then doubled to 10; the opposite order would give 5.
    expectPoint(g.getTransform(), 0, 0, 10, 0);

    // translate is the previous transform times a translation.
    g.setTransform(ui::AffineTransform::getRotateInstance(90));
    g.translate(2, 3);
    // The offset (2, 3) is itself turned by 90 degrees into (-3, 2).
    expectPoint(g.getTransform(), 0, 0, -3, 2);
    expectPoint(g.getTransform(), 1, 0, -3, 3);
}

TEST(AbstractGraphics, ClipKeepsItsPlaceOnThePanel)
{
    test::RecordingGraphics g;
    const ui::AffineTransform backing = ui::AffineTransform::getScaleInstance(2, 2);
    // Set before setClip, because the configuration's default transform is factored out of the
    // user-to-panel mapping. The two scales of 2 cancel, so user and panel coordinates agree at
    // first.
    g.configuration = ui::GraphicsConfiguration(ui::Rectangle(0, 0, 1400, 600), backing, ui::AffineTransform());
    g.setTransform(backing);
    g.setClip(10, 20, 30, 40);
    EXPECT_EQ(g.getPanelClip(), ui::Rectangle(10, 20, 30, 40));

    g.translate(5, 5);
    EXPECT_EQ(g.getPanelClip(), ui::Rectangle(10, 20, 30, 40));
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(5, 15, 30, 40));

    // Replaces the translation as well. A scale of 4 over the default 2 leaves 2, so the panel
    // clip 10, 20, 30, 40 reads as half of each number.
    g.setTransform(ui::AffineTransform::getScaleInstance(4, 4));
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(5, 10, 15, 20));
}

TEST(AbstractGraphics, TransformBoundsHoldsTheFourCorners)
{
    // A 90 degree turn sends (x, y) to (-y, x), so x runs from -20 to 0 and the two sizes swap.
    const ui::Rectangle r = test::RecordingGraphics::bounds(ui::AffineTransform::getRotateInstance(90), ui::Rectangle(0, 0, 10, 20));
    EXPECT_NEAR(r.x, -20, 1e-6);
    EXPECT_NEAR(r.y, 0, 1e-6);
    EXPECT_NEAR(r.width, 20, 1e-6);
    EXPECT_NEAR(r.height, 10, 1e-6);

    // A 45 degree turn of a unit square: the diagonal across, half of it each side.
    const ui::Rectangle d = test::RecordingGraphics::bounds(ui::AffineTransform::getRotateInstance(45), ui::Rectangle(0, 0, 1, 1));
    EXPECT_NEAR(d.x, -std::sqrt(0.5), 1e-7);
    EXPECT_NEAR(d.width, std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(d.height, std::sqrt(2.0), 1e-7);
}

TEST(GraphicsConfiguration, Fields)
{
    const ui::GraphicsConfiguration empty;
    EXPECT_EQ(empty.getBounds(), ui::Rectangle());
    EXPECT_TRUE(empty.getDefaultTransform().isIdentity());
    EXPECT_TRUE(empty.getNormalizingTransform().isIdentity());

    // The two transforms differ in kind, so swapping them in the constructor would fail the checks
    // below.
    const ui::GraphicsConfiguration c(ui::Rectangle(0, 0, 1400, 600), ui::AffineTransform::getScaleInstance(2, 2),
                                      ui::AffineTransform::getTranslateInstance(1, 0));
    EXPECT_EQ(c.getBounds(), ui::Rectangle(0, 0, 1400, 600));
    EXPECT_EQ(c.getDefaultTransform().getScaleX(), 2.0);
    EXPECT_EQ(c.getNormalizingTransform().getTranslateX(), 1.0);
}
