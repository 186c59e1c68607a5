#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class Font;
class FontCache;

// The glyphs of the codes 0 to 127 of one font, packed into square RGBA pages of at most about
// 512 pixels a side: white pixels whose alpha is the coverage. Built once; immutable afterwards.
// Drawing hands each page to the graphics as an image and cuts glyphs out of it by entry.
class GlyphAtlas {
public:
    static constexpr int CHARACTER_COUNT = 128;

    // One code's cell; page is -1 when the code has no glyph. Sizes in device pixels.
    struct Entry {
        int32_t page = -1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t bearingX = 0;
        int32_t bearingY = 0;
        int32_t advanceX = 0;
        int32_t advanceY = 0;
        int32_t code = 0;
    };

    // A square page; pixel (x, y) is the 0xAARRGGBB word at pixels[y * side + x].
    struct Page {
        int32_t side = 0;
        std::vector<uint32_t> pixels;
    };

    // The atlas of the font from the cache's glyphs. A font that does not load gives one empty
    // 40 x 40 page and no entries with a glyph.
    GlyphAtlas(FontCache& cache, const Font& font);

    int32_t getCellSize() const { return m_cell; }
    // The entry of a byte; bytes outside 0 to 127 (negative chars too) answer an empty entry.
    const Entry& getEntry(int code) const;
    const std::vector<Page>& getPages() const { return m_pages; }

private:
    Entry m_entries[CHARACTER_COUNT];
    Entry m_undefined;
    std::vector<Page> m_pages;
    int32_t m_cell = 0;
};

} // namespace ui
