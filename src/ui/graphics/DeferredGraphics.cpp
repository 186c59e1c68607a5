/*
 * Records graphics calls as a list of command objects and replays them later, in order, on another
 * Graphics. A call's arguments are copied into memory blocks held by the recorder, where record
 * builds the command. Setters also update the recorder's own state, which answers queries such as
 * getFont, while the target given to setTarget answers those about text size and the device. Once
 * regions are added, drawing is dropped while the clip meets none of them, but state changes are
 * still recorded. Commands point to fonts, images, patterns and points held by the recorder, so it
 * must outlive any replay.
 */
#include "ui/graphics/DeferredGraphics.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Log.h"

// Contents: command codes; command classes; construction and replay; drawing; queries;
// state setters; clip and transform.

namespace ui {

namespace {

// Each command class hands its code to the Command base, and getCode returns it. The values are
// written out and skip 3, so an entry can be added without renumbering the others.
enum CommandCode : int {
    COMMAND_DRAW_ARC = 0,
    COMMAND_DRAW_IMAGE = 1,
    COMMAND_DRAW_LINE_F = 2,
    COMMAND_DRAW_POLYGON_F = 4,
    COMMAND_DRAW_POLYGON_I = 5,
    COMMAND_DRAW_POLYLINE_F = 6,
    COMMAND_DRAW_POLYLINE_I = 7,
    COMMAND_DRAW_RECT = 8,
    COMMAND_DRAW_ROUND_RECT = 9,
    COMMAND_DRAW_STRING_F = 10,
    COMMAND_FILL_ARC = 11,
    COMMAND_FILL_POLYGON_F = 12,
    COMMAND_FILL_POLYGON_I = 13,
    COMMAND_FILL_RECT = 14,
    COMMAND_FILL_ROUND_RECT = 15,
    COMMAND_SET_BLEND_FACTORS = 16,
    COMMAND_SET_CLIP = 17,
    COMMAND_SET_CLIP_ENABLED = 18,
    COMMAND_SET_COLOR_MASK = 19,
    COMMAND_SET_COLOR_MODULATE_ENABLED = 20,
    COMMAND_SET_FONT = 21,
    COMMAND_SET_LINE_SMOOTHING_ENABLED = 22,
    COMMAND_SET_LINE_WIDTH = 23,
    COMMAND_SET_PAINT_PATTERN = 24,
    COMMAND_SET_TRANSFORM = 25,
    COMMAND_SET_PANEL_CLIP = 26,
};

using Command = DeferredGraphics::Command;

// Arcs and round rectangles: six integers.
template <int Code, void (Graphics::*Method)(int, int, int, int, int, int)>
class SixInts final : public Command {
public:
    SixInts(int a, int b, int c, int d, int e, int f) : Command(Code), m_values{a, b, c, d, e, f} {}
    // Method is a template argument, so each alias below is a class of its own that stores only
    // the six values and no method pointer.
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        (target.*Method)(m_values[0], m_values[1], m_values[2], m_values[3], m_values[4], m_values[5]);
    }

private:
    int m_values[6];
};

// Rectangles: four integers.
template <int Code, void (Graphics::*Method)(int, int, int, int)>
class FourInts final : public Command {
public:
    FourInts(int a, int b, int c, int d) : Command(Code), m_values{a, b, c, d} {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        (target.*Method)(m_values[0], m_values[1], m_values[2], m_values[3]);
    }

private:
    int m_values[4];
};

// Polygons and polylines: the recorder's copy of the points, the x values first.
template <int Code, typename T, void (Graphics::*Method)(const T*, const T*, unsigned int)>
class Points final : public Command {
public:
    // Takes the pointer without copying. It must come from copyPoints, whose memory lasts as long
    // as the recorder. With a count of 3, the x values are elements 0 to 2 and the y values
    // elements 3 to 5, which is why replay passes m_values + m_count as the second array.
    Points(const T* values, unsigned int count) : Command(Code), m_count(count), m_values(values) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        (target.*Method)(m_values, m_values + m_count, m_count);
    }

private:
    unsigned int m_count;
    const T* m_values;
};

