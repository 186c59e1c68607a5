/*
 * Measures and paints a check box: a drawn box with the text to its right, or the button's state
 * icon in place of the box. Both paths fill a short-lived label through configureLabel, so that
 * the size asked for fits what is painted. They must also agree on the icon: without one,
 * getPreferredSize adds LABEL_SHIFT to the width and paint moves the label by the same amount.
 */
#include "ui/widgets/buttons/CheckBoxUi.h"

#include <algorithm>

#include "ButtonTheme.h"
#include "ui/graphics/Gradient.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/buttons/AbstractButton.h"
#include "ui/widgets/buttons/ButtonLabel.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "ui/widgets/buttons/ConstButtonLabel.h"
#include "util/Ref.h"

namespace ui {

namespace {

// The box's side and how far the text stands from the box's left edge.
constexpr int BOX_SIZE = 14;
// Measured from the box's left edge, so 18 - 14 = 4 units stay free between box and text.
constexpr int LABEL_SHIFT = 18;

// The text and icon of the button in a label of its preferred size.
void configureLabel(Label& label, AbstractButton& button, Icon* icon)
{
    ButtonUi::configureLabelContent(label, button, ButtonUi::textColorOf(button), icon);
    // Label's default delegate places icon and text within the label's own size, so a new label
    // needs one before it is painted.
    label.setSize(label.getPreferredSize());
}

ButtonThemeColor faceIndex(const ButtonModel* model)
{
    if (model == nullptr) {
        return BUTTON_THEME_CHECK_FACE;
    }
    // Disabled is tested before selected: a disabled box keeps the disabled face, and only the
    // mark shows its selection.
    if (!model->isEnabled()) {
        return BUTTON_THEME_CHECK_FACE_DISABLED;
    }
    return model->isSelected() ? BUTTON_THEME_CHECK_FACE_SELECTED : BUTTON_THEME_CHECK_FACE;
}

void paintBox(Graphics& g, AbstractButton& button)
{
    const bool enabled = button.isEnabled();
    g.setColor(themeColor(enabled ? BUTTON_THEME_FRAME : BUTTON_THEME_FRAME_DISABLED));
    g.fillRect(0, 0, BOX_SIZE, BOX_SIZE);
    const Color face = themeColor(faceIndex(button.getModel()));
    Gradient gradient(face, face.darker().darker(), 0.0, 0.0, 0.0, BOX_SIZE);
    g.setPaintPattern(&gradient);
    // Covers all but a rim of the square filled before: 14 - 2 = 12 units from 1 on leave a frame
    // one unit wide.
    g.fillRect(1, 1, BOX_SIZE - 2, BOX_SIZE - 2);
    if (button.isSelected()) {
        // On the light face, in the look-and-feel's mark colour: the text's colour may be light.
        g.setColor(themeColor(enabled ? BUTTON_THEME_MARK : BUTTON_THEME_TEXT_DISABLED));
        g.setLineWidth(2.0f);
        g.drawLine(4, 4, 7, 9);
        g.drawLine(7, 9, 14, 0);
        g.setLineWidth(1.0f);
    }
}

} // namespace

CheckBoxUi::~CheckBoxUi() = default;

void CheckBoxUi::installUi(Component& component)
{
    if (auto* button = dynamic_cast<AbstractButton*>(&component)) {
        button->setHorizontalAlignment(ALIGN_HORIZONTAL_CENTER);
    }
    component.setBackgroundColor(themeColor(BUTTON_THEME_CHECK_BACKGROUND));
}

Dimension CheckBoxUi::getPreferredSize(Component& component)
{
    auto* button = dynamic_cast<AbstractButton*>(&component);
    if (button == nullptr) {
        return ComponentUi::getPreferredSize(component);
    }
    Icon* icon = ButtonUi::stateIconOf(*button);
    // No graphics is passed in for measuring, so the label gets the button's own; paint uses the
    // one it is handed.
    auto label = util::Ref<ConstButtonLabel>::adopt(new ConstButtonLabel(button->getGraphics()));
    configureLabel(*label, *button, icon);
    const Dimension size = label->getPreferredSize();
    const Insets insets = button->getInsets();
    // A text 40 wide and 12 high without an icon gives 58 by 14 before the insets: the box sets
    // the least height. With an icon the label's size is enough, as the icon is part of it.
    const double width = size.width + (icon == nullptr ? LABEL_SHIFT : 0);
    const double height = icon == nullptr ? std::max<double>(size.height, BOX_SIZE) : size.height;
    return Dimension(width + insets.left + insets.right, height + insets.top + insets.bottom);
}

void CheckBoxUi::paint(Graphics& g, Component& component)
{
    ComponentUi::paint(g, component);
    auto* button = dynamic_cast<AbstractButton*>(&component);
    if (button == nullptr) {
        return;
    }
    const Insets insets = button->getInsets();
    g.translate(insets.left, insets.top);
    Icon* icon = ButtonUi::stateIconOf(*button);
    int shift = 0;
    if (icon == nullptr) {
        paintBox(g, *button);
        shift = LABEL_SHIFT;
    }
    auto label = util::Ref<ButtonLabel>::adopt(new ButtonLabel(&g));
    configureLabel(*label, *button, icon);
    g.translate(shift, 0);
    label->paint(g);
    // Takes back both moves, so that the caller's origin is where it was.
    g.translate(-shift, 0);
    g.translate(-insets.left, -insets.top);
}

} // namespace ui
