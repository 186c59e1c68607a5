// Shapes, lines, gradients, clipping, transforms, blending and the colour mask, drawn into the
// headless context and compared with geometry and colour arithmetic.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GlCanvas.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/graphics/OglVertexBatch.h"

namespace {

// Also what a fresh graphics draws with, so tests that set no colour expect white.
constexpr uint32_t WHITE = 0xffffffu;

// Classifies a pixel by where its centre lies against an expected shape with a margin: inside
// the shape shrunk by the margin it must be lit, outside the shape grown by it must be dark.
// inside(x, y, margin) answers whether the point lies inside the shape grown by margin.
using Shape = std::function<bool(double x, double y, double margin)>;

// Pixels between the shrunk and the grown shape may have any value, which leaves room for rounding
// at the edge. Coverage is tested at pixel centres, and after five failures the loops stop so that
// a broken shape does not flood the output.
void expectCoverage(const GlCanvas::Pixels& pixels, const Shape& inside, double margin, uint32_t lit)
{
    int wrong = 0;
    for (int y = 0; y < pixels.height && wrong < 5; ++y) {
        for (int x = 0; x < pixels.width && wrong < 5; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            if (inside(cx, cy, -margin) && pixels.rgb(x, y) != lit) {
                ADD_FAILURE() << "dark inside at " << x << ", " << y;
                ++wrong;
            } else if (!inside(cx, cy, margin) && pixels.rgb(x, y) != 0) {
                ADD_FAILURE() << "lit outside at " << x << ", " << y;
                ++wrong;
            }
        }
    }
}

// The margin is added to both radii: 50 and 30 with a margin of -1 become 49 and 29. The lambda
// copies its values because it outlives this call.
Shape ellipse(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y, double margin) {
        const double a = rx + margin;
        const double b = ry + margin;
        // An ellipse shrunk to nothing contains no point; this also keeps the division below away
        // from 0.
        if (a <= 0 || b <= 0) {
            return false;
        }
        return (x - cx) * (x - cx) / (a * a) + (y - cy) * (y - cy) / (b * b) <= 1.0;
    };
}

// Counts pixels of any colour but black and ignores alpha.
int countLit(const GlCanvas::Pixels& pixels)
{
    int count = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            count += pixels.rgb(x, y) != 0 ? 1 : 0;
        }
    }
    return count;
}

// Draws one frame on the shared canvas and returns its pixels. Tests that need the canvas itself
// call begin() on their own and finish with read() or release().
GlCanvas::Pixels draw(int width, int height, const std::function<void(ui::OglGraphics&)>& paint)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(width, height);
    paint(canvas.graphics());
    return canvas.read();
}

} // namespace

class OglGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

TEST_F(OglGraphicsTest, FillRectCoversExactlyItsPixels)
{
    const GlCanvas::Pixels pixels = draw(80, 60, [](ui::OglGraphics& g) {
        g.setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
        g.fillRect(10, 20, 30, 25);
    });
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            // The right and bottom edges are exclusive: 10 + 30 = 40 and 20 + 25 = 45 are the
            // first dark column and row.
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 45;
            ASSERT_EQ(pixels.rgb(x, y), inside ? 0xff0000u : 0u) << x << ", " << y;
        }
    }
}

// Outlines through pixel centres (half-pixel offset) light exactly the pixels on the edges.
TEST_F(OglGraphicsTest, DrawRectLightsTheOutline)
{
    const GlCanvas::Pixels pixels = draw(80, 60, [](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.translate(0.5f, 0.5f);
        g.drawRect(10, 10, 50, 30);
    });
    // The rows run from column 10 to 60, but the loops leave out the corners, where two edges
    // meet. The total at the end covers them.
    for (int x = 11; x < 60; ++x) {
        EXPECT_EQ(pixels.rgb(x, 10), WHITE) << x;
        EXPECT_EQ(pixels.rgb(x, 40), WHITE) << x;
        EXPECT_EQ(pixels.rgb(x, 9), 0u) << x;
        EXPECT_EQ(pixels.rgb(x, 11), 0u) << x;
        EXPECT_EQ(pixels.rgb(x, 39), 0u) << x;
    }
    for (int y = 11; y < 40; ++y) {
        EXPECT_EQ(pixels.rgb(10, y), WHITE) << y;
        EXPECT_EQ(pixels.rgb(60, y), WHITE) << y;
        EXPECT_EQ(pixels.rgb(11, y), 0u) << y;
        EXPECT_EQ(pixels.rgb(59, y), 0u) << y;
    }
    // Two rows of 51 pixels with their corners and two sides of the 29 rows between them, 160 in
    // all. A gap or a stray pixel anywhere changes the sum.
    EXPECT_EQ(countLit(pixels), 2 * 51 + 2 * 29);
}

