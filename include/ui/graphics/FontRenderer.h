#pragma once

#include <vector>

#include "ui/base/Object.h"
#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Ref.h"

namespace ui {

class Font;
class FontCache;
class BufferedImage;
class Graphics;
class Image;

// Draws the text of one font at one rasterisation scale as textured quads cut from its glyph
// atlas pages, each page an image. Immutable after construction; used under the OpenGL context
// lock of its graphics.
class FontRenderer : public Object {
public:
    // One code's cell in its page (held by the renderer); image is null when the code has no
    // glyph. Device pixels.
    struct Entry {
        Image* image = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
        int advanceX = 0;
        int advanceY = 0;
        int code = 0;
    };

    // The renderer of the font with the cache's glyphs, with one reference for the caller.
    static FontRenderer* createFontRenderer(FontCache& cache, Font* font);

    ~FontRenderer() override;
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // Draws the bytes with their top-left line corner at the origin: blending on with colour
    // modulation, which the caller restores. A null text draws nothing.
    void drawString(Graphics& graphics, const char* text, const Point& origin) const;
    void drawString(Graphics& graphics, const char* text, int x, int y) const;

    Font* getFont() const { return m_font.get(); }
    // The entry of a byte; bytes beyond 127 have no glyph.
    const Entry& getEntry(int code) const;
    FontMetrics getFontMetrics() const;
    FontMetrics getFontMetrics(const Font& font) const;
    LineMetrics getLineMetrics() const;
    LineMetrics getLineMetrics(const Font& font) const;
    Rectangle getStringBounds(const char* text) const;
    Rectangle getStringBounds(const Font& font, const char* text) const;

private:
    FontRenderer(FontCache& cache, Font* font);

    static constexpr int CHARACTER_COUNT = 128;

    util::Ref<FontCache> m_cache;
    // The atlas pages that the entries cut from.
    std::vector<util::Ref<BufferedImage>> m_pages;
    Entry m_entries[CHARACTER_COUNT];
    Entry m_undefined;
    util::Ref<Font> m_font;
    LineMetrics m_lineMetrics;
};

} // namespace ui
