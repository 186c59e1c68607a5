/*
 * Describes a font by family, style and size, and loads one from a file through FreeType.
 * Measuring and glyph vectors are left to the FontCache that the caller passes in, so a Font holds
 * no glyph data itself.
 */
#include "ui/graphics/Font.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include "FaceFile.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontFile.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GlyphVector.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Log.h"

namespace ui {

namespace {

// Two null paths count as equal, and a null path differs from any other.
bool samePath(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return std::strcmp(a, b) == 0;
}

bool fileExists(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0;
}

} // namespace

Font::Font(const char* family, int style, int size)
    : m_family(::strdup(family != nullptr ? family : "")), m_style(style), m_size(size)
{
}

Font::~Font() = default;

// The path is compared as well, so fonts with the same name but different files stay distinct.
bool Font::operator==(const Font& other) const
{
    return std::strcmp(m_family.get(), other.m_family.get()) == 0 && m_style == other.m_style
        && m_size == other.m_size && samePath(getFontFilePath(), other.getFontFilePath());
}

// Returns a new object that the caller must release, built from the family name without a file
// path.
Font* Font::deriveFont(int style, int size) const
{
    return new Font(m_family.get(), style, size);
}

Font* Font::deriveFontWithStyle(int style) const
{
    return deriveFont(style, m_size);
}

Font* Font::deriveFontWithSize(int size) const
{
    return deriveFont(m_style, size);
}

const char* Font::getFontFilePath() const
{
    return nullptr;
}

// Opens the file only to check it and read its family name, then closes it. The result has style 0
// and size 1, and is null on failure.
FontFile* Font::createFont(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return nullptr;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to initialise FreeType.";
        return nullptr;
    }
    FontFile* font = nullptr;
    FT_Face face = nullptr;
    if (openFaceFile(library, path, &face) == 0) {
        // A face may have no family name; the file still serves as a font of no family.
        font = new FontFile(path, face->family_name != nullptr ? face->family_name : "", 0, 1);
        // The family name belongs to the face, so the face is released only after the font is
        // built, and before its library.
        FT_Done_Face(face);
    } else if (fileExists(path)) {
        // A path that does not exist yields null without a warning.
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Font: Failed to load font file '" << path << "'.";
    }
    FT_Done_FreeType(library);
    return font;
}

FontMetrics Font::getFontMetrics(FontCache& cache) const
{
    return cache.getFontMetrics(*this);
}

LineMetrics Font::getLineMetrics(FontCache& cache) const
{
    return cache.getLineMetrics(*this);
}

GlyphVector* Font::createGlyphVector(FontCache& cache, const char* text) const
{
    return cache.createGlyphVector(*this, text);
}

void Font::releaseGlyphVector(FontCache& cache, GlyphVector* vector) const
{
    cache.releaseGlyphVector(vector);
}

Rectangle Font::getStringBounds(FontCache& cache, const char* text) const
{
    // Only the width depends on the text; the height is that of a line in this font.
    const int width = cache.getFontMetrics(*this).stringWidth(text);
    const float height = cache.getLineMetrics(*this).getHeight();
    return Rectangle(0.0, 0.0, static_cast<double>(width), static_cast<double>(height));
}

} // namespace ui
