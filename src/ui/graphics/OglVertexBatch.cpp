/*
 * Collects 2D vertices with colours and texture coordinates and draws them with glBegin() and
 * glEnd() once the mode or texture changes, the arrays are full or flush() is called. A primitive
 * that outgrows the arrays goes on in the next batch from a few vertices kept at the front.
 * admit() gathers the bounds of what is pending and the scissor box it needs, and the box is
 * applied just before drawing. Code that draws by other means must call flush() first to keep the
 * drawing order.
 */
#include "ui/graphics/OglVertexBatch.h"

#include <GL/gl.h>

#include <algorithm>

namespace ui {

namespace {

GLenum primitiveOf(int mode)
{
    switch (mode) {
    case OglVertexBatch::MODE_LINE_LOOP:
        return GL_LINE_LOOP;
    case OglVertexBatch::MODE_LINE_STRIP:
        return GL_LINE_STRIP;
    case OglVertexBatch::MODE_POLYGON:
        return GL_POLYGON;
    case OglVertexBatch::MODE_QUADS:
        return GL_QUADS;
    case OglVertexBatch::MODE_TRIANGLE_FAN:
        return GL_TRIANGLE_FAN;
    default:
        // Unknown modes are drawn as separate lines; draw() maps them to MODE_LINES too, so that
        // its pairing of vertices agrees.
        return GL_LINES;
    }
}

} // namespace

OglVertexBatch::OglVertexBatch()
    : m_colors(new float[CAPACITY * 4]),
      m_textureCoordinates(new float[CAPACITY * 2]),
      m_positions(new float[CAPACITY * 2])
{
}

// The colour is copied into each vertex added later, so changing it needs no flush and leaves
// pending vertices as they are.
void OglVertexBatch::setColor(float red, float green, float blue, float alpha)
{
    m_color[0] = red;
    m_color[1] = green;
    m_color[2] = blue;
    m_color[3] = alpha;
}

void OglVertexBatch::setMode(int mode)
{
    if (mode != m_mode) {
        flush();
        m_mode = mode;
    }
}

void OglVertexBatch::setTexture(unsigned texture)
{
    if (texture == m_texture) {
        return;
    }
    // Must come before m_texture changes, because draw() binds whatever m_texture holds at that
    // moment.
    flush();
    m_texture = texture;
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void OglVertexBatch::addVertex(float x, float y, float s, float t)
{
    if (m_count == CAPACITY) {
        // Leaves at most three vertices at the front, which makes room for the new one.
        draw(true);
    }
    std::copy(m_color, m_color + 4, &m_colors[m_count * 4]);
    m_textureCoordinates[m_count * 2] = s;
    m_textureCoordinates[m_count * 2 + 1] = t;
    m_positions[m_count * 2] = x;
    m_positions[m_count * 2 + 1] = y;
    ++m_count;
}

void OglVertexBatch::addVertex(int x, int y, float s, float t)
{
    addVertex(static_cast<float>(x), static_cast<float>(y), s, t);
}

void OglVertexBatch::addVertex(int x, int y)
{
    addVertex(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f);
}

void OglVertexBatch::flush()
{
    draw(false);
}

void OglVertexBatch::setViewSize(int width, int height)
{
    m_viewWidth = width;
    m_viewHeight = height;
}

bool OglVertexBatch::inside(const Bounds& b, const ScissorBox& box) const
{
    // Bounds count y down from the top, scissor boxes up from the bottom. In a view 600 high, a
    // box at y 100 with height 200 covers 300 to 500 from the top. Touching an edge still counts
    // as inside.
    const auto top = static_cast<float>(m_viewHeight - box.y - box.height);
    const auto bottom = static_cast<float>(m_viewHeight - box.y);
    return b.left >= static_cast<float>(box.x) && b.right <= static_cast<float>(box.x + box.width) && b.top >= top
        && b.bottom <= bottom;
}

bool OglVertexBatch::pendingInside(const ScissorBox& box) const { return !m_pending || inside(m_bounds, box); }

// Widens the pending bounds to take in the new ones. The batch has a single scissor box, so a
// required box replaces an earlier one and applies to all pending vertices.
void OglVertexBatch::admit(const Bounds& b, const ScissorBox* required)
{
    if (!m_pending) {
        m_bounds = b;
        m_pending = true;
    } else {
        m_bounds.left = std::min(m_bounds.left, b.left);
        m_bounds.top = std::min(m_bounds.top, b.top);
        m_bounds.right = std::max(m_bounds.right, b.right);
        m_bounds.bottom = std::max(m_bounds.bottom, b.bottom);
    }
    if (required != nullptr) {
        m_required = true;
        m_requiredBox = *required;
    }
}

void OglVertexBatch::setScissor(const ScissorBox& box)
{
    // Takes effect at once and is recorded, so that applyScissor() can skip a box that is already
    // set.
    glScissor(box.x, box.y, box.width, box.height);
    m_applied = box;
    m_appliedKnown = true;
}

void OglVertexBatch::applyScissor()
{
    if (!m_scissorTest) {
        return;
    }
    ScissorBox wanted{0, 0, m_viewWidth, m_viewHeight};
    // A required box wins. Otherwise the box already applied stays if it contains the pending
    // bounds, since it would clip nothing, and failing that the whole view is used.
    if (m_required) {
        wanted = m_requiredBox;
    } else if (m_appliedKnown && (!m_pending || inside(m_bounds, m_applied))) {
        return;
    }
    if (m_appliedKnown && wanted == m_applied) {
        return;
    }
    glScissor(wanted.x, wanted.y, wanted.width, wanted.height);
    m_applied = wanted;
    m_appliedKnown = true;
}

void OglVertexBatch::moveToFront(int from, int to)
{
    std::copy(&m_colors[from * 4], &m_colors[from * 4 + 4], &m_colors[to * 4]);
    std::copy(&m_textureCoordinates[from * 2], &m_textureCoordinates[from * 2 + 2], &m_textureCoordinates[to * 2]);
    std::copy(&m_positions[from * 2], &m_positions[from * 2 + 2], &m_positions[to * 2]);
}

// With continuing set, the arrays are full in the middle of a primitive and its joining vertices
// are kept; without it, the primitive ends here.
void OglVertexBatch::draw(bool continuing)
{
    if (m_count == 0) {
        return;
    }
    const int mode = primitiveOf(m_mode) == GL_LINES ? MODE_LINES : m_mode;
    int n = m_count;
    if (mode == MODE_LINES) {
        // Only whole primitives are drawn: of 7 line vertices 6 go out and 1 waits, and of 10 quad
        // vertices 8 go out and 2 wait.
        n -= n % 2;
    } else if (mode == MODE_QUADS) {
        n -= n % 4;
    }
    // A loop split over batches is drawn as strips, closed by its first vertex at the end.
    const bool loopAsStrip = mode == MODE_LINE_LOOP && (continuing || m_loopContinued);
    // The first vertex is saved at the first split alone; after that the front of the arrays holds
    // a joining vertex instead.
    if (mode == MODE_LINE_LOOP && continuing && !m_loopContinued) {
        std::copy(&m_colors[0], &m_colors[4], m_loopColor);
        std::copy(&m_textureCoordinates[0], &m_textureCoordinates[2], m_loopTextureCoordinate);
        std::copy(&m_positions[0], &m_positions[2], m_loopPosition);
    }
    // Making another image's texture binds it; the pending vertices keep their own.
    const bool textured = m_texture != 0;
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, m_texture);
    }
    // Has to stay before glBegin(), as glScissor() is an error between glBegin() and glEnd().
    applyScissor();
    glBegin(loopAsStrip ? GL_LINE_STRIP : primitiveOf(mode));
    for (int i = 0; i < n; ++i) {
        glColor4fv(&m_colors[i * 4]);
        if (textured) {
            glTexCoord2fv(&m_textureCoordinates[i * 2]);
        }
        glVertex2fv(&m_positions[i * 2]);
    }
    // Closes a split loop. Even if just the joining vertex was left, this still draws the final
    // line.
    if (loopAsStrip && !continuing) {
        glColor4fv(m_loopColor);
        if (textured) {
            glTexCoord2fv(m_loopTextureCoordinate);
        }
        glVertex2fv(m_loopPosition);
    }
    glEnd();

    // Lines and quads are independent of one another, so even a full batch needs no joining
    // vertices.
    if (!continuing || mode == MODE_LINES || mode == MODE_QUADS) {
        // The unfinished line or quad moves to the front.
        for (int i = n; i < m_count; ++i) {
            moveToFront(i, i - n);
        }
        m_count -= n;
        m_loopContinued = false;
        // Vertices left waiting keep their bounds and required box for the next draw.
        if (m_count == 0) {
            m_pending = false;
            m_required = false;
        }
        return;
    }
    // The primitive goes on in the next batch from its joining vertices.
    if (mode == MODE_POLYGON || mode == MODE_TRIANGLE_FAN) {
        // Vertex 0 stays as the common corner and the last vertex becomes vertex 1, so the next
        // one added forms the triangle that would have followed.
        moveToFront(m_count - 1, 1);
        m_count = 2;
    } else {
        // A strip goes on from its last vertex alone, which becomes the first of the next batch.
        moveToFront(m_count - 1, 0);
        m_count = 1;
        m_loopContinued = mode == MODE_LINE_LOOP;
    }
}

} // namespace ui
