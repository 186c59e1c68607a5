#pragma once

#include "ui/core/ComponentUi.h"
#include "ui/graphics/Color.h"

namespace ui {

class AbstractButton;
class Icon;
class Label;

// The look of push and toggle buttons: a vertical gradient face whose shade follows the model's
// state, and the text and the state's icon centred on it, laid out by a temporary label. The
// sizes include the insets.
class ButtonUi : public ComponentUi {
public:
    ~ButtonUi() override;

    // 1000000 x 1000000.
    Dimension getMaximumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // Centres the button's content and gives it the theme's button background.
    void installUi(Component& component) override;
    // The face, then the label.
    void paint(Graphics& g, Component& component) override;

    // The background, darker when armed or disabled, brighter when selected, two steps brighter
    // under the pointer with rollover enabled.
    virtual Color getFaceColor(AbstractButton& button);
    // The foreground, or the theme's disabled text colour.
    virtual Color getTextColor(AbstractButton& button);
    // The icon for the model's state; the default icon (may be null) when no other applies.
    virtual Icon* getStateIcon(AbstractButton& button);
    virtual void paintFace(Graphics& g, AbstractButton& button);
    virtual void paintLabel(Graphics& g, AbstractButton& button);

    // The rules that the check-box look shares.
    static Color textColorOf(const AbstractButton& button);
    static Icon* stateIconOf(const AbstractButton& button);
    // Colours, font, text, icon, alignments and gap from the button; the size is left alone.
    static void configureLabelContent(Label& label, AbstractButton& button, const Color& text, Icon* icon);

private:
    void configureLabel(Label& label, AbstractButton& button);
};

} // namespace ui
