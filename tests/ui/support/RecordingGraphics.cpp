/*
 * Records drawing calls instead of painting them. A drawing method first adds a line with its raw
 * arguments to the log, then a command whose shape is mapped to panel coordinates, together with a
 * copy of the clip, colour and line width in force. Setters change that state and log it, so a
 * command reflects the setters called before it. The clip is kept in panel coordinates, and is
 * mapped on the way in and out by the transform of that moment. Measuring queries answer from the
 * public fields that a test may set.
 */
#include "RecordingGraphics.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"

namespace test {

namespace {

// Ten significant digits hide small rounding errors and drop trailing zeros: 3.0 gives "3", and
// 0.1 + 0.2 gives "0.3".
std::string number(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// A log line: the arguments joined with ", " behind the name, numbers in full precision.
template <typename... Args>
std::string line(const char* name, const Args&... args)
{
    std::ostringstream out;
    // Seventeen digits tell any two different doubles apart, so 0.1 is written as
    // 0.10000000000000001. Expected lines should be built with the same precision.
    out.precision(17);
    out << name << '(';
    // Empty before the first argument and ", " from then on, so a call with one argument has no
    // stray comma. Bools print as 1 or 0.
    const char* separator = "";
    ((out << separator << args, separator = ", "), ...);
    out << ')';
    return out.str();
}

// Writes x and y with a space between and a comma between points: (0, 0) and (10, 5) give "name(0
// 0, 10 5)". A count of 0 gives "name()" and reads neither array.
template <typename T>
std::string points(const char* name, const T* xs, const T* ys, unsigned int count)
{
    std::ostringstream out;
    out.precision(17);
    out << name << '(';
    for (unsigned int i = 0; i < count; ++i) {
        out << (i == 0 ? "" : ", ") << xs[i] << ' ' << ys[i];
    }
    out << ')';
    return out.str();
}

std::string colorText(const ui::Color& c)
{
    return line("Color", c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha());
}

// Null is spelled out because the font setter and the string bounds query pass on pointers that
// may be null.
std::string fontText(const ui::Font* font)
{
    if (font == nullptr) {
        return "null";
    }
    std::ostringstream out;
    out << font->getFamily() << ' ' << font->getStyle() << ' ' << font->getSize();
    return out.str();
}

} // namespace

// Has the same precision as the log lines, unlike the member describe(), which rounds to ten
// digits.
std::string describe(const ui::Rectangle& r)
{
    std::ostringstream out;
    out.precision(17);
    out << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height;
    return out.str();
}

std::string describe(const ui::AffineTransform& t)
{
    double m[6];
    t.getMatrix(m);
    std::ostringstream out;
    out.precision(17);
    out << m[0] << ' ' << m[1] << ' ' << m[2] << ' ' << m[3] << ' ' << m[4] << ' ' << m[5];
    return out.str();
}

RecordingGraphics::RecordingGraphics()
    : m_font(util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", ui::FONT_STYLE_PLAIN, 12))),
      m_paint(new ui::Color(0.0f, 0.0f, 0.0f, 1.0f))
{
}

RecordingGraphics::~RecordingGraphics() = default;

ui::FontMetrics RecordingGraphics::fixedFace()
{
    double advances[ui::FontMetrics::CHARACTER_COUNT];
    std::fill(advances, advances + ui::FontMetrics::CHARACTER_COUNT, 7.0);
    // The descent goes in as a negative number, in both places where the constructor takes it.
    return ui::FontMetrics(advances, 10, -3, 1, 7, 10, -3);
}

// Gives the operation and the panel shape, such as "fillRect 10 20 30 40"; clip, colour, line
// width and text have to be read from the commands themselves.
std::vector<std::string> RecordingGraphics::describe() const
{
    std::vector<std::string> lines;
    for (const DrawCommand& c : commands) {
        lines.push_back(c.op + " " + number(c.shape.x) + " " + number(c.shape.y) + " " + number(c.shape.width) + " "
            + number(c.shape.height));
    }
    return lines;
}

// Copies the state by value, so later setters do not change commands already recorded.
void RecordingGraphics::record(const char* op, const ui::Rectangle& userShape, const char* text)
{
    DrawCommand c;
    c.op = op;
    // The result is a bounding box: under a rotation it is larger than the drawn shape.
    c.shape = transformBounds(getUserToPanelTransform(), userShape);
    // Already in panel coordinates, so it must not be mapped again.
    c.clip = m_clip;
    c.clipEnabled = m_clipEnabled;
    // A pattern is represented by its colour at the origin, whatever it would give elsewhere.
    c.color = m_paint->getColor(0.0, 0.0);
    c.lineWidth = m_lineWidth;
    // A std::string cannot be built from null, so shapes without text get an empty one.
    c.text = text != nullptr ? text : "";
    commands.push_back(c);
}

template <typename T>
void RecordingGraphics::recordPoints(const char* op, const char* logName, const T* xs, const T* ys, unsigned int count)
{
    log.push_back(points(logName, xs, ys, count));
    // Without points there is no first element to read, but the call still leaves a log line and a
    // command with an empty shape.
    if (count == 0) {
        record(op, ui::Rectangle());
        return;
    }
    // Starts as an empty rectangle on the first point and grows with the others: (10, 20) and (30,
    // 5) give x 10, y 5, width 20, height 15 before mapping.
    ui::Rectangle r(static_cast<double>(xs[0]), static_cast<double>(ys[0]), 0.0, 0.0);
    for (unsigned i = 1; i < count; ++i) {
        r.add(static_cast<double>(xs[i]), static_cast<double>(ys[i]));
    }
    record(op, r);
}

void RecordingGraphics::drawArc(int x, int y, int w, int h, int startAngle, int arcAngle)
{
    log.push_back(line("drawArc", x, y, w, h, startAngle, arcAngle));
    // The shape is the box of the whole ellipse; the angles appear in the log alone.
    record("drawArc", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::drawImage(ui::Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2,
    int sy2)
{
    // The image is logged by its address, so two lines match only for the same image object, and
    // null needs no special case.
    log.push_back(line("drawImage", static_cast<const void*>(image), dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2));
    // The shape comes from the destination corners; the source corners appear in the log alone.
    record("drawImage", ui::Rectangle(dx1, dy1, dx2 - dx1, dy2 - dy1));
}

// A line keeps its direction: the shape is the first point and the offset to the second.
void RecordingGraphics::drawLine(float x1, float y1, float x2, float y2)
{
    log.push_back(line("drawLinef", x1, y1, x2, y2));
    const ui::AffineTransform t = getUserToPanelTransform();
    ui::Point a;
    ui::Point b;
    t.transform(ui::Point(static_cast<double>(x1), static_cast<double>(y1)), a);
    t.transform(ui::Point(static_cast<double>(x2), static_cast<double>(y2)), b);
    // Records the state with a placeholder shape, because a bounding box would lose the direction.
    // The next line overwrites it: with an identity mapping, a line from (10, 0) to (0, 5) becomes
    // 10 0 -10 5.
    record("drawLine", ui::Rectangle());
    commands.back().shape = ui::Rectangle(a.x, a.y, b.x - a.x, b.y - a.y);
}

void RecordingGraphics::drawPolygon(const int* xs, const int* ys, unsigned int count)
{
    // Integer and float versions share the command's name but differ in the log by the last
    // letter, so a test can tell which overload was reached.
    recordPoints("drawPolygon", "drawPolygoni", xs, ys, count);
}

void RecordingGraphics::drawPolygon(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("drawPolygon", "drawPolygonf", xs, ys, count);
}

void RecordingGraphics::drawPolyline(const int* xs, const int* ys, unsigned int count)
{
    recordPoints("drawPolyline", "drawPolylinei", xs, ys, count);
}

void RecordingGraphics::drawPolyline(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("drawPolyline", "drawPolylinef", xs, ys, count);
}

void RecordingGraphics::drawRect(int x, int y, int w, int h)
{
    log.push_back(line("drawRect", x, y, w, h));
    record("drawRect", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    log.push_back(line("drawRoundRect", x, y, w, h, arcWidth, arcHeight));
    record("drawRoundRect", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::drawString(const char* text, float x, float y)
{
    // Null text reads "null" in the log, while the command stores an empty string.
    log.push_back(line("drawStringf", text == nullptr ? "null" : text, x, y));
    record("drawString", ui::Rectangle(static_cast<double>(x), static_cast<double>(y), 0.0, 0.0), text);
}

void RecordingGraphics::fillArc(int x, int y, int w, int h, int startAngle, int arcAngle)
{
    log.push_back(line("fillArc", x, y, w, h, startAngle, arcAngle));
    record("fillArc", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::fillPolygon(const int* xs, const int* ys, unsigned int count)
{
    recordPoints("fillPolygon", "fillPolygoni", xs, ys, count);
}

void RecordingGraphics::fillPolygon(const float* xs, const float* ys, unsigned int count)
{
    recordPoints("fillPolygon", "fillPolygonf", xs, ys, count);
}

void RecordingGraphics::fillRect(int x, int y, int w, int h)
{
    log.push_back(line("fillRect", x, y, w, h));
    record("fillRect", ui::Rectangle(x, y, w, h));
}

void RecordingGraphics::fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    log.push_back(line("fillRoundRect", x, y, w, h, arcWidth, arcHeight));
    record("fillRoundRect", ui::Rectangle(x, y, w, h));
}

ui::Rectangle RecordingGraphics::getClipBounds() const
{
    // Maps the panel clip back through the transform of this moment, so the answer changes with
    // the transform although the clip stays put. If the mapping doubles sizes, a panel clip 20
    // wide answers 10.
    return transformBounds(getUserToPanelTransform().createInverse(), m_clip);
}

ui::Color RecordingGraphics::getColor() const { return m_paint->getColor(0.0, 0.0); }
const bool* RecordingGraphics::getColorMask() const { return m_mask; }
ui::BlendFactor RecordingGraphics::getDestinationBlendFactor() const { return m_destination; }
ui::Font* RecordingGraphics::getFont() const { return m_font.get(); }

ui::FontMetrics RecordingGraphics::getFontMetrics(const ui::Font& font) const
{
    // Queries are const, yet they are logged too, which is why the log is mutable.
    log.push_back(line("getFontMetrics", fontText(&font)));
    return fontMetrics;
}

ui::LineMetrics RecordingGraphics::getLineMetrics(const ui::Font& font) const
{
    log.push_back(line("getLineMetrics", fontText(&font)));
    // A value set by the test wins; otherwise the answer follows the fixed font metrics, whatever
    // the font.
    return lineMetrics ? *lineMetrics : fontMetrics.getLineMetrics();
}

float RecordingGraphics::getLineWidth() const { return m_lineWidth; }
// The pointer stays owned by this object and ends with the next change of colour or pattern.
ui::PaintPattern* RecordingGraphics::getPaintPattern() const { return m_paint.get(); }
ui::BlendFactor RecordingGraphics::getSourceBlendFactor() const { return m_source; }

ui::Rectangle RecordingGraphics::getStringBounds(ui::Font* font, const char* text) const
{
    log.push_back(line("getStringBounds", fontText(font), text == nullptr ? "null" : text));
    if (stringBounds) {
        return *stringBounds;
    }
    // Null text has no width but keeps the height of the font.
    return ui::Rectangle(0, 0, text != nullptr ? fontMetrics.stringWidth(text) : 0, fontMetrics.getHeight());
}

bool RecordingGraphics::isClipEnabled() const { return m_clipEnabled; }
bool RecordingGraphics::isColorModulateEnabled() const { return m_modulate; }
bool RecordingGraphics::isLineSmoothingEnabled() const { return m_smoothing; }

void RecordingGraphics::setBlendFactors(ui::BlendFactor source, ui::BlendFactor destination)
{
    m_source = source;
    m_destination = destination;
    log.push_back(line("setBlendFactors", static_cast<int>(source), static_cast<int>(destination)));
}

void RecordingGraphics::setClip(const ui::Rectangle& clip)
{
    // Mapped once, with the transform in force now; a later transform does not move the clip. The
    // log keeps the caller's own coordinates.
    m_clip = transformBounds(getUserToPanelTransform(), clip);
    // Needs the namespace in front, because the member describe() hides the free functions inside
    // this class.
    log.push_back(line("setClip", test::describe(clip)));
}

void RecordingGraphics::setClipEnabled(bool enabled)
{
    // Independent of the rectangle: setting a clip here does not switch clipping on, and switching
    // it off keeps the rectangle.
    m_clipEnabled = enabled;
    log.push_back(line("setClipEnabled", enabled));
}

void RecordingGraphics::setColor(const ui::Color& color)
{
    // Colour and pattern share this one slot, so whichever was set last decides what getColor and
    // getPaintPattern answer.
    m_paint.reset(color.clone());
    log.push_back(line("setColor", colorText(color)));
}

void RecordingGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    m_mask[0] = red;
    m_mask[1] = green;
    m_mask[2] = blue;
    m_mask[3] = alpha;
    log.push_back(line("setColorMask", red, green, blue, alpha));
}

void RecordingGraphics::setColorModulateEnabled(bool enabled)
{
    m_modulate = enabled;
    log.push_back(line("setColorModulateEnabled", enabled));
}

void RecordingGraphics::setFont(ui::Font* font)
{
    m_font.reset(font);
    log.push_back(line("setFont", fontText(font)));
}

void RecordingGraphics::setLineSmoothingEnabled(bool enabled)
{
    m_smoothing = enabled;
    log.push_back(line("setLineSmoothingEnabled", enabled));
}

void RecordingGraphics::setLineWidth(float width)
{
    m_lineWidth = width;
    log.push_back(line("setLineWidth", width));
}

void RecordingGraphics::setPaintPattern(ui::PaintPattern* pattern)
{
    // Null keeps the current paint and leaves no log line.
    if (pattern == nullptr) {
        return;
    }
    m_paint.reset(pattern->clone());
    // Logged by its colour at the origin, so patterns that agree there give equal lines.
    log.push_back(line("setPaintPattern", colorText(pattern->getColor(0.0, 0.0))));
}

ui::GraphicsConfiguration RecordingGraphics::getDeviceConfiguration() const { return configuration; }
ui::AffineTransform RecordingGraphics::getFontTransform() const { return fontTransform; }
ui::AffineTransform RecordingGraphics::getTransform() const { return m_transform; }

void RecordingGraphics::setTransform(const ui::AffineTransform& transform)
{
    // Leaves the stored clip alone, as that is in panel coordinates; only its user-space reading
    // changes.
    m_transform = transform;
    log.push_back(line("setTransform", test::describe(transform)));
}

ui::Rectangle RecordingGraphics::getPanelClip() const { return m_clip; }

void RecordingGraphics::setPanelClip(const ui::Rectangle& panelClip)
{
    // Taken without mapping, so a clip read with getPanelClip can be put back exactly, even if the
    // transform has changed in between.
    m_clip = panelClip;
    log.push_back(line("setPanelClip", test::describe(panelClip)));
}

} // namespace test
