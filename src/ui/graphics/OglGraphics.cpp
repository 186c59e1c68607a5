// OglGraphics: construction and frames; state setters; queries; primitives; images and text;
// diagnostics.
#include "ui/graphics/OglGraphics.h"

// Framebuffer objects (OpenGL 3.0) are called through the prototypes of glext.h; the module's
// libGL exports them, and they are used only where the context reports them.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/GlContext.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/FontRenderer.h"
#include "ui/graphics/FontRendererList.h"
#include "ui/graphics/GraphicsState.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/MultiResolutionImage.h"
#include "ui/graphics/OglContext.h"
#include "ui/graphics/OglImageCache.h"
#include "util/Log.h"

namespace ui {

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double PI = 3.14159265358979323846;

// Factors without a case of their own become GL_ONE. checkState compares against this same
// mapping, so a new factor needs a case here and nowhere else.
GLenum blendFactorOf(BlendFactor factor)
{
    switch (factor) {
    case BLEND_FACTOR_ONE:
        return GL_ONE;
    case BLEND_FACTOR_ONE_MINUS_SRC_ALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_FACTOR_SRC_ALPHA:
        return GL_SRC_ALPHA;
    case BLEND_FACTOR_ZERO:
        return GL_ZERO;
    default:
        return GL_ONE;
    }
}

// A device coordinate as an integer for OpenGL, saturated far outside any surface.
GLint toDevice(double value)
{
    // Written negated so that NaN also lands on the lower limit. The limits leave room for a
    // difference: deviceBox subtracts two such edges, and 1e9 - (-1e9) = 2e9 still fits a 32-bit
    // int. Values between the limits are cut toward zero, so callers that need floor or ceil apply
    // it first.
    if (!(value > -1.0e9)) {
        return -1000000000;
    }
    return static_cast<GLint>(std::min(value, 1.0e9));
}

// Whether the current context has framebuffer objects with blits: OpenGL 3.0, or the extension.
bool hasFramebufferObjects()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the major version as one character before a dot: "2.1" goes on to the extension
    // test, "4.6" passes here. glGetString returns null without a current context, and the answer
    // is then false.
    if (version != nullptr && version[0] >= '3' && version[0] <= '9' && version[1] == '.') {
        return true;
    }
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr;
}

// Disjoint boxes give a size of 0, not a negative one, which glScissor would refuse: x 0 to 10
// against x 20 to 25 gives left 20, right 10 and so width 0. Callers test for a positive width and
// height.
OglVertexBatch::ScissorBox intersect(const OglVertexBatch::ScissorBox& a, const OglVertexBatch::ScissorBox& b)
{
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

} // namespace

