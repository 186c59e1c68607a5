#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "FontTestSupport.h"
#include "TestSupport.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontFile.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/FreeTypeGlyphVector.h"
#include "ui/graphics/GlyphVector.h"
#include "ui/graphics/LineMetrics.h"
#include "util/RefCount.h"

namespace {

using fonttest::DSEG_DIR;
using fonttest::ReferenceFace;
using fonttest::VERA_DIR;

struct Releaser {
    void operator()(util::RefCount* object) const { util::release(object); }
};
template <class T>
using Held = std::unique_ptr<T, Releaser>;

// Every code's width, the line and the maxima against FreeType's own figures for the file. A
// point that the face draws with no advance (a seven-segment face's) has room of its own: a
// width, counted in the string's.
void expectMetricsOf(const ui::FontMetrics& metrics, const ui::LineMetrics& line, const ReferenceFace& reference)
{
    ASSERT_TRUE(reference.ok());
    double printable = 0.0;
    int maxAdvance = 0;
    int maxAscent = 0;
    int maxDescent = 0;
    for (unsigned c = 0; c < 128; ++c) {
        const FT_GlyphSlot slot = reference.render(c);
        ASSERT_NE(slot, nullptr);
        double advance = static_cast<double>(slot->metrics.horiAdvance) / reference.unit();
        const int ascent = static_cast<int>(static_cast<double>(slot->metrics.horiBearingY) / reference.unit());
        const int height = static_cast<int>(static_cast<double>(slot->metrics.height) / reference.unit());
        if (c == '.' && advance == 0.0) {
            EXPECT_GT(metrics.charWidth('.'), 0);
            advance = metrics.charWidth('.');
        }
        EXPECT_EQ(metrics.charWidth(static_cast<char>(c)), static_cast<int>(advance)) << "code " << c;
        printable += (c >= 32 && c < 127) ? advance : 0.0;
        maxAdvance = std::max(maxAdvance, static_cast<int>(advance));
        maxAscent = std::max(maxAscent, ascent);
        maxDescent = std::max(maxDescent, height - ascent);
    }
    std::string text;
    for (char c = 32; c < 127; ++c) {
        text += c;
    }
    EXPECT_EQ(metrics.stringWidth(text.c_str()), static_cast<int>(printable));
    EXPECT_EQ(metrics.getMaxAdvance(), maxAdvance);
    EXPECT_EQ(metrics.getMaxAscent(), maxAscent);
    EXPECT_EQ(metrics.getMaxDescent(), maxDescent);
    const double leading = reference.height() - reference.ascent() + reference.descent();
    EXPECT_EQ(metrics.getAscent(), static_cast<int>(reference.ascent()));
    EXPECT_EQ(metrics.getDescent(), static_cast<int>(reference.descent()));
    EXPECT_EQ(metrics.getLeading(), static_cast<int>(leading));
    EXPECT_FLOAT_EQ(line.getAscent(), static_cast<float>(reference.ascent()));
    EXPECT_FLOAT_EQ(line.getDescent(), static_cast<float>(reference.descent()));
    EXPECT_FLOAT_EQ(line.getLeading(), static_cast<float>(leading));
}

// The compiled-in faces are the installed files: every family and style finds its face, and the
// figures are FreeType's own for that file. Serif has no italics: its italics slant the upright
// face, whose metrics they keep.
TEST(FontCacheTest, CompiledInFacesForEveryFamilyAndStyle)
{
    const struct {
        const char* family;
        int style;
        std::string file;
    } cases[] = {
        {"Digital", 0, DSEG_DIR + "DSEG7Classic-Regular.ttf"},
        {"Digital", 1, DSEG_DIR + "DSEG7Classic-Bold.ttf"},
        {"Digital", 2, DSEG_DIR + "DSEG7Classic-Italic.ttf"},
        {"Digital", 3, DSEG_DIR + "DSEG7Classic-BoldItalic.ttf"},
        {"Monospaced", 0, VERA_DIR + "VeraMono.ttf"},
        {"Monospaced", 1, VERA_DIR + "VeraMoBd.ttf"},
        {"Monospaced", 2, VERA_DIR + "VeraMoIt.ttf"},
        {"Monospaced", 3, VERA_DIR + "VeraMoBI.ttf"},
        {"SansSerif", 0, VERA_DIR + "Vera.ttf"},
        {"SansSerif", 1, VERA_DIR + "VeraBd.ttf"},
        {"SansSerif", 2, VERA_DIR + "VeraIt.ttf"},
        {"SansSerif", 3, VERA_DIR + "VeraBI.ttf"},
        {"Serif", 0, VERA_DIR + "VeraSe.ttf"},
        {"Serif", 1, VERA_DIR + "VeraSeBd.ttf"},
        {"Serif", 2, VERA_DIR + "VeraSe.ttf"},
        {"Serif", 3, VERA_DIR + "VeraSeBd.ttf"},
    };
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " style " + std::to_string(c.style));
        Held<ui::Font> font(new ui::Font(c.family, c.style, 12));
        ASSERT_NE(cache.getFontEntry(*font), nullptr);
        expectMetricsOf(cache.getFontMetrics(*font), cache.getLineMetrics(*font), ReferenceFace(c.file, 12));
    }
    EXPECT_TRUE(log.take().empty());
}

