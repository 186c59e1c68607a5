/*
 * Exercises the tokenizer, the property list and the reader that builds a list from a text file.
 * Reader tests write a temporary file, parse it and look values up by name and index; the list
 * keeps each value as text and converts it when a getter asks. Failures are checked by return
 * value and, where one is expected, by the captured log message. The last test switches the locale
 * of the whole process and restores it at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/PropertyList.h"
#include "util/PropertyReader.h"
#include "util/Tokenizer.h"

namespace {

using testsupport::TempFolder;

// Drains the tokenizer. An empty token is a pointer to "" and not null, so it is collected and
// does not end the loop.
std::vector<std::string> tokens(util::Tokenizer& tokenizer, const char* delimiters)
{
    std::vector<std::string> result;
    while (const char* token = tokenizer.next(delimiters)) {
        // Copies the token, so the result does not depend on how long the pointer stays valid.
        result.emplace_back(token);
    }
    return result;
}

// Takes ownership of the list; the result is null when parsing fails.
std::unique_ptr<util::PropertyList> parse(const std::string& path)
{
    return std::unique_ptr<util::PropertyList>(util::PropertyReader::parse(path.c_str()));
}

TEST(TokenizerTest, CharacterSets)
{
    using Strings = std::vector<std::string>;
    // When empty tokens are kept, n delimiters give n + 1 tokens: ",," gives three and "" gives
    // one. When they are skipped, ",," gives none. Each character of the set splits by itself, and
    // a null set leaves the text whole.
    const struct {
        const char* text;
        const char* delimiters;
        bool skipEmpty;
        Strings expected;
    } cases[] = {
        {"a,,b", ",", false, {"a", "", "b"}},
        {"a,,b", ",", true, {"a", "b"}},
        {",,", ",", false, {"", "", ""}},
        {",,", ",", true, {}},
        {"", ",", false, {""}},
        {"a b\tc", " \t", true, {"a", "b", "c"}},
        {"a,b", nullptr, true, {"a,b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.skipEmpty ? " skip" : " keep"));
        util::Tokenizer tokenizer(c.text, c.skipEmpty);
        EXPECT_EQ(tokens(tokenizer, c.delimiters), c.expected);
        // Once null has been returned, asking again does not start over, even with other
        // delimiters.
        EXPECT_EQ(tokenizer.next(","), nullptr) << "stays used up";
    }
}

TEST(TokenizerTest, WholeStringDelimiter)
{
    using Strings = std::vector<std::string>;
    // Here the delimiter matches only as a whole: in "a\rb\r\n" the lone \r stays inside the first
    // token, and the closing "\r\n" leaves an empty last one. An empty delimiter never matches, so
    // "a--b" comes back in one piece.
    const struct {
        const char* text;
        const char* delimiter;
        bool skipEmpty;
        Strings expected;
    } cases[] = {
        {"a\r\nb\r\n\r\nc", "\r\n", false, {"a", "b", "", "c"}},
        {"a\r\nb\r\n\r\nc", "\r\n", true, {"a", "b", "c"}},
        {"a\rb\r\n", "\r\n", false, {"a\rb", ""}},
        {"a--b", "", false, {"a--b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The third argument selects matching by whole string instead of by character set.
        util::Tokenizer tokenizer(c.text, c.skipEmpty, true);
        EXPECT_TRUE(tokenizer.isDelimiterString());
        EXPECT_EQ(tokenizer.isSkipEmpty(), c.skipEmpty);
        EXPECT_EQ(tokens(tokenizer, c.delimiter), c.expected);
    }
    // A null text is accepted and has no tokens.
    util::Tokenizer none(nullptr);
    EXPECT_EQ(none.next(","), nullptr);
}

TEST(PropertyListTest, GettersConvertStoredText)
{
    util::PropertyList list;
    const char* const values[] = {"TRUE", "2", "abc", "False", "0", "-7", "0.25", "1e3", " 12x", "99999999999"};
    list.setProperty("v", values, 10);
    // Text that is present but not a number reads as 0, not as the default. Reading stops at the
    // first character that does not fit: " 12x" gives 12, and "1e3" is 1 as an integer but 1000 as
    // a real. Too large an integer is clamped, here to 2147483647. A truth value is the word true
    // in either case or a nonzero integer reading, so "0.25" is false.
    const struct {
        int index;
        bool asBool;
        int asInt;
        float asReal;
    } cases[] = {
        {0, true, 0, 0.0f},   {1, true, 2, 2.0f},       {2, false, 0, 0.0f},       {3, false, 0, 0.0f},
        {4, false, 0, 0.0f},  {5, true, -7, -7.0f},     {6, false, 0, 0.25f},      {7, true, 1, 1000.0f},
        {8, true, 12, 12.0f}, {9, true, 2147483647, 99999999999.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(values[c.index]);
        // The default is the opposite of the expected value, and no row expects 5 below, so a
        // getter that fell back to its default would fail.
        EXPECT_EQ(list.getBool("v", !c.asBool, c.index), c.asBool);
        EXPECT_EQ(list.getInt("v", 5, c.index), c.asInt);
        EXPECT_FLOAT_EQ(list.getReal("v", 5.0f, c.index), c.asReal);
        EXPECT_STREQ(list.getString("v", "default", c.index), values[c.index]);
    }
}

TEST(PropertyListTest, DefaultsForMissingNamesAndIndexes)
{
    util::PropertyList list;
    list.setProperty("two", "a", 0);
    list.setProperty("two", "b", 1);
    // With two values stored, 2 is the first index past the end, 3 lies further out and -1 lies
    // before the start.
    for (int index : {2, 3, -1}) {
        SCOPED_TRACE(index);
        EXPECT_STREQ(list.getString("two", "dflt", index), "dflt");
        EXPECT_EQ(list.getInt("two", 9, index), 9);
        EXPECT_TRUE(list.getBool("two", true, index));
        EXPECT_FLOAT_EQ(list.getReal("two", 1.5f, index), 1.5f);
    }
    EXPECT_STREQ(list.getString("absent"), "");
    EXPECT_EQ(list.getInt("absent"), 0);
    EXPECT_FALSE(list.getBool("absent"));
    EXPECT_EQ(list.getReal("absent"), 0.0f);
    // A null name is treated like one that is absent.
    EXPECT_STREQ(list.getString(nullptr, "d"), "d");
}

TEST(PropertyListTest, SettersFormatValues)
{
    util::PropertyList list;
    EXPECT_TRUE(list.setProperty("b", true));
    // The index equals the number of values already stored, so this appends.
    EXPECT_TRUE(list.setProperty("b", false, 1));
    EXPECT_TRUE(list.setProperty("i", -42));
    EXPECT_TRUE(list.setProperty("r", 1.5f));
    EXPECT_TRUE(list.setProperty("r", -0.1f, 1));
    EXPECT_TRUE(list.setProperty("r", 1e10f, 2));
    EXPECT_TRUE(list.setProperty("s", "text with spaces"));
    EXPECT_STREQ(list.getString("b"), "true");
    EXPECT_STREQ(list.getString("b", "", 1), "false");
    EXPECT_STREQ(list.getString("i"), "-42");
    char expected[64];
    // Builds the expected text with "%f", six decimals: 1.5 becomes "1.500000". Large values are
    // written out in full and not in exponent form.
    for (int index = 0; index < 3; ++index) {
        const float value = index == 0 ? 1.5f : index == 1 ? -0.1f : 1e10f;
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
        EXPECT_STREQ(list.getString("r", "", index), expected);
    }
    EXPECT_STREQ(list.getString("s"), "text with spaces");
}

TEST(PropertyListTest, IndexesAppendReplaceOrFail)
{
    testsupport::LogCapture log;
    util::PropertyList list;
    // An index may be at most the current number of values. There are none yet, so only 0 would
    // do, and the refused call leaves the name absent.
    EXPECT_FALSE(list.setProperty("n", 1, 1));
    EXPECT_EQ(log.single(), "PropertyList::setProperty: index 1 of \"n\" is out of range (0 values).");
    EXPECT_STREQ(list.getString("n", "absent"), "absent");

    const int first[] = {1, 2, 3};
    EXPECT_TRUE(list.setProperty("n", first, 3));
    const int second[] = {7};
    // An array is written from index 0 and replaces only as many values as it holds: 1, 2, 3
    // overwritten by 7 becomes 7, 2, 3.
    EXPECT_TRUE(list.setProperty("n", second, 1));
    EXPECT_EQ(list.getInt("n", 0, 0), 7);
    EXPECT_EQ(list.getInt("n", 0, 1), 2) << "later values stay";
    EXPECT_EQ(list.getInt("n", 0, 2), 3);

    // Four refusals follow, each logging one message: an index beyond the end, a negative index, a
    // null text and a negative count.
    EXPECT_FALSE(list.setProperty("n", 4, 5));
    EXPECT_FALSE(list.setProperty("n", 4, -1));
    // The cast picks the text overload; a bare nullptr would also fit the array overloads.
    EXPECT_FALSE(list.setProperty("n", static_cast<const char*>(nullptr)));
    EXPECT_FALSE(list.setProperty("n", first, -1));
    EXPECT_EQ(log.take().size(), 4u);
    // Index 3 is still empty, so none of the refused calls appended anything.
    EXPECT_EQ(list.getInt("n", 0, 3), 0);

    const bool flags[] = {true, false};
    const util::real reals[] = {0.5f};
    EXPECT_TRUE(list.setProperty("f", flags, 2));
    EXPECT_TRUE(list.setProperty("r", reals, 1));
    EXPECT_STREQ(list.getString("f", "", 1), "false");
    EXPECT_STREQ(list.getString("r"), "0.500000");
}

TEST(PropertyReaderTest, ParsesNamesAndValues)
{
    TempFolder folder;
    auto list = parse(folder.write("p", "width 700\ntitle My meter\nsizes 1 2 3\n"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInt("width"), 700);
    // Values are split at blanks, so a title of two words takes up two indexes.
    EXPECT_STREQ(list->getString("title", "", 0), "My");
    EXPECT_STREQ(list->getString("title", "", 1), "meter");
    EXPECT_EQ(list->getInt("sizes", 0, 2), 3);
    EXPECT_STREQ(list->getString("sizes", "none", 3), "none");
}

TEST(PropertyReaderTest, LinesAndSeparators)
{
    TempFolder folder;
    // A carriage return before a line feed belongs to the line end, one inside such a line stays
    // in the value, and in a text without line feeds it ends the line. A repeated name overwrites
    // from index 0 and keeps the rest, so "1 2 3" followed by "9" reads 9, 2, 3. Quotes and # have
    // no special meaning: "x, y" and #c are three values.
    const struct {
        const char* name;
        std::string text;
        const char* key;
        int index;
        const char* expected;
    } cases[] = {
        {"crlf", "a x\r\nb y\rz\r\n", "a", 0, "x"},
        {"crlf keeps cr inside", "a x\r\nb y\rz\r\n", "b", 0, "y\rz"},
        {"blank line between", "a 1\n\nb 2\n", "b", 0, "2"},
        {"spaces-only line", "a 1\n   \t \nb 2", "b", 0, "2"},
        {"tabs and runs", "\t a \t 1  2 ", "a", 1, "2"},
        {"cr only", "a 1\rb 2\r", "b", 0, "2"},
        {"later line overwrites", "a 1 2 3\na 9\n", "a", 0, "9"},
        {"later line keeps rest", "a 1 2 3\na 9\n", "a", 2, "3"},
        {"name chars", "Ab_9 v\n", "Ab_9", 0, "v"},
        {"no final line feed", "a 1", "a", 0, "1"},
        {"values are raw text", "a \"x y\" #c", "a", 2, "#c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = parse(folder.write("p", c.text));
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(list->getString(c.key, "<none>", c.index), c.expected);
    }
    auto empty = parse(folder.write("empty", ""));
    // An empty file is a valid list without properties, not a failure.
    ASSERT_NE(empty, nullptr);
}

TEST(PropertyReaderTest, FailuresAreLogged)
{
    TempFolder folder;
    testsupport::LogCapture log;
    const struct {
        std::string text;
        const char* warning;
    } cases[] = {
        {"a 1\n\n1x 2\n", "PropertyReader::parse: invalid property name \"1x\" at line 3."},
        {"a 1\r\n_b 2\r\n", "PropertyReader::parse: invalid property name \"_b\" at line 2."},
        {"a-b 1", "PropertyReader::parse: invalid property name \"a-b\" at line 1."},
        {"\xc3\xa4 1", "PropertyReader::parse: invalid property name \"\xc3\xa4\" at line 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        EXPECT_EQ(parse(folder.write("bad", c.text)), nullptr);
        EXPECT_EQ(log.single(), c.warning);
    }
    const std::string missing = folder.file("missing");
    EXPECT_EQ(parse(missing), nullptr);
    EXPECT_EQ(log.single(), "PropertyReader::parse: failed to open file \"" + missing + "\".");
    // A folder, or a FIFO on which a plain open waits for ever, is not opened.
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder.path(), fifo}) {
        EXPECT_EQ(parse(path), nullptr);
        // The opener gives the reason first and the reader then reports its own failure. For the
        // missing file above the opener stays silent, so only the reader's message appears.
        EXPECT_EQ(log.take(), (std::vector<std::string>{"open_regular_file: \"" + path + "\" is not a regular file.",
                                  "PropertyReader::parse: failed to open file \"" + path + "\"."}));
    }
}

// A host may run under a locale whose decimal separator is a comma.
TEST(PropertyReaderTest, NumbersIgnoreTheProcessLocale)
{
    // Passing null only queries the locale. The name is copied because a later setlocale may
    // overwrite the returned text.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the set-up script installs de_DE.UTF-8";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // Without this check the test could pass under a locale that still uses a point.
    EXPECT_STREQ(probe, "0,5") << "the locale is in effect";

    TempFolder folder;
    auto list = parse(folder.write("p", "gain 0.5 -1.25e1 0,75\n"));
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getReal("gain", 0.0f, 0), 0.5f);
    EXPECT_FLOAT_EQ(list->getReal("gain", 0.0f, 1), -12.5f);
    // "0,75" reads as 0 because the number stops at the comma. The default of 9 shows that the
    // value was read and not replaced.
    EXPECT_FLOAT_EQ(list->getReal("gain", 9.0f, 2), 0.0f) << "a comma ends the number";
    list->setProperty("out", 2.5f);
    EXPECT_STREQ(list->getString("out"), "2.500000");
    EXPECT_FLOAT_EQ(list->getReal("out"), 2.5f);

    // The locale belongs to the process, so later tests would inherit the comma.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
