#pragma once

#include <memory>

namespace ui {

// Vertices with colour and texture coordinates, sent to OpenGL in immediate mode only when the
// primitive kind or texture changes, when a state change needs them drawn, or when the batch is
// full. Used inside OglGraphics operations, with the context locked and current.
//
// The scissor box is picked for each draw: the box that the pending vertices require (a clip that
// cuts one of them), else any box that holds them all (the one in force when it does, the whole
// view otherwise), so that clip changes between primitives that the clip does not cut cost no
// draw and no state change.
//
// A primitive that does not fit continues in the next batch: a strip restarts at its last vertex,
// a fan or polygon at its first and last, and a loop is drawn as a strip closed at the end.
class OglVertexBatch {
public:
    static constexpr int CAPACITY = 4096;

    // Primitive kinds: GL_LINES, GL_LINE_LOOP, GL_LINE_STRIP, GL_POLYGON, GL_QUADS,
    // GL_TRIANGLE_FAN; any other value draws as lines.
    enum Mode : int {
        MODE_LINES = 0,
        MODE_LINE_LOOP = 1,
        MODE_LINE_STRIP = 2,
        MODE_POLYGON = 3,
        MODE_QUADS = 4,
        MODE_TRIANGLE_FAN = 5,
    };

    // A scissor box in device pixels, GL's lower-left origin.
    struct ScissorBox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ScissorBox&) const = default;
    };
    // Device pixels, y down.
    struct Bounds {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    OglVertexBatch();
    OglVertexBatch(const OglVertexBatch&) = delete;
    OglVertexBatch& operator=(const OglVertexBatch&) = delete;

    // Colour of the following vertices.
    void setColor(float red, float green, float blue, float alpha);
    // Flushes first when the mode changes.
    void setMode(int mode);
    int getMode() const { return m_mode; }
    // 0 is untextured. Flushes first when the texture changes, then enables and binds it.
    void setTexture(unsigned texture);
    unsigned getTexture() const { return m_texture; }
    void addVertex(float x, float y, float s, float t);
    void addVertex(int x, int y, float s, float t);
    void addVertex(int x, int y);
    // Draws the pending vertices, with the batch's texture bound again, and ends the primitive;
    // an unfinished line or quad stays pending.
    void flush();
    int getCount() const { return m_count; }

    // The view's size in device pixels: the whole-view box.
    void setViewSize(int width, int height);
    // With the test off, no box is set.
    void setScissorTestEnabled(bool enabled) { m_scissorTest = enabled; }
    // Sets the box in GL now (a frame starts, the clip is switched on).
    void setScissor(const ScissorBox& box);
    // The box in GL, for diagnostics; valid once a draw set it.
    const ScissorBox& getAppliedScissor() const { return m_applied; }
    // Whether the pending vertices (with their margins) lie inside the box; true when none.
    bool pendingInside(const ScissorBox& box) const;
    // The pending vertices need exactly this box; null when they need none.
    const ScissorBox* getRequiredScissor() const { return m_required ? &m_requiredBox : nullptr; }
    // The next primitive's bounds, with its margins, and the box it needs (null: none).
    void admit(const Bounds& bounds, const ScissorBox* required);
    // Whether the bounds lie inside the box.
    bool inside(const Bounds& bounds, const ScissorBox& box) const;

private:
    // Sets the box that the pending vertices need before they are drawn.
    void applyScissor();
    // Draws the pending vertices; a continued primitive keeps its joining vertices pending.
    void draw(bool continuing);
    void moveToFront(int from, int to);

    std::unique_ptr<float[]> m_colors;
    std::unique_ptr<float[]> m_textureCoordinates;
    std::unique_ptr<float[]> m_positions;
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int m_mode = MODE_QUADS;
    int m_count = 0;
    unsigned m_texture = 0;
    // A loop that overflowed: its first vertex, drawn again at the end to close it.
    bool m_loopContinued = false;
    float m_loopColor[4] = {};
    float m_loopTextureCoordinate[2] = {};
    float m_loopPosition[2] = {};
    // The pending vertices' bounds and the box they require.
    bool m_pending = false;
    Bounds m_bounds;
    bool m_required = false;
    ScissorBox m_requiredBox;
    ScissorBox m_applied;
    bool m_appliedKnown = false;
    bool m_scissorTest = false;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
};

} // namespace ui