// Known figures of Bitstream Vera Sans at 12 points, hinted: 'M' advances 10 pixels; the face's
// line is 14 pixels with an ascender of 12 and a descender of 3, so the leading is -1.
TEST(FontCacheTest, VeraAtTwelvePoints)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 12));
    const ui::FontMetrics metrics = cache.getFontMetrics(*font);
    ReferenceFace reference(VERA_DIR + "Vera.ttf", 12);
    EXPECT_EQ(metrics.charWidth('M'), static_cast<int>(reference.advance('M')));
    EXPECT_EQ(metrics.charWidth('M'), 10);
    EXPECT_EQ(metrics.getAscent(), 12);
    EXPECT_EQ(metrics.getDescent(), -3);
    EXPECT_EQ(metrics.getLeading(), -1);
    EXPECT_EQ(metrics.getHeight(), 14);
}

// Underline is drawn, not a face: underlined fonts keep their compiled-in face.
TEST(FontCacheTest, UnderlinedFontsFindTheirFace)
{
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    Held<ui::Font> plain(new ui::Font("SansSerif", ui::FONT_STYLE_BOLD, 12));
    Held<ui::Font> underlined(new ui::Font("SansSerif", ui::FONT_STYLE_BOLD | ui::FONT_STYLE_UNDERLINE, 12));
    expectMetricsOf(cache.getFontMetrics(*underlined), cache.getLineMetrics(*underlined),
                    ReferenceFace(VERA_DIR + "VeraBd.ttf", 12));
    EXPECT_EQ(cache.getFontEntry(*underlined), cache.getFontEntry(*plain));
    EXPECT_TRUE(log.take().empty());
}

// The slanted Serif italic leans right: its bar covers more columns than the upright one.
TEST(FontCacheTest, SerifItalicIsSlanted)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> upright(new ui::Font("Serif", 0, 24));
    Held<ui::Font> italic(new ui::Font("Serif", ui::FONT_STYLE_ITALIC, 24));
    ui::GlyphVector* a = upright->createGlyphVector(cache, "|");
    ui::GlyphVector* b = italic->createGlyphVector(cache, "|");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const ui::GlyphBitmap straight = a->getGlyphBitmap(0);
    const ui::GlyphBitmap slanted = b->getGlyphBitmap(0);
    EXPECT_EQ(slanted.height, straight.height);
    // A slant of tan 12 degrees (0.21) widens a vertical bar by a fifth of its height.
    EXPECT_GE(slanted.width, straight.width + straight.height / 6);
    EXPECT_EQ(a->getGlyphMetrics(0).getAdvanceX(), b->getGlyphMetrics(0).getAdvanceX());
    cache.releaseGlyphVector(a);
    cache.releaseGlyphVector(b);
}

TEST(FontCacheTest, EqualFontsShareOneEntry)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> a(new ui::Font("Monospaced", 0, 11));
    Held<ui::Font> b(new ui::Font("Monospaced", 0, 11));
    Held<ui::Font> larger(new ui::Font("Monospaced", 0, 12));
    ASSERT_NE(cache.getFontEntry(*a), nullptr);
    EXPECT_EQ(cache.getFontEntry(*a), cache.getFontEntry(*b));
    EXPECT_NE(cache.getFontEntry(*a), cache.getFontEntry(*larger));
}

// A font file of a compiled-in family and style gets the compiled-in face, not its file.
TEST(FontCacheTest, FontFileOfACompiledInFamilyUsesTheCompiledInFace)
{
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::FontFile("/no/such/file.ttf", "Serif", 0, 12));
    expectMetricsOf(cache.getFontMetrics(*font), cache.getLineMetrics(*font), ReferenceFace(VERA_DIR + "VeraSe.ttf", 12));
    EXPECT_TRUE(log.take().empty());
}

