#include "ui/graphics/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include "EmbeddedFaces.h"
#include "FaceFile.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FreeTypeGlyphVector.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/path.h"

// Sections: the entry and its key; finding a face; loading an entry; the cache's operations.

namespace ui {

struct FontCache::_FontEntry {
    FT_Glyph glyphs[FontMetrics::CHARACTER_COUNT] = {};
    FT_Face face = nullptr;
    FontMetrics fontMetrics;
    LineMetrics lineMetrics;
};

namespace {

constexpr int FACE_STYLE_BITS = FONT_STYLE_BOLD | FONT_STYLE_ITALIC;
// The slant of an oblique made from an upright face: tan 12 degrees in 16.16.
constexpr FT_Fixed OBLIQUE_SHEAR = 0x3668;

// The compiled-in face of the family and style, or null. A family whose table has no face of
// the style (Serif has no italics) answers its upright face of the same weight, to be slanted.
const EmbeddedFace* findEmbeddedFace(const char* family, int style, bool& oblique)
{
    const int faceStyle = style & FACE_STYLE_BITS;
    const EmbeddedFace* upright = nullptr;
    for (unsigned i = 0; i < EMBEDDED_FACE_COUNT; ++i) {
        const EmbeddedFace& face = EMBEDDED_FACES[i];
        if (std::strcmp(face.family, family) != 0) {
            continue;
        }
        if (face.style == faceStyle) {
            oblique = false;
            return &face;
        }
        if (upright == nullptr && face.style == (faceStyle & FONT_STYLE_BOLD)) {
            upright = &face;
        }
    }
    oblique = upright != nullptr;
    return upright;
}

// The face of the font: the compiled-in table, then the font's own file, then an installed font
// of the family. Null, with a warning, when none opens.
FT_Face openFace(FT_Library library, const Font& font, bool& oblique)
{
    FT_Face face = nullptr;
    oblique = false;
    if (const EmbeddedFace* embedded = findEmbeddedFace(font.getFamily(), font.getStyle(), oblique)) {
        FT_Open_Args args{};
        args.flags = FT_OPEN_MEMORY;
        args.memory_base = embedded->data;
        args.memory_size = static_cast<FT_Long>(embedded->size);
        if (FT_Open_Face(library, &args, 0, &face) != 0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to open the compiled-in face of '"
                                              << font.getFamily() << "'.";
            return nullptr;
        }
        return face;
    }
    util::MallocText installed;
    const char* path = font.getFontFilePath();
    if (path == nullptr) {
        installed.reset(util::get_font_path(font.getFamily()));
        path = installed.get();
    }
    if (path == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to locate font file for '"
                                          << font.getFamily() << "'.";
        return nullptr;
    }
    if (openFaceFile(library, path, &face) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to load font file '" << path << "'.";
        face = nullptr;
    }
    return face;
}

// A seven-segment face draws its decimal point with no advance of its own, over the gap that
// follows the digit before it. At small sizes that gap is a pixel, and the point merges into the
// digit ("1.4" reads as "14"). Such a point gets room of its own: the face's point squared to
// whole pixels of its own width (in panel units, so that every scale measures alike), standing on
// the baseline after a gap of half that width (at least one unit); the digit after it brings its
// own left bearing. `scale` is device pixels per panel unit.
void givePointRoom(FT_GlyphSlot slot, float scale)
{
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (box.xMax <= box.xMin || box.yMax <= box.yMin) {
        return;
    }
    const double unit = 64.0 * static_cast<double>(scale);
    const double side = std::max(1.0, std::round(static_cast<double>(box.xMax - box.xMin) / unit));
    const double gap = std::max(1.0, std::round(side / 2.0));
    const auto toDevice = [&](double units) { return static_cast<FT_Pos>(std::lround(units * scale)) * 64; };
    const FT_Pos deviceSide = toDevice(side);
    const FT_Pos deviceGap = toDevice(gap);
    FT_Matrix stretch{FT_DivFix(deviceSide, box.xMax - box.xMin), 0, 0, FT_DivFix(deviceSide, box.yMax - box.yMin)};
    FT_Outline_Translate(&slot->outline, -box.xMin, -box.yMin);
    FT_Outline_Transform(&slot->outline, &stretch);
    FT_Outline_Translate(&slot->outline, deviceGap, 0);
    const FT_Pos advance = deviceGap + deviceSide;
    slot->advance.x = advance;
    slot->linearHoriAdvance = advance << 10;
    slot->metrics.horiAdvance = advance;
    slot->metrics.horiBearingX = deviceGap;
    slot->metrics.horiBearingY = deviceSide;
    slot->metrics.width = deviceSide;
    slot->metrics.height = deviceSide;
}

enum class RenderResult { RENDERED, FAILED, OVER_BUDGET };

// Loads and renders the glyph of the code into the face's slot, within the byte budget.
RenderResult renderGlyph(FT_Face face, FT_ULong code, float scale, size_t& budget)
{
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) {
        return RenderResult::FAILED;
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (code == '.' && slot->advance.x == 0) {
            givePointRoom(slot, scale);
        }
        // Checked before rendering, so that a huge outline never gets its bitmap allocated.
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        const double width = static_cast<double>(box.xMax - box.xMin) / 64.0 + 2.0;
        const double height = static_cast<double>(box.yMax - box.yMin) / 64.0 + 2.0;
        if (width * height > static_cast<double>(budget)) {
            return RenderResult::OVER_BUDGET;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            return RenderResult::FAILED;
        }
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        return RenderResult::FAILED;
    }
    const size_t bytes = static_cast<size_t>(std::abs(slot->bitmap.pitch)) * slot->bitmap.rows;
    if (bytes > budget) {
        return RenderResult::OVER_BUDGET;
    }
    budget -= bytes;
    return RenderResult::RENDERED;
}

void freeEntry(FontCache::_FontEntry* entry)
{
    for (FT_Glyph& glyph : entry->glyphs) {
        if (glyph != nullptr) {
            FT_Done_Glyph(glyph);
        }
    }
    if (entry->face != nullptr) {
        FT_Done_Face(entry->face);
    }
    delete entry;
}

} // namespace

