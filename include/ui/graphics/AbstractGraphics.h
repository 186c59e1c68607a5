#pragma once

#include "ui/graphics/Graphics.h"
#include "ui/graphics/Graphics2d.h"

namespace ui {

// The operations that can be expressed through the others: integer overloads, ovals, clip
// narrowing, translation and the default metrics. Holds no state of its own.
//
// Clip convention of the implementations: the clip is stored in panel coordinates (user space
// without the backing scale), so that a clip keeps its place on the panel when the transform
// changes; getClipBounds answers it in the current user space.
class AbstractGraphics : public Graphics2d {
public:
    using Graphics::drawImage;
    using Graphics::drawLine;
    using Graphics::drawString;
    using Graphics::getFontMetrics;
    using Graphics::getLineMetrics;
    using Graphics::getStringBounds;
    using Graphics::setClip;
    using Graphics::translate;

    // With clipping on, narrows the clip to the rectangle, in panel coordinates so that a
    // rotated user space cannot widen it; with clipping off, replaces the clip.
    void clipRect(int x, int y, int width, int height) override;
    // At the image's own size; nothing for a null image.
    void drawImage(Image* image, int x, int y) override;
    // The top-left width x height part of the image, unscaled; nothing when width or height
    // is negative.
    void drawImage(Image* image, int x, int y, int width, int height) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawOval(int x, int y, int width, int height) override;
    void drawString(const char* text, int x, int y) override;
    void fillOval(int x, int y, int width, int height) override;
    // Of the current font.
    FontMetrics getFontMetrics() const override;
    LineMetrics getLineMetrics() const override;
    Rectangle getStringBounds(const char* text) const override;
    bool hitClip(int x, int y, int width, int height) const override;
    void setClip(int x, int y, int width, int height) override;
    void translate(int dx, int dy) override;
    void translate(float dx, float dy) override;
    void transform(const AffineTransform& t) override;

    // The stored clip, in panel coordinates. Graphics states save and restore it through
    // these, so that a clip comes back exactly whatever the transform.
    virtual Rectangle getPanelClip() const = 0;
    virtual void setPanelClip(const Rectangle& panelClip) = 0;

protected:
    // Maps user coordinates to panel coordinates: the current transform without the
    // backing scale of the device configuration.
    AffineTransform getUserToPanelTransform() const;
    // The same for any graphics with a transform.
    static AffineTransform getUserToPanelTransform(const Graphics2d& graphics);
    // The smallest rectangle holding the four transformed corners.
    static Rectangle transformBounds(const AffineTransform& transform, const Rectangle& rectangle);
};

} // namespace ui
