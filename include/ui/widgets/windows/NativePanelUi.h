#pragma once

#include "ui/core/ComponentUi.h"

namespace ui {

// The native panel's look delegate: it paints nothing of its own.
class NativePanelUi : public ComponentUi {
public:
    NativePanelUi();
    ~NativePanelUi() override;
};

} // namespace ui
