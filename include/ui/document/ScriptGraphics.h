#pragma once

#include <cstdint>
#include <memory>

#include "ui/graphics/AbstractGraphics.h"
#include "ui/graphics/MeasuringGraphics.h"

namespace ui {

// The graphics a script gets from a component. The component's own graphics belongs to the
// thread that draws the panel, so a script gets this stand-in instead: it keeps the attributes
// the script sets, measures text as painting does (through the measuring cache, with the
// device configuration it was made with), and shows nothing it draws. Main thread.
//
// Its attributes live in a measuring graphics that stores each change as a command. After
// COMPACT_AFTER changes it moves them into a fresh one, so that a script setting attributes in
// a loop cannot grow it without bound.
class ScriptGraphics final : public AbstractGraphics {
public:
    static constexpr uint32_t COMPACT_AFTER = 1024;

    explicit ScriptGraphics(const GraphicsConfiguration& configuration);
    ~ScriptGraphics() override;
    ScriptGraphics(const ScriptGraphics&) = delete;
    ScriptGraphics& operator=(const ScriptGraphics&) = delete;

    using AbstractGraphics::drawImage;
    using AbstractGraphics::drawLine;
    using AbstractGraphics::drawString;
    using AbstractGraphics::getFontMetrics;
    using AbstractGraphics::getLineMetrics;
    using AbstractGraphics::getStringBounds;
    using AbstractGraphics::setClip;
    using AbstractGraphics::translate;

    // Drawing: nothing.
    void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) override;
    void drawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawPolygon(const int* xs, const int* ys, unsigned int count) override;
    void drawPolygon(const float* xs, const float* ys, unsigned int count) override;
    void drawPolyline(const int* xs, const int* ys, unsigned int count) override;
    void drawPolyline(const float* xs, const float* ys, unsigned int count) override;
    void drawRect(int x, int y, int width, int height) override;
    void drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) override;
    void drawString(const char* text, float x, float y) override;
    void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) override;
    void fillPolygon(const int* xs, const int* ys, unsigned int count) override;
    void fillPolygon(const float* xs, const float* ys, unsigned int count) override;
    void fillRect(int x, int y, int width, int height) override;
    void fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) override;

    Rectangle getClipBounds() const override;
    Color getColor() const override;
    const bool* getColorMask() const override;
    BlendFactor getDestinationBlendFactor() const override;
    Font* getFont() const override;
    FontMetrics getFontMetrics(const Font& font) const override;
    LineMetrics getLineMetrics(const Font& font) const override;
    float getLineWidth() const override;
    PaintPattern* getPaintPattern() const override;
    BlendFactor getSourceBlendFactor() const override;
    Rectangle getStringBounds(Font* font, const char* text) const override;
    bool isClipEnabled() const override;
    bool isColorModulateEnabled() const override;
    bool isLineSmoothingEnabled() const override;
    void setBlendFactors(BlendFactor source, BlendFactor destination) override;
    void setClip(const Rectangle& clip) override;
    void setClipEnabled(bool enabled) override;
    void setColor(const Color& color) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setColorModulateEnabled(bool enabled) override;
    void setFont(Font* font) override;
    void setLineSmoothingEnabled(bool enabled) override;
    void setLineWidth(float width) override;
    void setPaintPattern(PaintPattern* pattern) override;

    GraphicsConfiguration getDeviceConfiguration() const override;
    AffineTransform getFontTransform() const override;
    AffineTransform getTransform() const override;
    void setTransform(const AffineTransform& transform) override;

    Rectangle getPanelClip() const override;
    void setPanelClip(const Rectangle& panelClip) override;

private:
    // Counts one attribute change; compacts after COMPACT_AFTER of them.
    void changed();

    GraphicsConfiguration m_configuration;
    std::unique_ptr<MeasuringGraphics> m_state;
    uint32_t m_changes = 0;
};

} // namespace ui