// An antialiased line of width w covers w / cos(angle) of each column it crosses, in total.
TEST_F(OglGraphicsTest, AntialiasedLinesCoverTheirWidth)
{
    struct Case {
        float slope;
        float width;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 2.0f}, {0.25f, 3.0f}};
    for (const Case& c : cases) {
        const GlCanvas::Pixels pixels = draw(120, 100, [&](ui::OglGraphics& g) {
            g.setLineWidth(c.width);
            g.drawLine(10.0f, 20.5f, 110.0f, 20.5f + 100.0f * c.slope);
        });
        // 1 / cos(angle) equals sqrt(1 + slope * slope). A slope of 0.5 and a width of 2 give
        // 2.236 pixels for each column, accepted within 20 percent.
        const double expected = c.width * std::sqrt(1.0 + c.slope * c.slope);
        // The columns stay well away from the line's ends at 10 and 110, where the coverage is not
        // complete.
        for (int x = 30; x < 90; x += 7) {
            double coverage = 0.0;
            for (int y = 0; y < 100; ++y) {
                // The line is white, so red alone gives the coverage of a pixel as a fraction of
                // 255.
                coverage += pixels.red(x, y) / 255.0;
            }
            EXPECT_NEAR(coverage, expected, 0.2 * expected) << "slope " << c.slope << " width " << c.width << " x " << x;
        }
    }
}

TEST_F(OglGraphicsTest, FilledOvalsAndArcsFollowTheEllipse)
{
    struct Case {
        int x, y, width, height, start, arc;
    };
    const Case cases[] = {
        {10, 10, 100, 60, 0, 360},
        {20, 5, 41, 71, 0, 360},
        {10, 10, 100, 100, 0, 90},
        {10, 10, 100, 100, 45, 180},
        {10, 10, 100, 100, 90, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " from " << c.start << " by " << c.arc);
        const GlCanvas::Pixels pixels = draw(130, 120, [&](ui::OglGraphics& g) {
            g.fillArc(c.x, c.y, c.width, c.height, c.start, c.arc);
        });
        // Integer halves: the box of 41 x 71 at (20, 5) gets the centre (40, 40) and the radii 20
        // and 35. The half pixels dropped are smaller than the margin of 1.
        const double cx = c.x + c.width / 2;
        const double cy = c.y + c.height / 2;
        const Shape oval = ellipse(cx, cy, c.width / 2, c.height / 2);
        // A negative arc runs clockwise. Sorting the ends turns 90 by -90 into the range 0 to 90.
        const double from = std::min(c.start, c.start + c.arc);
        const double to = std::max(c.start, c.start + c.arc);
        // Inside the sector: the angle (counter-clockwise on screen) within the arc, with a
        // margin of a pixel at the radial edges.
        const Shape sector = [&](double x, double y, double margin) {
            if (!oval(x, y, margin)) {
                return false;
            }
            if (std::abs(c.arc) >= 360) {
                return true;
            }
            // Rows grow downwards, so cy - y makes angles counter-clockwise. The loop then lifts
            // the angle to from or above: with a start of 45, -170 becomes 190 and lies within the
            // arc up to 225.
            double angle = std::atan2(cy - y, x - cx) * 180.0 / M_PI;
            while (angle < from) {
                angle += 360.0;
            }
            const double distance = std::hypot(x - cx, y - cy);
            // The angle that the margin takes up at this distance from the centre: about 1.1
            // degrees at 50 pixels and 5.7 at 10. Closer than the margin the sine is capped at 1,
            // and at the centre itself every direction counts as near.
            const double slack = distance > 0 ? std::asin(std::min(1.0, std::abs(margin) / distance)) * 180.0 / M_PI : 180.0;
            // The grown sector also has to accept points just before its start. Those were lifted
            // by a full turn above, so with from = 0 an angle of -1 arrives as 359 and is compared
            // again as 359 - 360.
            return margin > 0 ? (angle <= to + slack || angle - 360.0 >= from - slack || distance < margin)
                              : (angle >= from + slack && angle <= to - slack);
        };
        expectCoverage(pixels, sector, 1.0, WHITE);
    }
}

