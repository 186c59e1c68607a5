#include "ui/widgets/tooltips/ToolTipUi.h"

#include <algorithm>

#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/tooltips/ToolTip.h"

namespace ui {

namespace {

// Theme colours of tips.
constexpr unsigned TIP_BACKGROUND_COLOR = 13;
constexpr unsigned TIP_FOREGROUND_COLOR = 14;
// The label's margin on every side.
constexpr int LABEL_MARGIN = 2;
constexpr double MAXIMUM_EXTENT = 1000000.0;

const char* tipText(const Component& component)
{
    const auto* tip = dynamic_cast<const ToolTip*>(&component);
    return tip != nullptr ? tip->getTipText() : nullptr;
}

// --- the tip's label: its text, left and vertically centred inside the margin, on the tip's
// background ---

Dimension labelPreferredSize(const Component& tip)
{
    const Font* font = tip.getFont();
    const FontMetrics metrics = font != nullptr ? tip.getFontMetrics(*font) : FontMetrics();
    return Dimension(metrics.stringWidth(tipText(tip)) + 2 * LABEL_MARGIN, metrics.getHeight() + 2 * LABEL_MARGIN);
}

void paintLabel(Graphics& g, const Component& tip, int width, int height)
{
    g.setColor(tip.getBackgroundColor());
    g.fillRect(0, 0, width, height);
    const char* text = tipText(tip);
    Font* font = tip.getFont();
    if (text == nullptr || font == nullptr) {
        return;
    }
    const FontMetrics metrics = g.getFontMetrics(*font);
    const double innerHeight = height - 2 * LABEL_MARGIN;
    const double y = LABEL_MARGIN + innerHeight / 2 - metrics.getHeight() / 2.0;
    g.setFont(font);
    g.setColor(tip.getForegroundColor());
    g.drawString(text, LABEL_MARGIN, static_cast<int>(y));
}

} // namespace

ToolTipUi::~ToolTipUi() = default;

void ToolTipUi::installUi(Component& component)
{
    LookAndFeel* look = LookAndFeelRegistry::getInstance().getLookAndFeel();
    component.setOpaque(false);
    component.setBackgroundColor(look->getColor(TIP_BACKGROUND_COLOR));
    component.setForegroundColor(look->getColor(TIP_FOREGROUND_COLOR));
}

Dimension ToolTipUi::getPreferredSize(Component& component)
{
    const Dimension label = labelPreferredSize(component);
    const Insets insets = component.getInsets();
    return Dimension(label.width + insets.left + insets.right, label.height + insets.top + insets.bottom);
}

Dimension ToolTipUi::getMaximumSize(Component&) { return Dimension(MAXIMUM_EXTENT, MAXIMUM_EXTENT); }

// The label is at least its preferred size: a tip laid out smaller is painted whole, clipped
// by its parent.
void ToolTipUi::paint(Graphics& g, Component& component)
{
    const Insets insets = component.getInsets();
    const Dimension preferred = labelPreferredSize(component);
    const double width = std::clamp<double>(component.getWidth() - insets.left - insets.right, preferred.width,
        std::max(preferred.width, MAXIMUM_EXTENT));
    const double height = std::clamp<double>(component.getHeight() - insets.top - insets.bottom, preferred.height,
        std::max(preferred.height, MAXIMUM_EXTENT));
    g.translate(insets.left, insets.top);
    paintLabel(g, component, static_cast<int>(width), static_cast<int>(height));
    g.translate(-insets.left, -insets.top);
}

} // namespace ui
