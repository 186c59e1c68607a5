// What OpenGL receives (through feedback mode), the state dump of a fresh graphics and the
// diagnostics that compare the cache with OpenGL.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "ui/graphics/GraphicsState.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/platform/Context.h"
#include "util/LogCapture.h"

namespace {

// What was found in the feedback buffer. An unbroken strip of n segments has n - 1 joined ones, as
// its first has no predecessor.
struct Feedback {
    int lineSegments = 0;
    // Segments that start where the one before ended.
    int joinedSegments = 0;
    int polygons = 0;
    // The vertices of each polygon, in window coordinates (origin at the bottom left).
    std::vector<std::vector<std::pair<float, float>>> polygonVertices;
};

// Runs the drawing in feedback mode and counts the primitives OpenGL was given.
Feedback feedback(const std::function<void(ui::OglGraphics&)>& paint, int side = 200)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(side, side);
    // The buffer must be handed over before the switch to GL_FEEDBACK, which is an error without
    // one. GL_2D stores x and y alone for each vertex.
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    paint(canvas.graphics());
    // The frame ends while feedback mode is still on, so that whatever the graphics sends at that
    // point is recorded too.
    canvas.graphics().endFrame();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer overflowed. In that case the loop below does not run and all counts stay 0.
    const GLint size = glRenderMode(GL_RENDER);
    canvas.release();
    Feedback result;
    float lastX = 0.0f;
    float lastY = 0.0f;
    for (GLint i = 0; i < size;) {
        const auto token = static_cast<GLint>(buffer[static_cast<size_t>(i)]);
        // OpenGL uses the reset token where the line stipple restarts. Both tokens carry the same
        // data, so joins are found by comparing coordinates instead.
        if (token == GL_LINE_RESET_TOKEN || token == GL_LINE_TOKEN) {
            const float* segment = &buffer[static_cast<size_t>(i) + 1];
            // The count is checked first because lastX and lastY start at 0: a first segment from
            // (0, 0) would otherwise pass for a joined one.
            if (result.lineSegments > 0 && segment[0] == lastX && segment[1] == lastY) {
                ++result.joinedSegments;
            }
            lastX = segment[2];
            lastY = segment[3];
            ++result.lineSegments;
            // One token and two vertices of two values, 5 in all. A polygon takes its token, the
            // vertex count and the vertices: 8 values for a triangle.
            i += 1 + 2 * 2;
        } else if (token == GL_POLYGON_TOKEN) {
            const auto count = static_cast<int>(buffer[static_cast<size_t>(i) + 1]);
            ++result.polygons;
            std::vector<std::pair<float, float>> vertices;
            for (int v = 0; v < count; ++v) {
                vertices.emplace_back(buffer[static_cast<size_t>(i + 2 + 2 * v)], buffer[static_cast<size_t>(i + 3 + 2 * v)]);
            }
            result.polygonVertices.push_back(vertices);
            i += 2 + count * 2;
        } else {
            // Other tokens are passed over one value at a time. Their coordinates cannot be taken
            // for tokens, which start at 0x0700 = 1792, far beyond the surfaces of at most 820
            // pixels.
            ++i;
        }
    }
    return result;
}

} // namespace

class OglDiagnosticsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a
    // context.
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

// A full circle of diameter 100 steps by asin(0.01): 629 vertices, 628 joined segments. A larger
// one goes over the batch's capacity and still is one unbroken strip.
TEST_F(OglDiagnosticsTest, ArcsHaveOneVertexPerPixelOfChord)
{
    const Feedback small = feedback([](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.drawArc(0, 0, 100, 100, 0, 360);
    });
    EXPECT_EQ(small.lineSegments, 628);
    EXPECT_EQ(small.joinedSegments, 627);
    // Radius 400: n = 360 / asin(1 / 800) in degrees.
    const int n = static_cast<int>(360.0 / (std::asin(1.0 / 800.0) * 57.29577951308232));
    // n is 5026 here. The check makes sure that the strip is too long for one batch; 5025 joins
    // then show that no gap opens where one batch ends and the next begins.
    ASSERT_GT(n, 4096);
    const Feedback large = feedback([](ui::OglGraphics& g) {
        g.setLineSmoothingEnabled(false);
        g.drawArc(10, 10, 800, 800, 0, 360);
    }, 820);
    EXPECT_EQ(large.lineSegments, n);
    EXPECT_EQ(large.joinedSegments, n - 1);
}