TEST_F(OglGraphicsTest, OvalOutlineLiesOnTheEllipse)
{
    const GlCanvas::Pixels pixels = draw(130, 120, [](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.drawOval(10, 10, 100, 80);
    });
    const double cx = 60, cy = 50, rx = 50, ry = 40;
    // Every lit pixel lies within 1.5 pixels of the ellipse, and every direction has one.
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.rgb(x, y) == 0) {
                continue;
            }
            const double px = x + 0.5, py = y + 0.5;
            // Inside the ellipse grown by 1.5 and outside the one shrunk by 1.5: a band along the
            // outline.
            EXPECT_TRUE(ellipse(cx, cy, rx, ry)(px, py, 1.5) && !ellipse(cx, cy, rx, ry)(px, py, -1.5)) << x << ", " << y;
        }
    }
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double t = degrees * M_PI / 180.0;
        // Converting to int drops the fraction, so the search looks at the 3 x 3 pixels around the
        // point. The sine is subtracted because rows grow downwards.
        const int x = static_cast<int>(cx + std::cos(t) * rx);
        const int y = static_cast<int>(cy - std::sin(t) * ry);
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                found = found || pixels.rgb(x + dx, y + dy) != 0;
            }
        }
        EXPECT_TRUE(found) << degrees;
    }
}

TEST_F(OglGraphicsTest, RoundRectanglesCutTheirCorners)
{
    const GlCanvas::Pixels pixels = draw(130, 90, [](ui::OglGraphics& g) {
        g.fillRoundRect(10, 10, 100, 60, 20, 15);
    });
    // The corners are quarter ellipses of radii 20 x 15 around centres inset by the radii.
    const Shape shape = [](double x, double y, double margin) {
        if (x < 10 - margin || x > 110 + margin || y < 10 - margin || y > 70 + margin) {
            return false;
        }
        // The nearest point of the inner rectangle that the corner centres span. Beside a straight
        // edge only one axis differs, so the ellipse test becomes a plain distance: above (60, 25)
        // the edge lies 15 higher, at y = 10.
        const double cx = std::clamp(x, 30.0, 90.0);
        const double cy = std::clamp(y, 25.0, 55.0);
        return ellipse(cx, cy, 20, 15)(x, y, margin);
    };
    expectCoverage(pixels, shape, 1.0, WHITE);
    // The centre (11.5, 11.5) is 18.5 and 13.5 away from the corner centre (30, 25): 0.856 + 0.81
    // exceeds 1, so the pixel is cut off.
    EXPECT_EQ(pixels.rgb(11, 11), 0u);
    EXPECT_EQ(pixels.rgb(108, 68), 0u);
}

// A corner radius of 0 draws the plain rectangle (the arc step would be asin(1 / 0)).
TEST_F(OglGraphicsTest, RoundRectanglesWithoutArcAreRectangles)
{
    const GlCanvas::Pixels round = draw(60, 50, [](ui::OglGraphics& g) { g.fillRoundRect(10, 12, 30, 20, 0, 0); });
    const GlCanvas::Pixels plain = draw(60, 50, [](ui::OglGraphics& g) { g.fillRect(10, 12, 30, 20); });
    EXPECT_EQ(round.rgba, plain.rgba);
    const GlCanvas::Pixels outline = draw(60, 50, [](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.translate(0.5f, 0.5f);
        g.drawRoundRect(10, 12, 30, 20, 0, 0);
        // Arcs with a side of 0 follow in the same frame, one of them with an angle beyond a full
        // turn. The outline drawn before them must still come out.
        g.drawArc(40, 40, 0, 1, 0, 360);
        g.fillArc(40, 40, 1, 0, 0, -720);
    });
    EXPECT_EQ(outline.rgb(25, 12), WHITE);
    EXPECT_EQ(outline.rgb(25, 32), WHITE);
    EXPECT_EQ(outline.rgb(25, 20), 0u);
}

