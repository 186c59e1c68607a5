#include "ui/widgets/panes/Panel.h"

#include "ui/core/EmptyBorder.h"
#include "ui/graphics/Image.h"
#include "ui/widgets/panes/PanelUi.h"

namespace ui {

Panel::Panel()
{
    auto* ui = new PanelUi();
    setUi(ui);
    util::release(ui);
    auto* border = new EmptyBorder(5, 5, 5, 5);
    setBorder(border);
    util::release(border);
}

// The delegate leaves while the panel is still whole.
Panel::~Panel()
{
    setUi(nullptr);
    util::release(m_backgroundImage);
}

void Panel::setBackgroundImage(Image* image)
{
    if (image == m_backgroundImage) {
        return;
    }
    util::retain(image);
    util::release(m_backgroundImage);
    m_backgroundImage = image;
}

} // namespace ui
