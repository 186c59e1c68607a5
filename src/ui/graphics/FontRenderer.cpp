/*
 * Draws text in one font by copying rectangles out of images made once, at construction. The
 * constructor builds a GlyphAtlas, turns its pages into images and records for each code where its
 * glyph lies and how far it moves the pen; the atlas itself is then dropped. drawString walks the
 * bytes of a text through that table. Measuring goes to the shared FontCache instead, apart from
 * the line metrics, which are kept from construction.
 */
#include "ui/graphics/FontRenderer.h"

#include <utility>
#include <vector>

#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/GlyphAtlas.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Graphics2d.h"

namespace ui {

FontRenderer* FontRenderer::createFontRenderer(FontCache& cache, Font* font)
{
    // The constructor dereferences the font, so null has to be turned away here.
    return font != nullptr ? new FontRenderer(cache, font) : nullptr;
}

FontRenderer::FontRenderer(FontCache& cache, Font* font)
    : m_cache(&cache), m_font(font), m_lineMetrics(cache.getLineMetrics(*font))
{
    // Each page of the atlas becomes an image; the entries point into them.
    const GlyphAtlas atlas(cache, *font);
    for (const GlyphAtlas::Page& page : atlas.getPages()) {
        auto image =
            util::Ref<BufferedImage>::adopt(new BufferedImage(page.side, page.side, BUFFERED_IMAGE_TYPE_INT_RGBA));
        for (int y = 0; y < page.side; ++y) {
            for (int x = 0; x < page.side; ++x) {
                const uint32_t argb = page.pixels[static_cast<size_t>(y) * static_cast<size_t>(page.side)
                    + static_cast<size_t>(x)];
                // Only pixels outside the glyphs are 0. An uncovered pixel inside a glyph's
                // rectangle is 0x00ffffff, so it is still written and stays white at alpha 0.
                if (argb != 0) {
                    image->setPixel(x, y, argb);
                }
            }
        }
        m_pages.push_back(std::move(image));
    }
    for (int code = 0; code < CHARACTER_COUNT; ++code) {
        const GlyphAtlas::Entry& cell = atlas.getEntry(code);
        Entry& entry = m_entries[code];
        if (cell.page < 0 || cell.page >= static_cast<int32_t>(m_pages.size())) {
            continue;
        }
        // A borrowed pointer: m_pages holds the reference, so the pages must stay as long as the
        // entries are in use.
        entry.image = m_pages[static_cast<size_t>(cell.page)].get();
        entry.x = cell.x;
        entry.y = cell.y;
        entry.width = cell.width;
        entry.height = cell.height;
        entry.bearingX = cell.bearingX;
        entry.bearingY = cell.bearingY;
        entry.advanceX = cell.advanceX;
        entry.advanceY = cell.advanceY;
        entry.code = cell.code;
    }
}

FontRenderer::~FontRenderer() = default;

const FontRenderer::Entry& FontRenderer::getEntry(int code) const
{
    return code >= 0 && code < CHARACTER_COUNT ? m_entries[code] : m_undefined;
}

void FontRenderer::drawString(Graphics& graphics, const char* text, const Point& origin) const
{
    if (text == nullptr) {
        return;
    }
    graphics.setBlendFactors(BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    // Glyph pixels are white with the coverage as alpha, so multiplying by a colour tints them.
    // Neither this nor the blend factors are put back afterwards.
    graphics.setColorModulateEnabled(true);
    // The origin is the top of the line; the baseline lies ascent + leading below it.
    const auto tx = static_cast<float>(origin.x);
    const float ty = m_lineMetrics.getAscent() + m_lineMetrics.getLeading() + static_cast<float>(origin.y);
    graphics.translate(tx, ty);
    // Glyph pixels map one to one onto device pixels.
    auto* graphics2d = dynamic_cast<Graphics2d*>(&graphics);
    AffineTransform saved;
    if (graphics2d != nullptr) {
        // Saved after the translation to the baseline, so restoring it leaves that translation in
        // place for the last line to undo.
        saved = graphics2d->getTransform();
        graphics2d->transform(graphics2d->getFontTransform().createInverse());
    }
    int px = 0;
    int py = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // The cast keeps bytes from 128 up positive; getEntry then answers m_undefined for them.
        const Entry& entry = getEntry(static_cast<unsigned char>(*c));
        if (entry.image != nullptr) {
            const int x = px + entry.bearingX;
            // bearingY is minus the glyph's top edge, as y runs downwards here: a box from -2 with
            // height 9 gives -7, so the image starts 7 pixels above the baseline.
            const int y = py + entry.bearingY;
            graphics.drawImage(entry.image, x, y, x + entry.width, y + entry.height, entry.x, entry.y,
                entry.x + entry.width, entry.y + entry.height);
        }
        px += entry.advanceX;
        py += entry.advanceY;
    }
    if (graphics2d != nullptr) {
        // This must precede the translation back, since tx and ty are in the units of the restored
        // transform.
        graphics2d->setTransform(saved);
    }
    graphics.translate(-tx, -ty);
}

void FontRenderer::drawString(Graphics& graphics, const char* text, int x, int y) const
{
    drawString(graphics, text, Point(x, y));
}

FontMetrics FontRenderer::getFontMetrics() const
{
    return m_cache->getFontMetrics(*m_font);
}

FontMetrics FontRenderer::getFontMetrics(const Font& font) const
{
    return m_cache->getFontMetrics(font);
}

LineMetrics FontRenderer::getLineMetrics() const
{
    return m_lineMetrics;
}

LineMetrics FontRenderer::getLineMetrics(const Font& font) const
{
    return m_cache->getLineMetrics(font);
}

Rectangle FontRenderer::getStringBounds(const char* text) const
{
    return m_font->getStringBounds(*m_cache, text);
}

Rectangle FontRenderer::getStringBounds(const Font& font, const char* text) const
{
    return font.getStringBounds(*m_cache, text);
}

} // namespace ui
