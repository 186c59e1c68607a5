/*
 * Checks how a zero-terminated list of pixel format codes is measured, copied and queried. In
 * these lists some codes are followed by a value and others stand alone, so the end can be found
 * only by walking the list code by code. The helper reads one element past the count, which brings
 * the terminator into the comparisons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/platform/PixelFormatAttributes.h"

namespace {

// Four codes without a value, then two pairs, then the terminator: 4 + 2 × 2 gives the count of 8
// expected below.
const int32_t VIEW_LIST[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_ACCELERATED,
    ui::PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS, ui::PIXEL_FORMAT_COLOR_SIZE, 24, ui::PIXEL_FORMAT_ALPHA_SIZE, 8, 0};

std::vector<int32_t> contents(const ui::PixelFormatAttributes& attributes)
{
    return std::vector<int32_t>(attributes.getAttributes(), attributes.getAttributes() + attributes.getCount() + 1);
}

} // namespace

// A value of 0 after a code with a value is a value, not the end.
TEST(PixelFormatAttributesTest, ZeroValuesDoNotEndTheList)
{
    // A pair, a lone code and a pair make 5 entries; the sixth number is the terminator.
    const int32_t list[] = {ui::PIXEL_FORMAT_ALPHA_SIZE, 0, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_DEPTH_SIZE, 0, 0};
    const ui::PixelFormatAttributes attributes(list);
    EXPECT_EQ(attributes.getCount(), 5u);
    EXPECT_EQ(contents(attributes), std::vector<int32_t>(list, list + 6));
    // Starts with 8 entries, so the assignment has to replace a list of another length.
    ui::PixelFormatAttributes copy(VIEW_LIST);
    copy = attributes;
    EXPECT_EQ(contents(copy), contents(attributes));
    // Self-assignment must leave the list as it was.
    copy = copy;
    EXPECT_EQ(contents(copy), contents(attributes));
    const ui::PixelFormatAttributes duplicate(copy);
    EXPECT_EQ(contents(duplicate), contents(attributes));
    EXPECT_EQ(ui::PixelFormatAttributes(nullptr).getCount(), 0u);
}

TEST(PixelFormatAttributesTest, AttributesAnswerTheirValues)
{
    const ui::PixelFormatAttributes view(VIEW_LIST);
    EXPECT_EQ(view.getCount(), 8u);
    struct Case {
        int32_t code;
        int32_t expected;
    };
    // A lone code in the list answers 1 or leaves the output alone, depending on the code; a
    // missing code with a value leaves it alone too, so -7 remains.
    const Case cases[] = {
        {ui::PIXEL_FORMAT_DOUBLE_BUFFER, 1},
        {ui::PIXEL_FORMAT_COLOR_SIZE, 24},
        {ui::PIXEL_FORMAT_ALPHA_SIZE, 8},
        {ui::PIXEL_FORMAT_DEPTH_SIZE, -7},
        {ui::PIXEL_FORMAT_WINDOW, -7},
    };
    for (const Case& c : cases) {
        int32_t out = -7;
        view.getAttribute(c.code, out);
        EXPECT_EQ(out, c.expected) << c.code;
    }
    const int32_t single[] = {ui::PIXEL_FORMAT_WINDOW, 0};
    int32_t out = -7;
    ui::PixelFormatAttributes(single).getAttribute(ui::PIXEL_FORMAT_DOUBLE_BUFFER, out);
    // A missing double buffer code writes 0, unlike the missing depth size above.
    EXPECT_EQ(out, 0);
    for (int32_t code = 0; code < 13; ++code) {
        const bool withValue = code == 3 || code == 4 || code == 5 || code == 8 || code == 9 || code == 10;
        EXPECT_EQ(ui::PixelFormatAttributes::hasValue(code), withValue) << code;
    }
}
