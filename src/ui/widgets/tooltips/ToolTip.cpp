#include "ui/widgets/tooltips/ToolTip.h"

#include "ui/core/ToolTipRegistry.h"
#include "ui/widgets/tooltips/ToolTipUi.h"
#include "util/Ref.h"

namespace ui {

namespace {

ToolTip* makeToolTip(Component& component)
{
    auto* tip = new ToolTip();
    tip->setComponent(&component);
    tip->setTipText(component.getToolTipText());
    return tip;
}

// Components make their tips here wherever this family is linked in: the tool-tip manager,
// which every native panel makes, needs this file.
[[maybe_unused]] const bool toolTipMakerSet = (ToolTipRegistry::setToolTipMaker(&makeToolTip), true);

} // namespace

ToolTip::ToolTip()
{
    const auto ui = util::Ref<ToolTipUi>::adopt(new ToolTipUi());
    setUi(ui.get());
}

// The delegate leaves while the tip is still whole.
ToolTip::~ToolTip() { setUi(nullptr); }

void ToolTip::setComponent(Component* component) { m_component.reset(component); }

void ToolTip::setTipText(const char* text)
{
    if (text == nullptr ? !m_tipText : (m_tipText && *m_tipText == text)) {
        return;
    }
    m_tipText = text != nullptr ? std::make_unique<std::string>(text) : nullptr;
    revalidate();
    repaint();
}

} // namespace ui
