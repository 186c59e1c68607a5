/*
 * Checks that an icon takes its size from its image, paints it unscaled, shares ownership of it
 * and stays empty without one.
 */
#include <gtest/gtest.h>

#include "RecordingGraphics.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ImageIcon.h"

TEST(ImageIcon, DrawsItsImageAtNaturalSize)
{
    auto* image = new ui::BufferedImage(16, 16, ui::BUFFERED_IMAGE_TYPE_INT_RGBA);
    auto* icon = new ui::ImageIcon(image);
    // The test holds one reference and the icon the other.
    EXPECT_EQ(image->getRefCount(), 2);
    EXPECT_EQ(icon->getWidth(), 16);
    EXPECT_EQ(icon->getHeight(), 16);

    test::RecordingGraphics painted;
    icon->paint(painted, 5, -3);
    // The whole image, unscaled, with its top-left corner at (5, -3).
    test::RecordingGraphics expected;
    // The destination is given by its corners: 5 + 16 = 21 and -3 + 16 = 13.
    expected.drawImage(image, 5, -3, 21, 13, 0, 0, 16, 16);
    EXPECT_EQ(painted.log, expected.log);
    ASSERT_EQ(painted.log.size(), 1u);

    util::release(icon);
    EXPECT_EQ(image->getRefCount(), 1);
    util::release(image);
}

TEST(ImageIcon, WithoutAnImageIsEmpty)
{
    auto* icon = new ui::ImageIcon(nullptr);
    EXPECT_EQ(icon->getWidth(), 0);
    EXPECT_EQ(icon->getHeight(), 0);
    test::RecordingGraphics g;
    icon->paint(g, 0, 0);
    EXPECT_TRUE(g.log.empty());
    util::release(icon);
}