// Fonts of one family name but different files are different fonts; a font of no file is
// found among the installed fonts.
TEST(FontCacheTest, FilesAndInstalledFontsKeepTheirOwnEntries)
{
    ui::FontCache cache(1.0f);
    const std::string sans = VERA_DIR + "Vera.ttf";
    const std::string mono = VERA_DIR + "VeraMono.ttf";
    Held<ui::Font> sansFile(new ui::FontFile(sans.c_str(), "Bitstream Vera Sans Mono", 0, 12));
    Held<ui::Font> monoFile(new ui::FontFile(mono.c_str(), "Bitstream Vera Sans Mono", 0, 12));
    Held<ui::Font> installed(new ui::Font("Bitstream Vera Sans Mono", 0, 12));
    ReferenceFace sansReference(sans, 12);
    ReferenceFace monoReference(mono, 12);
    for (const char c : {'i', 'W', '.'}) {
        EXPECT_EQ(cache.getFontMetrics(*sansFile).charWidth(c), static_cast<int>(sansReference.advance(c))) << c;
        EXPECT_EQ(cache.getFontMetrics(*monoFile).charWidth(c), static_cast<int>(monoReference.advance(c))) << c;
        EXPECT_EQ(cache.getFontMetrics(*installed).charWidth(c), static_cast<int>(monoReference.advance(c))) << c;
    }
    EXPECT_NE(cache.getFontMetrics(*sansFile).charWidth('i'), cache.getFontMetrics(*monoFile).charWidth('i'));
}

TEST(FontCacheTest, UnknownFamilyLogsEveryRequestAndMeasuresZero)
{
    testsupport::LogCapture log;
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("No Such Family", 0, 12));
    for (int request = 0; request < 2; ++request) {
        const ui::FontMetrics metrics = cache.getFontMetrics(*font);
        EXPECT_EQ(metrics.stringWidth("Text"), 0);
        EXPECT_EQ(metrics.getHeight(), 0);
        EXPECT_EQ(log.single(), "Font: Failed to locate font file for 'No Such Family'.");
    }
    EXPECT_FLOAT_EQ(cache.getLineMetrics(*font).getHeight(), 0.0f);
    EXPECT_EQ(cache.createGlyphVector(*font, "Text"), nullptr);
}

// Broken and hostile files fail with a warning and leave no entry. The huge face claims 16 units
// per em, so that its glyphs would take hundreds of megabytes of bitmaps at 12 points.
TEST(FontCacheTest, BrokenFontFilesFailWithAWarning)
{
    testsupport::TempFolder folder;
    const std::string vera = testsupport::readAll(VERA_DIR + "Vera.ttf");
    std::string huge = vera;
    const size_t head = huge.find("head");
    ASSERT_NE(head, std::string::npos);
    const auto offset = static_cast<size_t>(static_cast<unsigned char>(huge[head + 8])) << 24
        | static_cast<size_t>(static_cast<unsigned char>(huge[head + 9])) << 16
        | static_cast<size_t>(static_cast<unsigned char>(huge[head + 10])) << 8
        | static_cast<size_t>(static_cast<unsigned char>(huge[head + 11]));
    huge[offset + 18] = 0;   // unitsPerEm, big-endian, from 2048 to 16
    huge[offset + 19] = 16;
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"truncated.ttf", vera.substr(0, 300), "Font: Failed to load font file"},
        {"half.ttf", vera.substr(0, vera.size() / 2), "Font: Failed to"},
        {"text.ttf", "Not a font.", "Font: Failed to load font file"},
        {"huge.ttf", huge, "of size 12 are too large."},
    };
    ui::FontCache cache(1.0f);
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        const std::string path = folder.write(c.name, c.bytes);
        Held<ui::Font> font(new ui::FontFile(path.c_str(), c.name, 0, 12));
        EXPECT_EQ(cache.getFontEntry(*font), nullptr) << c.name;
        const std::vector<std::string> lines = log.take();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

