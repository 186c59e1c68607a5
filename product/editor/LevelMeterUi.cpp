#include "product/editor/LevelMeterUi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "product/editor/LevelMeter.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Image.h"

// Sections: 1. level to pixel  2. layout and size  3. painting (bar, ticks, labels)

namespace vantor {

namespace {

// Below this level the scale gives half as many pixels per dB.
constexpr double KNEE = -24.0;
// Bounds the tick and label loops on extreme scales.
constexpr int MAX_MARKS = 512;

const ui::Color UNLIT[4] = {ui::Color(0.5f, 0.7f, 0.5f, 1.0f), ui::Color(0.7f, 0.7f, 0.5f, 1.0f),
                            ui::Color(0.7f, 0.5f, 0.5f, 1.0f), ui::Color(0.5f, 0.5f, 1.0f, 1.0f)};
const ui::Color LIT[4] = {ui::Color(0.0f, 1.0f, 0.0f, 1.0f), ui::Color(1.0f, 1.0f, 0.0f, 1.0f),
                          ui::Color(1.0f, 0.0f, 0.0f, 1.0f), ui::Color(1.0f, 0.0f, 0.0f, 1.0f)};
const ui::Color GREY(0.5f, 0.5f, 0.5f, 1.0f);

// The scale's length from the minimum to v, in dB weighted by the pixels each gets (half below
// the knee). v is inside [minimum, maximum]; doubles keep the widest float scales finite.
double weightedSpan(double minimum, double v)
{
    const double below = std::min(v, KNEE) - minimum;
    const double above = v - std::max(minimum, KNEE);
    return (below > 0.0 ? below / 2.0 : 0.0) + (above > 0.0 ? above : 0.0);
}

// A value truncated towards zero into int range (no undefined conversion).
int truncated(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double LIMIT = 1.0e9;
    return static_cast<int>(std::clamp(value, -LIMIT, LIMIT));
}

} // namespace

// 1. Level to pixel ---------------------------------------------------------------------------

int LevelMeterUi::levelToPixel(float level, float minimum, float maximum, int width)
{
    if (width <= 0 || !std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum)) {
        return 0;
    }
    const float v = std::isnan(level) ? minimum : std::max(std::min(level, maximum), minimum);
    const double total = weightedSpan(minimum, maximum);
    if (!(total > 0.0)) {
        return 0;
    }
    const double p = static_cast<double>(width) * (weightedSpan(minimum, v) / total) + 0.5;
    return std::clamp(truncated(p), 0, width);
}

// 2. Layout and size ----------------------------------------------------------------------------

LevelMeterUi::~LevelMeterUi() = default;

LevelMeterUi::Layout LevelMeterUi::layout(LevelMeter& meter)
{
    Layout rows;
    ui::Image* image = meter.getLedMaskImage();
    if (image == nullptr) {
        return rows;
    }
    const int width = image->getWidth();
    rows.bar = ui::Rectangle(0, 0, width, image->getHeight());
    rows.ticks = ui::Rectangle(0, 0, width, meter.areTicksEnabled() ? std::max(0, meter.getTickWidth()) : 0);
    int labelHeight = 0;
    if (meter.areTickLabelsEnabled()) {
        if (ui::Graphics* g = meter.getGraphics()) {
            labelHeight = g->getStringBounds(meter.getFont(), "0123456789").getHeight();
        }
    }
    rows.labels = ui::Rectangle(0, 0, width, labelHeight);
    const int gap = meter.getTickLabelGap();
    switch (meter.getTickAlignment()) {
    case ui::ALIGN_VERTICAL_CENTER:
        break;
    case ui::ALIGN_VERTICAL_TOP:
        rows.ticks.translate(0.0, rows.labels.y + rows.labels.height + gap);
        rows.bar.translate(0.0, rows.ticks.y + rows.ticks.height);
        break;
    default:
        rows.ticks.translate(0.0, rows.bar.y + rows.bar.height);
        rows.labels.translate(0.0, rows.ticks.y + rows.ticks.height + gap);
        break;
    }
    return rows;
}