// Holds the context's lock for a scope.
class OglGraphics::ScopedLock {
public:
    // Methods that hold the lock call others that take it again (the constructor calls
    // updateFontRenderer, beginKeptFrame calls beginFrame), so the context's lock has to be
    // re-entrant for one thread.
    explicit ScopedLock(const util::Ref<OglContext>& context) : m_context(context.get()) { m_context->lock(); }
    ~ScopedLock() { m_context->unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    // Borrowed, so the context must outlive the lock. The destructor of OglGraphics therefore lets
    // go of m_context after the scope of its lock has ended.
    OglContext* m_context;
};

// ---- Construction and frames

OglGraphics::OglGraphics(OglContext* context)
    : m_context(context), m_font(util::Ref<Font>::adopt(new Font("SansSerif", FONT_STYLE_PLAIN, 12))),
      m_paint(new Color(1.0f, 1.0f, 1.0f, 1.0f))
{
    ScopedLock lock(m_context);
    platform::GlContext* previous = platform::GlContext::getCurrent();
    m_context->makeCurrent();
    // The setters return early when a value equals its field, so the state set here has to match
    // the fields' initial values. If the two differed, a first call with the field's value would
    // leave OpenGL as it was.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glScissor(0, 0, 0, 0);
    applyLineWidth();
    updateFontRenderer();
    // Asked here because the context is current, which glGetString needs.
    m_pictureSupported.store(hasFramebufferObjects());
    // Unless this context was already current, the thread is left with none; the previous context
    // is not made current again.
    if (previous != m_context->getNativeContext()) {
        platform::GlContext::clearCurrent();
    }
}

// A context that cannot be made current (its window is gone) is left alone: what it holds, the
// kept picture among it, goes with it, after its frames are finished. Without a current context
// the deletions below reach no context.
OglGraphics::~OglGraphics()
{
    {
        ScopedLock lock(m_context);
        if (m_context->makeCurrent()) {
            // Nothing is freed under a frame still being drawn.
            glFinish();
        }
        // The GL objects go while the context is still current and locked, hence before
        // clearCurrent and the end of this scope.
        m_fontRenderer.reset();
        m_fontRendererList.reset();
        m_imageCache.reset();
        deletePicture();
        delete m_paint;
        platform::GlContext::clearCurrent();
    }
    m_font.reset();
    m_context.reset();
}

// Starts a frame that draws straight to the drawable. With m_pictureFrame false, setFrameArea
// returns at once and endKeptFrame copies nothing. The limit is lifted before setUpFrame, which
// derives the clip box from it.
void OglGraphics::beginFrame()
{
    ScopedLock lock(m_context);
    m_batch.flush();
    m_limited = false;
    m_pictureFrame = false;
    clearAll();
    setUpFrame();
}

// glClear obeys the scissor test and the color mask, so both are opened first. The mask is put
// back here, but the scissor test stays off until applyScissorTest runs; callers follow up with
// setUpFrame for that.
void OglGraphics::clearAll()
{
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
}

void OglGraphics::setUpFrame()
{
    const Rectangle bounds = m_configuration.getBounds();
    glViewport(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A panel without extent would make the projection divide by zero; 1 keeps it defined.
    const double width = bounds.width > 0.0 ? bounds.width : 1.0;
    const double height = bounds.height > 0.0 ? bounds.height : 1.0;
    // Bottom and top are swapped, so y grows downward and (0, 0) is the upper left corner, in
    // device pixels. The modelview matrix stays the identity because addVertex has already
    // transformed the vertices.
    gluOrtho2D(0.0, width, height, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyTransform();
    applyScissor();
    applyScissorTest();
    // The batch forgets a texture name that eviction may have freed for reuse.
    if (m_imageCache != nullptr && m_imageCache->evictUnused() > 0) {
        m_batch.setTexture(0);
    }
}

void OglGraphics::endFrame()
{
    ScopedLock lock(m_context);
    m_batch.flush();
    glFlush();
}

// Answers whether a frame was begun. Without a usable picture a whole frame falls back to
// beginFrame, while a partial one is refused, since there would be no earlier content around its
// areas. After false, the caller can ask again with whole set.
bool OglGraphics::beginKeptFrame(bool whole)
{
    ScopedLock lock(m_context);
    m_batch.flush();
    const Rectangle bounds = m_configuration.getBounds();
    if (!canKeepPicture() || !preparePicture(toDevice(bounds.width), toDevice(bounds.height))) {
        if (!whole) {
            return false;
        }
        beginFrame();
        return true;
    }
    // The picture may be new or of an outdated scale. A partial frame over it would leave
    // undefined or stale pixels outside its areas.
    if (!whole && !m_pictureValid) {
        return false;
    }
    // Bound before the clear and the setup, so that both the clear and the drawing reach the
    // picture. It stays bound until endKeptFrame.
    glBindFramebuffer(GL_FRAMEBUFFER, m_pictureFramebuffer);
    m_pictureFrame = true;
    // A partial frame draws nothing until its first area.
    m_limited = !whole;
    m_limitBox = {};
    m_frameBoxes.clear();
    if (whole) {
        clearAll();
    }
    setUpFrame();
    return true;
}

// Moves the frame's limit to another area, clears that area and records it for the copy in
// endKeptFrame. Outside a picture frame it does nothing, so a caller may announce areas without
// knowing which kind of frame beginKeptFrame chose.
void OglGraphics::setFrameArea(const Rectangle& area)
{
    ScopedLock lock(m_context);
    if (!m_pictureFrame) {
        return;
    }
    // The pending vertices belong to the previous area and must be drawn before the clip box
    // moves.
    m_batch.flush();
    const Rectangle bounds = m_configuration.getBounds();
    m_limitBox = intersect(deviceBox(area), {0, 0, toDevice(bounds.width), toDevice(bounds.height)});
    m_limited = true;
    // An area outside the panel is not recorded, but it still becomes the limit, so what is drawn
    // next is cut away entirely.
    if (m_limitBox.width > 0 && m_limitBox.height > 0) {
        m_frameBoxes.push_back(m_limitBox);
    }
    // The scissor confines the clear to the area; a plain clear would wipe the rest of the kept
    // picture. The two apply calls below then derive the scissor for drawing, which may be smaller
    // because of the clip.
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_limitBox.x, m_limitBox.y, m_limitBox.width, m_limitBox.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
    applyScissor();
    applyScissorTest();
}

// Copies the picture, or just its recorded areas, to the drawable and makes the drawable the
// target again. After a picture frame, m_frameBoxes holds the areas in surface coordinates until
// the next picture frame clears it. After a plain frame there is nothing to copy, and only the
// limit is lifted.
void OglGraphics::endKeptFrame(bool areasOnly)
{
    ScopedLock lock(m_context);
    m_batch.flush();
    if (m_pictureFrame) {
        // A blit obeys the scissor test, so a clip left on would cut the copy.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pictureFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The picture's top at the surface's top (GL's origin is at the bottom): a surface of
        // another height than the picture's takes it shifted by the difference.
        const int surfaceWidth = m_surfaceWidth > 0 ? m_surfaceWidth : m_pictureWidth;
        // A surface size of 0 means not known; the picture's own size stands in and the shift
        // becomes 0.
        const int surfaceHeight = m_surfaceHeight > 0 ? m_surfaceHeight : m_pictureHeight;
        // For a picture 100 high on a surface 120 high the shift is 20: the picture's top row, 99,
        // lands on the surface's top row, 119.
        const int shift = surfaceHeight - m_pictureHeight;
        // A whole frame has no areas: it copies the whole picture.
        if (areasOnly && !m_frameBoxes.empty()) {
            for (const OglVertexBatch::ScissorBox& box : m_frameBoxes) {
                // Source and target have the same size, so pixels are copied one to one without
                // scaling.
                glBlitFramebuffer(box.x, box.y, box.x + box.width, box.y + box.height, box.x, box.y + shift,
                    box.x + box.width, box.y + box.height + shift, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
        } else {
            glBlitFramebuffer(0, 0, m_pictureWidth, m_pictureHeight, 0, shift, m_pictureWidth, m_pictureHeight + shift,
                GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // The boxes where the surface has them, none outside it: a swap of a part beyond the
        // surface is refused by the server.
        std::vector<OglVertexBatch::ScissorBox> boxes;
        // For a picture 100 high on a surface 80 high the shift is -20: a box at y 10 with height
        // 15 moves to y -10, and the part inside the surface is y 0 with height 5. The blits above
        // use the boxes before this step, in picture coordinates.
        for (const OglVertexBatch::ScissorBox& box : m_frameBoxes) {
            const OglVertexBatch::ScissorBox placed =
                intersect({box.x, box.y + shift, box.width, box.height}, {0, 0, surfaceWidth, surfaceHeight});
            if (placed.width > 0 && placed.height > 0) {
                boxes.push_back(placed);
            }
        }
        m_frameBoxes = std::move(boxes);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
        // From here on a partial frame may build on the picture.
        m_pictureValid = true;
        m_pictureFrame = false;
    }
    m_limited = false;
    applyScissor();
    applyScissorTest();
    glFlush();
}

// A texture-backed framebuffer; a failure logs once and leaves the drawing to the drawable.
bool OglGraphics::preparePicture(int width, int height)
{
    // Reused at exactly this size only, with its content and m_pictureValid untouched. Any other
    // size discards the picture first, so an empty size leaves none behind.
    if (m_pictureFramebuffer != 0 && width == m_pictureWidth && height == m_pictureHeight) {
        return true;
    }
    deletePicture();
    if (width <= 0 || height <= 0) {
        return false;
    }
    glGenTextures(1, &m_pictureTexture);
    glBindTexture(GL_TEXTURE_2D, m_pictureTexture);
    // The default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The batch's texture is bound again.
    glBindTexture(GL_TEXTURE_2D, m_batch.getTexture());
    glGenFramebuffers(1, &m_pictureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_pictureFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pictureTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "OglGraphics: no framebuffer of " << width << " x " << height
                                          << " (status 0x" << std::hex << status << std::dec
                                          << "); every frame draws the whole panel.";
        deletePicture();
        m_pictureSupported.store(false);
        return false;
    }
    m_pictureWidth = width;
    m_pictureHeight = height;
    // The new texture's content is undefined until a whole frame has been drawn into it.
    m_pictureValid = false;
    return true;
}

void OglGraphics::deletePicture()
{
    // A name of 0 means not created, so this may run twice or on a half-built picture. The test
    // also keeps glDeleteFramebuffers from being called where the context has no framebuffer
    // objects. A current context is needed when there is something to delete.
    if (m_pictureFramebuffer != 0) {
        glDeleteFramebuffers(1, &m_pictureFramebuffer);
    }
    if (m_pictureTexture != 0) {
        glDeleteTextures(1, &m_pictureTexture);
    }
    m_pictureFramebuffer = 0;
    m_pictureTexture = 0;
    m_pictureWidth = 0;
    m_pictureHeight = 0;
    m_pictureValid = false;
}

void OglGraphics::setBackingSize(int width, int height, float scaleX, float scaleY)
{
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "OglGraphics::setBackingSize width=" << width << " height=" << height
                                    << " scaleX=" << scaleX << " scaleY=" << scaleY;
    const GraphicsConfiguration previous = m_configuration;
    m_configuration = GraphicsConfiguration(Rectangle(0, 0, width, height),
        AffineTransform::getScaleInstance(scaleX, scaleY), AffineTransform());
    // Fonts scale by scaleY on both axes, so a differing scaleX does not stretch the glyphs. That
    // is also why the test below looks at scaleY alone.
    m_fontTransform = AffineTransform::getScaleInstance(scaleY, scaleY);
    ScopedLock lock(m_context);
    // The atlases depend on the scale only: a resize keeps them.
    if (scaleY != m_scale) {
        m_fontRenderer.reset();
        m_fontRendererList.reset();
        m_scale = scaleY;
    }
    // After the reset above, this builds a new list at the new m_scale. With neither scale nor
    // font changed it returns early.
    updateFontRenderer();
    // Pending lines are drawn before glLineWidth changes under them.
    m_batch.flush();
    applyLineWidth();
    applyScissor();
    // What the picture holds was drawn at another size or scale: only a whole frame draws anew.
    double before[6];
    double after[6];
    previous.getDefaultTransform().getMatrix(before);
    m_configuration.getDefaultTransform().getMatrix(after);
    if (!(previous.getBounds() == m_configuration.getBounds()) || !std::equal(before, before + 6, after)) {
        m_pictureValid = false;
    }
}

void OglGraphics::setSurfaceSize(int width, int height)
{
    ScopedLock lock(m_context);
    // Negative sizes become 0, which endKeptFrame and isSurfacePictureSize read as not known.
    m_surfaceWidth = std::max(0, width);
    m_surfaceHeight = std::max(0, height);
}

bool OglGraphics::isSurfacePictureSize() const
{
    ScopedLock lock(m_context);
    const Rectangle bounds = m_configuration.getBounds();
    // An unknown dimension counts as matching, in line with endKeptFrame, which then copies
    // without a shift. The bounds go through toDevice as in beginKeptFrame, so both sides are
    // rounded alike.
    return (m_surfaceWidth == 0 || m_surfaceWidth == toDevice(bounds.width))
        && (m_surfaceHeight == 0 || m_surfaceHeight == toDevice(bounds.height));
}

// ---- State

void OglGraphics::updateFontRenderer()
{
    ScopedLock lock(m_context);
    if (m_fontRendererList == nullptr) {
        m_fontRendererList = std::make_unique<FontRendererList>(m_scale);
    }
    // Fonts are compared by value, so setting an equal font held in another object keeps the
    // renderer.
    if (m_fontRenderer && *m_fontRenderer->getFont() == *m_font) {
        return;
    }
    m_fontRenderer.reset(m_fontRendererList->getFontRenderer(m_font.get()));
}

void OglGraphics::applyLineWidth()
{
    // The width is in panel units: 1.5 under a unit length of 2 is 3 pixels. The user transform
    // does not thicken lines. admit uses the same product for its margin, so the two must change
    // together.
    glLineWidth(static_cast<GLfloat>(m_lineWidth * m_configuration.getDefaultTransform().getUnitLength()));
}

// The clip's box in device pixels; GL takes it at the next draw that the clip cuts.
// Under a frame area the box is the area's part of the clip, or the area with the clip off.
void OglGraphics::applyScissor()
{
    // Has to run after a change to m_clip, m_clipEnabled, m_limited, m_limitBox or the
    // configuration, since m_clipBox is derived from them. It makes no GL call itself.
    const Rectangle bounds = m_configuration.getBounds();
    m_clipBox = deviceBox(m_clip);
    if (m_limited) {
        m_clipBox = intersect(m_clipEnabled ? m_clipBox : OglVertexBatch::ScissorBox{0, 0, toDevice(bounds.width),
                                                                                     toDevice(bounds.height)},
            m_limitBox);
    }
    m_batch.setViewSize(toDevice(bounds.width), toDevice(bounds.height));
}

// Converts panel units with y down into pixels with y up, as glScissor takes them. At scale 2 on a
// surface 100 high, x 10, y 10, width 20, height 5 becomes x 20, y 70, width 40, height 10. Edges
// are rounded outward, so a partly covered pixel stays inside: 10.25 to 15.25 becomes 10 to 16.
OglVertexBatch::ScissorBox OglGraphics::deviceBox(const Rectangle& panelArea) const
{
    const Rectangle s = transformBounds(m_configuration.getDefaultTransform(), panelArea);
    const double height = m_configuration.getBounds().height;
    const GLint left = toDevice(std::floor(s.x));
    const GLint right = toDevice(std::ceil(s.x + s.width));
    const GLint bottom = toDevice(std::floor(height - s.y - s.height));
    const GLint top = toDevice(std::ceil(height - s.y));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// Call it after applyScissor, because it passes m_clipBox on as it stands. The batch is told about
// the test as well as OpenGL, so that its own record agrees with the real state.
void OglGraphics::applyScissorTest()
{
    const bool on = isScissored();
    if (on) {
        glEnable(GL_SCISSOR_TEST);
        m_batch.setScissor(m_clipBox);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    m_batch.setScissorTestEnabled(on);
}

// Vertices are transformed here, so that a transform change is no GL state change and no draw.
void OglGraphics::applyTransform()
{
    // x' = m[0] * x + m[2] * y + m[4], and y' likewise with the odd entries. The projection spans
    // device pixels and nothing later adds the default transform, so m_transform has to include
    // the device scale.
    double m[6];
    m_transform.getMatrix(m);
    for (int i = 0; i < 6; ++i) {
        m_matrix[i] = static_cast<float>(m[i]);
    }
}

// Per primitive: its user-space bounds in device pixels, widened by what lines and smoothing
// add. A primitive that the clip does not cut needs no particular scissor; one that it cuts needs
// the clip's box. The pending vertices are drawn first when they cannot share the box.
void OglGraphics::admit(double x0, double y0, double x1, double y1)
{
    // All four corners are transformed, because under a rotation two opposite ones would not give
    // the extent.
    const float xs[2] = {static_cast<float>(x0), static_cast<float>(x1)};
    const float ys[2] = {static_cast<float>(y0), static_cast<float>(y1)};
    OglVertexBatch::Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const float x : xs) {
        for (const float y : ys) {
            const float dx = m_matrix[0] * x + m_matrix[2] * y + m_matrix[4];
            const float dy = m_matrix[1] * x + m_matrix[3] * y + m_matrix[5];
            b.left = std::min(b.left, dx);
            b.right = std::max(b.right, dx);
            b.top = std::min(b.top, dy);
            b.bottom = std::max(b.bottom, dy);
        }
    }
    // Half the line width in pixels plus 1.5: a width of 2 at a unit length of 2 gives 2 * 2 / 2 +
    // 1.5 = 3.5. Too small a margin would let a line that crosses the clip's edge pass as uncut.
    const float margin = m_lineWidth * static_cast<float>(m_configuration.getDefaultTransform().getUnitLength()) / 2.0f
        + 1.5f;
    b.left -= margin;
    b.top -= margin;
    b.right += margin;
    b.bottom += margin;
    const bool cut = isScissored() && !m_batch.inside(b, m_clipBox);
    const OglVertexBatch::ScissorBox* required = m_batch.getRequiredScissor();
    // A cut primitive can join the pending ones if they require this same box, or if they require
    // none and lie inside it, where the scissor changes nothing for them. An uncut one can join
    // unless the pending ones require a box that it would stick out of. Otherwise the pending ones
    // are drawn first.
    if (cut ? (required != nullptr ? !(*required == m_clipBox) : !m_batch.pendingInside(m_clipBox))
            : (required != nullptr && !m_batch.inside(b, *required))) {
        m_batch.flush();
    }
    m_batch.admit(b, cut ? &m_clipBox : nullptr);
}

void OglGraphics::admitBox(int x, int y, int width, int height)
{
    // Added as doubles, so that large int coordinates cannot overflow. A negative size is put in
    // order: x 10 with width -4 spans 6 to 10.
    const double right = static_cast<double>(x) + width;
    const double bottom = static_cast<double>(y) + height;
    admit(std::min<double>(x, right), std::min<double>(y, bottom), std::max<double>(x, right),
        std::max<double>(y, bottom));
}

// Takes the color last given to the batch, so the color has to be set before the vertex.
void OglGraphics::addVertex(float x, float y, float s, float t)
{
    m_batch.addVertex(m_matrix[0] * x + m_matrix[2] * y + m_matrix[4], m_matrix[1] * x + m_matrix[3] * y + m_matrix[5],
        s, t);
}

void OglGraphics::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (source == m_sourceBlendFactor && destination == m_destinationBlendFactor) {
        return;
    }
    m_sourceBlendFactor = source;
    m_destinationBlendFactor = destination;
    ScopedLock lock(m_context);
    // Pending vertices were added under the old factors; they are drawn before the state changes.
    // The other setters of GL state flush for the same reason.
    m_batch.flush();
    // ONE and ZERO write the source as it is, which equals no blending. glBlendFunc is left alone
    // in this case, and checkState expects blending to be off.
    if (source == BLEND_FACTOR_ONE && destination == BLEND_FACTOR_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactorOf(source), blendFactorOf(destination));
    }
}

void OglGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    if (red == m_colorMask[0] && green == m_colorMask[1] && blue == m_colorMask[2] && alpha == m_colorMask[3]) {
        return;
    }
    // The fields are also what clearAll, setFrameArea and endKeptFrame restore the mask from after
    // opening it.
    m_colorMask[0] = red;
    m_colorMask[1] = green;
    m_colorMask[2] = blue;
    m_colorMask[3] = alpha;
    ScopedLock lock(m_context);
    m_batch.flush();
    glColorMask(red, green, blue, alpha);
}

void OglGraphics::setClipEnabled(bool enabled)
{
    if (enabled == m_clipEnabled) {
        return;
    }
    m_clipEnabled = enabled;
    ScopedLock lock(m_context);
    m_batch.flush();
    // Both are needed: under a frame area the test may stay on while the box changes between the
    // area and its part of the clip.
    applyScissor();
    applyScissorTest();
}

void OglGraphics::setClip(const Rectangle& clip)
{
    // The clip is stored in panel units, so a later setTransform does not move it. It is kept as
    // an upright box: a 10 x 10 square turned by 45 degrees becomes about 14.1 x 14.1.
    setPanelClip(transformBounds(getUserToPanelTransform(), clip));
}

void OglGraphics::setPanelClip(const Rectangle& panelClip)
{
    if (panelClip == m_clip) {
        return;
    }
    m_clip = panelClip;
    // No flush is needed: this changes m_clipBox only, and admit compares the pending vertices
    // with the new box before the next primitive joins them.
    applyScissor();
}

void OglGraphics::setColorModulateEnabled(bool enabled)
{
    // Read when drawImage adds its vertices. It is no GL state, so pending vertices are not
    // affected and nothing is flushed.
    m_colorModulateEnabled = enabled;
}

void OglGraphics::setLineSmoothingEnabled(bool enabled)
{
    if (enabled == m_lineSmoothingEnabled) {
        return;
    }
    ScopedLock lock(m_context);
    m_batch.flush();
    m_lineSmoothingEnabled = enabled;
    if (enabled) {
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
    }
}

void OglGraphics::setLineWidth(float width)
{
    if (width == m_lineWidth) {
        return;
    }
    ScopedLock lock(m_context);
    // Flushed before the field changes, so the pending lines are drawn at the width they were
    // admitted with.
    m_batch.flush();
    m_lineWidth = width;
    applyLineWidth();
}

void OglGraphics::setFont(Font* font)
{
    if (font == m_font.get() || font == nullptr) {
        return;
    }
    m_font.reset(font);
    // drawString uses m_fontRenderer and not m_font, so the renderer has to follow the font.
    updateFontRenderer();
}

void OglGraphics::setPaintPattern(PaintPattern* pattern)
{
    // getPaintPattern hands out m_paint itself. Without this test, setting that pointer again
    // would delete the pattern and then clone it.
    if (pattern == m_paint || pattern == nullptr) {
        return;
    }
    delete m_paint;
    m_paint = pattern->clone();
    // A Color is the same everywhere, so primitives sample it once; other patterns are sampled at
    // each vertex.
    m_uniformPaint = dynamic_cast<Color*>(m_paint) != nullptr;
}

void OglGraphics::setColor(const Color& color)
{
    Color copy = color;
    // The address of a local is enough, because setPaintPattern keeps a clone.
    setPaintPattern(&copy);
}

void OglGraphics::setTransform(const AffineTransform& transform)
{
    m_transform = transform;
    applyTransform();
}

// ---- Queries

Rectangle OglGraphics::getClipBounds() const
{
    // Maps the stored panel clip back to user space. Under a rotation this is a bounding box of a
    // bounding box, so passing it to setClip can enlarge the clip; getPanelClip returns the exact
    // one.
    return transformBounds(getUserToPanelTransform().createInverse(), m_clip);
}

Color OglGraphics::getColor() const
{
    // A gradient is represented by its color at the user-space origin.
    return m_paint->getColor(0.0, 0.0);
}

const bool* OglGraphics::getColorMask() const
{
    return m_colorMask;
}

BlendFactor OglGraphics::getDestinationBlendFactor() const
{
    return m_destinationBlendFactor;
}

BlendFactor OglGraphics::getSourceBlendFactor() const
{
    return m_sourceBlendFactor;
}

Font* OglGraphics::getFont() const
{
    return m_font.get();
}

FontMetrics OglGraphics::getFontMetrics(const Font& font) const
{
    ScopedLock lock(m_context);
    return m_fontRenderer ? m_fontRenderer->getFontMetrics(font) : FontMetrics();
}

LineMetrics OglGraphics::getLineMetrics(const Font& font) const
{
    ScopedLock lock(m_context);
    return m_fontRenderer ? m_fontRenderer->getLineMetrics(font) : LineMetrics(0.0f, 0.0f, 0.0f);
}

Rectangle OglGraphics::getStringBounds(Font* font, const char* text) const
{
    ScopedLock lock(m_context);
    if (m_fontRendererList == nullptr || font == nullptr) {
        return Rectangle(0, 0, 0, 0);
    }
    // Looks up a renderer for the given font without making it current, so measuring does not
    // disturb m_fontRenderer.
    FontRenderer* renderer = m_fontRendererList->getFontRenderer(font);
    return renderer != nullptr ? renderer->getStringBounds(text) : Rectangle(0, 0, 0, 0);
}

float OglGraphics::getLineWidth() const
{
    return m_lineWidth;
}

PaintPattern* OglGraphics::getPaintPattern() const
{
    // Still owned here: the pointer is valid until setPaintPattern takes another pattern and
    // deletes this one.
    return m_paint;
}

bool OglGraphics::isClipEnabled() const
{
    return m_clipEnabled;
}

bool OglGraphics::isColorModulateEnabled() const
{
    return m_colorModulateEnabled;
}

bool OglGraphics::isLineSmoothingEnabled() const
{
    return m_lineSmoothingEnabled;
}

GraphicsConfiguration OglGraphics::getDeviceConfiguration() const
{
    return m_configuration;
}

AffineTransform OglGraphics::getFontTransform() const
{
    return m_fontTransform;
}

AffineTransform OglGraphics::getTransform() const
{
    return m_transform;
}

Rectangle OglGraphics::getPanelClip() const
{
    return m_clip;
}

// ---- Primitives

void OglGraphics::sampleColor(float x, float y)
{
    // The position is in user space, before the transform, so a gradient moves and turns with what
    // it fills.
    const Color color = m_paint->getColor(x, y);
    m_batch.setColor(color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
}

void OglGraphics::vertex(float x, float y)
{
    // Colors are taken at the vertices and OpenGL blends between them, so a large shape with few
    // vertices shows a gradient only as its corners give it. For a uniform paint the caller has
    // set the color beforehand.
    if (!m_uniformPaint) {
        sampleColor(x, y);
    }
    addVertex(x, y, 0.0f, 0.0f);
}

// The step is the angle at which the chord reaches about one pixel on the wider axis. Radii
// below 1 step as radius 1, so degenerate arcs draw a point or a line instead of dividing by 0;
// very large radii step so that a whole ellipse keeps to MAX_ARC_VERTICES; negative arcs run
// clockwise.
void OglGraphics::addArcVertices(double cx, double cy, int rx, int ry, int startAngle, int arcAngle)
{
    const double radius = std::max({std::abs(static_cast<double>(rx)), std::abs(static_cast<double>(ry)), 1.0});
    // For radius 10 the first term is asin(1 / 20), about 2.87 degrees, so a quarter arc has n =
    // 31 and 32 vertices. The second term keeps n to MAX_ARC_VERTICES - 1 for a full turn; the
    // loop includes both ends and adds the last one.
    const double step = std::max(std::asin(1.0 / (2.0 * radius)) * DEGREES_PER_RADIAN, 360.0 / (MAX_ARC_VERTICES - 1));
    // More than one full turn would draw over itself, so 720 becomes 360.
    const double arc = std::clamp(static_cast<double>(arcAngle), -360.0, 360.0);
    const int n = static_cast<int>(std::abs(arc) / step);
    const double direction = arc < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i <= n; ++i) {
        const double theta = (direction * step * i + startAngle) * PI / 180.0;
        // The sine is subtracted because y grows downward: 90 degrees gives cy - ry, the top, and
        // positive angles run counter-clockwise on the screen.
        vertex(static_cast<float>(cx + std::cos(theta) * rx), static_cast<float>(cy - std::sin(theta) * ry));
    }
}

// Shows the order the primitives share: texture and mode, then admit, which may flush and settles
// the scissor, then the vertices. Lines are independent pairs, so there is no flush at the end and
// following lines can share the draw.
void OglGraphics::drawLine(float x1, float y1, float x2, float y2)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    m_batch.setMode(OglVertexBatch::MODE_LINES);
    admit(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    vertex(x1, y1);
    vertex(x2, y2);
}

void OglGraphics::drawRect(int x, int y, int width, int height)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    m_batch.setMode(OglVertexBatch::MODE_LINE_LOOP);
    admitBox(x, y, width, height);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    // Added as floats, since x + width could overflow as an int.
    const float right = static_cast<float>(x) + static_cast<float>(width);
    const float bottom = static_cast<float>(y) + static_cast<float>(height);
    vertex(left, top);
    vertex(right, top);
    vertex(right, bottom);
    vertex(left, bottom);
    // A loop is closed when it is drawn. Left pending, it would be joined by the next shape's
    // vertices.
    m_batch.flush();
}

void OglGraphics::fillRect(int x, int y, int width, int height)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    // Quads are independent groups of four, so successive rectangles with the same state share one
    // draw, and no flush follows.
    m_batch.setMode(OglVertexBatch::MODE_QUADS);
    admitBox(x, y, width, height);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const float right = static_cast<float>(x) + static_cast<float>(width);
    const float bottom = static_cast<float>(y) + static_cast<float>(height);
    vertex(left, top);
    vertex(right, top);
    vertex(right, bottom);
    vertex(left, bottom);
}

namespace {

template <typename T>
bool hasPoints(const T* xs, const T* ys, unsigned count)
{
    return xs != nullptr && ys != nullptr && count > 0;
}

} // namespace

// One primitive over int or float points: the outline (closed), the filled polygon, or the
// open line through the points (at least two).
template <typename T>
void OglGraphics::addPoints(PointShape shape, const T* xs, const T* ys, unsigned int count)
{
    // The test guards the read of the first point below. A polyline of one point has no segment
    // and draws nothing.
    if (!hasPoints(xs, ys, count) || (shape == PointShape::POLYLINE && count < 2)) {
        return;
    }
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    // A polyline goes out as separate segments, not as a strip.
    m_batch.setMode(shape == PointShape::OUTLINE ? OglVertexBatch::MODE_LINE_LOOP
            : shape == PointShape::FILLED        ? OglVertexBatch::MODE_POLYGON
                                                 : OglVertexBatch::MODE_LINES);
    // The bounds start from the first point instead of from 0, which would pull the origin into
    // them.
    double x0 = xs[0];
    double y0 = ys[0];
    double x1 = x0;
    double y1 = y0;
    for (unsigned i = 1; i < count; ++i) {
        x0 = std::min<double>(x0, xs[i]);
        x1 = std::max<double>(x1, xs[i]);
        y0 = std::min<double>(y0, ys[i]);
        y1 = std::max<double>(y1, ys[i]);
    }
    admit(x0, y0, x1, y1);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    if (shape == PointShape::POLYLINE) {
        // Inner points are added twice, as the end of one segment and the start of the next: 4
        // points make 3 segments and 6 vertices.
        for (unsigned i = 1; i < count; ++i) {
            vertex(static_cast<float>(xs[i - 1]), static_cast<float>(ys[i - 1]));
            vertex(static_cast<float>(xs[i]), static_cast<float>(ys[i]));
        }
    } else {
        for (unsigned i = 0; i < count; ++i) {
            vertex(static_cast<float>(xs[i]), static_cast<float>(ys[i]));
        }
    }
    m_batch.flush();
}

void OglGraphics::drawPolygon(const int* xs, const int* ys, unsigned int count)
{
    addPoints(PointShape::OUTLINE, xs, ys, count);
}

void OglGraphics::drawPolygon(const float* xs, const float* ys, unsigned int count)
{
    addPoints(PointShape::OUTLINE, xs, ys, count);
}

void OglGraphics::fillPolygon(const int* xs, const int* ys, unsigned int count)
{
    addPoints(PointShape::FILLED, xs, ys, count);
}

void OglGraphics::fillPolygon(const float* xs, const float* ys, unsigned int count)
{
    addPoints(PointShape::FILLED, xs, ys, count);
}

void OglGraphics::drawPolyline(const int* xs, const int* ys, unsigned int count)
{
    addPoints(PointShape::POLYLINE, xs, ys, count);
}

void OglGraphics::drawPolyline(const float* xs, const float* ys, unsigned int count)
{
    addPoints(PointShape::POLYLINE, xs, ys, count);
}

void OglGraphics::drawArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    m_batch.setMode(OglVertexBatch::MODE_LINE_STRIP);
    // The box of the whole ellipse, even for a short arc. It may cost a flush that the arc alone
    // would not need, but it does not miss a cut.
    admitBox(x, y, width, height);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    // The halves are whole numbers: a width of 5 gives radius 2 and a center at x + 2. fillArc
    // computes them the same way, so outline and filling match.
    addArcVertices(static_cast<double>(x) + width / 2, static_cast<double>(y) + height / 2, width / 2, height / 2,
        startAngle, arcAngle);
    m_batch.flush();
}

void OglGraphics::fillArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    const double cx = static_cast<double>(x) + width / 2;
    const double cy = static_cast<double>(y) + height / 2;
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    // A full turn needs no center, so its rim is filled as one polygon. Other arcs are a fan whose
    // first vertex must be the center, which makes the wedge. Negative arcs take the fan, a full
    // negative turn included.
    if (arcAngle > 359) {
        m_batch.setMode(OglVertexBatch::MODE_POLYGON);
        admitBox(x, y, width, height);
    } else {
        m_batch.setMode(OglVertexBatch::MODE_TRIANGLE_FAN);
        admitBox(x, y, width, height);
        vertex(static_cast<float>(cx), static_cast<float>(cy));
    }
    addArcVertices(cx, cy, width / 2, height / 2, startAngle, arcAngle);
    m_batch.flush();
}

// Four quarter arcs with the arc sizes as radii, counter-clockwise from the top-left corner.
void OglGraphics::addRoundRectVertices(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    // The corner centers lie inward by the arc sizes: 100 x 50 at (0, 0) with arcs of 10 has them
    // at (10, 10), (10, 40), (90, 40) and (90, 10). The straight sides come from joining the end
    // of one arc to the start of the next, so this works in a loop or polygon mode, not with
    // separate lines.
    const double left = static_cast<double>(x) + arcWidth;
    const double top = static_cast<double>(y) + arcHeight;
    const double right = static_cast<double>(x) + width - arcWidth;
    const double bottom = static_cast<double>(y) + height - arcHeight;
    addArcVertices(left, top, arcWidth, arcHeight, 90, 90);
    addArcVertices(left, bottom, arcWidth, arcHeight, 180, 90);
    addArcVertices(right, bottom, arcWidth, arcHeight, 270, 90);
    addArcVertices(right, top, arcWidth, arcHeight, 0, 90);
}

void OglGraphics::drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    m_batch.setMode(OglVertexBatch::MODE_LINE_LOOP);
    admitBox(x, y, width, height);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    addRoundRectVertices(x, y, width, height, arcWidth, arcHeight);
    m_batch.flush();
}

