#pragma once

#include <vector>

#include "util/Ref.h"

namespace ui {

class Font;
class FontCache;
class FontRenderer;

// The font renderers of one graphics, most recently created first, sharing one font cache at
// the graphics' rasterisation scale. Used under the OpenGL context lock of its graphics.
class FontRendererList {
public:
    explicit FontRendererList(float scale);
    // Releases every renderer and the cache.
    ~FontRendererList();
    FontRendererList(const FontRendererList&) = delete;
    FontRendererList& operator=(const FontRendererList&) = delete;

    // The renderer of a font equal to the given one, created (and its atlas built) on a miss.
    // The list keeps the reference; null for a null font.
    FontRenderer* getFontRenderer(Font* font);
    // Releases and removes the renderer of a font equal to the given one.
    void removeFontRenderer(Font* font);
    float getScale() const;
    unsigned getCount() const { return static_cast<unsigned>(m_renderers.size()); }

private:
    std::vector<util::Ref<FontRenderer>> m_renderers;
    util::Ref<FontCache> m_cache;
};

} // namespace ui
