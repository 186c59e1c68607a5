/*
 * Exercises fonts as values, font files as a source of fonts, and the arithmetic of font metrics.
 * Fonts are made directly, derived from one another or read from a file, and are held by an owner
 * that releases its reference at the end of scope. Measuring goes through a cache that each test
 * makes for itself, while the metrics tests build their tables by hand and need no font. Tests of
 * bad files capture the log, because a null result alone does not tell a missing file from a
 * broken one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "TestSupport.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontFile.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/LineMetrics.h"
#include "util/RefCount.h"

// fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this hook up by its plain C name, hence the extern "C". Each line of the
    // string is one rule, here dropping leaks whose stack passes through a module of that name.
    return "leak:libfontconfig.so\n";
}

namespace {

using fonttest::VERA_DIR;

// Owns the one reference a factory hands out.
struct Releaser {
    void operator()(util::RefCount* object) const { util::release(object); }
};
// Releases a reference where a plain unique_ptr would delete, so an object that something else
// still references survives. A null result may be held too, since unique_ptr does not call its
// deleter for null.
template <class T>
using Held = std::unique_ptr<T, Releaser>;

TEST(FontTest, StyleBits)
{
    const struct {
        int style;
        bool bold, italic, underline;
    } cases[] = {
        {ui::FONT_STYLE_PLAIN, false, false, false},
        {ui::FONT_STYLE_BOLD, true, false, false},
        {ui::FONT_STYLE_ITALIC, false, true, false},
        {ui::FONT_STYLE_UNDERLINE, false, false, true},
        {ui::FONT_STYLE_BOLD | ui::FONT_STYLE_ITALIC | ui::FONT_STYLE_UNDERLINE, true, true, true},
    };
    for (const auto& c : cases) {
        Held<ui::Font> font(new ui::Font("SansSerif", c.style, 12));
        EXPECT_EQ(font->isBold(), c.bold) << c.style;
        EXPECT_EQ(font->isItalic(), c.italic) << c.style;
        EXPECT_EQ(font->isUnderline(), c.underline) << c.style;
    }
}

TEST(FontTest, FamilyIsCopiedAndNullIsEmpty)
{
    char family[] = "Serif";
    Held<ui::Font> font(new ui::Font(family, 0, 10));
    // Changing the caller's buffer after construction shows whether the font has its own copy: a
    // kept pointer would now read "Xerif".
    family[0] = 'X';
    EXPECT_STREQ(font->getFamily(), "Serif");
    Held<ui::Font> unnamed(new ui::Font(nullptr, 0, 10));
    EXPECT_STREQ(unnamed->getFamily(), "");
}

// Equality is symmetric: every pair answers the same whichever side is asked.
TEST(FontTest, EqualityIsSymmetric)
{
    Held<ui::Font> a(new ui::Font("SansSerif", 1, 12));
    Held<ui::Font> same(new ui::Font("SansSerif", 1, 12));
    Held<ui::Font> otherFamily(new ui::Font("Serif", 1, 12));
    Held<ui::Font> otherStyle(new ui::Font("SansSerif", 0, 12));
    Held<ui::Font> otherSize(new ui::Font("SansSerif", 1, 13));
    // The file fonts match the first font in family, style and size, so only the path can tell
    // them apart.
    Held<ui::Font> file(new ui::FontFile("/fonts/a.ttf", "SansSerif", 1, 12));
    Held<ui::Font> sameFile(new ui::FontFile("/fonts/a.ttf", "SansSerif", 1, 12));
    Held<ui::Font> otherFile(new ui::FontFile("/fonts/b.ttf", "SansSerif", 1, 12));
    const struct {
        const ui::Font* left;
        const ui::Font* right;
        bool equal;
    } cases[] = {
        {a.get(), same.get(), true},
        {a.get(), otherFamily.get(), false},
        {a.get(), otherStyle.get(), false},
        {a.get(), otherSize.get(), false},
        {a.get(), file.get(), false},
        {file.get(), sameFile.get(), true},
        {file.get(), otherFile.get(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(*cases[i].left == *cases[i].right, cases[i].equal) << "case " << i;
        EXPECT_EQ(*cases[i].right == *cases[i].left, cases[i].equal) << "case " << i << " reversed";
    }
}

TEST(FontTest, DerivedFontsKeepFamilyAndFile)
{
    Held<ui::Font> font(new ui::Font("Monospaced", 0, 12));
    Held<ui::Font> bold(font->deriveFontWithStyle(ui::FONT_STYLE_BOLD));
    EXPECT_STREQ(bold->getFamily(), "Monospaced");
    EXPECT_EQ(bold->getStyle(), ui::FONT_STYLE_BOLD);
    EXPECT_EQ(bold->getSize(), 12);
    // The derived font arrives with exactly one reference, which the holder gives back; a second
    // one would leak it.
    EXPECT_EQ(bold->getRefCount(), 1);

    Held<ui::Font> file(new ui::FontFile("/fonts/a.ttf", "Face", 2, 9));
    Held<ui::Font> larger(file->deriveFontWithSize(20));
    // The result comes back as a plain Font, so the cast proves that a font derived from a file is
    // still a file font and has not lost its path.
    const auto* derived = dynamic_cast<const ui::FontFile*>(larger.get());
    ASSERT_NE(derived, nullptr);
    EXPECT_STREQ(derived->getPath(), "/fonts/a.ttf");
    EXPECT_STREQ(derived->getFamily(), "Face");
    EXPECT_EQ(derived->getStyle(), 2);
    EXPECT_EQ(derived->getSize(), 20);
}

TEST(FontTest, CreateFontReadsTheFamilyAndStartsPlainAtSizeOne)
{
    testsupport::LogCapture log;
    Held<ui::FontFile> font(ui::Font::createFont((VERA_DIR + "VeraBd.ttf").c_str()));
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->getFamily(), "Bitstream Vera Sans");
    EXPECT_EQ(font->getPath(), VERA_DIR + "VeraBd.ttf");
    // The file holds the bold face, yet the style starts at 0: it is not taken from the face.
    EXPECT_EQ(font->getStyle(), 0);
    EXPECT_EQ(font->getSize(), 1);
    EXPECT_TRUE(log.take().empty());
}

TEST(FontTest, CreateFontOfAMissingFileIsNullAndSilent)
{
    testsupport::LogCapture log;
    EXPECT_EQ(ui::Font::createFont("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(ui::Font::createFont(nullptr), nullptr);
    EXPECT_TRUE(log.take().empty());
}

TEST(FontTest, CreateFontOfABrokenFileIsNullAndLogged)
{
    testsupport::TempFolder folder;
    const std::string vera = testsupport::readAll(VERA_DIR + "Vera.ttf");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.ttf", vera.substr(0, 200)},
        {"text.ttf", "This is no font at all.\n"},
        {"empty.ttf", ""},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case means that single() sees that file's message alone.
        testsupport::LogCapture log;
        const std::string path = folder.write(c.name, c.bytes);
        EXPECT_EQ(ui::Font::createFont(path.c_str()), nullptr) << c.name;
        EXPECT_EQ(log.single(), "Font: Failed to load font file '" + path + "'.") << c.name;
    }
}

// A FIFO named as a font file, on which a plain open waits for ever, is refused, logged: when a
// font is made from it and when a font's file is swapped for one before its face is opened.
TEST(FontTest, AFifoAsAFontFileIsRefusedAndLogged)
{
    testsupport::TempFolder folder;
    const std::string fifo = folder.file("pipe.ttf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string refused = "open_regular_file: \"" + fifo + "\" is not a regular file.";
    {
        testsupport::LogCapture log;
        EXPECT_EQ(ui::Font::createFont(fifo.c_str()), nullptr);
        const std::vector<std::string> lines = log.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(refused), std::string::npos) << lines[0];
    }
    const std::string path = folder.write("swapped.ttf", testsupport::readAll(VERA_DIR + "Vera.ttf"));
    Held<ui::FontFile> font(ui::Font::createFont(path.c_str()));
    ASSERT_NE(font, nullptr);
    // The sized font is derived while the path still names a regular file, so the cache is the one
    // to meet the FIFO.
    Held<ui::Font> sized(font->deriveFontWithSize(12));
    // mkfifo fails on a path that exists, so the regular file has to go first.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    // The metrics are dropped on purpose: the call is there to make the cache open the file.
    sized->getFontMetrics(cache);
    const std::vector<std::string> lines = log.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("open_regular_file: \"" + path + "\" is not a regular file."), std::string::npos)
        << lines[0];
}

// A face without a name table has no family name: the font file still works, with family "".
TEST(FontTest, CreateFontOfAFaceWithoutFamilyName)
{
    std::string bytes = testsupport::readAll(VERA_DIR + "Vera.ttf");
    const size_t tag = bytes.find("name");
    ASSERT_NE(tag, std::string::npos);
    // An sfnt file opens with a 12-byte header and 16-byte table records, so 17 records end at
    // byte 284. A match beyond that would be other data and not the table's tag.
    ASSERT_LT(tag, 12u + 16u * 17u);
    // Renaming the tag to "nbme" hides the table from a lookup by name. No byte moves, so the
    // offsets of the other tables still hold and the glyphs measure as in the untouched file.
    bytes[tag + 1] = 'b';
    testsupport::TempFolder folder;
    const std::string path = folder.write("unnamed.ttf", bytes);

    Held<ui::FontFile> font(ui::Font::createFont(path.c_str()));
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->getFamily(), "");
    ui::FontCache cache(1.0f);
    Held<ui::Font> sized(font->deriveFontWithSize(12));
    fonttest::ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    EXPECT_EQ(sized->getFontMetrics(cache).charWidth('W'), static_cast<int>(reference.advance('W')));
}

TEST(FontTest, StringBoundsAreWidthAndLineHeight)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 12));
    const ui::FontMetrics metrics = font->getFontMetrics(cache);
    const ui::LineMetrics line = font->getLineMetrics(cache);
    const ui::Rectangle bounds = font->getStringBounds(cache, "Level -14 dB");
    // The width is the truncated whole-pixel string width and the height is the line's float
    // height, both widened to double, so exact comparison works.
    EXPECT_EQ(bounds, ui::Rectangle(0.0, 0.0, double(metrics.stringWidth("Level -14 dB")), double(line.getHeight())));
    EXPECT_GT(bounds.width, 0.0);
}

TEST(FontMetricsTest, HeightsAndLineMetrics)
{
    double advances[128] = {};
    // The descent is negative below the baseline and is subtracted: 9 - (-3) + 1 gives the height
    // of 13.
    const ui::FontMetrics metrics(advances, 9, -3, 1, 0, 0, 0);
    EXPECT_EQ(metrics.getHeight(), 13);
    const ui::LineMetrics line = metrics.getLineMetrics();
    EXPECT_FLOAT_EQ(line.getAscent(), 9.0f);
    EXPECT_FLOAT_EQ(line.getDescent(), -3.0f);
    EXPECT_FLOAT_EQ(line.getLeading(), 1.0f);
    EXPECT_FLOAT_EQ(ui::LineMetrics(9.0f, -3.0f, 1.0f).getHeight(), 13.0f);
    EXPECT_FLOAT_EQ(ui::LineMetrics().getHeight(), 0.0f);
}

TEST(FontMetricsTest, WidthsSumInDoubleAndTruncate)
{
    double advances[128] = {};
    advances['a'] = 6.6;
    advances['b'] = 7.7;
    // Code 127 is the last entry of the 128, so it checks the upper edge of the table.
    advances[127] = 3.5;
    const ui::FontMetrics metrics(advances, 9, -3, 1, 7, 9, 3);
    // Truncating each character would give 18 for "aaa" instead of 19. The literal with \xe9 is
    // split because a hex escape takes every hex digit that follows, and the "b" would become part
    // of it.
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"a", 6},
        {"ab", 14},       // 14.3, not 6 + 7
        {"aaa", 19},      // 19.8
        {"\x7f", 3},
        {"a\xe9" "b", 14},  // a byte beyond the table measures nothing
        {"\x80\xff", 0},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is not allowed, so the null case prints a word instead.
        EXPECT_EQ(metrics.stringWidth(c.text), c.width) << (c.text != nullptr ? c.text : "null");
    }
    EXPECT_EQ(metrics.charWidth('b'), 7);
    // Where char is signed, bytes from 0x80 up are negative: -23 is 0xe9 and -128 is 0x80. They
    // must measure 0 and not index in front of the table.
    EXPECT_EQ(metrics.charWidth(static_cast<char>(-23)), 0);
    EXPECT_EQ(metrics.charWidth(static_cast<char>(-128)), 0);
    EXPECT_EQ(metrics.charWidth('\x7f'), 3);
}

TEST(FontMetricsTest, DefaultIsAllZero)
{
    const ui::FontMetrics metrics;
    EXPECT_EQ(metrics.stringWidth("Anything"), 0);
    EXPECT_EQ(metrics.getHeight(), 0);
    EXPECT_EQ(metrics.getMaxAdvance() + metrics.getMaxAscent() + metrics.getMaxDescent(), 0);
}

} // namespace
