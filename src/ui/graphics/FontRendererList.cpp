/*
 * Keeps one FontRenderer for each distinct font, all drawing from a single FontCache whose scale
 * is fixed at construction. Fonts are matched by value, so equal Font objects share a renderer.
 */
#include "ui/graphics/FontRendererList.h"

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontRenderer.h"

namespace ui {

FontRendererList::FontRendererList(float scale) : m_cache(util::Ref<FontCache>::adopt(new FontCache(scale)))
{
}

// The renderers go before the cache they draw from.
FontRendererList::~FontRendererList()
{
    m_renderers.clear();
    m_cache.reset();
}

FontRenderer* FontRendererList::getFontRenderer(Font* font)
{
    if (font == nullptr) {
        return nullptr;
    }
    for (const util::Ref<FontRenderer>& renderer : m_renderers) {
        if (*renderer->getFont() == *font) {
            return renderer.get();
        }
    }
    // A font that does not load still gets a renderer, which is kept and not rebuilt until
    // removed. The list owns the reference; callers get a borrowed pointer.
    auto renderer = util::Ref<FontRenderer>::adopt(FontRenderer::createFontRenderer(*m_cache, font));
    m_renderers.insert(m_renderers.begin(), renderer);
    return renderer.get();
}

void FontRendererList::removeFontRenderer(Font* font)
{
    if (font == nullptr) {
        return;
    }
    for (auto it = m_renderers.begin(); it != m_renderers.end(); ++it) {
        if (*(*it)->getFont() == *font) {
            m_renderers.erase(it);
            return;
        }
    }
}

float FontRendererList::getScale() const
{
    return m_cache->getScale();
}

} // namespace ui
