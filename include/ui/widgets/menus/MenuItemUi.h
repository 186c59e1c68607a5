#pragma once

#include "ui/core/ComponentUi.h"
#include "ui/graphics/Color.h"
#include "util/Ref.h"

namespace ui {

class Font;
class Icon;
class Label;
class MenuItem;

// The look of menu items: a highlight gradient while armed, and the text and icon left-aligned
// after a gap of 20.
class MenuItemUi : public ComponentUi {
public:
    MenuItemUi();
    ~MenuItemUi() override;

    // 1000000 x 1000000.
    Dimension getMaximumSize(Component& component) override;
    // The label's size and the insets, plus 40 x 4.
    Dimension getPreferredSize(Component& component) override;
    // Not opaque, left-aligned, the highlight colour as background, the look's font.
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;

    // The icon for the model's state; the default icon (may be null) when no other applies.
    virtual Icon* getCurrentIcon(MenuItem& item);
    // The background while armed, else transparent.
    virtual Color getHighlightColor(MenuItem& item);

protected:
    virtual void paintBackground(Graphics& g, MenuItem& item);
    virtual void paintText(Graphics& g, MenuItem& item);
    void configureLabel(MenuItem& item, Label& label);

private:
    util::Ref<Font> m_font;
};

} // namespace ui