// Fonts that would take the cache beyond its bytes do not load; the fonts already there stay.
TEST(FontCacheTest, CacheStopsLoadingWhenFull)
{
    ui::FontCache cache(1.0f);
    std::vector<Held<ui::Font>> fonts;
    std::string message;
    for (int size = ui::FontCache::MAX_PIXEL_SIZE; message.empty() && size > 1000; --size) {
        testsupport::LogCapture log;
        fonts.emplace_back(new ui::Font("SansSerif", 0, size));
        if (cache.getFontEntry(*fonts.back()) == nullptr) {
            message = log.single();
        }
    }
    // Glyphs of about 40 MB a font: the fifth or sixth does not fit in 256 MB.
    ASSERT_GE(fonts.size(), 5u);
    ASSERT_LE(fonts.size(), 8u);
    EXPECT_EQ(message, "Font: The font cache is full; 'SansSerif' of size " + std::to_string(fonts.back()->getSize())
                           + " does not load.");
    EXPECT_NE(cache.getFontEntry(*fonts.front()), nullptr);
}

TEST(FontCacheTest, SizesOutOfRangeDoNotLoad)
{
    const struct {
        int size;
        float scale;
    } cases[] = {{0, 1.0f}, {-12, 1.0f}, {ui::FontCache::MAX_PIXEL_SIZE + 1, 1.0f},
                 {ui::FontCache::MAX_PIXEL_SIZE, 2.0f}, {12, 0.0f}, {12, -1.0f}, {12, NAN}};
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        ui::FontCache cache(c.scale);
        Held<ui::Font> font(new ui::Font("SansSerif", 0, c.size));
        EXPECT_EQ(cache.getFontEntry(*font), nullptr) << c.size << " at " << c.scale;
        EXPECT_NE(log.single().find("is out of range."), std::string::npos) << c.size << " at " << c.scale;
    }
}

// At scale 2 a 12-point font is rasterised at 24 pixels, and measures as at scale 1 within rounding.
TEST(FontCacheTest, ScaleTwoRasterisesTwiceAsLargeAndMeasuresTheSame)
{
    ui::FontCache single(1.0f);
    ui::FontCache twice(2.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 12));
    const ui::LineMetrics a = single.getLineMetrics(*font);
    const ui::LineMetrics b = twice.getLineMetrics(*font);
    EXPECT_NEAR(a.getAscent(), b.getAscent(), 0.5);
    EXPECT_NEAR(a.getDescent(), b.getDescent(), 0.5);
    EXPECT_NEAR(a.getHeight(), b.getHeight(), 0.5);
    const char* text = "Peak -3.2 dB";
    EXPECT_NEAR(single.getFontMetrics(*font).stringWidth(text), twice.getFontMetrics(*font).stringWidth(text), 2);
    expectMetricsOf(twice.getFontMetrics(*font), b, ReferenceFace(VERA_DIR + "Vera.ttf", 12, 2.0f));

    ui::GlyphVector* small = single.createGlyphVector(*font, "M");
    ui::GlyphVector* large = twice.createGlyphVector(*font, "M");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_NEAR(large->getGlyphBitmap(0).height, 2 * small->getGlyphBitmap(0).height, 1);
    single.releaseGlyphVector(small);
    twice.releaseGlyphVector(large);
}

// The seven-segment point's room is whole panel units, the same at every scale; the faces whose
// point has an advance keep FreeType's.
TEST(FontCacheTest, PointRoomMeasuresTheSameAtEveryScale)
{
    ui::FontCache single(1.0f);
    ui::FontCache twice(2.0f);
    for (const int size : {10, 14, 20}) {
        Held<ui::Font> digital(new ui::Font("Digital", 0, size));
        const int width = single.getFontMetrics(*digital).charWidth('.');
        EXPECT_GT(width, 0) << size;
        EXPECT_EQ(twice.getFontMetrics(*digital).charWidth('.'), width) << size;
        Held<ui::Font> sans(new ui::Font("SansSerif", 0, size));
        EXPECT_EQ(single.getFontMetrics(*sans).charWidth('.'), static_cast<int>(ReferenceFace(VERA_DIR + "Vera.ttf", size).advance('.'))) << size;
    }
}