using DrawArc = SixInts<COMMAND_DRAW_ARC, &Graphics::drawArc>;
using DrawRoundRect = SixInts<COMMAND_DRAW_ROUND_RECT, &Graphics::drawRoundRect>;
using FillArc = SixInts<COMMAND_FILL_ARC, &Graphics::fillArc>;
using FillRoundRect = SixInts<COMMAND_FILL_ROUND_RECT, &Graphics::fillRoundRect>;
using DrawRect = FourInts<COMMAND_DRAW_RECT, &Graphics::drawRect>;
using FillRect = FourInts<COMMAND_FILL_RECT, &Graphics::fillRect>;
using DrawPolygonf = Points<COMMAND_DRAW_POLYGON_F, float, &Graphics::drawPolygon>;
using DrawPolygoni = Points<COMMAND_DRAW_POLYGON_I, int, &Graphics::drawPolygon>;
using DrawPolylinef = Points<COMMAND_DRAW_POLYLINE_F, float, &Graphics::drawPolyline>;
using DrawPolylinei = Points<COMMAND_DRAW_POLYLINE_I, int, &Graphics::drawPolyline>;
using FillPolygonf = Points<COMMAND_FILL_POLYGON_F, float, &Graphics::fillPolygon>;
using FillPolygoni = Points<COMMAND_FILL_POLYGON_I, int, &Graphics::fillPolygon>;

// One flag.
template <int Code, void (Graphics::*Method)(bool)>
class Flag final : public Command {
public:
    explicit Flag(bool value) : Command(Code), m_value(value) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override { (target.*Method)(m_value); }

private:
    bool m_value;
};

using SetClipEnabled = Flag<COMMAND_SET_CLIP_ENABLED, &Graphics::setClipEnabled>;
using SetColorModulateEnabled = Flag<COMMAND_SET_COLOR_MODULATE_ENABLED, &Graphics::setColorModulateEnabled>;
using SetLineSmoothingEnabled = Flag<COMMAND_SET_LINE_SMOOTHING_ENABLED, &Graphics::setLineSmoothingEnabled>;

// Holds the image as a raw pointer and relies on the entry that the recorder's drawImage makes in
// m_retainedImages before recording this command.
class DrawImage final : public Command {
public:
    DrawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2)
        : Command(COMMAND_DRAW_IMAGE), m_image(image), m_values{dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2}
    {
    }
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.drawImage(m_image, m_values[0], m_values[1], m_values[2], m_values[3], m_values[4], m_values[5],
                         m_values[6], m_values[7]);
    }

private:
    Image* m_image;
    // The destination corners come first, then the source corners, in the order of the drawImage
    // parameters.
    int m_values[8];
};

class DrawLinef final : public Command {
public:
    DrawLinef(float x1, float y1, float x2, float y2) : Command(COMMAND_DRAW_LINE_F), m_values{x1, y1, x2, y2} {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.drawLine(m_values[0], m_values[1], m_values[2], m_values[3]);
    }

private:
    float m_values[4];
};

class DrawStringf final : public Command {
public:
    // The text is the recorder's copy.
    DrawStringf(const char* text, float x, float y) : Command(COMMAND_DRAW_STRING_F), m_text(text), m_x(x), m_y(y) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.drawString(m_text, m_x, m_y);
    }

private:
    // Points into one of the recorder's blocks, so there is nothing to free here.
    const char* m_text;
    float m_x;
    float m_y;
};

class SetBlendFactors final : public Command {
public:
    SetBlendFactors(BlendFactor source, BlendFactor destination)
        : Command(COMMAND_SET_BLEND_FACTORS), m_source(source), m_destination(destination)
    {
    }
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.setBlendFactors(m_source, m_destination);
    }

private:
    BlendFactor m_source;
    BlendFactor m_destination;
};

// The rectangle given to setClip, in user coordinates, kept whole: the target maps it under
// the transform replayed so far, which is the one it was recorded under.
class SetClip final : public Command {
public:
    explicit SetClip(const Rectangle& clip) : Command(COMMAND_SET_CLIP), m_clip(clip) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override { target.setClip(m_clip); }

private:
    Rectangle m_clip;
};

