#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "ui/base/Rectangle.h"
#include "util/MallocText.h"

namespace ui {

class FontCache;
class FontFile;
class FontMetrics;
class GlyphVector;
class LineMetrics;

// Style bits of a font, exported to scripts.
enum FontStyle : int32_t {
    FONT_STYLE_PLAIN = 0,
    FONT_STYLE_BOLD = 1,
    FONT_STYLE_ITALIC = 2,
    FONT_STYLE_UNDERLINE = 4,
    FONT_STYLE__count = 4,
};

// A description of a font: family, style bits and size in points (pixels at scale 1). It holds
// no font data; a FontCache turns it into a face. Immutable after construction; any thread.
class Font : public Object {
public:
    // A null family is taken as "".
    Font(const char* family, int style, int size);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Equal family text, style, size and font file: a font that names a file never equals one
    // that does not, whichever side is asked.
    virtual bool operator==(const Font& other) const;
    bool operator!=(const Font& other) const { return !(*this == other); }
    // A new font of the same family (and file); the caller holds the only reference.
    virtual Font* deriveFont(int style, int size) const;

    Font* deriveFontWithStyle(int style) const;
    Font* deriveFontWithSize(int size) const;

    // The font of a font file, plain and of size 1, or null when the file cannot be opened as a
    // face. A missing file logs nothing; a file that exists but is no font logs a warning.
    static FontFile* createFont(const char* path);

    const char* getFamily() const { return m_family.get(); }
    int getStyle() const { return m_style; }
    int getSize() const { return m_size; }
    bool isBold() const { return (m_style & FONT_STYLE_BOLD) != 0; }
    bool isItalic() const { return (m_style & FONT_STYLE_ITALIC) != 0; }
    bool isUnderline() const { return (m_style & FONT_STYLE_UNDERLINE) != 0; }
    // The font file this font names, or null for a font found by family.
    virtual const char* getFontFilePath() const;

    // Forwarded to the cache with this font.
    FontMetrics getFontMetrics(FontCache& cache) const;
    LineMetrics getLineMetrics(FontCache& cache) const;
    GlyphVector* createGlyphVector(FontCache& cache, const char* text) const;
    void releaseGlyphVector(FontCache& cache, GlyphVector* vector) const;
    // (0, 0, string width, line height) from the cache's metrics of this font.
    Rectangle getStringBounds(FontCache& cache, const char* text) const;

private:
    util::MallocText m_family;
    int m_style;
    int m_size;
};

} // namespace ui
