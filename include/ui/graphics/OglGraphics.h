#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "ui/graphics/AbstractGraphics.h"
#include "ui/graphics/OglVertexBatch.h"
#include "util/Ref.h"

namespace ui {

class OglContext;
class FontRenderer;
class FontRendererList;
class OglImageCache;

// The graphics that draws: the OpenGL fixed pipeline in immediate mode on one context. It caches
// every GL state it sets and touches OpenGL only when a value changes. Geometry goes through the
// vertex batch, images become textures through the image cache, text is cut from glyph atlases.
//
// Any thread, one at a time: every operation that issues OpenGL calls takes the context's
// (recursive) lock, and the caller has made the context current. A frame is bracketed by
// beginFrame and endFrame.
class OglGraphics : public AbstractGraphics {
public:
    // Most vertices of one full ellipse; larger ellipses get slightly longer chords.
    static constexpr int MAX_ARC_VERTICES = 16384;

    // Retains the context and sets up the GL state; leaves the context current only when it was.
    explicit OglGraphics(OglContext* context);
    ~OglGraphics() override;
    OglGraphics(const OglGraphics&) = delete;
    OglGraphics& operator=(const OglGraphics&) = delete;

    using AbstractGraphics::drawImage;
    using AbstractGraphics::drawLine;
    using AbstractGraphics::drawString;
    using AbstractGraphics::getFontMetrics;
    using AbstractGraphics::getLineMetrics;
    using AbstractGraphics::getStringBounds;
    using AbstractGraphics::setClip;

    // Clears the whole colour buffer (whatever the clip and mask), sets the viewport and the
    // projection, reloads the stored transform, and drops the textures of images that only the
    // cache still holds.
    void beginFrame();
    // Draws what is pending and flushes OpenGL.
    void endFrame();

    // The kept picture: a framebuffer of the backing size that persists between frames, drawn
    // into and presented with one blit, so that a frame draws only what changed. A whole frame
    // clears and draws all of it; a partial frame draws only the areas that setFrameArea names
    // and keeps the rest. False (draw nothing) for a partial frame when there is no picture to
    // keep: none yet, lost to a new size or scale, or no framebuffer objects in the context.
    // Without them a whole frame draws straight into the drawable, as beginFrame does.
    bool beginKeptFrame(bool whole);
    // Partial frames: limits what follows to the area (panel coordinates, rounded out to device
    // pixels) and clears it, whatever the clip.
    void setFrameArea(const Rectangle& area);
    // Draws what is pending, copies the picture into the drawable and flushes OpenGL. With
    // areasOnly, a partial frame copies only its areas (getFrameBoxes), for a swap of those
    // areas alone; otherwise the whole picture.
    void endKeptFrame(bool areasOnly = false);
    // The device boxes (bottom-left origin) that the last partial frame drew in; after
    // endKeptFrame, where they are on the surface, cut to it. Drawing thread.
    const std::vector<OglVertexBatch::ScissorBox>& getFrameBoxes() const { return m_frameBoxes; }
    // Whether the context has framebuffer objects; known once constructed.
    bool canKeepPicture() const { return m_pictureSupported.load(std::memory_order_relaxed); }
    // The drawable in device pixels and the backing scale. Glyph atlases are rebuilt only when
    // the rasterisation scale changes.
    void setBackingSize(int width, int height, float scaleX, float scaleY);
    // The size of the surface the kept picture is presented in (device pixels), when it differs
    // from the backing size: the picture goes to its top-left corner, and the frame's boxes are
    // moved there and cut to it. 0: the backing size.
    void setSurfaceSize(int width, int height);
    // Whether the kept picture and the surface have one size: only then can a partial frame be
    // presented in its areas alone (a surface on its way to a new size may be another size to
    // the driver than to us already, and a swap of a part beyond it is refused by the server).
    bool isSurfacePictureSize() const;

    // Diagnostics: whether the cache agrees with OpenGL (mismatches logged), whether OpenGL has
    // an error (logged), and the implementation's strings at debug levels.
    bool checkState() const;
    bool checkError() const;
    void logCapabilities() const;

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

