#pragma once

#include "ui/widgets/buttons/AbstractButton.h"

namespace ui {

// The push button: a click (press and release inside) fires one action. Main thread.
class Button : public AbstractButton {
public:
    // The text is copied; null for none. Comes with the button look and border.
    explicit Button(const char* text = nullptr);
    ~Button() override;

protected:
    // Entering, leaving, pressing and releasing drive the model (and are consumed); other
    // events, and everything without a model, go to the component's hook.
    void processMouseEvent(MouseEvent& event) override;
    // A drag arms the model while the pointer is over the button.
    void processMouseMotionEvent(MouseEvent& event) override;
};

} // namespace ui
