/*
 * Turns drawing and state calls into lines of text in log, so that a test can compare what was
 * painted without a surface. A drawing call is formatted by line() or points(), appended through
 * add() and has no other effect. Setters store the value first and then log it, and the plain
 * getters answer from that state without an entry. The font, line and string measurements are
 * logged too, but their answers do not depend on the arguments. The clip is kept in panel
 * coordinates, so setClip and getClipBounds convert with the transform in force when they are
 * called.
 */
#include "LoggingGraphics.h"

#include <sstream>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/LineMetrics.h"

namespace test {

namespace {

// Joins the arguments with ", " behind the name, numbers in full precision.
template <typename... Args>
std::string line(const char* name, const Args&... args)
{
    std::ostringstream out;
    // 17 significant digits tell any two doubles apart. Floats therefore show their binary value:
    // 0.1f is written as 0.10000000149011612, and an expected text has to match that.
    out.precision(17);
    out << name << '(';
    // Empty before the first argument and ", " from then on, as the fold below changes it after
    // each output. Without arguments the result is name().
    const char* separator = "";
    ((out << separator << args, separator = ", "), ...);
    out << ')';
    return out.str();
}

// Writes the points as "x y" pairs: xs {1, 3} and ys {2, 4} give name(1 2, 3 4). Both arrays must
// hold count values; with a count of 0 neither is read and the result is name().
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

std::string describe(const ui::Color& c)
{
    return line("Color", c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha());
}

// Takes a pointer so that setFont and getStringBounds can log a null font as well.
std::string describe(const ui::Font* font)
{
    if (font == nullptr) {
        return "null";
    }
    std::ostringstream out;
    out << font->getFamily() << ' ' << font->getStyle() << ' ' << font->getSize();
    return out.str();
}

} // namespace

// Spaces instead of commas keep the rectangle one argument inside a logged line, as in setClip(0 0
// 30 40).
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

// The reference to this first font belongs to the object; setFont or the destructor gives it back.
LoggingGraphics::LoggingGraphics() : m_font(new ui::Font("SansSerif", ui::FONT_STYLE_PLAIN, 12)), m_paint(new ui::Color())
{
}

LoggingGraphics::~LoggingGraphics()
{
    util::release(m_font);
}

// Const because queries such as getStringBounds are const and log as well. Entries stay in the
// order of the calls.
void LoggingGraphics::add(const std::string& text) const
{
    log.push_back(text);
}

void LoggingGraphics::drawArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    add(line("drawArc", x, y, width, height, startAngle, arcAngle));
}

// The image is logged by its address and never dereferenced, so an expected line has to be built
// from the same pointer.
void LoggingGraphics::drawImage(ui::Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2)
{
    add(line("drawImage", static_cast<const void*>(image), dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2));
}

// The suffix names the argument type, f for float and i for int, so that the log tells the
// overloads of one name apart.
void LoggingGraphics::drawLine(float x1, float y1, float x2, float y2)
{
    add(line("drawLinef", x1, y1, x2, y2));
}

void LoggingGraphics::drawPolygon(const int* xs, const int* ys, unsigned int count)
{
    add(points("drawPolygoni", xs, ys, count));
}

void LoggingGraphics::drawPolygon(const float* xs, const float* ys, unsigned int count)
{
    add(points("drawPolygonf", xs, ys, count));
}

void LoggingGraphics::drawPolyline(const int* xs, const int* ys, unsigned int count)
{
    add(points("drawPolylinei", xs, ys, count));
}

void LoggingGraphics::drawPolyline(const float* xs, const float* ys, unsigned int count)
{
    add(points("drawPolylinef", xs, ys, count));
}

void LoggingGraphics::drawRect(int x, int y, int width, int height)
{
    add(line("drawRect", x, y, width, height));
}

void LoggingGraphics::drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    add(line("drawRoundRect", x, y, width, height, arcWidth, arcHeight));
}

// A null text is logged as null, since streaming a null char pointer is undefined.
void LoggingGraphics::drawString(const char* text, float x, float y)
{
    add(line("drawStringf", text == nullptr ? "null" : text, x, y));
}

void LoggingGraphics::fillArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    add(line("fillArc", x, y, width, height, startAngle, arcAngle));
}

void LoggingGraphics::fillPolygon(const int* xs, const int* ys, unsigned int count)
{
    add(points("fillPolygoni", xs, ys, count));
}

void LoggingGraphics::fillPolygon(const float* xs, const float* ys, unsigned int count)
{
    add(points("fillPolygonf", xs, ys, count));
}

void LoggingGraphics::fillRect(int x, int y, int width, int height)
{
    add(line("fillRect", x, y, width, height));
}

void LoggingGraphics::fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    add(line("fillRoundRect", x, y, width, height, arcWidth, arcHeight));
}

// Converts back with the inverse of the current transform. After setTransform the same stored clip
// therefore gives other bounds here, while getPanelClip stays as it was.
ui::Rectangle LoggingGraphics::getClipBounds() const
{
    return transformBounds(getUserToPanelTransform().createInverse(), m_clip);
}

