#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of scroll panes: nothing of its own. Main thread.
class ScrollPaneUi : public ComponentUi {
public:
    ScrollPaneUi();
    ~ScrollPaneUi() override;
};

} // namespace ui