// Primitives longer than one batch continue where they stopped: an oval of radius 400 has about
// 5000 vertices.
TEST_F(OglGraphicsTest, LargeOvalsAreWholeAcrossBatches)
{
    const GlCanvas::Pixels filled = draw(820, 820, [](ui::OglGraphics& g) { g.fillOval(10, 10, 800, 800); });
    expectCoverage(filled, ellipse(410, 410, 400, 400), 1.0, WHITE);

    // Leaves a wedge of 20 degrees open around the direction to the right. Top, bottom and left
    // must be lit, and (800, 410), almost straight right of the centre, must stay dark.
    const GlCanvas::Pixels fan = draw(820, 820, [](ui::OglGraphics& g) { g.fillArc(10, 10, 800, 800, 10, 340); });
    EXPECT_EQ(fan.rgb(410, 20), WHITE);
    EXPECT_EQ(fan.rgb(410, 800), WHITE);
    EXPECT_EQ(fan.rgb(20, 410), WHITE);
    EXPECT_EQ(fan.rgb(800, 410), 0u);

    const GlCanvas::Pixels outline = draw(820, 820, [](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.drawOval(10, 10, 800, 800);
    });
    // Every third row is enough to find stray pixels; the search by direction below finds gaps.
    for (int y = 0; y < outline.height; y += 3) {
        for (int x = 0; x < outline.width; ++x) {
            if (outline.rgb(x, y) != 0) {
                ASSERT_NEAR(std::hypot(x + 0.5 - 410, y + 0.5 - 410), 400, 1.5) << x << ", " << y;
            }
        }
    }
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const double t = degrees * M_PI / 180.0;
        const int x = static_cast<int>(410 + std::cos(t) * 400), y = static_cast<int>(410 - std::sin(t) * 400);
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                found = found || outline.rgb(x + dx, y + dy) != 0;
            }
        }
        EXPECT_TRUE(found) << degrees;
    }
}

// A polygon outline longer than one batch closes back to its first point.
TEST_F(OglGraphicsTest, LongPolygonOutlinesClose)
{
    std::vector<int> xs;
    std::vector<int> ys;
    // A zigzag between columns 10 and 11 that goes down one row every 100 points, from 10 to 59.
    // It adds many vertices but stays clear of the area where the closing edge is checked.
    for (int i = 0; i < 5000; ++i) {
        xs.push_back(10 + i % 2);
        ys.push_back(10 + i / 100);
    }
    xs.push_back(90);
    ys.push_back(59);
    const GlCanvas::Pixels pixels = draw(100, 70, [&](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.translate(0.5f, 0.5f);
        g.drawPolygon(xs.data(), ys.data(), static_cast<unsigned>(xs.size()));
    });
    // The closing edge runs from (90, 59) back to (10, 10).
    EXPECT_NE(pixels.rgb(50, 34), 0u);
    // At x = 70 the edge is at 10 + 60 * 49 / 80 = 46.75; the half-pixel offset makes it 47.25,
    // which is in row 47. No other edge comes near.
    EXPECT_NE(pixels.rgb(70, 47), 0u);
}

TEST_F(OglGraphicsTest, GradientsFollowTheirFormula)
{
    const ui::Color from(1.0f, 0.2f, 0.0f, 1.0f);
    const ui::Color to(0.0f, 0.6f, 1.0f, 1.0f);
    const GlCanvas::Pixels pixels = draw(200, 20, [&](ui::OglGraphics& g) {
        // Runs from x = 20 to x = 180, exactly the width of the rectangle, so the colours reach
        // both ends of the range.
        ui::Gradient gradient(from, to, 20, 0, 180, 0);
        g.setPaintPattern(&gradient);
        g.fillRect(20, 0, 160, 20);
    });
    for (int x = 20; x < 180; x += 9) {
        // The gradient is evaluated at the pixel centre: x = 101 gives 81.5 / 160 = 0.509 and a
        // red of about 125. The tolerance of 1.5 levels absorbs the rounding to 8 bits.
        const double t = (x + 0.5 - 20) / 160.0;
        EXPECT_NEAR(pixels.red(x, 10), 255 * (1.0 - t), 1.5) << x;
        EXPECT_NEAR(pixels.green(x, 10), 255 * (0.2 + 0.4 * t), 1.5) << x;
        EXPECT_NEAR(pixels.blue(x, 10), 255 * t, 1.5) << x;
    }
}

