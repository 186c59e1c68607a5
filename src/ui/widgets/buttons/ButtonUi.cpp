/*
 * Gives buttons their look: a face with a vertical gradient and, over it, the text and icon. The
 * text and icon are not drawn here but by a short-lived label, set up from the button by
 * configureLabel each time; the same set-up serves measuring and painting, so both agree on the
 * content. Colours and the icon are chosen from the model's state at that moment, and nothing
 * about the button is kept in between.
 */
#include "ui/widgets/buttons/ButtonUi.h"

#include <algorithm>

#include "ButtonTheme.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/AbstractButton.h"
#include "ui/widgets/buttons/ButtonLabel.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ConstButtonLabel.h"
#include "util/Ref.h"

namespace ui {

ButtonUi::~ButtonUi() = default;

void ButtonUi::installUi(Component& component)
{
    if (auto* button = dynamic_cast<AbstractButton*>(&component)) {
        // Done at installation, so it replaces an alignment the button had before; one set
        // afterwards stays.
        button->setHorizontalAlignment(ALIGN_HORIZONTAL_CENTER);
    }
    component.setBackgroundColor(themeColor(BUTTON_THEME_BACKGROUND));
}

Dimension ButtonUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

Dimension ButtonUi::getPreferredSize(Component& component)
{
    auto* button = dynamic_cast<AbstractButton*>(&component);
    if (button == nullptr) {
        return ComponentUi::getPreferredSize(component);
    }
    // Measuring needs no painting, so the label gets the button's own graphics here. A label of 60
    // by 16 in insets of 5 all round makes a button of 70 by 26.
    auto label = util::Ref<ConstButtonLabel>::adopt(new ConstButtonLabel(button->getGraphics()));
    configureLabel(*label, *button);
    const Dimension size = label->getPreferredSize();
    const Insets insets = button->getInsets();
    return Dimension(size.width + insets.left + insets.right, size.height + insets.top + insets.bottom);
}

void ButtonUi::paint(Graphics& g, Component& component)
{
    ComponentUi::paint(g, component);
    auto* button = dynamic_cast<AbstractButton*>(&component);
    if (button == nullptr) {
        return;
    }
    // The face goes first, as it would otherwise cover the label.
    paintFace(g, *button);
    paintLabel(g, *button);
}

// --- state ---

Color ButtonUi::getFaceColor(AbstractButton& button)
{
    const Color background = button.getBackgroundColor();
    const ButtonModel* model = button.getModel();
    if (model == nullptr) {
        return background;
    }
    // The order of the checks is the order of precedence: disabled beats selected, selected beats
    // armed, and armed beats rollover. A button that is selected and disabled therefore shows its
    // darkened background, not the selection colour.
    if (!model->isEnabled()) {
        return background.darker();
    }
    // A selected toggle is lit in the look-and-feel's selection colour, whole.
    if (model->isSelected()) {
        const Color lit = themeColor(BUTTON_THEME_SELECTED_FACE);
        // The colour is rebuilt with an alpha of 1, so a translucent selection colour still gives
        // a solid face.
        return model->isArmed() ? Color(lit.getRed(), lit.getGreen(), lit.getBlue(), 1.0f).darker()
                                : Color(lit.getRed(), lit.getGreen(), lit.getBlue(), 1.0f);
    }
    if (model->isArmed()) {
        return background.darker();
    }
    if (model->isRollover() && button.isRolloverEnabled()) {
        return background.brighter().brighter();
    }
    return background;
}

Color ButtonUi::getTextColor(AbstractButton& button) { return textColorOf(button); }

Icon* ButtonUi::getStateIcon(AbstractButton& button) { return stateIconOf(button); }

Color ButtonUi::textColorOf(const AbstractButton& button)
{
    return button.isEnabled() ? button.getForegroundColor() : themeColor(BUTTON_THEME_TEXT_DISABLED);
}

// Picks the most specific icon that has been set and falls back step by step to the plain one,
// which may be null. For a selected button under the pointer the order is rollover-selected,
// selected, rollover, plain; with only a rollover icon and a plain one set, it shows the rollover
// icon.
Icon* ButtonUi::stateIconOf(const AbstractButton& button)
{
    const ButtonModel* model = button.getModel();
    if (model == nullptr) {
        return button.getIcon();
    }
    const bool rollover = model->isRollover() && button.isRolloverEnabled();
    // Tested before anything else, so while the button is armed its pressed icon also hides the
    // selected one.
    if (model->isArmed() && button.getPressedIcon() != nullptr) {
        return button.getPressedIcon();
    }
    if (model->isEnabled()) {
        if (model->isSelected() && rollover && button.getRolloverSelectedIcon() != nullptr) {
            return button.getRolloverSelectedIcon();
        }
        if (model->isSelected() && button.getSelectedIcon() != nullptr) {
            return button.getSelectedIcon();
        }
        if (rollover && button.getRolloverIcon() != nullptr) {
            return button.getRolloverIcon();
        }
    } else {
        if (model->isSelected() && button.getDisabledSelectedIcon() != nullptr) {
            return button.getDisabledSelectedIcon();
        }
        if (button.getDisabledIcon() != nullptr) {
            return button.getDisabledIcon();
        }
    }
    return button.getIcon();
}

// --- the label ---

void ButtonUi::configureLabelContent(Label& label, AbstractButton& button, const Color& text, Icon* icon)
{
    label.setForegroundColor(text);
    // Fully transparent, so that the face painted beneath shows through the label.
    label.setBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    label.setFont(button.getFont());
    label.setText(button.getText());
    label.setIcon(icon);
    label.setHorizontalAlignment(button.getHorizontalAlignment());
    label.setVerticalAlignment(button.getVerticalAlignment());
    label.setHorizontalTextAlignment(button.getHorizontalTextAlignment());
    label.setVerticalTextAlignment(button.getVerticalTextAlignment());
    label.setIconTextGap(button.getIconTextGap());
}

// The inner area of the button, but never below the label's minimum.
void ButtonUi::configureLabel(Label& label, AbstractButton& button)
{
    // The content must be in place first, because the label's minimum and maximum sizes are asked
    // for right after.
    configureLabelContent(label, button, getTextColor(button), getStateIcon(button));
    const Insets insets = button.getInsets();
    const Dimension maximum = label.getMaximumSize();
    const Dimension minimum = label.getMinimumSize();
    // The minimum is applied last and so wins over both the room and the maximum. A button 100
    // wide with insets of 5 leaves 90, cut to 80 if that is the maximum; a button of width 0
    // leaves -10, which is raised to the minimum.
    const double width = std::max(std::min<double>(button.getWidth() - insets.left - insets.right, maximum.width),
                                  minimum.width);
    const double height = std::max(std::min<double>(button.getHeight() - insets.top - insets.bottom, maximum.height),
                                   minimum.height);
    label.setSize(static_cast<int>(width), static_cast<int>(height));
}

// --- painting ---

// The face takes the margin in and leaves out what the border adds beyond it: with the button
// border, everything inside the one-pixel frame.
void ButtonUi::paintFace(Graphics& g, AbstractButton& button)
{
    const Insets i = button.getInsets();
    const Insets m = button.getMargin();
    const Color face = getFaceColor(button);
    const ButtonModel* model = button.getModel();
    // Selected: pressed in, darker at the top and lit at the bottom; else raised.
    const bool pressed = model != nullptr && model->isSelected() && model->isEnabled();
    const Color c1 = face.darker();
    const Color c2 = pressed ? face : c1.darker();
    // With insets of 5 and a margin of 4, a button 30 high gets a face from 1 to 29.
    const int top = i.top - m.top;
    const int bottom = button.getHeight() - (i.bottom - m.bottom);
    Gradient gradient(c1, c2, 0.0, top, 0.0, bottom);
    g.setPaintPattern(&gradient);
    const int x = i.left - m.left;
    // The width is the right edge less x: for a button 100 wide with those same insets and margin,
    // 100 + 4 - 5 - 1 = 98, which leaves one pixel free on either side.
    g.fillRect(x, top, button.getWidth() + m.right - i.right - x, bottom - top);
}

void ButtonUi::paintLabel(Graphics& g, AbstractButton& button)
{
    auto label = util::Ref<ButtonLabel>::adopt(new ButtonLabel(&g));
    configureLabel(*label, button);
    // Centres the label on the button: 100 against 90 gives 5. The offset turns negative when the
    // label's minimum is larger than the button, and the label then sticks out on both sides.
    const int dx = (button.getWidth() - label->getWidth()) / 2;
    const int dy = (button.getHeight() - label->getHeight()) / 2;
    g.translate(dx, dy);
    label->paint(g);
    // Undoes the shift by the same amounts, so the caller's Graphics has its former origin for
    // whatever is painted next.
    g.translate(-dx, -dy);
}

} // namespace ui
