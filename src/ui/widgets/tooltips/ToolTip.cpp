#include "ui/widgets/tooltips/ToolTip.h"

#include "ui/widgets/tooltips/ToolTipUi.h"

namespace ui {

ToolTip::ToolTip()
{
    auto* ui = new ToolTipUi();
    setUi(ui);
    util::release(ui);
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