TEST_F(OglGraphicsTest, ClippingKeepsDrawingInside)
{
    const GlCanvas::Pixels pixels = draw(80, 60, [](ui::OglGraphics& g) {
        g.setClip(10, 15, 30, 20);
        g.setClipEnabled(true);
        g.fillRect(0, 0, 80, 60);
        // Narrows the clip to what both rectangles share, columns 20 to 39 and rows 15 to 29. The
        // white fill before it must still appear in the whole first clip.
        g.clipRect(20, 0, 80, 30);
        g.setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
        g.fillRect(0, 0, 80, 60);
    });
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool clip = x >= 10 && x < 40 && y >= 15 && y < 35;
            const bool narrowed = clip && x >= 20 && y < 30;
            ASSERT_EQ(pixels.rgb(x, y), narrowed ? 0xff0000u : clip ? WHITE : 0u) << x << ", " << y;
        }
    }
}

// Clips and transforms change between primitives without a draw in between: primitives that
// their clip does not cut and ones that it cuts, in turn, each keep to its own clip.
TEST_F(OglGraphicsTest, ClipsAndTransformsChangingBetweenPrimitivesKeepEachToItsOwnClip)
{
    // One primitive with its clip, both in user coordinates moved by (dx, dy).
    struct Step {
        int dx, dy;
        ui::Rectangle clip;
        ui::Rectangle rect;
    };
    const Step steps[] = {
        {0, 0, ui::Rectangle(0, 0, 60, 40), ui::Rectangle(2, 2, 5, 5)}, // inside
        {10, 0, ui::Rectangle(0, 0, 10, 10), ui::Rectangle(-3, 2, 6, 4)}, // cut on the left
        {0, 20, ui::Rectangle(0, 0, 60, 20), ui::Rectangle(5, 5, 5, 5)}, // inside
        {30, 5, ui::Rectangle(0, 0, 8, 8), ui::Rectangle(4, 4, 10, 10)}, // cut right and below
        {0, 0, ui::Rectangle(40, 30, 20, 10), ui::Rectangle(41, 31, 3, 3)}, // inside
        {0, 0, ui::Rectangle(0, 0, 20, 20), ui::Rectangle(15, 15, 10, 10)}, // cut
        {50, 0, ui::Rectangle(0, 0, 10, 40), ui::Rectangle(2, 30, 5, 5)}, // inside
        {45, 10, ui::Rectangle(0, 0, 4, 4), ui::Rectangle(1, 1, 2, 2)}, // inside, small clip
    };
    const GlCanvas::Pixels pixels = draw(60, 40, [&](ui::OglGraphics& g) {
        g.setColor(ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
        g.setClipEnabled(true);
        for (const Step& s : steps) {
            // The transform has to be set before the clip, since setClip reads its rectangle in
            // the current user coordinates. In the second step the clip covers columns 10 to 19
            // and the rectangle 7 to 12, so 10 to 12 remain.
            g.setTransform(ui::AffineTransform::getTranslateInstance(s.dx, s.dy));
            g.setClip(s.clip);
            g.fillRect(static_cast<int>(s.rect.x), static_cast<int>(s.rect.y), static_cast<int>(s.rect.width),
                static_cast<int>(s.rect.height));
        }
        g.setTransform(ui::AffineTransform());
        g.setClipEnabled(false);
    });
    int wrong = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            bool lit = false;
            for (const Step& s : steps) {
                // Moves the pixel centre back into the user space of the step, where its clip and
                // rectangle can be used as they stand.
                const double px = x + 0.5 - s.dx;
                const double py = y + 0.5 - s.dy;
                const auto in = [&](const ui::Rectangle& r) {
                    return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
                };
                // All steps draw in white, so a pixel is lit if any of them reaches it within its
                // own clip.
                lit = lit || (in(s.clip) && in(s.rect));
            }
            // Each wrong pixel is counted, but only the first five are printed.
            if ((pixels.rgb(x, y) == WHITE) != lit && ++wrong <= 5) {
                ADD_FAILURE() << (lit ? "dark" : "lit") << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(OglGraphicsTest, BackingScaleSetsViewportLineWidthAndScissor)
{
    GlCanvas& canvas = GlCanvas::get();
    // The size is given in device pixels. With a scale of 2, user space measures 700 x 300.
    canvas.begin(1400, 600, 2.0f);
    ui::OglGraphics& g = canvas.graphics();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 1400, 600}));
    GLfloat lineWidth = 0;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(lineWidth, 2.0f);
    g.setClip(10, 20, 30, 40);
    // Both clips are reported in unscaled units; the scale enters only in what OpenGL receives.
    EXPECT_EQ(g.getPanelClip(), ui::Rectangle(10, 20, 30, 40));
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(10, 20, 30, 40));
    // The box goes to GL when the clip is switched on, and with the draws that it cuts.
    g.setClipEnabled(true);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // Doubled, the clip is 20, 40, 60, 80. OpenGL measures from the bottom, so y becomes 600 - 40
    // - 80 = 480.
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{20, 480, 60, 80}));
    EXPECT_TRUE(g.checkState());
    EXPECT_FALSE(g.checkError());
    // The pixels are not needed; the call ends what begin() started.
    canvas.read();
}

