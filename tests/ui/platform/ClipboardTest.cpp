// The toolkit's clipboard over the process's own (no display): heap copies of UTF-8 text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/Clipboard.h"
#include "ui/platform/Clipboard.h"

namespace {

// The text is released with std::free, so a plain unique_ptr, which would use delete, does not
// fit. The deleter is not run for a null pointer.
struct Free {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, Free>;

// Each test gets a newly installed clipboard, so text from one test does not reach the next.
struct ClipboardTest : testing::Test {
    void SetUp() override { platform::Clipboard::install(std::make_unique<platform::Clipboard>("")); }
    void TearDown() override { platform::Clipboard::install(nullptr); }

    static std::string read()
    {
        // The text is copied into the string before its owner frees it, and "(null)" keeps a null
        // answer apart from an empty one.
        const Text text(ui::Clipboard::getText());
        return text != nullptr ? std::string(text.get()) : std::string("(null)");
    }
};

TEST_F(ClipboardTest, TextRoundTrips)
{
    EXPECT_EQ(read(), "");
    // The letter e is written as \x65 because a plain e after \x9f would be read as another hex
    // digit.
    const char* const texts[] = {"plain", "Gr\xc3\xbc\xc3\x9f\x65 \xe6\x97\xa5\xe6\x9c\xac", ""};
    for (const char* text : texts) {
        ui::Clipboard::setText(text);
        EXPECT_EQ(read(), text);
    }
    ui::Clipboard::setText("kept");
    // Null replaces the earlier text with an empty one instead of leaving "kept" in place.
    ui::Clipboard::setText(nullptr);
    EXPECT_EQ(read(), "");
}

// Each read is a copy of its own.
TEST_F(ClipboardTest, EachReadIsANewCopy)
{
    ui::Clipboard::setText("copy");
    Text first(ui::Clipboard::getText());
    const Text second(ui::Clipboard::getText());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    first.get()[0] = 'C';
    EXPECT_STREQ(second.get(), "copy");
}

} // namespace