bool FontCache::FontKey::operator<(const FontKey& other) const
{
    if (size != other.size) {
        return size < other.size;
    }
    if (style != other.style) {
        return style < other.style;
    }
    if (const int order = family.compare(other.family); order != 0) {
        return order < 0;
    }
    return path < other.path;
}

FontCache::FontKey FontCache::keyOf(const Font& font)
{
    // Underline is drawn, not a face: underlined fonts share the entry of their face.
    const char* path = font.getFontFilePath();
    return FontKey{font.getFamily(), font.getStyle() & ~FONT_STYLE_UNDERLINE, font.getSize(),
                   path != nullptr ? path : ""};
}

FontCache::FontCache(float scale)
    : m_scale(scale)
{
    if (FT_Init_FreeType(&m_library) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "FontCache: Failed to initialise FreeType.";
        m_library = nullptr;
    }
}

FontCache::~FontCache()
{
    m_glyphVectors.clear();
    for (auto& [key, entry] : m_entries) {
        freeEntry(entry);
    }
    m_entries.clear();
    if (m_library != nullptr) {
        FT_Done_FreeType(m_library);
    }
}

FontCache& FontCache::getMeasuringCache()
{
    static FontCache cache(1.0f);
    return cache;
}

FontCache::_FontEntry* FontCache::loadFontEntry(const Font& font)
{
    const float s = m_scale;
    const int size = font.getSize();
    if (m_library == nullptr) {
        return nullptr;
    }
    // A hostile face or a script that asks for many large fonts cannot make the cache grow
    // without bound.
    if (m_glyphBytes >= MAX_CACHE_GLYPH_BYTES) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: The font cache is full; '" << font.getFamily()
                                          << "' of size " << size << " does not load.";
        return nullptr;
    }
    if (!(s * 72.0f >= 1.0f) || size < 1 || static_cast<float>(size) * s > MAX_PIXEL_SIZE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Size " << size << " of '" << font.getFamily()
                                          << "' at scale " << s << " is out of range.";
        return nullptr;
    }
    // 1 and 2: the face.
    bool oblique = false;
    FT_Face face = openFace(m_library, font, oblique);
    if (face == nullptr) {
        return nullptr;
    }
    // 3: one point is s pixels.
    const FT_UInt dpi = static_cast<FT_UInt>(72.0f * s);
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, dpi, dpi) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to set size " << size << " of '"
                                          << font.getFamily() << "'.";
        FT_Done_Face(face);
        return nullptr;
    }
    if (oblique) {
        FT_Matrix shear{0x10000, OBLIQUE_SHEAR, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }
    // 4 and 5: the glyphs of the codes 0 to 127, stopping at the first failure.
    auto* entry = new _FontEntry;
    entry->face = face;
    const double d = 64.0 * s;
    double advances[FontMetrics::CHARACTER_COUNT] = {};
    int maxAdvance = 0;
    int maxAscent = 0;
    int maxDescent = 0;
    const size_t allowed = std::min(MAX_FONT_GLYPH_BYTES, MAX_CACHE_GLYPH_BYTES - m_glyphBytes);
    size_t budget = allowed;
    for (int c = 0; c < FontMetrics::CHARACTER_COUNT; ++c) {
        const RenderResult result = renderGlyph(face, static_cast<FT_ULong>(c), s, budget);
        if (result != RenderResult::RENDERED || FT_Get_Glyph(face->glyph, &entry->glyphs[c]) != 0) {
            if (result != RenderResult::OVER_BUDGET) {
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to render code " << c << " of '"
                                                  << font.getFamily() << "'.";
            } else if (allowed < MAX_FONT_GLYPH_BYTES) {
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: The font cache is full; '" << font.getFamily()
                                                  << "' of size " << size << " does not load.";
            } else {
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: The glyphs of '" << font.getFamily()
                                                  << "' of size " << size << " are too large.";
            }
            freeEntry(entry);
            return nullptr;
        }
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        advances[c] = static_cast<double>(metrics.horiAdvance) / d;
        const int a = static_cast<int>(static_cast<double>(metrics.horiBearingY) / d);
        const int t = static_cast<int>(static_cast<double>(metrics.height) / d);
        maxAdvance = std::max(maxAdvance, static_cast<int>(advances[c]));
        maxAscent = std::max(maxAscent, a);
        maxDescent = std::max(maxDescent, t - a);
    }
    // 6 and 7: the line from the face's size metrics.
    const FT_Size_Metrics& sizeMetrics = face->size->metrics;
    const double ascent = static_cast<double>(sizeMetrics.ascender) / d;
    const double descent = static_cast<double>(sizeMetrics.descender) / d;
    const double leading = static_cast<double>(sizeMetrics.height) / d - ascent + descent;
    entry->fontMetrics = FontMetrics(advances, static_cast<int>(ascent), static_cast<int>(descent),
                                     static_cast<int>(leading), maxAdvance, maxAscent, maxDescent);
    entry->lineMetrics = LineMetrics(static_cast<float>(ascent), static_cast<float>(descent),
                                     static_cast<float>(leading));
    m_glyphBytes += allowed - budget;
    return entry;
}

