/*
 * Checks the LED mask artwork at both resolutions: it walks the alpha values along the middle row,
 * compares them with a repeating four-point pattern, and probes the first and last rows for
 * transparency.
 */
#include <gtest/gtest.h>

#include "ui/graphics/BufferedImage.h"

#include "ShippedImage.h"

namespace {

TEST(LedMaskTest, BothResolutionsShowSegmentsAndGaps)
{
    // file, scale: 440 x 12 points; segments 3 points wide every 4, the top and bottom point clear.
    const std::pair<const char*, int> files[] = {{"led-mask.png", 1}, {"led-mask@2x.png", 2}};
    for (const auto& [name, scale] : files) {
        ui::BufferedImage* image = readShippedImage(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->getWidth(), 440 * scale);
        EXPECT_EQ(image->getHeight(), 12 * scale);
        int segmentStarts = 0;
        const int middle = 6 * scale;
        bool wasLit = false;
        for (int x = 0; x < image->getWidth(); ++x) {
            const unsigned char* p = image->getPixel(x, middle);
            ASSERT_NE(p, nullptr);
            const bool lit = p[3] > 0;
            // Segment columns 0-2 of every 4 points, gaps in column 3.
            EXPECT_EQ(lit, (x / scale) % 4 != 3) << name << " x " << x;
            // Counts clear-to-lit edges, so a segment adds one whether it is 3 or 6 pixels wide.
            segmentStarts += lit && !wasLit ? 1 : 0;
            wasLit = lit;
        }
        // 440 points divided by 4 points per segment.
        EXPECT_EQ(segmentStarts, 110) << name;
        for (int y : {0, image->getHeight() - 1}) {
            // Column 1 lies inside the first segment at both scales, so the row, not a gap, must
            // be what clears it.
            EXPECT_EQ(image->getPixel(1, y)[3], 0) << name << " row " << y;
        }
        util::release(image);
    }
}

} // namespace
