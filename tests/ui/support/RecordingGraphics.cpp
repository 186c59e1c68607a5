#include "RecordingGraphics.h"

#include <algorithm>
#include <cstdio>

#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"

namespace test {

namespace {

std::string number(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

} // namespace

RecordingGraphics::RecordingGraphics() : m_paint(new ui::Color(0.0f, 0.0f, 0.0f, 1.0f)) {}

RecordingGraphics::~RecordingGraphics() { util::release(m_font); }

std::vector<std::string> RecordingGraphics::describe() const
{
    std::vector<std::string> lines;
    for (const DrawCommand& c : commands) {
        lines.push_back(c.op + " " + number(c.shape.x) + " " + number(c.shape.y) + " " + number(c.shape.width) + " "
            + number(c.shape.height));
    }
    return lines;
}

void RecordingGraphics::record(const char* op, const ui::Rectangle& userShape, const char* text)
{
    DrawCommand c;
    c.op = op;
    c.shape = transformBounds(getUserToPanelTransform(), userShape);
    c.clip = m_clip;
    c.clipEnabled = m_clipEnabled;
    c.color = m_paint->getColor(0.0, 0.0);
    c.lineWidth = m_lineWidth;
    c.text = text != nullptr ? text : "";
    commands.push_back(c);
}

void RecordingGraphics::recordPoints(const char* op, const float* xs, const float* ys, unsigned int count)
{
    if (count == 0) {
        record(op, ui::Rectangle());
        return;
    }
    ui::Rectangle r(static_cast<double>(xs[0]), static_cast<double>(ys[0]), 0.0, 0.0);
    for (unsigned i = 1; i < count; ++i) {
        r.add(static_cast<double>(xs[i]), static_cast<double>(ys[i]));
    }
    record(op, r);
}

void RecordingGraphics::drawArc(int x, int y, int w, int h, int, int) { record("drawArc", ui::Rectangle(x, y, w, h)); }

void RecordingGraphics::drawImage(ui::Image*, int dx1, int dy1, int dx2, int dy2, int, int, int, int)
{
    record("drawImage", ui::Rectangle(dx1, dy1, dx2 - dx1, dy2 - dy1));
}

// A line keeps its direction: the shape is the first point and the offset to the second.
void RecordingGraphics::drawLine(float x1, float y1, float x2, float y2)
{
    const ui::AffineTransform t = getUserToPanelTransform();
    ui::Point a;
    ui::Point b;
    t.transform(ui::Point(static_cast<double>(x1), static_cast<double>(y1)), a);
    t.transform(ui::Point(static_cast<double>(x2), static_cast<double>(y2)), b);
    record("drawLine", ui::Rectangle());
    commands.back().shape = ui::Rectangle(a.x, a.y, b.x - a.x, b.y - a.y);
}

void RecordingGraphics::drawPolygon(const int* xs, const int* ys, unsigned int count)
{
    std::vector<float> fx(xs, xs + count);
    std::vector<float> fy(ys, ys + count);
    recordPoints("drawPolygon", fx.data(), fy.data(), count);
}

void RecordingGraphics::drawPolygon(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("drawPolygon", xs, ys, count);
}

void RecordingGraphics::drawPolyline(const int* xs, const int* ys, unsigned int count)
{
    std::vector<float> fx(xs, xs + count);
    std::vector<float> fy(ys, ys + count);
    recordPoints("drawPolyline", fx.data(), fy.data(), count);
}

void RecordingGraphics::drawPolyline(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("drawPolyline", xs, ys, count);
}

void RecordingGraphics::drawRect(int x, int y, int w, int h) { record("drawRect", ui::Rectangle(x, y, w, h)); }

void RecordingGraphics::drawRoundRect(int x, int y, int w, int h, int, int)
{
    record("drawRoundRect", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::drawString(const char* text, float x, float y)
{
    record("drawString", ui::Rectangle(static_cast<double>(x), static_cast<double>(y), 0.0, 0.0), text);
}

void RecordingGraphics::fillArc(int x, int y, int w, int h, int, int) { record("fillArc", ui::Rectangle(x, y, w, h)); }

void RecordingGraphics::fillPolygon(const int* xs, const int* ys, unsigned int count)
{
    std::vector<float> fx(xs, xs + count);
    std::vector<float> fy(ys, ys + count);
    recordPoints("fillPolygon", fx.data(), fy.data(), count);
}

void RecordingGraphics::fillPolygon(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("fillPolygon", xs, ys, count);
}

void RecordingGraphics::fillRect(int x, int y, int w, int h) { record("fillRect", ui::Rectangle(x, y, w, h)); }

void RecordingGraphics::fillRoundRect(int x, int y, int w, int h, int, int)
{
    record("fillRoundRect", ui::Rectangle(x, y, w, h));
}

ui::Rectangle RecordingGraphics::getClipBounds() const
{
    return transformBounds(getUserToPanelTransform().createInverse(), m_clip);
}

ui::Color RecordingGraphics::getColor() const { return m_paint->getColor(0.0, 0.0); }
const bool* RecordingGraphics::getColorMask() const { return m_mask; }
ui::BlendFactor RecordingGraphics::getDestinationBlendFactor() const { return m_destination; }
ui::Font* RecordingGraphics::getFont() const { return m_font; }

// Fixed metrics: every character 7 wide, ascent 10, descent -3, leading 1.
ui::FontMetrics RecordingGraphics::getFontMetrics(const ui::Font&) const
{
    double advances[ui::FontMetrics::CHARACTER_COUNT];
    std::fill(advances, advances + ui::FontMetrics::CHARACTER_COUNT, 7.0);
    return ui::FontMetrics(advances, 10, -3, 1, 7, 10, -3);
}

ui::LineMetrics RecordingGraphics::getLineMetrics(const ui::Font& font) const
{
    return getFontMetrics(font).getLineMetrics();
}

float RecordingGraphics::getLineWidth() const { return m_lineWidth; }
ui::PaintPattern* RecordingGraphics::getPaintPattern() const { return m_paint.get(); }
ui::BlendFactor RecordingGraphics::getSourceBlendFactor() const { return m_source; }

ui::Rectangle RecordingGraphics::getStringBounds(ui::Font* font, const char* text) const
{
    const ui::FontMetrics metrics = getFontMetrics(font != nullptr ? *font : *m_font);
    return ui::Rectangle(0, 0, metrics.stringWidth(text), metrics.getHeight());
}

bool RecordingGraphics::isClipEnabled() const { return m_clipEnabled; }
bool RecordingGraphics::isColorModulateEnabled() const { return m_modulate; }
bool RecordingGraphics::isLineSmoothingEnabled() const { return m_smoothing; }

void RecordingGraphics::setBlendFactors(ui::BlendFactor source, ui::BlendFactor destination)
{
    m_source = source;
    m_destination = destination;
}

void RecordingGraphics::setClip(const ui::Rectangle& clip) { m_clip = transformBounds(getUserToPanelTransform(), clip); }
void RecordingGraphics::setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
void RecordingGraphics::setColor(const ui::Color& color) { m_paint.reset(color.clone()); }

void RecordingGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    m_mask[0] = red;
    m_mask[1] = green;
    m_mask[2] = blue;
    m_mask[3] = alpha;
}

void RecordingGraphics::setColorModulateEnabled(bool enabled) { m_modulate = enabled; }

void RecordingGraphics::setFont(ui::Font* font)
{
    util::retain(font);
    util::release(m_font);
    m_font = font;
}

void RecordingGraphics::setLineSmoothingEnabled(bool enabled) { m_smoothing = enabled; }
void RecordingGraphics::setLineWidth(float width) { m_lineWidth = width; }

void RecordingGraphics::setPaintPattern(ui::PaintPattern* pattern)
{
    if (pattern != nullptr) {
        m_paint.reset(pattern->clone());
    }
}

ui::GraphicsConfiguration RecordingGraphics::getDeviceConfiguration() const { return ui::GraphicsConfiguration(); }
ui::AffineTransform RecordingGraphics::getFontTransform() const { return ui::AffineTransform(); }
ui::AffineTransform RecordingGraphics::getTransform() const { return m_transform; }
void RecordingGraphics::setTransform(const ui::AffineTransform& transform) { m_transform = transform; }
ui::Rectangle RecordingGraphics::getPanelClip() const { return m_clip; }
void RecordingGraphics::setPanelClip(const ui::Rectangle& panelClip) { m_clip = panelClip; }

} // namespace test
