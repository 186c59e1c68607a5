#include <gtest/gtest.h>

#include <cmath>

#include "ui/graphics/BufferedImage.h"

#include "ShippedImage.h"

namespace {

constexpr int POINTS = 32;
constexpr int FRAMES = 64;

// Each frame is a round knob whose light pointer turns from 240 degrees (seven o'clock) to -60
// (five o'clock), counter-clockwise from the right as dials measure their ticks: the direction
// of the pointer's light pixels from the frame's centre is measured, frame by frame.
TEST(KnobStripTest, FramesTurnThePointerInEqualSteps)
{
    const std::pair<const char*, int> files[] = {{"knob-strip.png", 1}, {"knob-strip@2x.png", 2}};
    for (const auto& [name, scale] : files) {
        SCOPED_TRACE(name);
        ui::BufferedImage* image = readShippedImage(name);
        ASSERT_NE(image, nullptr);
        const int side = POINTS * scale;
        ASSERT_EQ(image->getWidth(), side);
        ASSERT_EQ(image->getHeight(), side * FRAMES);
        for (int frame = 0; frame < FRAMES; ++frame) {
            const int top = frame * side;
            // Round: the corners are clear, the centre and the middle of each edge are covered.
            EXPECT_EQ(image->getPixel(0, top)[3], 0) << frame;
            EXPECT_EQ(image->getPixel(side - 1, top + side - 1)[3], 0) << frame;
            EXPECT_EQ(image->getPixel(side / 2, top + side / 2)[3], 255) << frame;
            EXPECT_GT(image->getPixel(side / 2, top + 1)[3], 128) << frame;
            double sumX = 0.0;
            double sumY = 0.0;
            int light = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const unsigned char* p = image->getPixel(x, top + y);
                    if (p[0] > 200 && p[3] == 255) {
                        sumX += x + 0.5 - side / 2.0;
                        sumY += y + 0.5 - side / 2.0;
                        ++light;
                    }
                }
            }
            ASSERT_GT(light, 2 * scale) << frame;
            const double measured = std::atan2(-sumY, sumX) * 180.0 / M_PI;
            const double expected = 240.0 - 300.0 * frame / (FRAMES - 1);
            double difference = std::fmod(measured - expected + 720.0, 360.0);
            difference = difference > 180.0 ? difference - 360.0 : difference;
            EXPECT_LT(std::fabs(difference), 4.0) << "frame " << frame << " measured " << measured;
        }
        util::release(image);
    }
}

} // namespace