    // For tests and diagnostics: the image cache (null before the first image) and the renderer
    // list (null until a font is needed).
    const OglImageCache* getImageCache() const { return m_imageCache.get(); }
    const FontRendererList* getFontRendererList() const { return m_fontRendererList.get(); }

private:
    class ScopedLock;

    void updateFontRenderer();
    void applyLineWidth();
    void applyScissor();
    // The scissor test on while the clip or a frame area limits drawing, with the clip's box.
    void applyScissorTest();
    void applyTransform();
    // Viewport, projection, transform, scissor and texture eviction at the start of a frame.
    void setUpFrame();
    // The colour buffer cleared whatever the clip and mask.
    void clearAll();
    // A rectangle in panel coordinates as device pixels (rounded out), GL's lower-left origin.
    OglVertexBatch::ScissorBox deviceBox(const Rectangle& panelArea) const;
    // The picture's framebuffer at the size, made anew (contents undefined) when it differs.
    bool preparePicture(int width, int height);
    void deletePicture();
    bool isScissored() const { return m_clipEnabled || m_limited; }
    // Before a primitive's vertices: its bounds in user space.
    void admit(double x0, double y0, double x1, double y1);
    void admitBox(int x, int y, int width, int height);
    // A vertex in user space, transformed to device pixels.
    void addVertex(float x, float y, float s, float t);
    // The batch colour of the paint at the user point.
    void sampleColor(float x, float y);
    void vertex(float x, float y);
    enum class PointShape { OUTLINE, FILLED, POLYLINE };
    // The polygon and polyline primitives, written once for int and float points.
    template <typename T>
    void addPoints(PointShape shape, const T* xs, const T* ys, unsigned int count);
    // The vertices of an arc around (cx, cy); n + 1 of them, bounded by MAX_ARC_VERTICES.
    void addArcVertices(double cx, double cy, int rx, int ry, int startAngle, int arcAngle);
    void addRoundRectVertices(int x, int y, int width, int height, int arcWidth, int arcHeight);

    util::Ref<OglContext> m_context;
    util::Ref<Font> m_font;
    util::Ref<FontRenderer> m_fontRenderer;
    mutable std::unique_ptr<FontRendererList> m_fontRendererList;
    std::unique_ptr<OglImageCache> m_imageCache;
    PaintPattern* m_paint;
    // The paint is one colour: the batch colour is set once per pattern, not per vertex.
    bool m_uniformPaint = true;
    AffineTransform m_fontTransform;
    BlendFactor m_sourceBlendFactor = BLEND_FACTOR_SRC_ALPHA;
    BlendFactor m_destinationBlendFactor = BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    bool m_colorMask[4] = {true, true, true, true};
    AffineTransform m_transform;
    // m_transform as floats, applied to each vertex.
    float m_matrix[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    Rectangle m_clip;
    // The clip in device pixels, GL's lower-left origin.
    OglVertexBatch::ScissorBox m_clipBox;
    OglVertexBatch m_batch;
    GraphicsConfiguration m_configuration;
    float m_scale = 1.0f;
    float m_lineWidth = 1.0f;
    bool m_clipEnabled = false;
    // A partial frame's area, which every draw is cut to, clip or no clip.
    bool m_limited = false;
    OglVertexBatch::ScissorBox m_limitBox;
    std::vector<OglVertexBatch::ScissorBox> m_frameBoxes;
    // The kept picture; its fields change under the context's lock. Support is read by the
    // recording thread too.
    std::atomic<bool> m_pictureSupported{false};
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    unsigned m_pictureFramebuffer = 0;
    unsigned m_pictureTexture = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    // Whether the picture holds a whole frame at the current size and scale.
    bool m_pictureValid = false;
    // The frame in progress draws into the picture.
    bool m_pictureFrame = false;
    bool m_colorModulateEnabled = false;
    bool m_lineSmoothingEnabled = true;
};

} // namespace ui
