#pragma once

#include "ui/core/KeyState.h"

namespace ui {

// The platform's keyboard as the source of KeyState snapshots: the keys down on the X server of
// the attached native views (none without one). The native view installs it. Main thread.
class PlatformKeyboard {
public:
    static void install();

private:
    static void read(KeyState::KeyMap& map);
};

} // namespace ui