// A filled arc fans out from the centre of its box: (50, 25), which is y = 175 in window
// coordinates of the 200-high surface.
TEST_F(OglDiagnosticsTest, FilledArcsFanFromTheCentre)
{
    const Feedback fan = feedback([](ui::OglGraphics& g) { g.fillArc(0, 0, 100, 50, 0, 90); });
    // Without this check the loop would also pass if no polygon had arrived.
    ASSERT_GT(fan.polygons, 10);
    for (const auto& triangle : fan.polygonVertices) {
        ASSERT_EQ(triangle.size(), 3u);
        EXPECT_EQ(triangle[0], std::make_pair(50.0f, 175.0f));
    }
}

TEST_F(OglDiagnosticsTest, FreshGraphicsDumpsItsInitialState)
{
    GlCanvas& canvas = GlCanvas::get();
    // A graphics of its own on the same context, because the one of the canvas may carry state
    // from earlier tests.
    ui::OglGraphics* fresh = new ui::OglGraphics(canvas.getContext());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ui::GraphicsState(*fresh).writeToFile(file);
    // Going back to the start is also required by C between writing to a stream and reading from
    // it.
    std::rewind(file);
    std::string dump;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        dump += line;
    }
    std::fclose(file);
    EXPECT_EQ(dump,
        "Source Blend Factor: 2\n"
        "Destination Blend Factor: 1\n"
        "Color Mask: 1 1 1 1\n"
        "Clip Enabled: 0\n"
        "Clip Bounds: 0 0 0 0\n"
        "Color Modulate Enabled: 0\n"
        "Color: 1.000000 1.000000 1.000000 1.000000\n"
        "Line Width: 1.000000\n"
        "Line Smoothing Enabled: 1\n"
        "Transform: 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000\n");
    delete fresh;
}

TEST_F(OglDiagnosticsTest, DiagnosticsReportStateOutOfSync)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(20, 20);
    ui::OglGraphics& g = canvas.graphics();
    testsupport::LogCapture capture;
    EXPECT_TRUE(g.checkState());
    // Calls to OpenGL behind the back of the graphics leave its cached state as it was, which is
    // the mismatch checkState has to find.
    glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
    EXPECT_FALSE(g.checkState());
    // Puts the mask back first, so that the next check reports the blend factors alone.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(g.checkState());
    // Setting the factors through the graphics brings the cache and OpenGL together again.
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(g.checkState());
    // ONE and ZERO simply replace the destination, so the graphics expects blending to be off and
    // the glEnable below contradicts it.
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
    glEnable(GL_BLEND);
    EXPECT_FALSE(g.checkState());
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    g.setClip(2, 3, 4, 5);
    g.setClipEnabled(true);
    // OpenGL counts from the bottom, the report from the top: a box at y = 0 of height 1 on the
    // 20-high surface is logged as 0, 19, 1, 1, after the expected 2, 3, 4, 5.
    glScissor(0, 0, 1, 1);
    EXPECT_FALSE(g.checkState());
    g.setClipEnabled(false);
    glEnable(GL_SCISSOR_TEST);
    EXPECT_FALSE(g.checkState());
    glDisable(GL_SCISSOR_TEST);
    // Shows that no error is pending, so the one reported next comes from the invalid glEnable.
    EXPECT_FALSE(g.checkError());
    glEnable(0x1234);
    EXPECT_TRUE(g.checkError());
    canvas.release();
    // The messages in the order of the failed checks. For the blend factor the cached value comes
    // first, GL_SRC_ALPHA = 770, then the one found in OpenGL, GL_ONE = 1.
    const std::vector<std::string> expected = {
        "Color mask out of sync.",
        "Source blend factor out of sync.",
        "770",
        "1",
        "Blending should be disabled.",
        "Scissor box out of sync",
        "2, 3, 4, 5",
        "0, 19, 1, 1",
        "Scissor test out of sync.",
        "OpenGL error: invalid enumerant",
    };
    EXPECT_EQ(testsupport::LogCapture::lines(), expected);
}