class SetColorMask final : public Command {
public:
    SetColorMask(bool red, bool green, bool blue, bool alpha)
        : Command(COMMAND_SET_COLOR_MASK), m_mask{red, green, blue, alpha}
    {
    }
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.setColorMask(m_mask[0], m_mask[1], m_mask[2], m_mask[3]);
    }

private:
    bool m_mask[4];
};

// The font is kept alive by the recorder's retained fonts.
class SetFont final : public Command {
public:
    explicit SetFont(Font* font) : Command(COMMAND_SET_FONT), m_font(font) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override { target.setFont(m_font); }

private:
    Font* m_font;
};

class SetLineWidth final : public Command {
public:
    explicit SetLineWidth(float width) : Command(COMMAND_SET_LINE_WIDTH), m_width(width) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override { target.setLineWidth(m_width); }

private:
    float m_width;
};

// The pattern is kept alive by the recorder's paint list.
class SetPaintPattern final : public Command {
public:
    explicit SetPaintPattern(PaintPattern* pattern) : Command(COMMAND_SET_PAINT_PATTERN), m_pattern(pattern) {}
    void replay(Graphics& target, Graphics2d*, AbstractGraphics*) const override
    {
        target.setPaintPattern(m_pattern);
    }

private:
    PaintPattern* m_pattern;
};

// Only a target with a transform takes it.
class SetTransform final : public Command {
public:
    explicit SetTransform(const AffineTransform& transform) : Command(COMMAND_SET_TRANSFORM), m_transform(transform)
    {
    }
    void replay(Graphics&, Graphics2d* target2d, AbstractGraphics*) const override
    {
        // The pointer is null when the target is not a Graphics2d. Such a target skips the command
        // and receives later coordinates just as they were recorded.
        if (target2d != nullptr) {
            target2d->setTransform(m_transform);
        }
    }

private:
    AffineTransform m_transform;
};

} // namespace

// A clip given in panel coordinates, as graphics states restore it.
class DeferredGraphics::SetPanelClip final : public Command {
public:
    explicit SetPanelClip(const Rectangle& panelClip) : Command(COMMAND_SET_PANEL_CLIP), m_panelClip(panelClip) {}
    void replay(Graphics& target, Graphics2d* target2d, AbstractGraphics* targetAbstract) const override
    {
        // An AbstractGraphics takes panel coordinates directly. A plain Graphics2d accepts only
        // user coordinates, so the clip goes through the inverse of the transform the target has
        // at this point of the replay. If that transform doubles lengths, a panel width of 100 is
        // passed as 50, which setClip maps back to 100. Any other target has no transform and gets
        // the rectangle as it is.
        if (targetAbstract != nullptr) {
            targetAbstract->setPanelClip(m_panelClip);
        } else if (target2d != nullptr) {
            target2d->setClip(transformBounds(getUserToPanelTransform(*target2d).createInverse(), m_panelClip));
        } else {
            target.setClip(m_panelClip);
        }
    }

private:
    Rectangle m_panelClip;
};

DeferredGraphics::Command::Command(int code) : m_code(code)
{
}

DeferredGraphics::Command::~Command() = default;

int DeferredGraphics::Command::getCode() const
{
    return m_code;
}

