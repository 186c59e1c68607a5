#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of popup menus: a light rounded face with a grey outline. The sizes are the layout's.
class PopupMenuUi : public ComponentUi {
public:
    ~PopupMenuUi() override;

    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
};

} // namespace ui