void OglGraphics::fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    ScopedLock lock(m_context);
    m_batch.setTexture(0);
    m_batch.setMode(OglVertexBatch::MODE_POLYGON);
    admitBox(x, y, width, height);
    if (m_uniformPaint) {
        sampleColor(0.0f, 0.0f);
    }
    addRoundRectVertices(x, y, width, height, arcWidth, arcHeight);
    m_batch.flush();
}

// ---- Images and text

void OglGraphics::drawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2)
{
    // An image without area has no texture coordinates.
    if (image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0) {
        return;
    }
    ScopedLock lock(m_context);
    if (m_imageCache == nullptr) {
        // Created with the first image, which is why setUpFrame tests for null.
        m_imageCache = std::make_unique<OglImageCache>();
    }
    // The variant that fits the destination in device pixels; only it gets a texture, and the
    // source rectangle, given in the image's own units, is scaled to the variant's.
    Image* chosen = image;
    if (const auto* multi = dynamic_cast<const MultiResolutionImage*>(image)) {
        const AffineTransform device = m_configuration.getDefaultTransform();
        Point p1;
        Point p2;
        device.transform(Point(dx1, dy1), p1);
        device.transform(Point(dx2, dy2), p2);
        // Absolute values, because a mirrored image has dx2 below dx1. The size comes from the
        // default transform only; the user transform does not influence the choice.
        chosen = multi->getResolutionVariant(std::abs(p2.x - p1.x), std::abs(p2.y - p1.y));
        if (chosen == nullptr || chosen->getWidth() <= 0 || chosen->getHeight() <= 0) {
            return;
        }
    }
    const unsigned texture = m_imageCache->getTexture(chosen);
    // Without a texture nothing is drawn, and the batch has not been touched yet.
    if (texture == 0) {
        return;
    }
    // An image 16 wide whose chosen variant is 32 wide gives 2, so a source x of 8 becomes 16 in
    // the variant. For a plain image, chosen is the image itself and both factors are 1.
    const double unitsX = static_cast<double>(chosen->getWidth()) / image->getWidth();
    const double unitsY = static_cast<double>(chosen->getHeight()) / image->getHeight();
    // Coordinates are divided by the texture's size, which need not be the image's.
    const Dimension textureSize = m_imageCache->getTextureSize(chosen);
    const double w = textureSize.width;
    const double h = textureSize.height;
    const double rows = chosen->getHeight();
    const auto s1 = static_cast<float>(sx1 * unitsX / w);
    const auto s2 = static_cast<float>(sx2 * unitsX / w);
    // The image's top row has the highest t. With 24 rows in a texture 32 high, source y 0 gives
    // 24 / 32 = 0.75 and source y 24 gives 0.
    const auto t1 = static_cast<float>((rows - sy1 * unitsY) / h);
    const auto t2 = static_cast<float>((rows - sy2 * unitsY) / h);

    m_batch.setTexture(texture);
    m_batch.setMode(OglVertexBatch::MODE_QUADS);
    // Unmodulated, the texture shows as it is; modulated, the paint multiplies it.
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const PaintPattern* paint = m_colorModulateEnabled ? m_paint : &white;
    const auto add = [&](int x, int y, float s, float t) {
        // Sampled at each corner, so a gradient also tints the image while modulation is on.
        const Color color = paint->getColor(x, y);
        m_batch.setColor(color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
        addVertex(static_cast<float>(x), static_cast<float>(y), s, t);
    };
    // Ordered for the bounds only. The corners below keep their own texture coordinates, so
    // swapped destination edges mirror the image.
    admit(std::min(dx1, dx2), std::min(dy1, dy2), std::max(dx1, dx2), std::max(dy1, dy2));
    add(dx1, dy1, s1, t1);
    add(dx2, dy1, s2, t1);
    add(dx2, dy2, s2, t2);
    add(dx1, dy2, s1, t2);
}

void OglGraphics::drawString(const char* text, float x, float y)
{
    if (text == nullptr) {
        return;
    }
    ScopedLock lock(m_context);
    if (!m_fontRenderer) {
        return;
    }
    // The renderer receives this object and may change its state while drawing. Restoring goes
    // through the setters, most of which return early when nothing changed, so it costs no flush
    // in that case.
    const GraphicsState state(*this);
    m_fontRenderer->drawString(*this, text, Point(static_cast<double>(x), static_cast<double>(y)));
    state.restore(*this);
}

// ---- Diagnostics

bool OglGraphics::checkState() const
{
    // Compares the real GL state with the fields and stops at the first difference, which it logs.
    // It changes nothing, so it can be called between draws.
    ScopedLock lock(m_context);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int i = 0; i < 4; ++i) {
        if ((mask[i] != GL_FALSE) != m_colorMask[i]) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Color mask out of sync.";
            return false;
        }
    }
    if ((glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE) != isScissored()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Scissor test out of sync.";
        return false;
    }
    if (isScissored()) {
        GLint box[4] = {};
        GLint viewport[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The box that the last draw (or enabling the clip) set, top-left origin.
        const OglVertexBatch::ScissorBox& set = m_batch.getAppliedScissor();
        // Both boxes are converted to a top-left origin for the log: in a viewport 100 high, y 70
        // with height 10 becomes 100 - 70 - 10 = 20.
        const GLint x = set.x;
        const GLint y = viewport[3] - set.y - set.height;
        const GLint width = set.width;
        const GLint height = set.height;
        const GLint glY = viewport[3] - box[1] - box[3];
        if (box[0] != x || glY != y || box[2] != width || box[3] != height) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Scissor box out of sync";
            UTIL_LOG(util::LOG_LEVEL_WARNING) << x << ", " << y << ", " << width << ", " << height;
            UTIL_LOG(util::LOG_LEVEL_WARNING) << box[0] << ", " << glY << ", " << box[2] << ", " << box[3];
            return false;
        }
    }
    if (m_sourceBlendFactor == BLEND_FACTOR_ONE && m_destinationBlendFactor == BLEND_FACTOR_ZERO) {
        if (glIsEnabled(GL_BLEND) != GL_FALSE) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Blending should be disabled.";
            return false;
        }
        // The factors are not compared while blending is off, because setBlendFactors does not
        // pass them to OpenGL then.
        return true;
    }
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    if (static_cast<GLenum>(source) != blendFactorOf(m_sourceBlendFactor)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Source blend factor out of sync.";
        UTIL_LOG(util::LOG_LEVEL_WARNING) << blendFactorOf(m_sourceBlendFactor);
        UTIL_LOG(util::LOG_LEVEL_WARNING) << source;
        return false;
    }
    if (static_cast<GLenum>(destination) != blendFactorOf(m_destinationBlendFactor)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Destination blend factor out of sync.";
        UTIL_LOG(util::LOG_LEVEL_WARNING) << blendFactorOf(m_destinationBlendFactor);
        UTIL_LOG(util::LOG_LEVEL_WARNING) << destination;
        return false;
    }
    return true;
}

