/*
 * Captures the drawing state of a Graphics on construction and puts it back in restore, so that
 * code between the two may change it; OglGraphics::drawString brackets its font renderer this way.
 * The transform and the panel clip are taken only from the kinds of Graphics that have them, found
 * by dynamic_cast. The state itself is not changed by restore, which can therefore run more than
 * once.
 */
#include "ui/graphics/GraphicsState.h"

#include "ui/graphics/AbstractGraphics.h"
#include "ui/graphics/Font.h"

namespace ui {

GraphicsState::GraphicsState(const Graphics& graphics)
    : m_sourceBlendFactor(graphics.getSourceBlendFactor()),
      m_destinationBlendFactor(graphics.getDestinationBlendFactor()),
      m_colorMask{true, true, true, true},
      m_font(graphics.getFont()),
      m_clipBounds(graphics.getClipBounds()),
      m_hasPanelClip(false),
      m_lineWidth(graphics.getLineWidth()),
      m_clipEnabled(graphics.isClipEnabled()),
      m_colorModulateEnabled(graphics.isColorModulateEnabled()),
      m_lineSmoothingEnabled(graphics.isLineSmoothingEnabled())
{
    // A null mask leaves the four channels enabled, as initialized above.
    if (const bool* mask = graphics.getColorMask()) {
        for (int i = 0; i < 4; ++i) {
            m_colorMask[i] = mask[i];
        }
    }
    if (const PaintPattern* pattern = graphics.getPaintPattern()) {
        // A clone, because the graphics may delete its own pattern when another one is set.
        m_paintPattern.reset(pattern->clone());
    }
    if (const auto* graphics2d = dynamic_cast<const Graphics2d*>(&graphics)) {
        m_transform = graphics2d->getTransform();
    }
    // The user bounds of a clip under a rotation are larger than the clip, and setting them
    // again would grow it; the panel clip is kept as well, so that it comes back unchanged.
    if (const auto* abstractGraphics = dynamic_cast<const AbstractGraphics*>(&graphics)) {
        m_panelClip = abstractGraphics->getPanelClip();
        m_hasPanelClip = true;
    }
}

GraphicsState::~GraphicsState() = default;

void GraphicsState::restore(Graphics& graphics) const
{
    if (auto* graphics2d = dynamic_cast<Graphics2d*>(&graphics)) {
        // The transform comes first: m_clipBounds is in user space, and setClip maps it through
        // the transform in force at that moment.
        graphics2d->setTransform(m_transform);
    }
    graphics.setBlendFactors(m_sourceBlendFactor, m_destinationBlendFactor);
    graphics.setColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
    if (m_paintPattern != nullptr) {
        graphics.setPaintPattern(m_paintPattern.get());
    }
    auto* abstractGraphics = dynamic_cast<AbstractGraphics*>(&graphics);
    // The panel clip needs both sides: a source that had one and a target that takes one.
    // Otherwise the user-space bounds have to do.
    if (m_hasPanelClip && abstractGraphics != nullptr) {
        abstractGraphics->setPanelClip(m_panelClip);
    } else {
        graphics.setClip(m_clipBounds);
    }
    if (m_font) {
        graphics.setFont(m_font.get());
    }
    graphics.setLineWidth(m_lineWidth);
    graphics.setClipEnabled(m_clipEnabled);
    graphics.setColorModulateEnabled(m_colorModulateEnabled);
    graphics.setLineSmoothingEnabled(m_lineSmoothingEnabled);
}

void GraphicsState::writeToFile(FILE* file) const
{
    if (file == nullptr) {
        return;
    }
    // A pattern is written as its color at the origin, so a gradient shows up as one color;
    // without a pattern a default Color is written.
    const Color color = m_paintPattern != nullptr ? m_paintPattern->getColor(0.0, 0.0) : Color();
    double matrix[6];
    m_transform.getMatrix(matrix);
    std::fprintf(file, "Source Blend Factor: %d\n", static_cast<int>(m_sourceBlendFactor));
    std::fprintf(file, "Destination Blend Factor: %d\n", static_cast<int>(m_destinationBlendFactor));
    std::fprintf(file, "Color Mask: %d %d %d %d\n", m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
    std::fprintf(file, "Clip Enabled: %d\n", m_clipEnabled);
    std::fprintf(file, "Clip Bounds: %d %d %d %d\n", m_clipBounds.getX(), m_clipBounds.getY(), m_clipBounds.getWidth(),
                 m_clipBounds.getHeight());
    std::fprintf(file, "Color Modulate Enabled: %d\n", m_colorModulateEnabled);
    std::fprintf(file, "Color: %f %f %f %f\n", color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
    std::fprintf(file, "Line Width: %f\n", m_lineWidth);
    std::fprintf(file, "Line Smoothing Enabled: %d\n", m_lineSmoothingEnabled);
    std::fprintf(file, "Transform: %f %f %f %f %f %f\n", matrix[0], matrix[1], matrix[2], matrix[3], matrix[4],
                 matrix[5]);
}

} // namespace ui
