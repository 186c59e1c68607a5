#pragma once

#include "ui/base/Rectangle.h"
#include "ui/graphics/AffineTransform.h"
#include "ui/graphics/BlendFactor.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GraphicsConfiguration.h"
#include "ui/graphics/LineMetrics.h"
#include "ui/graphics/PaintPattern.h"

namespace ui {

class Font;
class Image;

// The drawing interface of every component, look delegate, border and icon. User space has its
// origin at the top-left corner, y growing downwards; angles are in degrees, 0 at three o'clock,
// positive counter-clockwise on screen. Implementations are plain objects deleted by their owners.
// Unless an implementation says otherwise, a graphics is used by one thread at a time.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual void clipRect(int x, int y, int width, int height) = 0;
    virtual void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) = 0;
    virtual void drawImage(Image* image, int x, int y) = 0;
    virtual void drawImage(Image* image, int x, int y, int width, int height) = 0;
    // Source rectangle (sx1, sy1)-(sx2, sy2) of the image onto destination (dx1, dy1)-(dx2, dy2).
    virtual void drawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void drawOval(int x, int y, int width, int height) = 0;
    // Closed outline.
    virtual void drawPolygon(const int* xs, const int* ys, unsigned int count) = 0;
    virtual void drawPolygon(const float* xs, const float* ys, unsigned int count) = 0;
    // Open outline.
    virtual void drawPolyline(const int* xs, const int* ys, unsigned int count) = 0;
    virtual void drawPolyline(const float* xs, const float* ys, unsigned int count) = 0;
    virtual void drawRect(int x, int y, int width, int height) = 0;
    virtual void drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) = 0;
    virtual void drawString(const char* text, int x, int y) = 0;
    // (x, y) is the top-left corner of the text line; the baseline lies ascent + leading below.
    virtual void drawString(const char* text, float x, float y) = 0;
    virtual void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) = 0;
    virtual void fillOval(int x, int y, int width, int height) = 0;
    virtual void fillPolygon(const int* xs, const int* ys, unsigned int count) = 0;
    virtual void fillPolygon(const float* xs, const float* ys, unsigned int count) = 0;
    virtual void fillRect(int x, int y, int width, int height) = 0;
    virtual void fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) = 0;
    // The clip in current user coordinates.
    virtual Rectangle getClipBounds() const = 0;
    // The paint pattern's colour at (0, 0).
    virtual Color getColor() const = 0;
    // Four flags: red, green, blue, alpha. Valid until the mask is set again.
    virtual const bool* getColorMask() const = 0;
    virtual BlendFactor getDestinationBlendFactor() const = 0;
    virtual Font* getFont() const = 0;
    virtual FontMetrics getFontMetrics(const Font& font) const = 0;
    virtual FontMetrics getFontMetrics() const = 0;
    virtual LineMetrics getLineMetrics(const Font& font) const = 0;
    virtual LineMetrics getLineMetrics() const = 0;
    virtual float getLineWidth() const = 0;
    // The graphics' own copy; valid until the paint is set again.
    virtual PaintPattern* getPaintPattern() const = 0;
    virtual BlendFactor getSourceBlendFactor() const = 0;
    virtual Rectangle getStringBounds(Font* font, const char* text) const = 0;
    virtual Rectangle getStringBounds(const char* text) const = 0;
    // Whether the rectangle overlaps the stored clip, even while clipping is off.
    virtual bool hitClip(int x, int y, int width, int height) const = 0;
    virtual bool isClipEnabled() const = 0;
    virtual bool isColorModulateEnabled() const = 0;
    virtual bool isLineSmoothingEnabled() const = 0;
    virtual void setBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    virtual void setClip(int x, int y, int width, int height) = 0;
    virtual void setClip(const Rectangle& clip) = 0;
    virtual void setClipEnabled(bool enabled) = 0;
    // Same as setPaintPattern with the colour.
    virtual void setColor(const Color& color) = 0;
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    // When on, drawn images are multiplied by the paint colour.
    virtual void setColorModulateEnabled(bool enabled) = 0;
    virtual void setFont(Font* font) = 0;
    virtual void setLineSmoothingEnabled(bool enabled) = 0;
    // In user units.
    virtual void setLineWidth(float width) = 0;
    // The graphics keeps its own clone; the caller keeps its pattern.
    virtual void setPaintPattern(PaintPattern* pattern) = 0;
    virtual void translate(int dx, int dy) = 0;
    virtual void translate(float dx, float dy) = 0;
};

} // namespace ui
