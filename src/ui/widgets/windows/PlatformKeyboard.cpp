#include "ui/widgets/windows/PlatformKeyboard.h"

#include "platform/X11PeerView.h"

namespace ui {

void PlatformKeyboard::install()
{
    KeyState::setKeyboardSource(read);
}

void PlatformKeyboard::read(KeyState::KeyMap& map)
{
    platform::X11PeerView::readKeyboard(map);
}

} // namespace ui