// Answers true when there is an error. Reading it also clears it, and one call reports one error,
// so several recorded errors take several calls.
bool OglGraphics::checkError() const
{
    ScopedLock lock(m_context);
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return false;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "OpenGL error: " << reinterpret_cast<const char*>(gluErrorString(error));
    return true;
}

void OglGraphics::logCapabilities() const
{
    ScopedLock lock(m_context);
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "OpenGL capabilities";
    const struct {
        GLenum name;
        const char* text;
    } strings[] = {
        {GL_VENDOR, "GL_VENDOR"},
        {GL_RENDERER, "GL_RENDERER"},
        {GL_VERSION, "GL_VERSION"},
        {GL_SHADING_LANGUAGE_VERSION, "GL_SHADING_LANGUAGE_VERSION"},
        {GL_EXTENSIONS, "GL_EXTENSIONS"},
    };
    for (const auto& entry : strings) {
        const GLubyte* value = glGetString(entry.name);
        UTIL_LOG(util::LOG_LEVEL_DEBUG2) << entry.text;
        // glGetString returns null for a name the context does not know, such as the shading
        // language version on an old one; an empty line is logged for it.
        UTIL_LOG(util::LOG_LEVEL_DEBUG3) << (value != nullptr ? reinterpret_cast<const char*>(value) : "");
    }
}

} // namespace ui