TEST(FontCacheTest, SameTextGivesTheSameVectorWithOneMoreReference)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 12));
    Held<ui::Font> equal(new ui::Font("SansSerif", 0, 12));
    EXPECT_EQ(cache.createGlyphVector(*font, nullptr), nullptr);
    ui::GlyphVector* first = cache.createGlyphVector(*font, "-18 dB");
    ASSERT_NE(first, nullptr);
    auto* counted = dynamic_cast<util::RefCount*>(first);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->getRefCount(), 2);
    ui::GlyphVector* second = cache.createGlyphVector(*equal, "-18 dB");
    EXPECT_EQ(second, first);
    EXPECT_EQ(counted->getRefCount(), 3);
    ui::GlyphVector* other = cache.createGlyphVector(*font, "-18 dBFS");
    EXPECT_NE(other, first);
    cache.releaseGlyphVector(second);
    cache.releaseGlyphVector(first);
    cache.releaseGlyphVector(other);
    EXPECT_EQ(counted->getRefCount(), 1);
}

// The list keeps the 256 most recently used vectors and releases the rest.
TEST(FontCacheTest, GlyphVectorListIsBounded)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("Monospaced", 0, 9));
    ui::GlyphVector* oldest = cache.createGlyphVector(*font, "0");
    ASSERT_NE(oldest, nullptr);
    auto* counted = dynamic_cast<util::RefCount*>(oldest);
    for (unsigned i = 1; i < ui::FontCache::MAX_GLYPH_VECTORS; ++i) {
        cache.releaseGlyphVector(cache.createGlyphVector(*font, std::to_string(i).c_str()));
    }
    EXPECT_EQ(counted->getRefCount(), 2);
    cache.releaseGlyphVector(cache.createGlyphVector(*font, "one more"));
    EXPECT_EQ(counted->getRefCount(), 1);
    ui::GlyphVector* again = cache.createGlyphVector(*font, "0");
    EXPECT_NE(again, oldest);
    cache.releaseGlyphVector(again);
    cache.releaseGlyphVector(oldest);
}

// A glyph vector holds each distinct glyph's pixels once, however long its text.
TEST(FontCacheTest, GlyphVectorsShareRepeatedGlyphs)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 40));
    ui::GlyphVector* one = cache.createGlyphVector(*font, "W");
    const std::string text(10000, 'W');
    ui::GlyphVector* many = cache.createGlyphVector(*font, text.c_str());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    const ui::GlyphBitmap w = one->getGlyphBitmap(0);
    const size_t pixels = w.coverage.size() * sizeof(float);
    ASSERT_GT(pixels, 1000u);
    const size_t size = dynamic_cast<ui::FreeTypeGlyphVector*>(many)->getByteSize();
    EXPECT_LT(size, 2 * pixels + text.size() * 64);
    EXPECT_EQ(many->getGlyphBitmap(9999).coverage, w.coverage);
    cache.releaseGlyphVector(one);
    cache.releaseGlyphVector(many);
}

// The list also stops at its byte bound: two vectors of every glyph of a large font do not both
// stay, but the newest always does.
TEST(FontCacheTest, GlyphVectorListKeepsItsBytesBounded)
{
    ui::FontCache cache(1.0f);
    Held<ui::Font> font(new ui::Font("Serif", 0, 600));
    std::string all;
    for (char c = 33; c < 127; ++c) {
        all += c;
    }
    ui::GlyphVector* first = cache.createGlyphVector(*font, all.c_str());
    ASSERT_NE(first, nullptr);
    auto* counted = dynamic_cast<ui::FreeTypeGlyphVector*>(first);
    ASSERT_GT(counted->getByteSize(), ui::FontCache::MAX_GLYPH_VECTOR_BYTES / 2);
    EXPECT_EQ(counted->getRefCount(), 2);
    ui::GlyphVector* second = cache.createGlyphVector(*font, (all + " ").c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(counted->getRefCount(), 1);
    EXPECT_EQ(dynamic_cast<util::RefCount*>(second)->getRefCount(), 2);
    cache.releaseGlyphVector(first);
    cache.releaseGlyphVector(second);
}

TEST(FontCacheTest, MeasuringCacheIsOneProcessWideCacheAtScaleOne)
{
    ui::FontCache& measuring = ui::FontCache::getMeasuringCache();
    EXPECT_EQ(&measuring, &ui::FontCache::getMeasuringCache());
    EXPECT_FLOAT_EQ(measuring.getScale(), 1.0f);
    Held<ui::Font> font(new ui::Font("SansSerif", 0, 12));
    ui::FontCache fresh(1.0f);
    EXPECT_EQ(measuring.getFontMetrics(*font).stringWidth("Reference level"),
              fresh.getFontMetrics(*font).stringWidth("Reference level"));
    EXPECT_EQ(measuring.getFontEntry(*font), measuring.getFontEntry(*font));
}

} // namespace