TEST_F(OglGraphicsTest, TransformsMoveScaleAndRotate)
{
    const GlCanvas::Pixels pixels = draw(100, 100, [](ui::OglGraphics& g) {
        // The call made last is applied to the shape first: scale, then turn, then move.
        g.translate(50.0f, 50.0f);
        g.transform(ui::AffineTransform::getRotateInstance(90));
        g.transform(ui::AffineTransform::getScaleInstance(2, 1));
        g.fillRect(0, 0, 10, 5);
    });
    // The rectangle becomes 20 x 5, then turns a quarter about the origin; positive angles run
    // counter-clockwise on screen, so +x goes up.
    const ui::AffineTransform t = [] {
        // The same three steps as in the drawing, inverted. Pixel centres are thus taken back to
        // the untransformed rectangle, where the test is a simple comparison.
        ui::AffineTransform m = ui::AffineTransform::getTranslateInstance(50, 50);
        m.concatenate(ui::AffineTransform::getRotateInstance(90));
        m.concatenate(ui::AffineTransform::getScaleInstance(2, 1));
        return m.createInverse();
    }();
    expectCoverage(pixels,
        [&](double x, double y, double margin) {
            ui::Point user;
            t.transform(ui::Point(x, y), user);
            // margin in device pixels; the user x axis is scaled by 2.
            return user.x >= -margin / 2 && user.x <= 10 + margin / 2 && user.y >= -margin && user.y <= 5 + margin;
        },
        0.75, WHITE);
    // 20 x 5 pixels, in columns 50 to 54 and rows 30 to 49. The exact count catches an error that
    // the margin would let pass.
    EXPECT_EQ(countLit(pixels), 100);
}

TEST_F(OglGraphicsTest, BlendFactorsCombineSourceAndDestination)
{
    struct Case {
        ui::BlendFactor source;
        ui::BlendFactor destination;
        // Per channel: result = source * s + destination * d, with source alpha 0.25.
        double s;
        double d;
    };
    const Case cases[] = {
        {ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO, 1.0, 0.0},
        {ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, 0.25, 0.75},
        {ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ONE, 1.0, 1.0},
        {ui::BLEND_FACTOR_ZERO, ui::BLEND_FACTOR_SRC_ALPHA, 0.0, 0.25},
    };
    const double destination[3] = {0.2, 0.4, 0.6};
    const double source[3] = {0.8, 0.4, 0.0};
    for (const Case& c : cases) {
        GlCanvas& canvas = GlCanvas::get();
        canvas.begin(20, 20);
        ui::OglGraphics& g = canvas.graphics();
        // ONE and ZERO write the first colour unchanged, so the destination of the second fill is
        // known exactly.
        g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
        g.setColor(ui::Color(0.2f, 0.4f, 0.6f, 1.0f));
        g.fillRect(0, 0, 20, 20);
        g.setBlendFactors(c.source, c.destination);
        g.setColor(ui::Color(0.8f, 0.4f, 0.0f, 0.25f));
        g.fillRect(0, 0, 20, 20);
        EXPECT_TRUE(g.checkState());
        const GlCanvas::Pixels pixels = canvas.read();
        const int channels[3] = {pixels.red(5, 5), pixels.green(5, 5), pixels.blue(5, 5)};
        for (int i = 0; i < 3; ++i) {
            // OpenGL clamps the sum to 1. With the alpha factors red is 0.8 * 0.25 + 0.2 * 0.75 =
            // 0.35, a level of about 89.
            const double expected = std::min(1.0, source[i] * c.s + destination[i] * c.d) * 255.0;
            EXPECT_NEAR(channels[i], expected, 1.5) << c.source << ", " << c.destination << " channel " << i;
        }
    }
}

