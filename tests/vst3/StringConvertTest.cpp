/*
 * Runs tables of text through the conversions between UTF-8 and UTF-16, then checks the bounded
 * copies and the length function. Each conversion case fills a 16-unit buffer with '#', converts
 * with its own capacity, and expects the text followed by zeros up to that capacity. The cases
 * cover cut text, characters that need a surrogate pair, and malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "vst3/StringConvert.h"

using namespace Steinberg;

TEST(StringConvertTest, Utf8ToUtf16)
{
    struct Case {
        const char* utf8;
        // Counts units of the destination including the closing zero, so "abcdef" with 4 gives
        // "abc". It must not exceed the 16 units of dest.
        int32 capacity;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Gain", 16, u"Gain"},
        {"Gr\xC3\xBC\xC3\x9F" "e", 16, u"Grüße"},
        {"\xF0\x9F\x8E\xB5!", 16, u"\U0001F3B5!"},
        {"a\xF0\x9F\x8E\xB5", 3, u"a"},           // the pair does not fit: never cut in half
        {"a\xF0\x9F\x8E\xB5", 4, u"a\U0001F3B5"},
        {"abcdef", 4, u"abc"},
        {"\xC3(", 16, u"\uFFFD("},                // broken sequence
        {"\xC0\xAF", 16, u"\uFFFD"},              // overlong
        {"\xED\xA0\x80x", 16, u"\uFFFDx"},        // encoded surrogate
        {"\xFFz", 16, u"\uFFFDz"},
        {"", 16, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        char16 dest[16];
        std::fill(std::begin(dest), std::end(dest), u'#');
        utf8ToUtf16(dest, c.utf8, c.capacity);
        EXPECT_EQ(std::u16string(dest), c.expected);
        // The '#' filling exposes any unit left unwritten: for "Gain" with capacity 16, indexes 4
        // to 15 must be zero.
        for (int32 i = static_cast<int32>(c.expected.size()); i < c.capacity; ++i) {
            EXPECT_EQ(dest[i], 0) << i;
        }
    }
}

TEST(StringConvertTest, Utf16ToUtf8)
{
    struct Case {
        std::u16string utf16;
        int32 capacity;
        std::string expected;
    };
    const Case cases[] = {
        {u"Gain", 16, "Gain"},
        {u"Grüße", 16, "Gr\xC3\xBC\xC3\x9F" "e"},
        {u"\U0001F3B5", 16, "\xF0\x9F\x8E\xB5"},
        {u"a\U0001F3B5", 5, "a"}, // four bytes do not fit after "a" in 4: never cut
        {u"a\xD800x", 16, "a\xEF\xBF\xBDx"},
        {u"\xDC00", 16, "\xEF\xBF\xBD"},
        {u"abcdef", 4, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char8 dest[16];
        std::fill(std::begin(dest), std::end(dest), '#');
        utf16ToUtf8(dest, c.utf16.c_str(), c.capacity);
        EXPECT_EQ(std::string(dest), c.expected);
        for (int32 i = static_cast<int32>(c.expected.size()); i < c.capacity; ++i) {
            EXPECT_EQ(dest[i], 0) << i;
        }
    }
}

TEST(StringConvertTest, CopiesCutAndFill)
{
    char16 wide[4];
    strncpy16(wide, u"abcdef", 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // The buffer still holds "abc", so a zero at the front proves that a null source writes an
    // empty string.
    strncpy16(wide, nullptr, 4);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(strlen16(u"abc"), 3);
    EXPECT_EQ(strlen16(nullptr), 0);

    char8 narrow[5];
    std::fill(std::begin(narrow), std::end(narrow), 'x');
    strncpy8(narrow, "ab", 5);
    // The explicit length makes the comparison include the three zeros after "ab"; without it the
    // string would end at the first zero.
    EXPECT_EQ(std::string(narrow, 5), std::string("ab\0\0\0", 5));
}
