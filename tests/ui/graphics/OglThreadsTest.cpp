// The context handed between threads, as the main thread and the display link do.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "GlCanvas.h"
#include "ui/graphics/OglGraphics.h"

namespace {

GlCanvas::Pixels draw(int width, int height, const std::function<void(ui::OglGraphics&)>& paint)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(width, height);
    paint(canvas.graphics());
    return canvas.read();
}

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

} // namespace

// A frame drawn on another thread (as the display link replays) gives the same bytes.
TEST(OglThreadsTest, OtherThreadsDrawTheSamePixels)
{
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    const auto paint = [](ui::OglGraphics& g) {
        g.setColor(ui::Color(0.3f, 0.6f, 0.9f, 0.7f));
        g.fillOval(5, 5, 50, 30);
        g.setColor(ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
        g.drawArc(10, 10, 40, 40, 0, 200);
        g.drawString("Threads", 4.0f, 30.0f);
    };
    // Mesa rounds the first frame of a process through another path: that one is not compared.
    draw(64, 48, paint);
    const GlCanvas::Pixels here = draw(64, 48, paint);
    GlCanvas::Pixels there;
    std::thread other([&] { there = draw(64, 48, paint); });
    other.join();
    EXPECT_GT(countLit(here), 500);
    EXPECT_EQ(here.rgba, there.rgba);
}

// Two threads drawing whole frames in turn, each under the context's lock.
TEST(OglThreadsTest, FramesFromTwoThreadsTakeTurns)
{
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    const auto paint = [](ui::OglGraphics& g) {
        g.setColor(ui::Color(0.5f, 0.25f, 1.0f, 1.0f));
        g.fillRect(2, 2, 20, 10);
    };
    // Mesa rounds the first frame of a process through another path: that one is not compared.
    draw(32, 16, paint);
    const GlCanvas::Pixels expected = draw(32, 16, paint);
    int mismatches = 0;
    const auto run = [&](int& wrong) {
        for (int i = 0; i < 20; ++i) {
            wrong += draw(32, 16, paint).rgba != expected.rgba ? 1 : 0;
        }
    };
    int other = 0;
    std::thread second([&] { run(other); });
    run(mismatches);
    second.join();
    EXPECT_EQ(mismatches + other, 0);
}