ui::Dimension LevelMeterUi::getPreferredSize(ui::Component& component)
{
    auto* meter = dynamic_cast<LevelMeter*>(&component);
    if (meter == nullptr || meter->getLedMaskImage() == nullptr) {
        return ui::Dimension(0, 0);
    }
    const Layout rows = layout(*meter);
    double right = 0.0;
    double bottom = 0.0;
    for (const ui::Rectangle* r : {&rows.bar, &rows.ticks, &rows.labels}) {
        right = std::max(right, r->x + r->width);
        bottom = std::max(bottom, r->y + r->height);
    }
    return ui::Dimension(right, bottom);
}

// 3. Painting ----------------------------------------------------------------------------------

namespace {

// The meter's scale along its width.
struct Scale {
    float minimum;
    float maximum;
    int width;

    int pixel(float level) const { return LevelMeterUi::levelToPixel(level, minimum, maximum, width); }
};

// What happens at a breakpoint along the bar, going right.
enum class BreakpointKind {
    // The next colour zone begins (green, amber, red, then the headroom).
    ZONE_BOUNDARY,
    // Lit segments begin or end.
    LIT_TOGGLE,
};

struct Breakpoint {
    int position;
    BreakpointKind kind;
};

// The bar: the mask image tinted zone by zone, unlit everywhere and lit up to the level and
// around the hold mark; eight pieces at most, two image draws each. Each piece draws its columns
// of the image rather than the whole image under a clip: no clip change per draw.
void paintBar(ui::Graphics& g, LevelMeter& meter, const ui::Rectangle& bar, const Scale& scale)
{
    const int amber = scale.pixel(meter.getAmberLevel());
    const int red = scale.pixel(meter.getRedLevel());
    const int top = scale.pixel(scale.maximum - meter.getHeadroom());
    const int level = scale.pixel(meter.getLevel());
    const int hold = scale.pixel(meter.getHoldLevel());
    const int max = scale.pixel(scale.maximum);
    const int levelEnd = std::min(level, top);
    const int holdStart = std::max(std::min(hold - 2, max), levelEnd);
    const int holdEnd = std::max(std::min(hold + 2, max), holdStart);

    using enum BreakpointKind;
    std::array<Breakpoint, 8> breakpoints = {{{amber, ZONE_BOUNDARY},
                                              {red, ZONE_BOUNDARY},
                                              {top, ZONE_BOUNDARY},
                                              {0, LIT_TOGGLE},
                                              {levelEnd, LIT_TOGGLE},
                                              {holdStart, LIT_TOGGLE},
                                              {holdEnd, LIT_TOGGLE},
                                              {max, LIT_TOGGLE}}};
    // At one position a zone begins before the lit segments toggle.
    std::sort(breakpoints.begin(), breakpoints.end(), [](const Breakpoint& a, const Breakpoint& b) {
        return a.position != b.position ? a.position < b.position : a.kind < b.kind;
    });

    ui::Image* image = meter.getLedMaskImage();
    const int imageWidth = image->getWidth();
    const int imageHeight = image->getHeight();
    const int barX = bar.getX();
    const int barY = bar.getY();
    g.translate(barX, barY);
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE);
    g.setColorModulateEnabled(true);
    int previous = 0;
    int zone = 0;
    bool lit = false;
    for (const Breakpoint& b : breakpoints) {
        const int left = std::min(previous, imageWidth);
        const int right = std::min(b.position, imageWidth);
        if (right > left) {
            g.setColor(UNLIT[zone]);
            g.drawImage(image, left, 0, right, imageHeight, left, 0, right, imageHeight);
            if (lit) {
                g.setColor(LIT[zone]);
                g.drawImage(image, left, 0, right, imageHeight, left, 0, right, imageHeight);
            }
        }
        if (b.kind == ZONE_BOUNDARY) {
            zone = std::min(zone + 1, 3);
        } else {
            lit = !lit;
        }
        previous = b.position;
    }
    g.translate(-barX, -barY);
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
}

