#include "ui/widgets/buttons/DialUi.h"

#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Dial.h"

namespace ui {

namespace {

// The icon for the dial's state: while pressed the pressed icon, when enabled and in rollover
// the rollover icon, when disabled the disabled icon, each only if the tick has one; otherwise
// the default icon. Null without a model, without ticks or for a component that is no dial.
Icon* currentIcon(const Component& component)
{
    const auto* dial = dynamic_cast<const Dial*>(&component);
    const DialModel* model = dial != nullptr ? dial->getModel() : nullptr;
    if (model == nullptr || model->getTickCount() == 0) {
        return nullptr;
    }
    const int32_t tick = model->isPressed() ? model->getPressedTick() : model->getSelectedTick();
    Icon* icon = nullptr;
    if (model->isPressed()) {
        icon = dial->getPressedIcon(tick);
    } else if (model->isEnabled()) {
        if (model->isRollover() && dial->isRolloverEnabled()) {
            icon = dial->getRolloverIcon(tick);
        }
    } else {
        icon = dial->getDisabledIcon(tick);
    }
    return icon != nullptr ? icon : dial->getIcon(tick);
}

} // namespace

DialUi::DialUi() = default;

DialUi::~DialUi() = default;

Dimension DialUi::getPreferredSize(Component& component)
{
    const Icon* icon = currentIcon(component);
    return icon != nullptr ? Dimension(icon->getWidth(), icon->getHeight()) : Dimension(0, 0);
}

void DialUi::paint(Graphics& g, Component& component)
{
    ComponentUi::paint(g, component);
    if (const Icon* icon = currentIcon(component)) {
        icon->paint(g, 0, 0);
    }
}

} // namespace ui
