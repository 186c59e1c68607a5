#include "ui/graphics/FontRendererList.h"

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontRenderer.h"

namespace ui {

FontRendererList::FontRendererList(float scale) : m_cache(new FontCache(scale))
{
}

FontRendererList::~FontRendererList()
{
    for (FontRenderer* renderer : m_renderers) {
        util::release(renderer);
    }
    util::release(m_cache);
}

FontRenderer* FontRendererList::getFontRenderer(Font* font)
{
    if (font == nullptr) {
        return nullptr;
    }
    for (FontRenderer* renderer : m_renderers) {
        if (*renderer->getFont() == *font) {
            return renderer;
        }
    }
    FontRenderer* renderer = FontRenderer::createFontRenderer(*m_cache, font);
    m_renderers.insert(m_renderers.begin(), renderer);
    return renderer;
}

void FontRendererList::removeFontRenderer(Font* font)
{
    if (font == nullptr) {
        return;
    }
    for (auto it = m_renderers.begin(); it != m_renderers.end(); ++it) {
        if (*(*it)->getFont() == *font) {
            util::release(*it);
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
