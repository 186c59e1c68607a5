/*
 * Measures and draws one menu item: a gradient highlight while its model is armed, then the icon
 * and text over it. Sizing and painting each build a short-lived label and pass it through the
 * same configuration step, so the measured content is also the drawn content. A component that is
 * not a menu item gets the base class's size and is not painted here.
 */
#include "ui/widgets/menus/MenuItemUi.h"

#include <algorithm>

#include "ui/graphics/Font.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/ButtonLabel.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "ui/widgets/buttons/ConstButtonLabel.h"
#include "ui/widgets/menus/MenuItem.h"

namespace ui {
namespace {

// Room before the text (a check mark's place) and after it.
constexpr int TEXT_INDENT = 20;
// Includes the 20 of TEXT_INDENT, which leaves 20 after the text. With no insets, a label 60 wide
// asks for an item 100 wide and is drawn from 20 to 80.
constexpr int EXTRA_WIDTH = 40;
constexpr int EXTRA_HEIGHT = 4;
const Color HIGHLIGHT(0.37f, 0.53f, 0.98f, 1.0f);
const Color ARMED_TEXT(0.95f, 0.95f, 0.95f, 1.0f);
const Color TRANSPARENT(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

MenuItemUi::MenuItemUi() : m_font(util::Ref<Font>::adopt(new Font("SansSerif", FONT_STYLE_PLAIN, 14))) {}

MenuItemUi::~MenuItemUi() = default;

void MenuItemUi::installUi(Component& component)
{
    // The background colour set below serves as the highlight, so it must show only while the item
    // is armed and not as a standing fill.
    component.setOpaque(false);
    if (auto* item = dynamic_cast<MenuItem*>(&component)) {
        item->setHorizontalAlignment(ALIGN_HORIZONTAL_LEFT);
    }
    component.setBackgroundColor(HIGHLIGHT);
    component.setFont(m_font.get());
}

Dimension MenuItemUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

Dimension MenuItemUi::getPreferredSize(Component& component)
{
    auto* item = dynamic_cast<MenuItem*>(&component);
    if (item == nullptr) {
        return ComponentUi::getPreferredSize(component);
    }
    // The label measures with the item's own graphics, as no paint is under way at this point.
    auto label = util::Ref<ConstButtonLabel>::adopt(new ConstButtonLabel(item->getGraphics()));
    configureLabel(*item, *label);
    const Dimension size = label->getPreferredSize();
    const Insets insets = item->getInsets();
    return Dimension(size.width + insets.left + insets.right + EXTRA_WIDTH,
                     size.height + insets.top + insets.bottom + EXTRA_HEIGHT);
}

void MenuItemUi::paint(Graphics& g, Component& component)
{
    auto* item = dynamic_cast<MenuItem*>(&component);
    if (item == nullptr) {
        return;
    }
    paintBackground(g, *item);
    paintText(g, *item);
}

Icon* MenuItemUi::getCurrentIcon(MenuItem& item) { return ButtonUi::stateIconOf(item); }

Color MenuItemUi::getHighlightColor(MenuItem& item)
{
    // A null model counts as not armed. The armed colour is read from the item, so changing the
    // item's background changes its highlight.
    const ButtonModel* model = item.getModel();
    return model != nullptr && model->isArmed() ? item.getBackgroundColor() : TRANSPARENT;
}

void MenuItemUi::paintBackground(Graphics& g, MenuItem& item)
{
    const Insets i = item.getInsets();
    const Insets m = item.getMargin();
    const Color c1 = getHighlightColor(item);
    const Color c2 = c1.darker().darker();
    // The fill reaches over the margin but stays off the rest of the insets: a left inset of 5
    // with a margin of 2 starts it at 3.
    const int x = i.left - m.left;
    const int top = i.top - m.top;
    const int bottom = item.getHeight() - (i.bottom - m.bottom);
    Gradient gradient(c1, c2, 0.0, top, 0.0, bottom);
    g.setPaintPattern(&gradient);
    g.fillRect(x, top, item.getWidth() - x - (i.right - m.right), bottom - top);
}

void MenuItemUi::paintText(Graphics& g, MenuItem& item)
{
    auto label = util::Ref<ButtonLabel>::adopt(new ButtonLabel(&g));
    configureLabel(item, *label);
    const int dx = item.getInsets().left + TEXT_INDENT;
    // Centres the label by the height that configureLabel gave it: an item 30 high with a label 17
    // high starts it at 6.
    const int dy = (item.getHeight() - label->getHeight()) / 2;
    g.translate(dx, dy);
    label->paint(g);
    // Undoes the shift, so the caller's graphics keeps its origin.
    g.translate(-dx, -dy);
}

// Disabled is tested before armed, so a disabled item never gets the armed text colour. The label
// takes the item's inner size, cut to its maximum and then raised to its minimum, so the minimum
// wins: an inner width of 10 with a minimum of 20 gives 20.
void MenuItemUi::configureLabel(MenuItem& item, Label& label)
{
    Color text = item.getForegroundColor();
    const ButtonModel* model = item.getModel();
    if (!item.isEnabled()) {
        text = text.brighter().brighter().brighter();
    } else if (model != nullptr && model->isArmed()) {
        text = ARMED_TEXT;
    }
    ButtonUi::configureLabelContent(label, item, text, getCurrentIcon(item));
    const Insets insets = item.getInsets();
    const Dimension maximum = label.getMaximumSize();
    const Dimension minimum = label.getMinimumSize();
    const double width = std::max(std::min<double>(item.getWidth() - insets.left - insets.right, maximum.width),
                                  minimum.width);
    const double height = std::max(std::min<double>(item.getHeight() - insets.top - insets.bottom, maximum.height),
                                   minimum.height);
    label.setSize(static_cast<int>(width), static_cast<int>(height));
}

} // namespace ui
