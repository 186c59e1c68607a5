/*
 * Takes drawing calls without drawing: the draw and fill methods do nothing, while the state that
 * a caller sets can be read back and text can be measured. Setters and most getters go to one
 * MeasuringGraphics that this object owns. Each setter then calls changed(), which counts the
 * calls and, once COMPACT_AFTER is reached, moves the state into a fresh MeasuringGraphics and
 * drops the old one.
 */
#include "ui/document/ScriptGraphics.h"

#include "ui/graphics/GraphicsState.h"

namespace ui {

// The configuration is kept besides being handed to the first MeasuringGraphics, because changed()
// needs it again for each replacement.
ScriptGraphics::ScriptGraphics(const GraphicsConfiguration& configuration)
    : m_configuration(configuration), m_state(std::make_unique<MeasuringGraphics>(configuration))
{
}

ScriptGraphics::~ScriptGraphics() = default;

// Setters call this after forwarding their value, so that the value is part of what gets carried
// over. With a limit of 3, the first two calls only count; the third rebuilds and sets the count
// back to 0.
void ScriptGraphics::changed()
{
    if (++m_changes < COMPACT_AFTER) {
        return;
    }
    // If this allocation throws, m_state is untouched and the count stays at the limit or above,
    // so the next setter tries again.
    auto fresh = std::make_unique<MeasuringGraphics>(m_configuration);
    GraphicsState(*m_state).restore(*fresh);
    // The old object is destroyed here, so the copying has to be finished and nothing that belongs
    // to it may be used afterwards.
    m_state = std::move(fresh);
    m_changes = 0;
}

// The draw and fill bodies ignore their arguments, null pointers and negative sizes included, and
// do not count as changes.
void ScriptGraphics::drawArc(int, int, int, int, int, int) {}
void ScriptGraphics::drawImage(Image*, int, int, int, int, int, int, int, int) {}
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

Rectangle ScriptGraphics::getClipBounds() const { return m_state->getClipBounds(); }
Color ScriptGraphics::getColor() const { return m_state->getColor(); }
const bool* ScriptGraphics::getColorMask() const { return m_state->getColorMask(); }
BlendFactor ScriptGraphics::getDestinationBlendFactor() const { return m_state->getDestinationBlendFactor(); }
Font* ScriptGraphics::getFont() const { return m_state->getFont(); }
FontMetrics ScriptGraphics::getFontMetrics(const Font& font) const { return m_state->getFontMetrics(font); }
LineMetrics ScriptGraphics::getLineMetrics(const Font& font) const { return m_state->getLineMetrics(font); }
float ScriptGraphics::getLineWidth() const { return m_state->getLineWidth(); }
PaintPattern* ScriptGraphics::getPaintPattern() const { return m_state->getPaintPattern(); }
BlendFactor ScriptGraphics::getSourceBlendFactor() const { return m_state->getSourceBlendFactor(); }
Rectangle ScriptGraphics::getStringBounds(Font* font, const char* text) const
{
    return m_state->getStringBounds(font, text);
}
bool ScriptGraphics::isClipEnabled() const { return m_state->isClipEnabled(); }
bool ScriptGraphics::isColorModulateEnabled() const { return m_state->isColorModulateEnabled(); }
bool ScriptGraphics::isLineSmoothingEnabled() const { return m_state->isLineSmoothingEnabled(); }

void ScriptGraphics::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    m_state->setBlendFactors(source, destination);
    changed();
}

void ScriptGraphics::setClip(const Rectangle& clip)
{
    m_state->setClip(clip);
    changed();
}

void ScriptGraphics::setClipEnabled(bool enabled)
{
    m_state->setClipEnabled(enabled);
    changed();
}

void ScriptGraphics::setColor(const Color& color)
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

void ScriptGraphics::setFont(Font* font)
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

void ScriptGraphics::setPaintPattern(PaintPattern* pattern)
{
    m_state->setPaintPattern(pattern);
    changed();
}

// Answered from the kept copy and not from m_state, so a replacement does not affect it.
GraphicsConfiguration ScriptGraphics::getDeviceConfiguration() const { return m_configuration; }
AffineTransform ScriptGraphics::getFontTransform() const { return m_state->getFontTransform(); }
AffineTransform ScriptGraphics::getTransform() const { return m_state->getTransform(); }

void ScriptGraphics::setTransform(const AffineTransform& transform)
{
    m_state->setTransform(transform);
    changed();
}

Rectangle ScriptGraphics::getPanelClip() const { return m_state->getPanelClip(); }

void ScriptGraphics::setPanelClip(const Rectangle& panelClip)
{
    m_state->setPanelClip(panelClip);
    changed();
}

} // namespace ui