// Provides a font and an opaque white paint, so getFont and getPaintPattern have an answer before
// any setter is called. Neither is recorded as a command, so a replay draws with what the target
// already has until the first recorded change of font or paint.
DeferredGraphics::DeferredGraphics()
{
    m_font = new Font("SansSerif", FONT_STYLE_PLAIN, 12);
    // m_font is a raw pointer, and this entry is what keeps its object alive, even after setFont
    // has moved on to another font.
    m_retainedFonts.emplace(m_font, util::Ref<Font>::adopt(m_font));
    m_paintPatterns.emplace_back(new Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// Commands were built by placement new inside the blocks, so they are destroyed by explicit
// destructor calls and must not be deleted. This has to happen in the body, while m_blocks still
// holds their memory, and before the fonts and images they point to are let go.
DeferredGraphics::~DeferredGraphics()
{
    for (Command* command : m_commands) {
        command->~Command();
    }
    m_retainedFonts.clear();
    m_retainedImages.clear();
}

// The target here only answers queries, and replay is given its own. It is not owned. A null
// target, or one that is not a Graphics2d, leaves m_target2d null, and the device queries then
// return default values.
void DeferredGraphics::setTarget(Graphics* target)
{
    m_target = target;
    m_target2d = dynamic_cast<Graphics2d*>(target);
}

// The casts are made once for the whole list and come out null where the target lacks the type.
// Order matters, since a state command affects the drawing commands after it. The list is left as
// it was, so it can be replayed again.
void DeferredGraphics::replay(Graphics& target) const
{
    Graphics2d* target2d = dynamic_cast<Graphics2d*>(&target);
    AbstractGraphics* targetAbstract = dynamic_cast<AbstractGraphics*>(&target);
    for (const Command* command : m_commands) {
        command->replay(target, target2d, targetAbstract);
    }
}

// Regions are in panel coordinates, as storeClip compares them with the panel clip. A new region
// does not change m_recordingSuspended by itself; it counts from the next clip change.
void DeferredGraphics::addRegion(const Rectangle& region)
{
    m_regions.push_back(region);
}

// Without regions storeClip does not suspend drawing, but the flag keeps its value until the clip
// next changes.
void DeferredGraphics::clearRegions()
{
    m_regions.clear();
}

namespace {

// Every piece of a block starts at this alignment.
constexpr size_t PIECE_ALIGNMENT = alignof(std::max_align_t);
// Pieces above a quarter of this, 2048 bytes, do not start a new shared block, so fewer than 2048
// bytes are left unused when one is replaced.
constexpr size_t BLOCK_SIZE = 8192;

} // namespace

// Hands out memory from the front of the current block. Pieces are not freed one by one but go
// with the blocks when the recorder is destroyed. Growing m_blocks moves only the pointers to the
// blocks, so the addresses already handed out stay valid.
void* DeferredGraphics::allocate(size_t size)
{
    // Rounds up to a multiple of the alignment, which keeps m_free aligned for the next piece.
    // With an alignment of 16, a request of 20 bytes takes 32.
    size = (size + PIECE_ALIGNMENT - 1) / PIECE_ALIGNMENT * PIECE_ALIGNMENT;
    if (size > m_room) {
        // A piece larger than a quarter block gets a block of its own, so that the current
        // block keeps its room.
        if (size > BLOCK_SIZE / 4) {
            // m_free and m_room stay as they are. With 1000 bytes of room, a piece of 2560 goes
            // into its own block and the 1000 bytes still serve later, smaller pieces.
            m_blocks.emplace_back(new std::byte[size]);
            return m_blocks.back().get();
        }
        m_blocks.emplace_back(new std::byte[BLOCK_SIZE]);
        m_free = m_blocks.back().get();
        m_room = BLOCK_SIZE;
    }
    void* piece = m_free;
    m_free += size;
    m_room -= size;
    return piece;
}

// Builds a command of type T in block memory and appends it. It does not ask isRecording: drawing
// methods check that first, while state setters call it regardless.
template <typename T, typename... Args>
void DeferredGraphics::record(Args&&... args)
{
    // allocate aligns pieces to PIECE_ALIGNMENT only, so a command type with a stricter need must
    // not compile.
    static_assert(alignof(T) <= PIECE_ALIGNMENT);
    m_commands.push_back(new (allocate(sizeof(T))) T(std::forward<Args>(args)...));
}

// Puts both coordinate lists into one piece, all x before all y, in the layout that Points
// expects. Three float points take 2 * 4 * 3 = 24 bytes before rounding. The arrays must not be
// null, which hasPoints checks beforehand.
template <typename T>
const T* DeferredGraphics::copyPoints(const T* xs, const T* ys, unsigned int count)
{
    T* values = static_cast<T*>(allocate(2 * sizeof(T) * count));
    std::copy(xs, xs + count, values);
    std::copy(ys, ys + count, values + count);
    return values;
}

const char* DeferredGraphics::copyText(const char* text)
{
    // Counts the terminator too, so the copy is a complete C string. The text must not be null, as
    // strlen reads it at once.
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(allocate(size));
    std::memcpy(copy, text, size);
    return copy;
}

// Asked by the drawing methods only. storeClip sets the flag when the clip meets none of the
// regions.
bool DeferredGraphics::isRecording() const
{
    return !m_recordingSuspended;
}

// ---- Drawing

void DeferredGraphics::drawArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    // A call made while recording is suspended is dropped for good; nothing brings it back when
    // the clip changes later. The other drawing methods follow the same rule.
    if (isRecording()) {
        record<DrawArc>(x, y, width, height, startAngle, arcAngle);
    }
}

void DeferredGraphics::drawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2)
{
    // Comes before the recording check, so a missing image is logged even while drawing is
    // suspended.
    if (image == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DeferredGraphics::drawImage: no image.";
        return;
    }
    if (!isRecording()) {
        return;
    }
    // The map is keyed by pointer, so drawing one image many times adds a single entry. It must be
    // made for the command below, which holds only the raw pointer.
    m_retainedImages.try_emplace(image, image);
    record<DrawImage>(image, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2);
}

