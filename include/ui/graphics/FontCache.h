#pragma once

#include <list>
#include <map>
#include <mutex>
#include <cstddef>
#include <string>

#include "ui/base/Object.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Ref.h"

// FreeType's own handle type, declared here so that users need not see FreeType's headers.
typedef struct FT_LibraryRec_* FT_Library;

namespace ui {

class Font;
class FreeTypeGlyphVector;
class GlyphVector;

// Faces and pre-rendered glyphs of the codes 0 to 127 at one rasterisation scale, one entry per
// font that loads. A face is found in the compiled-in table, then in the font's file, then among
// the installed fonts. Any thread: one lock guards the entries and one the glyph-vector list.
class FontCache : public Object {
public:
    static constexpr unsigned MAX_GLYPH_VECTORS = 256;
    // The glyph-vector list also drops its least recently used vectors beyond this many bytes.
    static constexpr size_t MAX_GLYPH_VECTOR_BYTES = size_t(64) << 20;
    // Largest rasterised size in pixels (size times scale); larger fonts do not load.
    static constexpr int MAX_PIXEL_SIZE = 1024;
    // Glyph bitmap bytes of one font, and of all fonts of the cache; fonts beyond do not load.
    static constexpr size_t MAX_FONT_GLYPH_BYTES = size_t(64) << 20;
    static constexpr size_t MAX_CACHE_GLYPH_BYTES = size_t(256) << 20;

    struct _FontEntry;

    explicit FontCache(float scale);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The process-wide cache at scale 1 that components use to measure text. Any thread.
    static FontCache& getMeasuringCache();

    float getScale() const { return m_scale; }
    // Zero metrics when the font does not load.
    FontMetrics getFontMetrics(const Font& font);
    // (0, 0, 0) when the font does not load.
    LineMetrics getLineMetrics(const Font& font);
    // The glyphs of the text's bytes with one reference for the caller, or null for a null text
    // or a font that does not load.
    GlyphVector* createGlyphVector(const Font& font, const char* text);
    // Releases the caller's reference.
    void releaseGlyphVector(GlyphVector* vector);
    // The entry of the font, loaded on a miss; null when it does not load (tried again on the
    // next request). The entry lives as long as the cache.
    _FontEntry* getFontEntry(const Font& font);

private:
    struct FontKey {
        std::string family;
        int style;
        int size;
        std::string path;
        bool operator<(const FontKey& other) const;
    };
    struct GlyphVectorItem {
        FontKey font;
        std::string text;
        util::Ref<FreeTypeGlyphVector> vector;
        size_t bytes;
    };

    // Underline is drawn, not a face: the key leaves it out. Fonts of different files differ.
    static FontKey keyOf(const Font& font);
    // Under the glyph-vector lock: the item of the font and text, or the list's end.
    std::list<GlyphVectorItem>::iterator findGlyphVector(const FontKey& font, const char* text);
    // Under the entry lock.
    _FontEntry* loadFontEntry(const Font& font);

    FT_Library m_library = nullptr;
    std::map<FontKey, _FontEntry*> m_entries;
    size_t m_glyphBytes = 0;
    std::mutex m_entryLock;
    std::list<GlyphVectorItem> m_glyphVectors;
    size_t m_glyphVectorBytes = 0;
    std::mutex m_glyphVectorLock;
    float m_scale;
};

} // namespace ui