// Asks the paint for its colour at the origin, so under a gradient this is the colour at (0, 0)
// only.
ui::Color LoggingGraphics::getColor() const
{
    return m_paint->getColor(0.0, 0.0);
}

// Points at the member array, so a later setColorMask shows through a pointer obtained earlier.
const bool* LoggingGraphics::getColorMask() const
{
    return m_mask;
}

ui::BlendFactor LoggingGraphics::getDestinationBlendFactor() const
{
    return m_destination;
}

ui::Font* LoggingGraphics::getFont() const
{
    return m_font;
}

ui::FontMetrics LoggingGraphics::getFontMetrics(const ui::Font& font) const
{
    add(line("getFontMetrics", describe(&font)));
    return ui::FontMetrics();
}

ui::LineMetrics LoggingGraphics::getLineMetrics(const ui::Font& font) const
{
    add(line("getLineMetrics", describe(&font)));
    return lineMetrics;
}

float LoggingGraphics::getLineWidth() const
{
    return m_lineWidth;
}

// The pattern stays owned by m_paint; the next setColor or setPaintPattern destroys it.
ui::PaintPattern* LoggingGraphics::getPaintPattern() const
{
    return m_paint.get();
}

ui::BlendFactor LoggingGraphics::getSourceBlendFactor() const
{
    return m_source;
}

ui::Rectangle LoggingGraphics::getStringBounds(ui::Font* font, const char* text) const
{
    add(line("getStringBounds", describe(font), text == nullptr ? "null" : text));
    return stringBounds;
}

bool LoggingGraphics::isClipEnabled() const
{
    return m_clipEnabled;
}

bool LoggingGraphics::isColorModulateEnabled() const
{
    return m_modulate;
}

bool LoggingGraphics::isLineSmoothingEnabled() const
{
    return m_smoothing;
}

void LoggingGraphics::setBlendFactors(ui::BlendFactor source, ui::BlendFactor destination)
{
    m_source = source;
    m_destination = destination;
    add(line("setBlendFactors", static_cast<int>(source), static_cast<int>(destination)));
}

// Stores the clip in panel coordinates but logs it as the caller gave it, in user coordinates.
void LoggingGraphics::setClip(const ui::Rectangle& clip)
{
    m_clip = transformBounds(getUserToPanelTransform(), clip);
    add(line("setClip", describe(clip)));
}

void LoggingGraphics::setClipEnabled(bool enabled)
{
    m_clipEnabled = enabled;
    add(line("setClipEnabled", enabled));
}

// A colour is itself a paint pattern, so its clone replaces whatever paint was set before.
void LoggingGraphics::setColor(const ui::Color& color)
{
    m_paint.reset(color.clone());
    add(line("setColor", describe(color)));
}

void LoggingGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    m_mask[0] = red;
    m_mask[1] = green;
    m_mask[2] = blue;
    m_mask[3] = alpha;
    add(line("setColorMask", red, green, blue, alpha));
}

void LoggingGraphics::setColorModulateEnabled(bool enabled)
{
    m_modulate = enabled;
    add(line("setColorModulateEnabled", enabled));
}

void LoggingGraphics::setFont(ui::Font* font)
{
    // Retain comes before release: if the font is the one already held, releasing first could drop
    // its last reference.
    util::retain(font);
    util::release(m_font);
    m_font = font;
    add(line("setFont", describe(font)));
}

void LoggingGraphics::setLineSmoothingEnabled(bool enabled)
{
    m_smoothing = enabled;
    add(line("setLineSmoothingEnabled", enabled));
}

void LoggingGraphics::setLineWidth(float width)
{
    m_lineWidth = width;
    add(line("setLineWidth", width));
}

// Keeps a clone, so the caller's pattern may go away afterwards. The pattern must not be null, and
// the log shows only its colour at the origin.
void LoggingGraphics::setPaintPattern(ui::PaintPattern* pattern)
{
    m_paint.reset(pattern->clone());
    add(line("setPaintPattern", describe(pattern->getColor(0.0, 0.0))));
}

ui::GraphicsConfiguration LoggingGraphics::getDeviceConfiguration() const
{
    return configuration;
}

// A fixed scale of 2, whatever setTransform was given.
ui::AffineTransform LoggingGraphics::getFontTransform() const
{
    return ui::AffineTransform::getScaleInstance(2.0, 2.0);
}

ui::AffineTransform LoggingGraphics::getTransform() const
{
    return m_transform;
}

void LoggingGraphics::setTransform(const ui::AffineTransform& transform)
{
    m_transform = transform;
    add(line("setTransform", describe(transform)));
}

ui::Rectangle LoggingGraphics::getPanelClip() const
{
    return m_clip;
}

void LoggingGraphics::setPanelClip(const ui::Rectangle& panelClip)
{
    m_clip = panelClip;
    add(line("setPanelClip", describe(panelClip)));
}

} // namespace test
