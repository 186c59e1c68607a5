/*
 * Checks how an image made of several resolutions picks a variant, reports its size, counts
 * references and forms the names of high resolution files. The tests share a small and a large
 * variant whose own references outlive the image under test. Each image is created with new and
 * given back with util::release, after which the reference counts can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../util/TestSupport.h"
#include "ui/graphics/BaseMultiResolutionImage.h"
#include "ui/graphics/BufferedImage.h"

namespace {

// Holds one reference of its own on both images, 100 x 20 and 200 x 40. Declared before the image
// in each test, it is destroyed last, so the pointers stay valid for comparison.
struct Variants {
    ui::BufferedImage* small = new ui::BufferedImage(100, 20, ui::BUFFERED_IMAGE_TYPE_INT_RGB);
    ui::BufferedImage* large = new ui::BufferedImage(200, 40, ui::BUFFERED_IMAGE_TYPE_INT_RGB);
    ~Variants()
    {
        util::release(small);
        util::release(large);
    }
};

} // namespace

TEST(BaseMultiResolutionImage, ChoosesTheFirstVariantThatCoversTheDestination)
{
    Variants v;
    auto* image = new ui::BaseMultiResolutionImage({v.small, v.large});
    // A variant covers a destination only if both sides are large enough: 101 x 10 fails on the
    // width of the small one and 10 x 21 on its height, so both need the large one.
    const struct {
        double width;
        double height;
        ui::Image* expected;
    } cases[] = {
        {150, 30, v.large},
        {100, 20, v.small},
        {300, 60, v.large}, // none covers it: the last
        {50, 10, v.small},
        {99.5, 20.5, v.large},
        {101, 10, v.large},
        {10, 21, v.large},
        {0, 0, v.small},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(image->getResolutionVariant(c.width, c.height), c.expected) << c.width << " x " << c.height;
    }
    util::release(image);
}

TEST(BaseMultiResolutionImage, TheBaseImageGivesSizeAndSource)
{
    Variants v;
    // The large variant comes first here, which shows that the base is the first of the list and
    // not the smallest.
    auto* image = new ui::BaseMultiResolutionImage({v.large, v.small});
    EXPECT_EQ(image->getBaseImage(), v.large);
    EXPECT_EQ(image->getWidth(), 200);
    EXPECT_EQ(image->getHeight(), 40);
    EXPECT_EQ(image->getSource(), v.large->getSource());
    const std::vector<ui::Image*> expected = {v.large, v.small};
    EXPECT_EQ(image->getResolutionVariants(), expected);
    util::release(image);
}

TEST(BaseMultiResolutionImage, HoldsOneReferenceOnEachVariant)
{
    Variants v;
    auto* image = new ui::BaseMultiResolutionImage({v.small, v.large, v.small});
    // One reference from Variants and one for each place in the list: 1 + 2 for the small image, 1
    // + 1 for the large one.
    EXPECT_EQ(v.small->getRefCount(), 3);
    EXPECT_EQ(v.large->getRefCount(), 2);
    const std::vector<ui::Image*> copy = image->getResolutionVariants();
    EXPECT_EQ(copy.size(), 3u);
    // The returned list holds plain pointers and adds no reference.
    EXPECT_EQ(v.small->getRefCount(), 3);
    util::release(image);
    EXPECT_EQ(v.small->getRefCount(), 1);
    EXPECT_EQ(v.large->getRefCount(), 1);
}

TEST(BaseMultiResolutionImage, NoVariantsGiveAnEmptyImage)
{
    // The capture has to exist before the image, because the message comes from the constructor.
    testsupport::LogCapture log;
    Variants v;
    auto* empty = new ui::BaseMultiResolutionImage({});
    EXPECT_EQ(log.single(), "BaseMultiResolutionImage: no variants.");
    EXPECT_EQ(empty->getBaseImage(), nullptr);
    EXPECT_EQ(empty->getResolutionVariant(10, 10), nullptr);
    EXPECT_EQ(empty->getWidth(), 0);
    EXPECT_EQ(empty->getHeight(), 0);
    EXPECT_EQ(empty->getSource(), nullptr);
    util::release(empty);

    auto* withNull = new ui::BaseMultiResolutionImage({nullptr, v.large});
    EXPECT_EQ(log.single(), "BaseMultiResolutionImage: a null variant is left out.");
    // With the null left out, the large variant moves up to first place and becomes the base.
    EXPECT_EQ(withNull->getBaseImage(), v.large);
    EXPECT_EQ(withNull->getResolutionVariants().size(), 1u);
    util::release(withNull);
}

TEST(BaseMultiResolutionImage, HighResolutionNames)
{
    // The mark goes before the last dot of the file name. A dot before the last slash or bar
    // belongs to a directory or archive, so /res.d/knob gets it at the end.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"knob.png", "knob@2x.png"},
        {"/res/images/knob.PNG", "/res/images/knob@2x.PNG"},
        {"a.b.png", "a.b@2x.png"},
        {"knob", "knob@2x"},
        {"/res.d/knob", "/res.d/knob@2x"},
        {"/res.d/knob.png", "/res.d/knob@2x.png"},
        {"archive.zip|images/knob.png", "archive.zip|images/knob@2x.png"},
        {"archive.zip|knob", "archive.zip|knob@2x"},
        {"", "@2x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::BaseMultiResolutionImage::getHighResolutionPath(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(ui::BaseMultiResolutionImage::getHighResolutionPath(nullptr), "@2x");
}
