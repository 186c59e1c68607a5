#pragma once

#include "ui/widgets/buttons/ToggleButton.h"

namespace ui {

// A toggle button that looks like a check box, with a blank border of 5. Main thread.
class CheckBox : public ToggleButton {
public:
    // The text is copied; null for none.
    explicit CheckBox(const char* text = nullptr);
    ~CheckBox() override;
};

} // namespace ui