FontCache::_FontEntry* FontCache::getFontEntry(const Font& font)
{
    FontKey key = keyOf(font);
    std::lock_guard<std::mutex> lock(m_entryLock);
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        return found->second;
    }
    _FontEntry* entry = loadFontEntry(font);
    if (entry != nullptr) {
        m_entries.emplace(std::move(key), entry);
    }
    return entry;
}

FontMetrics FontCache::getFontMetrics(const Font& font)
{
    const _FontEntry* entry = getFontEntry(font);
    return entry != nullptr ? entry->fontMetrics : FontMetrics();
}

LineMetrics FontCache::getLineMetrics(const Font& font)
{
    const _FontEntry* entry = getFontEntry(font);
    return entry != nullptr ? entry->lineMetrics : LineMetrics();
}

std::list<FontCache::GlyphVectorItem>::iterator FontCache::findGlyphVector(const FontKey& font,
                                                                          const char* text)
{
    return std::find_if(m_glyphVectors.begin(), m_glyphVectors.end(), [&](const GlyphVectorItem& item) {
        return item.text == text && !(item.font < font) && !(font < item.font);
    });
}

GlyphVector* FontCache::createGlyphVector(const Font& font, const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    FontKey key = keyOf(font);
    {
        std::lock_guard<std::mutex> lock(m_glyphVectorLock);
        if (auto item = findGlyphVector(key, text); item != m_glyphVectors.end()) {
            m_glyphVectors.splice(m_glyphVectors.begin(), m_glyphVectors, item);
            // A copy of the list's reference goes to the caller.
            return util::Ref<FreeTypeGlyphVector>(item->vector).release();
        }
    }
    // Built without the list's lock; the entry's glyphs never change once loaded.
    const _FontEntry* entry = getFontEntry(font);
    if (entry == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    std::vector<FT_Glyph> glyphs(length, nullptr);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        // Bytes beyond the table are undefined glyphs: no pixels, no advance.
        glyphs[i] = code < FontMetrics::CHARACTER_COUNT ? entry->glyphs[code] : nullptr;
    }
    auto vector =
        util::Ref<FreeTypeGlyphVector>::adopt(new FreeTypeGlyphVector(glyphs.data(), static_cast<unsigned>(length)));

    std::lock_guard<std::mutex> lock(m_glyphVectorLock);
    // Another thread may have inserted the same text meanwhile: the newer vector replaces it.
    if (auto item = findGlyphVector(key, text); item != m_glyphVectors.end()) {
        m_glyphVectorBytes -= item->bytes;
        m_glyphVectors.erase(item);
    }
    const size_t bytes = vector->getByteSize() + length;
    m_glyphVectors.push_front(GlyphVectorItem{std::move(key), text, vector, bytes});
    m_glyphVectorBytes += bytes;
    while (m_glyphVectors.size() > 1
           && (m_glyphVectors.size() > MAX_GLYPH_VECTORS || m_glyphVectorBytes > MAX_GLYPH_VECTOR_BYTES)) {
        m_glyphVectorBytes -= m_glyphVectors.back().bytes;
        m_glyphVectors.pop_back();
    }
    return vector.release();
}

void FontCache::releaseGlyphVector(GlyphVector* vector)
{
    auto* object = dynamic_cast<FreeTypeGlyphVector*>(vector);
    if (object == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_glyphVectorLock);
    const auto callers = util::Ref<FreeTypeGlyphVector>::adopt(object);
}

} // namespace ui
