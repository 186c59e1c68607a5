#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The look of viewports: nothing of its own. Main thread.
class ViewportUi : public ComponentUi {
public:
    ViewportUi();
    ~ViewportUi() override;
};

} // namespace ui
