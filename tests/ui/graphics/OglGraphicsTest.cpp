#include <gtest/gtest.h>

#include "GlCanvas.h"
#include "ui/graphics/OglGraphics.h"

TEST(OglGraphicsTest, FillRectCoversItsPixels)
{
    GlCanvas& canvas = GlCanvas::get();
    ASSERT_NE(canvas.getContext(), nullptr);
    canvas.begin(80, 60);
    canvas.graphics().setColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    canvas.graphics().fillRect(10, 20, 30, 25);
    const GlCanvas::Pixels pixels = canvas.read();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 45;
            ASSERT_EQ(pixels.rgb(x, y), inside ? 0xff0000u : 0u) << x << ", " << y;
        }
    }
}
