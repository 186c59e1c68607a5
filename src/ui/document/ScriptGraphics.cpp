#include "bindings/ScriptGraphics.h"

#include "ui/graphics/GraphicsState.h"

namespace bindings {

ScriptGraphics::ScriptGraphics(const ui::GraphicsConfiguration& configuration)
    : m_configuration(configuration), m_state(std::make_unique<ui::MeasuringGraphics>(configuration))
{
}

ScriptGraphics::~ScriptGraphics() = default;

void ScriptGraphics::changed()
{
    if (++m_changes < COMPACT_AFTER) {
        return;
    }
    auto fresh = std::make_unique<ui::MeasuringGraphics>(m_configuration);
    ui::GraphicsState(*m_state).restore(*fresh);
    m_state = std::move(fresh);
    m_changes = 0;
}

void ScriptGraphics::drawArc(int, int, int, int, int, int) {}
void ScriptGraphics::drawImage(ui::Image*, int, int, int, int, int, int, int, int) {}
void ScriptGraphics::drawLine(float, float, float, float) {}
void ScriptGraphics::drawPolygon(const int*, const int*, unsigned int) {}
void ScriptGraphics::drawPolygon(const float*, const float*, unsigned int) {}
void ScriptGraphics::drawPolyline(const int*, const int*, unsigned int) {}
void ScriptGraphics::drawPolyline(const float*, const float*, unsigned int) {}
void ScriptGraphics::drawRect(int, int, int, int) {}
void ScriptGraphics::drawRoundRect(int, int, int, int, int, int) {}
void ScriptGraphics::drawString(const char*, float, float) {}
void ScriptGraphics::fillArc(int, int, int, int, int, int) {}
void ScriptGraphics::fillPolygon(const int*, const int*, unsigned int) {}
void ScriptGraphics::fillPolygon(const float*, const float*, unsigned int) {}
void ScriptGraphics::fillRect(int, int, int, int) {}
void ScriptGraphics::fillRoundRect(int, int, int, int, int, int) {}

ui::Rectangle ScriptGraphics::getClipBounds() const { return m_state->getClipBounds(); }
ui::Color ScriptGraphics::getColor() const { return m_state->getColor(); }
const bool* ScriptGraphics::getColorMask() const { return m_state->getColorMask(); }
ui::BlendFactor ScriptGraphics::getDestinationBlendFactor() const { return m_state->getDestinationBlendFactor(); }
ui::Font* ScriptGraphics::getFont() const { return m_state->getFont(); }
ui::FontMetrics ScriptGraphics::getFontMetrics(const ui::Font& font) const { return m_state->getFontMetrics(font); }
ui::LineMetrics ScriptGraphics::getLineMetrics(const ui::Font& font) const { return m_state->getLineMetrics(font); }
float ScriptGraphics::getLineWidth() const { return m_state->getLineWidth(); }
ui::PaintPattern* ScriptGraphics::getPaintPattern() const { return m_state->getPaintPattern(); }
ui::BlendFactor ScriptGraphics::getSourceBlendFactor() const { return m_state->getSourceBlendFactor(); }
ui::Rectangle ScriptGraphics::getStringBounds(ui::Font* font, const char* text) const
{
    return m_state->getStringBounds(font, text);
}
bool ScriptGraphics::isClipEnabled() const { return m_state->isClipEnabled(); }
bool ScriptGraphics::isColorModulateEnabled() const { return m_state->isColorModulateEnabled(); }
bool ScriptGraphics::isLineSmoothingEnabled() const { return m_state->isLineSmoothingEnabled(); }

void ScriptGraphics::setBlendFactors(ui::BlendFactor source, ui::BlendFactor destination)
{
    m_state->setBlendFactors(source, destination);
    changed();
}

void ScriptGraphics::setClip(const ui::Rectangle& clip)
{
    m_state->setClip(clip);
    changed();
}

void ScriptGraphics::setClipEnabled(bool enabled)
{
    m_state->setClipEnabled(enabled);
    changed();
}

void ScriptGraphics::setColor(const ui::Color& color)
{
    m_state->setColor(color);
    changed();
}

void ScriptGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    m_state->setColorMask(red, green, blue, alpha);
    changed();
}

void ScriptGraphics::setColorModulateEnabled(bool enabled)
{
    m_state->setColorModulateEnabled(enabled);
    changed();
}

void ScriptGraphics::setFont(ui::Font* font)
{
    m_state->setFont(font);
    changed();
}

void ScriptGraphics::setLineSmoothingEnabled(bool enabled)
{
    m_state->setLineSmoothingEnabled(enabled);
    changed();
}

void ScriptGraphics::setLineWidth(float width)
{
    m_state->setLineWidth(width);
    changed();
}

void ScriptGraphics::setPaintPattern(ui::PaintPattern* pattern)
{
    m_state->setPaintPattern(pattern);
    changed();
}

ui::GraphicsConfiguration ScriptGraphics::getDeviceConfiguration() const { return m_configuration; }
ui::AffineTransform ScriptGraphics::getFontTransform() const { return m_state->getFontTransform(); }
ui::AffineTransform ScriptGraphics::getTransform() const { return m_state->getTransform(); }

void ScriptGraphics::setTransform(const ui::AffineTransform& transform)
{
    m_state->setTransform(transform);
    changed();
}

ui::Rectangle ScriptGraphics::getPanelClip() const { return m_state->getPanelClip(); }

void ScriptGraphics::setPanelClip(const ui::Rectangle& panelClip)
{
    m_state->setPanelClip(panelClip);
    changed();
}

} // namespace bindings
