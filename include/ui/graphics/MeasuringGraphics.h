#pragma once

#include "ui/graphics/DeferredGraphics.h"
#include "ui/graphics/GraphicsConfiguration.h"

namespace ui {

class FontCache;

// The measuring target of a recording: text is measured through a font cache (the process-wide
// measuring cache unless told otherwise), never through a drawing graphics that another thread
// may be replaying into, and the device configuration is the one given. Drawing calls are
// recorded and never shown. Main thread.
class MeasuringGraphics : public DeferredGraphics {
public:
    explicit MeasuringGraphics(const GraphicsConfiguration& configuration, FontCache* cache = nullptr);
    ~MeasuringGraphics() override;

    using DeferredGraphics::getFontMetrics;
    using DeferredGraphics::getLineMetrics;
    using DeferredGraphics::getStringBounds;

    FontMetrics getFontMetrics(const Font& font) const override;
    LineMetrics getLineMetrics(const Font& font) const override;
    Rectangle getStringBounds(Font* font, const char* text) const override;
    GraphicsConfiguration getDeviceConfiguration() const override;

private:
    GraphicsConfiguration m_configuration;
    FontCache* m_cache;
};

} // namespace ui
