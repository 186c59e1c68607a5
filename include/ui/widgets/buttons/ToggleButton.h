#pragma once

#include "ui/widgets/buttons/AbstractButton.h"

namespace ui {

// The two-state button: a click inverts the selected state and fires one action. Main thread.
class ToggleButton : public AbstractButton {
public:
    // The text is copied; null for none. Comes with the button look and border.
    explicit ToggleButton(const char* text = nullptr);
    ~ToggleButton() override;

protected:
    // Entering, leaving, pressing and releasing drive the model (and are consumed); other
    // events, and everything without a model, go to the component's hook.
    void processMouseEvent(MouseEvent& event) override;
    // A drag arms the model while the pointer is over the button.
    void processMouseMotionEvent(MouseEvent& event) override;
};

} // namespace ui
