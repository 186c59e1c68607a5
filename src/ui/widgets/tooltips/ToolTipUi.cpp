#include "ui/widgets/tooltips/ToolTipUi.h"

#include <algorithm>

#include "ui/core/EmptyBorder.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/ButtonLabel.h"
#include "ui/widgets/buttons/ConstButtonLabel.h"
#include "ui/widgets/tooltips/ToolTip.h"
#include "util/Ref.h"

namespace ui {

namespace {

// Theme colours of tips.
constexpr unsigned TIP_BACKGROUND_COLOR = 13;
constexpr unsigned TIP_FOREGROUND_COLOR = 14;
// The label's margin on every side.
constexpr int LABEL_MARGIN = 2;

const char* tipText(const Component& component)
{
    const auto* tip = dynamic_cast<const ToolTip*>(&component);
    return tip != nullptr ? tip->getTipText() : nullptr;
}

// The label as the tip shows it: the tip's colours, font and text with a margin of 2, sized
// to the tip's area inside its insets but never outside the label's own size limits.
void configureLabel(Label& label, Component& tip)
{
    label.setForegroundColor(tip.getForegroundColor());
    label.setBackgroundColor(tip.getBackgroundColor());
    label.setFont(tip.getFont());
    label.setText(tipText(tip));
    auto margin = util::Ref<EmptyBorder>::adopt(new EmptyBorder(LABEL_MARGIN, LABEL_MARGIN, LABEL_MARGIN, LABEL_MARGIN));
    label.setBorder(margin.get());
    const Insets insets = tip.getInsets();
    const Dimension minimum = label.getMinimumSize();
    const Dimension maximum = label.getMaximumSize();
    const double width =
        std::max(std::min<double>(tip.getWidth() - insets.left - insets.right, maximum.width), minimum.width);
    const double height =
        std::max(std::min<double>(tip.getHeight() - insets.top - insets.bottom, maximum.height), minimum.height);
    label.setSize(static_cast<int>(width), static_cast<int>(height));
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
    auto label = util::Ref<ConstButtonLabel>::adopt(new ConstButtonLabel(component.getGraphics()));
    configureLabel(*label, component);
    const Dimension size = label->getPreferredSize();
    const Insets insets = component.getInsets();
    return Dimension(size.width + insets.left + insets.right, size.height + insets.top + insets.bottom);
}

Dimension ToolTipUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

// The label is opaque: it fills its area with the tip's background, and no more than that.
void ToolTipUi::paint(Graphics& g, Component& component)
{
    auto label = util::Ref<ButtonLabel>::adopt(new ButtonLabel(&g));
    configureLabel(*label, component);
    const Insets insets = component.getInsets();
    g.translate(insets.left, insets.top);
    label->paint(g);
    g.translate(-insets.left, -insets.top);
}

} // namespace ui
