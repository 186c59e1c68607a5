/*
 * Answers text measurements without a drawing surface: metrics and string bounds come from a font
 * cache, and the device configuration is the one given at construction.
 */
#include "ui/graphics/MeasuringGraphics.h"

#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"

namespace ui {

// A null cache selects the shared measuring cache, so m_cache can be used without a test.
MeasuringGraphics::MeasuringGraphics(const GraphicsConfiguration& configuration, FontCache* cache)
    : m_configuration(configuration), m_cache(cache != nullptr ? cache : &FontCache::getMeasuringCache())
{
}

MeasuringGraphics::~MeasuringGraphics() = default;

FontMetrics MeasuringGraphics::getFontMetrics(const Font& font) const { return m_cache->getFontMetrics(font); }

LineMetrics MeasuringGraphics::getLineMetrics(const Font& font) const { return m_cache->getLineMetrics(font); }

Rectangle MeasuringGraphics::getStringBounds(Font* font, const char* text) const
{
    if (font == nullptr || text == nullptr) {
        return Rectangle(0, 0, 0, 0);
    }
    return font->getStringBounds(*m_cache, text);
}

GraphicsConfiguration MeasuringGraphics::getDeviceConfiguration() const { return m_configuration; }

} // namespace ui