// The tick row: every 10 dB below −30 down to the left end, every dB from −24 to 18, every
// half dB above up to the right end (bounded in number whatever the scale).
void paintTicks(ui::Graphics& g, const ui::Rectangle& ticks, const Scale& scale)
{
    const int truncatedMinimum = truncated(scale.minimum);
    const int n = truncated(scale.maximum + 0.5f);
    const float y1 = static_cast<float>(ticks.y);
    const float y2 = static_cast<float>(ticks.y + ticks.height);
    auto tick = [&](float t) {
        const float x = static_cast<float>(ticks.getX() + scale.pixel(std::min(t, scale.maximum)));
        g.drawLine(x, y1, x, y2);
    };
    // Downwards from −30 until the ticks reach the left end.
    for (int t = -30, count = 0; t >= truncatedMinimum && count < MAX_MARKS; t -= 10, ++count) {
        tick(static_cast<float>(t));
        if (scale.pixel(static_cast<float>(t)) == 0) {
            break;
        }
    }
    for (int t = -24; t <= 18; ++t) {
        tick(static_cast<float>(t));
    }
    for (int i = 19, count = 0; i <= n && count < MAX_MARKS; ++i, ++count) {
        tick(static_cast<float>(i) - 0.5f);
        tick(static_cast<float>(i));
        if (scale.pixel(static_cast<float>(i)) >= scale.width) {
            break;
        }
    }
}

// The label row: every 10 dB below −30 down to the left end and every 4 dB from −24 up to the
// right end, centred on their ticks and kept inside the row.
void paintLabels(ui::Graphics& g, const ui::Rectangle& labels, const Scale& scale)
{
    const int truncatedMinimum = truncated(scale.minimum);
    const int n = truncated(scale.maximum + 0.5f);
    const ui::FontMetrics metrics = g.getFontMetrics();
    const int left = labels.getX();
    const int right = labels.getX() + labels.getWidth();
    const float y = static_cast<float>(labels.y);
    char text[16];
    for (int value = -30, count = 0; value >= truncatedMinimum && count < MAX_MARKS; value -= 10, ++count) {
        std::snprintf(text, sizeof text, "%d", value);
        const int d = metrics.stringWidth(text);
        const int x = std::max(left + scale.pixel(static_cast<float>(value)) - d / 2, left);
        g.drawString(text, static_cast<float>(x), y);
        if (scale.pixel(static_cast<float>(value)) == 0) {
            break;
        }
    }
    for (int value = -24, count = 0; value <= n && count < MAX_MARKS; value += 4, ++count) {
        std::snprintf(text, sizeof text, "%d", value);
        const int d = metrics.stringWidth(text);
        // Kept inside the row at both ends.
        const int x = std::max(std::min(left + scale.pixel(static_cast<float>(value)) - d / 2, right - d), left);
        g.drawString(text, static_cast<float>(x), y);
        if (scale.pixel(static_cast<float>(value)) >= scale.width) {
            break;
        }
    }
}

} // namespace

void LevelMeterUi::paint(ui::Graphics& g, ui::Component& component)
{
    ui::ComponentUi::paint(g, component);
    auto* meter = dynamic_cast<LevelMeter*>(&component);
    if (meter == nullptr || meter->getLedMaskImage() == nullptr) {
        return;
    }
    const Scale scale{meter->getMinLevel(), meter->getMaxLevel(), meter->getWidth()};
    const Layout rows = layout(*meter);
    paintBar(g, *meter, rows.bar, scale);
    g.setColor(GREY);
    if (meter->areTicksEnabled()) {
        paintTicks(g, rows.ticks, scale);
    }
    if (meter->areTickLabelsEnabled()) {
        paintLabels(g, rows.labels, scale);
    }
}

} // namespace vantor
