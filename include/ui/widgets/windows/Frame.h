#pragma once

#include "ui/widgets/windows/Window.h"

namespace ui {

// A window with a title bar and the usual window controls. Main thread.
class Frame : public Window {
public:
    explicit Frame(NativePanel* owner);
    explicit Frame(Window* owner);
    Frame();
    ~Frame() override;
};

} // namespace ui
