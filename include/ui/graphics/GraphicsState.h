#pragma once

#include <cstdio>
#include <memory>

#include "ui/graphics/Graphics.h"
#include "util/Ref.h"

namespace ui {

// Every settable attribute of a graphics, captured to be put back later. Used on the thread
// that uses the graphics.
class GraphicsState {
public:
    explicit GraphicsState(const Graphics& graphics);
    ~GraphicsState();
    GraphicsState(const GraphicsState&) = delete;
    GraphicsState& operator=(const GraphicsState&) = delete;

    // Sets the attributes back: the transform (on a graphics that has one), blend factors,
    // colour mask, paint, clip, font, line width and the three flags. A clip captured from an
    // abstract graphics comes back exactly, whatever the transform.
    void restore(Graphics& graphics) const;
    // The captured state as text, one attribute a line.
    void writeToFile(FILE* file) const;

private:
    BlendFactor m_sourceBlendFactor;
    BlendFactor m_destinationBlendFactor;
    bool m_colorMask[4];
    util::Ref<Font> m_font;
    std::unique_ptr<PaintPattern> m_paintPattern;
    AffineTransform m_transform;
    Rectangle m_clipBounds;
    // The stored clip itself, in panel coordinates, when the graphics could tell it.
    Rectangle m_panelClip;
    bool m_hasPanelClip;
    float m_lineWidth;
    bool m_clipEnabled;
    bool m_colorModulateEnabled;
    bool m_lineSmoothingEnabled;
};

} // namespace ui