void DeferredGraphics::drawLine(float x1, float y1, float x2, float y2)
{
    if (isRecording()) {
        record<DrawLinef>(x1, y1, x2, y2);
    }
}

namespace {

// Whether a point list can be copied; a list without arrays is logged and dropped.
bool hasPoints(const void* xs, const void* ys, unsigned int count, const char* operation)
{
    // An empty list is normal and draws nothing, so it is dropped without a warning, even if its
    // arrays are null.
    if (count == 0) {
        return false;
    }
    if (xs == nullptr || ys == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DeferredGraphics::" << operation << ": no coordinates for a count of "
                                          << count << ".";
        return false;
    }
    return true;
}

} // namespace

void DeferredGraphics::drawPolygon(const int* xs, const int* ys, unsigned int count)
{
    // The tests run from left to right, so missing arrays are not logged while recording is
    // suspended. The points are copied before the command is built, and the caller may reuse its
    // arrays once this returns.
    if (isRecording() && hasPoints(xs, ys, count, "drawPolygon")) {
        record<DrawPolygoni>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::drawPolygon(const float* xs, const float* ys, unsigned int count)
{
    if (isRecording() && hasPoints(xs, ys, count, "drawPolygon")) {
        record<DrawPolygonf>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::drawPolyline(const int* xs, const int* ys, unsigned int count)
{
    if (isRecording() && hasPoints(xs, ys, count, "drawPolyline")) {
        record<DrawPolylinei>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::drawPolyline(const float* xs, const float* ys, unsigned int count)
{
    if (isRecording() && hasPoints(xs, ys, count, "drawPolyline")) {
        record<DrawPolylinef>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::drawRect(int x, int y, int width, int height)
{
    if (isRecording()) {
        record<DrawRect>(x, y, width, height);
    }
}

void DeferredGraphics::drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    if (isRecording()) {
        record<DrawRoundRect>(x, y, width, height, arcWidth, arcHeight);
    }
}

void DeferredGraphics::drawString(const char* text, float x, float y)
{
    // A null text is ignored without a warning. Otherwise it is copied, so the caller may change
    // its buffer before the replay.
    if (isRecording() && text != nullptr) {
        record<DrawStringf>(copyText(text), x, y);
    }
}

void DeferredGraphics::fillArc(int x, int y, int width, int height, int startAngle, int arcAngle)
{
    if (isRecording()) {
        record<FillArc>(x, y, width, height, startAngle, arcAngle);
    }
}

void DeferredGraphics::fillPolygon(const int* xs, const int* ys, unsigned int count)
{
    if (isRecording() && hasPoints(xs, ys, count, "fillPolygon")) {
        record<FillPolygoni>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::fillPolygon(const float* xs, const float* ys, unsigned int count)
{
    if (isRecording() && hasPoints(xs, ys, count, "fillPolygon")) {
        record<FillPolygonf>(copyPoints(xs, ys, count), count);
    }
}

void DeferredGraphics::fillRect(int x, int y, int width, int height)
{
    if (isRecording()) {
        record<FillRect>(x, y, width, height);
    }
}

void DeferredGraphics::fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    if (isRecording()) {
        record<FillRoundRect>(x, y, width, height, arcWidth, arcHeight);
    }
}

// ---- Queries

Rectangle DeferredGraphics::getClipBounds() const
{
    // m_clip is kept in panel coordinates and mapped back on each call, so the answer depends on
    // the transform in force now. When user lengths are doubled on the panel, a clip 200 wide
    // there is reported as 100.
    return transformBounds(getUserToPanelTransform().createInverse(), m_clip);
}

Color DeferredGraphics::getColor() const
{
    // Samples the current pattern at the origin, so for a pattern that varies this is the colour
    // at one point only. The list is not empty, because the constructor adds the first entry and
    // no method here removes any.
    return m_paintPatterns.back()->getColor(0.0, 0.0);
}

// Points to the recorder's own four flags, in the order red, green, blue, alpha, so a later
// setColorMask shows through the same pointer.
const bool* DeferredGraphics::getColorMask() const
{
    return m_colorMask;
}

BlendFactor DeferredGraphics::getDestinationBlendFactor() const
{
    return m_destinationBlendFactor;
}

Font* DeferredGraphics::getFont() const
{
    return m_font;
}

FontMetrics DeferredGraphics::getFontMetrics(const Font& font) const
{
    // The recorder does not measure text itself. Without a target the answer is made of zeros, so
    // callers that lay out text need setTarget first.
    if (m_target != nullptr) {
        return m_target->getFontMetrics(font);
    }
    const double advances[128] = {};
    return FontMetrics(advances, 0, 0, 0, 0, 0, 0);
}

LineMetrics DeferredGraphics::getLineMetrics(const Font& font) const
{
    if (m_target != nullptr) {
        return m_target->getLineMetrics(font);
    }
    return LineMetrics(0.0f, 0.0f, 0.0f);
}

float DeferredGraphics::getLineWidth() const
{
    return m_lineWidth;
}

// Returns the recorder's clone, not the object passed to setPaintPattern, so comparing the two
// pointers fails. The clone stays with the recorder, which keeps it until it is destroyed.
PaintPattern* DeferredGraphics::getPaintPattern() const
{
    return m_paintPatterns.back().get();
}

BlendFactor DeferredGraphics::getSourceBlendFactor() const
{
    return m_sourceBlendFactor;
}

Rectangle DeferredGraphics::getStringBounds(Font* font, const char* text) const
{
    if (m_target != nullptr) {
        return m_target->getStringBounds(font, text);
    }
    return Rectangle(0, 0, 0, 0);
}

bool DeferredGraphics::isClipEnabled() const
{
    return m_clipEnabled;
}

bool DeferredGraphics::isColorModulateEnabled() const
{
    return m_colorModulateEnabled;
}

bool DeferredGraphics::isLineSmoothingEnabled() const
{
    return m_lineSmoothingEnabled;
}

GraphicsConfiguration DeferredGraphics::getDeviceConfiguration() const
{
    if (m_target2d != nullptr) {
        return m_target2d->getDeviceConfiguration();
    }
    return GraphicsConfiguration();
}

AffineTransform DeferredGraphics::getFontTransform() const
{
    if (m_target2d != nullptr) {
        return m_target2d->getFontTransform();
    }
    return AffineTransform();
}

AffineTransform DeferredGraphics::getTransform() const
{
    return m_transform;
}

// Gives the clip unmapped, in the same coordinates setPanelClip takes, so a saved value can be set
// again under a different transform.
Rectangle DeferredGraphics::getPanelClip() const
{
    return m_clip;
}

// ---- State setters

void DeferredGraphics::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    // A setter that changes nothing records nothing, which keeps the list short. A real change is
    // recorded even while drawing is suspended: a line width set under a clip outside all regions
    // must still be in force when a later clip lets drawing resume.
    if (source == m_sourceBlendFactor && destination == m_destinationBlendFactor) {
        return;
    }
    m_sourceBlendFactor = source;
    m_destinationBlendFactor = destination;
    record<SetBlendFactors>(source, destination);
}

void DeferredGraphics::setClipEnabled(bool enabled)
{
    if (enabled == m_clipEnabled) {
        return;
    }
    m_clipEnabled = enabled;
    record<SetClipEnabled>(enabled);
}

void DeferredGraphics::setColor(const Color& color)
{
    // The argument may be a temporary, so a clone is kept. The colour is not compared with the
    // current one, and each call adds a pattern and a command.
    storePaintPattern(color.clone());
}

void DeferredGraphics::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    // The mask is replayed as a whole, so a change in one flag records all four.
    if (red == m_colorMask[0] && green == m_colorMask[1] && blue == m_colorMask[2] && alpha == m_colorMask[3]) {
        return;
    }
    m_colorMask[0] = red;
    m_colorMask[1] = green;
    m_colorMask[2] = blue;
    m_colorMask[3] = alpha;
    record<SetColorMask>(red, green, blue, alpha);
}

void DeferredGraphics::setColorModulateEnabled(bool enabled)
{
    if (enabled == m_colorModulateEnabled) {
        return;
    }
    m_colorModulateEnabled = enabled;
    record<SetColorModulateEnabled>(enabled);
}

void DeferredGraphics::setFont(Font* font)
{
    if (font == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DeferredGraphics::setFont: no font.";
        return;
    }
    // Compares addresses, not contents: another Font object with the same family, style and size
    // is still recorded.
    if (font == m_font) {
        return;
    }
    // Must be in place before the font is used, as both m_font and the command are raw pointers. A
    // font that was set before keeps its existing entry.
    m_retainedFonts.try_emplace(font, font);
    m_font = font;
    record<SetFont>(font);
}

void DeferredGraphics::setLineSmoothingEnabled(bool enabled)
{
    if (enabled == m_lineSmoothingEnabled) {
        return;
    }
    m_lineSmoothingEnabled = enabled;
    record<SetLineSmoothingEnabled>(enabled);
}

void DeferredGraphics::setLineWidth(float width)
{
    if (width == m_lineWidth) {
        return;
    }
    m_lineWidth = width;
    record<SetLineWidth>(width);
}

void DeferredGraphics::setPaintPattern(PaintPattern* pattern)
{
    if (pattern == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DeferredGraphics::setPaintPattern: no pattern.";
        return;
    }
    storePaintPattern(pattern->clone());
}

// Takes ownership of the clone. Older patterns stay in the list, because commands already recorded
// point to them: setting red, blue and red again leaves three clones after the initial white.
void DeferredGraphics::storePaintPattern(PaintPattern* clone)
{
    m_paintPatterns.emplace_back(clone);
    record<SetPaintPattern>(clone);
}

// ---- Clip and transform

void DeferredGraphics::setClip(const Rectangle& clip)
{
    // The configuration comes from the target, so the panel clip is that of the real surface.
    const Rectangle panelClip = transformBounds(getUserToPanelTransform(), clip);
    // The comparison is made on the panel. If lengths are doubled, a clip of (10, 10, 50, 50)
    // becomes (20, 20, 100, 100); asking for that same panel area later under an identity
    // transform records nothing.
    if (panelClip == m_clip) {
        return;
    }
    storeClip(panelClip);
    // The user rectangle is recorded, not the panel one, because the target applies its own
    // mapping during the replay.
    record<SetClip>(clip);
}

void DeferredGraphics::setPanelClip(const Rectangle& panelClip)
{
    if (panelClip == m_clip) {
        return;
    }
    storeClip(panelClip);
    // Uses a separate command, since this rectangle is already in panel coordinates and must not
    // go through the user transform again.
    record<SetPanelClip>(panelClip);
}

void DeferredGraphics::storeClip(const Rectangle& panelClip)
{
    m_clip = panelClip;
    // Decides afresh at each clip change whether drawing counts. With one region of (0, 0, 100,
    // 100), a clip of (200, 200, 50, 50) suspends drawing, and a following clip of (50, 50, 100,
    // 100) overlaps it and resumes. With no regions drawing is not suspended.
    m_recordingSuspended = !m_regions.empty() &&
                           std::none_of(m_regions.begin(), m_regions.end(),
                                        [&](const Rectangle& region) { return region.intersects(panelClip); });
}

// Recorded on each call, without comparing. m_clip needs no update, as it is in panel coordinates
// and a new transform does not move it.
void DeferredGraphics::setTransform(const AffineTransform& transform)
{
    m_transform = transform;
    record<SetTransform>(transform);
}

} // namespace ui