TEST_F(OglGraphicsTest, ColorMaskProtectsChannels)
{
    const GlCanvas::Pixels pixels = draw(20, 20, [](ui::OglGraphics& g) {
        g.setColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
        g.fillRect(0, 0, 20, 20);
        g.setColorMask(true, true, false, true);
        g.setColor(ui::Color(1.0f, 1.0f, 0.0f, 1.0f));
        g.fillRect(0, 0, 10, 20);
        EXPECT_TRUE(g.checkState());
    });
    // Yellow has no blue, but the masked channel keeps the 255 of the first fill, so the pixel
    // turns white. Without the mask it would be 0xffff00.
    EXPECT_EQ(pixels.rgb(5, 5), 0xffff00u | 0x0000ffu);
    EXPECT_EQ(pixels.rgb(15, 5), 0x0000ffu);
}

// A frame clears the whole surface, even when the last one ended with a clip and a mask.
TEST_F(OglGraphicsTest, BeginFrameClearsEverything)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(40, 30);
    ui::OglGraphics& g = canvas.graphics();
    g.fillRect(0, 0, 40, 30);
    // Both a scissor box and a colour mask limit glClear. beginFrame has to lift them, or the
    // white fill would survive outside the clip or altogether.
    g.setClip(5, 5, 5, 5);
    g.setClipEnabled(true);
    g.setColorMask(false, false, false, false);
    g.endFrame();
    g.beginFrame();
    EXPECT_TRUE(g.checkState());
    g.setColorMask(true, true, true, true);
    const GlCanvas::Pixels pixels = canvas.read();
    EXPECT_EQ(countLit(pixels), 0);
    // The cleared surface is transparent, not opaque black, which countLit could not tell apart.
    EXPECT_EQ(pixels.alpha(20, 20), 0);
}

TEST_F(OglGraphicsTest, PolylinesAndPolygons)
{
    const int xs[] = {10, 50, 50};
    const int ys[] = {10, 10, 40};
    const GlCanvas::Pixels open = draw(60, 50, [&](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.translate(0.5f, 0.5f);
        g.drawPolyline(xs, ys, 3);
    });
    EXPECT_EQ(open.rgb(30, 10), WHITE);
    EXPECT_EQ(open.rgb(50, 25), WHITE);
    EXPECT_EQ(open.rgb(30, 25), 0u); // no closing edge along the diagonal
    const GlCanvas::Pixels filled = draw(60, 50, [&](ui::OglGraphics& g) { g.fillPolygon(xs, ys, 3); });
    // The slanted edge runs from (10, 10) to (50, 40). Its equation has the factors 40 and 30,
    // whose length is 50, so m * 50 moves the edge by m pixels at a right angle to itself.
    expectCoverage(filled, [](double x, double y, double m) { return x <= 50 + m && y >= 10 - m && (y - 10) * 40 <= (x - 10) * 30 + m * 50; },
        1.0, WHITE);
}

