#include "ui/widgets/panes/Panel.h"

#include "ui/core/EmptyBorder.h"
#include "ui/graphics/Image.h"
#include "ui/widgets/panes/PanelUi.h"
#include "util/Ref.h"

namespace ui {

Panel::Panel()
{
    setUi(util::Ref<PanelUi>::adopt(new PanelUi()).get());
    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(5, 5, 5, 5)).get());
}

// The delegate leaves while the panel is still whole.
Panel::~Panel()
{
    setUi(nullptr);
}

void Panel::setBackgroundImage(Image* image)
{
    m_backgroundImage.reset(image);
}

} // namespace ui
