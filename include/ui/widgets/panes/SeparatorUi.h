#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of separators: a grey line inside the insets. Every size includes the insets.
class SeparatorUi : public ComponentUi {
public:
    ~SeparatorUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // Sets the component's foreground to grey 0.54.
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