// Replaying a recorded frame draws the same pixels as drawing directly.
TEST_F(OglGraphicsTest, ReplayEqualsDirectDrawing)
{
    // Takes the base type so that the same calls can go to OpenGL or to the recorder.
    const auto paint = [](ui::Graphics2d& g) {
        g.setColor(ui::Color(0.2f, 0.3f, 0.4f, 1.0f));
        g.fillRect(0, 0, 120, 80);
        // Lives only until this function returns, which is before the replay, so a recording must
        // not depend on this object.
        ui::Gradient gradient(ui::Color(1.0f, 0.0f, 0.0f, 1.0f), ui::Color(0.0f, 0.0f, 1.0f, 0.5f), 0, 0, 0, 80);
        g.setPaintPattern(&gradient);
        g.fillRoundRect(10, 10, 50, 40, 8, 8);
        g.setColor(ui::Color(1.0f, 1.0f, 0.0f, 1.0f));
        g.translate(60, 5);
        g.clipRect(0, 0, 50, 50);
        g.setClipEnabled(true);
        g.setLineWidth(2.0f);
        g.drawArc(5, 5, 40, 40, 30, 250);
        g.drawString("Replay", 2.0f, 50.0f);
        g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ONE);
        g.fillOval(20, 20, 20, 10);
    };
    // Mesa rounds the first frame of a process through another path: that one is not compared.
    draw(120, 80, paint);
    const GlCanvas::Pixels direct = draw(120, 80, paint);
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(120, 80);
    ui::DeferredGraphics recorder;
    recorder.setTarget(&canvas.graphics());
    // The relative calls in paint, such as translate, must start from the same transform as in
    // direct drawing, or the recorded frame would be displaced.
    recorder.setTransform(canvas.graphics().getTransform());
    paint(recorder);
    recorder.setTarget(nullptr);
    recorder.replay(canvas.graphics());
    const GlCanvas::Pixels replayed = canvas.read();
    // Two empty images would be equal as well; this makes sure that something was drawn.
    EXPECT_GT(countLit(direct), 1000);
    EXPECT_EQ(direct.rgba, replayed.rgba);
}

// Radii far beyond any surface stay within a bounded number of vertices, and extreme
// coordinates neither overflow nor hang.
TEST_F(OglGraphicsTest, HugeOvalsStayBounded)
{
    const GlCanvas::Pixels pixels = draw(40, 30, [](ui::OglGraphics& g) {
        // A circle of radius 100000 around (20, 15), the middle of the surface, so all of the 40 x
        // 30 pixels lie deep inside.
        g.fillOval(20 - 100000, 15 - 100000, 200000, 200000);
        g.setColor(ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
        // In black, so that a wrong result shows on the white surface. This box ends exactly at
        // (0, 0), while the two shapes after it start at the largest int, where adding the width
        // would overflow.
        g.fillOval(-2147483647, -2147483647, 2147483647, 2147483647);
        g.drawArc(2147483647, 2147483647, 2147483647, 2147483647, 0, 2147483647);
        g.fillRoundRect(2147483647, -2147483647, 2147483647, 2147483647, 2147483647, -2147483647);
    });
    EXPECT_EQ(pixels.rgb(20, 15), WHITE);
    EXPECT_EQ(pixels.rgb(0, 0), WHITE);
}

// The batch keeps runs of lines and quads together and keeps an unfinished one pending.
TEST_F(OglGraphicsTest, BatchKeepsUnfinishedPrimitivesPending)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(40, 40);
    // A batch of its own, used apart from the one that draws for the canvas, on the same context.
    ui::OglVertexBatch batch;
    batch.setMode(ui::OglVertexBatch::MODE_LINES);
    batch.setColor(1.0f, 0.0f, 0.0f, 1.0f);
    batch.addVertex(0.0f, 5.5f, 0.0f, 0.0f);
    batch.addVertex(40.0f, 5.5f, 0.0f, 0.0f);
    // The start of a second line without its end. The flush can draw only the first pair and has
    // to keep this vertex.
    batch.addVertex(0.0f, 9.5f, 0.0f, 0.0f);
    batch.flush();
    EXPECT_EQ(batch.getCount(), 1);
    batch.addVertex(40.0f, 9.5f, 0.0f, 0.0f);
    // The second line is complete now, and changing the mode sends it, since vertices of different
    // modes cannot share a batch.
    batch.setMode(ui::OglVertexBatch::MODE_QUADS);
    EXPECT_EQ(batch.getCount(), 0);
    // The batch empties itself when it is full, which leaves the last two vertices. They are half
    // a quad, so the flush below keeps them. With all points at (0, 0) the quads have no area and
    // leave no pixels.
    for (int i = 0; i < ui::OglVertexBatch::CAPACITY + 2; ++i) {
        batch.addVertex(0, 0);
    }
    EXPECT_EQ(batch.getCount(), 2);
    batch.flush();
    EXPECT_EQ(batch.getCount(), 2);
    const GlCanvas::Pixels pixels = canvas.read();
    // The lines at 5.5 and 9.5 pass through the centres of rows 5 and 9. Row 7 lies between them
    // and must stay dark.
    EXPECT_EQ(pixels.red(20, 5), 255);
    EXPECT_EQ(pixels.red(20, 9), 255);
    EXPECT_EQ(pixels.red(20, 7), 0);
}
