/*
 * Checks the text functions in util and the CString class, mostly from tables of cases run through
 * both the narrow and the wide variant, so that the two cannot drift apart. The tables are written
 * in narrow ASCII; widen() makes the wide input, and take() turns either kind of result back into
 * a std::string while freeing it. A null result shows up as a fixed marker, which keeps failure
 * apart from an empty text. Warnings are read through LogCapture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/CString.h"
#include "util/text.h"

namespace {

const char* const NULL_TEXT = "<null>";

// Takes ownership of a text made by util and answers it ("<null>" for null).
std::string take(char* text)
{
    const std::string result = text != nullptr ? text : NULL_TEXT;
    std::free(text);
    return result;
}

// Copies character by character without decoding, so it suits ASCII text only, as does narrow() on
// the way back.
std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text) {
        result.push_back(static_cast<char>(c));
    }
    return result;
}

std::string take(wchar_t* text)
{
    const std::string result = text != nullptr ? narrow(text) : NULL_TEXT;
    std::free(text);
    return result;
}

// Frees each token and empties the list, so no freed pointer stays behind and the same list can be
// passed to explode again.
std::vector<std::string> takeAll(std::vector<char*>& list)
{
    std::vector<std::string> result;
    for (char* token : list) {
        result.push_back(take(token));
    }
    list.clear();
    return result;
}

std::vector<std::string> takeAll(std::vector<wchar_t*>& list)
{
    std::vector<std::string> result;
    for (wchar_t* token : list) {
        result.push_back(take(token));
    }
    list.clear();
    return result;
}

using Strings = std::vector<std::string>;

// append takes over its first argument, which therefore has to come from malloc or be null; the
// second is only read and may be a literal.
TEST(TextTest, AppendConsumesFirstText)
{
    EXPECT_EQ(take(util::append(::strdup("ab"), "cd")), "abcd");
    EXPECT_EQ(take(util::append(nullptr, "cd")), "cd");
    EXPECT_EQ(take(util::append(::strdup("ab"), "")), "ab");
    EXPECT_EQ(take(util::append_w(util::strdup_w(L"ab"), L"cd")), "abcd");
}

TEST(TextTest, InsertAtEveryValidPosition)
{
    struct Case {
        const char* text;
        int position;
        const char* insertion;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", 0, "XY", "XYabc"}, {"abc", 1, "XY", "aXYbc"}, {"abc", 3, "XY", "abcXY"},
        {"", 0, "XY", "XY"},       {"abc", 2, "", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.position));
        EXPECT_EQ(take(util::insert(c.text, c.position, c.insertion)), c.expected);
        EXPECT_EQ(take(util::insert_w(widen(c.text).c_str(), c.position, widen(c.insertion).c_str())), c.expected);
    }
    EXPECT_EQ(take(util::insert("abc", 1, '-')), "a-bc");
    EXPECT_EQ(take(util::insert_w(L"abc", 3, L'-')), "abc-");
}

TEST(TextTest, InsertOutOfRangeFailsWithWarning)
{
    testsupport::LogCapture log;
    // For length 3 the valid positions are 0 to 3; 4 is the first one past them, and the extremes
    // catch arithmetic that overflows.
    for (int position : {-1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(take(util::insert("abc", position, "X")), NULL_TEXT);
        EXPECT_EQ(log.single(), "insert: position " + std::to_string(position) + " is out of range (length 3).");
        EXPECT_EQ(take(util::insert_w(L"abc", position, L'X')), NULL_TEXT);
        EXPECT_EQ(log.take().size(), 1u);
    }
    EXPECT_EQ(take(util::insert(nullptr, 0, "X")), NULL_TEXT);
    EXPECT_EQ(log.single(), "insert: null text.");
}

// Takes out length characters from position and puts the replacement there: "abcdef" at 1 for 2
// loses "bc" and becomes "aXYZdef". A zero length only inserts, which is allowed at the end too.
TEST(TextTest, ReplaceRange)
{
    struct Case {
        const char* text;
        int position;
        int length;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 1, 2, "XYZ", "aXYZdef"}, {"abcdef", 0, 6, "", ""}, {"abc", 3, 0, "!", "abc!"},
        {"abc", 0, 0, "!", "!abc"},         {"abc", 1, 1, "", "ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(take(util::replace(c.text, c.position, c.length, c.replacement)), c.expected);
        EXPECT_EQ(take(util::replace_w(widen(c.text).c_str(), c.position, c.length, widen(c.replacement).c_str())),
                  c.expected);
    }
    EXPECT_EQ(take(util::replace("abc", 1, 1, '-')), "a-c");
    EXPECT_EQ(take(util::replace_w(L"abc", 0, 3, L'-')), "-");
}

TEST(TextTest, ReplaceOutOfRangeFailsWithWarning)
{
    testsupport::LogCapture log;
    // 2+2 ends at 4, past length 3; 4+0 is empty but starts past the end. With INT_MAX a plain
    // position + length would overflow int, so the check has to manage without that sum.
    const int ranges[][2] = {{2, 2}, {-1, 1}, {1, -1}, {4, 0}, {1, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range[0]) + "+" + std::to_string(range[1]));
        EXPECT_EQ(take(util::replace("abc", range[0], range[1], "X")), NULL_TEXT);
        EXPECT_EQ(log.single(), "replace: range " + std::to_string(range[0]) + "+" + std::to_string(range[1]) +
                                    " is out of range (length 3).");
        EXPECT_EQ(take(util::replace_w(L"abc", range[0], range[1], L'X')), NULL_TEXT);
        EXPECT_EQ(log.take().size(), 1u);
    }
}

// This overload treats the delimiters as a set of characters. A run of them becomes one
// replacement, and runs at the start or end vanish: " ,a,;b;;c;" gives "a+b+c".
TEST(TextTest, ReplaceDelimiterRuns)
{
    struct Case {
        const char* text;
        const char* delimiters;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a  b ", " ", "-", "a-b"},
        {" ,a,;b;;c;", ",; ", "+", "a+b+c"},
        {"abc", ",", "-", "abc"},
        {",,,", ",", "-", ""},
        {"", ",", "-", ""},
        {"a,b", ",", "", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(take(util::replace(c.text, c.delimiters, c.replacement)), c.expected);
        EXPECT_EQ(take(util::replace_w(widen(c.text).c_str(), widen(c.delimiters).c_str(),
                                       widen(c.replacement).c_str())),
                  c.expected);
    }
    EXPECT_EQ(take(util::replace("a  b ", " ", '_')), "a_b");
    EXPECT_EQ(take(util::replace_w(L"a  b ", L" ", L'_')), "a_b");
}

// Each character of delimiters splits on its own, so "xaybz" with "ab" gives three tokens. Empty
// tokens are dropped, and without delimiters the whole text is one token.
TEST(TextTest, ExplodeGivesNonEmptyTokens)
{
    struct Case {
        const char* text;
        const char* delimiters;
        Strings expected;
    };
    const Case cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"xaybz", "ab", {"x", "y", "z"}},
        {"one", ",", {"one"}},
        {"", ",", {}},
        {",,", ",", {}},
        {"a b", "", {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char*> list;
        util::explode(c.text, c.delimiters, list);
        EXPECT_EQ(takeAll(list), c.expected);
        // The entry already present shows that explode_s appends; a version that cleared the list
        // would leave one element too few after begin() + 1.
        Strings strings{"kept"};
        util::explode_s(c.text, c.delimiters, strings);
        EXPECT_EQ(Strings(strings.begin() + 1, strings.end()), c.expected);
        std::vector<wchar_t*> wide;
        util::explode_w(widen(c.text).c_str(), widen(c.delimiters).c_str(), wide);
        EXPECT_EQ(takeAll(wide), c.expected);
    }
}

TEST(TextTest, ExplodeOnOneCharacterAndNull)
{
    std::vector<char*> list;
    util::explode("1-2--3", '-', list);
    // The outer parentheses keep the preprocessor from reading the commas in the braces as macro
    // arguments.
    EXPECT_EQ(takeAll(list), (Strings{"1", "2", "3"}));
    util::explode(nullptr, ",", list);
    EXPECT_TRUE(list.empty());
    Strings strings;
    util::explode_s("1-2", '-', strings);
    EXPECT_EQ(strings, (Strings{"1", "2"}));
    std::vector<wchar_t*> wide;
    util::explode_w(L"1-2", L'-', wide);
    EXPECT_EQ(takeAll(wide), (Strings{"1", "2"}));
}

// The separator is left out while the result is still empty, not just before the first part: {"",
// "a", "b"} gives "a,b", yet {"a", "", "b"} keeps both separators and gives "a,,b".
TEST(TextTest, JoinSkipsSeparatorWhileEmpty)
{
    struct Case {
        Strings parts;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {{"", "a", "b"}, ",", "a,b"}, {{"a", "", "b"}, ",", "a,,b"}, {{}, ",", ""},
        {{"a"}, ",", "a"},            {{"a", "b"}, ", ", "a, b"},    {{"", ""}, ",", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<char*> parts;
        std::vector<wchar_t*> wide;
        std::vector<std::wstring> wideStore;
        for (const std::string& part : c.parts) {
            // join takes char* but the text stays owned by the case; the cast relies on join not
            // writing to it.
            parts.push_back(const_cast<char*>(part.c_str()));
            wideStore.push_back(widen(part));
        }
        // Pointers are taken only once wideStore is complete, since a reallocation in push_back
        // moves the strings and could leave earlier pointers dangling.
        for (std::wstring& part : wideStore) {
            wide.push_back(part.data());
        }
        EXPECT_EQ(take(util::join(parts, c.separator)), c.expected);
        EXPECT_EQ(take(util::join_w(wide, widen(c.separator).c_str())), c.expected);
    }
    std::vector<char*> parts{const_cast<char*>("a"), const_cast<char*>("b")};
    EXPECT_EQ(take(util::join(parts, '+')), "a+b");
}

// A text of nothing but whitespace comes back unchanged, not empty: three spaces stay three
// spaces.
TEST(TextTest, Trim)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  ab \t", "ab"}, {"   ", "   "}, {"", ""}, {"\n\va b\f\r", "a b"}, {"x", "x"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(take(util::trim(text)), expected);
        EXPECT_EQ(take(util::trim_w(widen(text).c_str())), expected);
    }
    EXPECT_EQ(util::trim(nullptr), nullptr);
}

TEST(TextTest, WhitespaceMatchesCLocaleIsspace)
{
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        // Bytes from 128 up do not count as whitespace. They are negative where char is signed, so
        // is_whitespace could not hand them to isspace unconverted, as that is undefined.
        const bool expected = c < 128 && std::isspace(c) != 0;
        EXPECT_EQ(util::is_whitespace(static_cast<char>(c)), expected);
        EXPECT_EQ(util::is_whitespace_w(static_cast<wchar_t>(c)), expected);
    }
    EXPECT_FALSE(util::is_whitespace_w(static_cast<wchar_t>(0x2003)));
    EXPECT_TRUE(util::is_empty(""));
    EXPECT_TRUE(util::is_empty(" \t\r\n"));
    EXPECT_FALSE(util::is_empty(" x "));
    EXPECT_TRUE(util::is_empty_w(L"  "));
    EXPECT_FALSE(util::is_empty_w(L" x"));
}

// The first line ending in the text decides. "\r\n" is the answer only when the first \r is
// directly followed by \n, so "a\r\r\n" gives "\r".
TEST(TextTest, LineEnding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x\r\ny", "\r\n"}, {"x\ry\nz", "\r"}, {"x\ny\r", "\n"}, {"a\nb", "\n"},
        {"a\rb", "\r"},     {"a\r\r\n", "\r"}, {"\n\r\n", "\n"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_STREQ(util::get_line_ending(text), expected);
        EXPECT_EQ(narrow(util::get_line_ending_w(widen(text).c_str())), expected);
    }
    // The second argument is the answer for a null text or one without a line ending; when it is
    // left out, the answer is null.
    EXPECT_STREQ(util::get_line_ending("xyz", "\n"), "\n");
    EXPECT_EQ(util::get_line_ending("xyz"), nullptr);
    EXPECT_STREQ(util::get_line_ending(nullptr, "\r"), "\r");
    EXPECT_EQ(util::get_line_ending_w(L"xyz", L"\n"), std::wstring(L"\n"));
}

TEST(TextTest, StrdupW)
{
    const wchar_t* original = L"wide \x263a";
    wchar_t* copy = util::strdup_w(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(std::wstring(copy), std::wstring(original));
    std::free(copy);
    EXPECT_EQ(util::strdup_w(nullptr), nullptr);
}

TEST(CStringTest, OrderAndEquality)
{
    const util::CString none;
    const util::CString empty("");
    const util::CString a("a");
    const util::CString b("b");
    // Listed in ascending order: a CString holding null sorts before the empty text and does not
    // equal it.
    const util::CString* ordered[] = {&none, &empty, &a, &b};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
            EXPECT_EQ(*ordered[i] < *ordered[j], i < j);
            EXPECT_EQ(*ordered[i] == *ordered[j], i == j);
        }
    }
    EXPECT_TRUE(util::CString(nullptr) == none);
    EXPECT_TRUE(util::CString("a") == a);
}

TEST(CStringTest, CopiesOwnTheirText)
{
    char source[] = "abc";
    util::CString text(source);
    source[0] = 'x';
    EXPECT_STREQ(text.getCString(), "abc");
    EXPECT_EQ(text.getLength(), 3u);

    util::CString copy(text);
    util::CString assigned;
    assigned = text;
    text = util::CString();
    EXPECT_EQ(text.getCString(), nullptr);
    EXPECT_EQ(text.getLength(), 0u);
    EXPECT_STREQ(copy.getCString(), "abc");
    EXPECT_STREQ(assigned.getCString(), "abc");

    // Makes the next line a self-assignment: an operator that freed its old text before copying
    // would read freed memory.
    util::CString& self = assigned;
    assigned = self;
    EXPECT_STREQ(assigned.getCString(), "abc");
}

} // namespace
