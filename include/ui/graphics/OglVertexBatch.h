#pragma once

#include <memory>

namespace ui {

// Vertices with colour and texture coordinates, sent to OpenGL in immediate mode only when the
// primitive kind or texture changes, when a state change needs them drawn, or when the batch is
// full. Used inside OglGraphics operations, with the context locked and current.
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

private:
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
};

} // namespace ui
