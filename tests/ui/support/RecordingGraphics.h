#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/graphics/AbstractGraphics.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/GraphicsConfiguration.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Ref.h"

namespace test {

// One drawing call as a recording graphics saw it: the operation's name and its shape and the
// clip, both in panel coordinates.
struct DrawCommand {
    std::string op;
    // For lines, (x1, y1) and (x2 - x1, y2 - y1); for text and images, the position only.
    ui::Rectangle shape;
    ui::Rectangle clip;
    bool clipEnabled = false;
    ui::Color color;
    float lineWidth = 1.0f;
    std::string text;
};

// The tests' graphics: keeps the state it is given and records what reaches it, two ways.
// - `commands`: every drawing call with its shape mapped to the panel, the clip, colour and line
//   width in force, so that tests read where things landed;
// - `log`: one line per drawing call, setter and measuring query, arguments as given in full
//   precision, so that equal logs mean equal calls. Only the operations that abstract graphics
//   leaves open reach it, so a default operation shows as what it turned into.
// It starts with SansSerif 12, opaque black, no clip, no transform. What it answers when asked to
// measure is set by the test below.
class RecordingGraphics : public ui::AbstractGraphics {
public:
    RecordingGraphics();
    ~RecordingGraphics() override;

    using ui::AbstractGraphics::drawImage;
    using ui::AbstractGraphics::drawLine;
    using ui::AbstractGraphics::drawString;
    using ui::AbstractGraphics::getFontMetrics;
    using ui::AbstractGraphics::getLineMetrics;
    using ui::AbstractGraphics::getStringBounds;
    using ui::AbstractGraphics::setClip;

    // A fixed face whatever the font: every character 7 wide, ascent 10, descent 3, leading 1.
    static ui::FontMetrics fixedFace();

    std::vector<DrawCommand> commands;
    mutable std::vector<std::string> log;

    // The measuring answers: the font metrics of any font; the string bounds, when set, else the
    // width and height that the font metrics give; the line metrics, when set, else the font
    // metrics' own; the device configuration; the font transform.
    ui::FontMetrics fontMetrics = fixedFace();
    std::optional<ui::Rectangle> stringBounds;
    std::optional<ui::LineMetrics> lineMetrics;
    ui::GraphicsConfiguration configuration;
    ui::AffineTransform fontTransform;

    // "op x y w h" per command, whole numbers where the values are whole.
    std::vector<std::string> describe() const;

    void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) override;
    void drawImage(ui::Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2) override;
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

    ui::Rectangle getClipBounds() const override;
    ui::Color getColor() const override;
    const bool* getColorMask() const override;
    ui::BlendFactor getDestinationBlendFactor() const override;
    ui::Font* getFont() const override;
    ui::FontMetrics getFontMetrics(const ui::Font& font) const override;
    ui::LineMetrics getLineMetrics(const ui::Font& font) const override;
    float getLineWidth() const override;
    ui::PaintPattern* getPaintPattern() const override;
    ui::BlendFactor getSourceBlendFactor() const override;
    ui::Rectangle getStringBounds(ui::Font* font, const char* text) const override;
    bool isClipEnabled() const override;
    bool isColorModulateEnabled() const override;
    bool isLineSmoothingEnabled() const override;
    void setBlendFactors(ui::BlendFactor source, ui::BlendFactor destination) override;
    void setClip(const ui::Rectangle& clip) override;
    void setClipEnabled(bool enabled) override;
    void setColor(const ui::Color& color) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setColorModulateEnabled(bool enabled) override;
    void setFont(ui::Font* font) override;
    void setLineSmoothingEnabled(bool enabled) override;
    void setLineWidth(float width) override;
    void setPaintPattern(ui::PaintPattern* pattern) override;

    ui::GraphicsConfiguration getDeviceConfiguration() const override;
    ui::AffineTransform getFontTransform() const override;
    ui::AffineTransform getTransform() const override;
    void setTransform(const ui::AffineTransform& transform) override;

    ui::Rectangle getPanelClip() const override;
    void setPanelClip(const ui::Rectangle& panelClip) override;

    // The user-to-panel mapping, for tests of the clip convention.
    ui::AffineTransform userToPanel() const { return getUserToPanelTransform(); }
    static ui::Rectangle bounds(const ui::AffineTransform& t, const ui::Rectangle& r) { return transformBounds(t, r); }

private:
    void record(const char* op, const ui::Rectangle& userShape, const char* text = nullptr);
    template <typename T>
    void recordPoints(const char* op, const char* logName, const T* xs, const T* ys, unsigned int count);

    util::Ref<ui::Font> m_font;
    std::unique_ptr<ui::PaintPattern> m_paint;
    ui::AffineTransform m_transform;
    ui::Rectangle m_clip;
    ui::BlendFactor m_source = ui::BLEND_FACTOR_SRC_ALPHA;
    ui::BlendFactor m_destination = ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    bool m_mask[4] = {true, true, true, true};
    float m_lineWidth = 1.0f;
    bool m_clipEnabled = false;
    bool m_modulate = false;
    bool m_smoothing = true;
};

// Text of numbers in full precision, for expected log lines.
std::string describe(const ui::Rectangle& r);
std::string describe(const ui::AffineTransform& t);

} // namespace test
