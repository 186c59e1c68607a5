/*
 * Feeds KeyState from the peer view attached last: install registers read as the source, and read
 * copies that view's keys into the caller's map.
 */
#include "ui/widgets/windows/PlatformKeyboard.h"

#include <algorithm>

#include "platform/PeerView.h"

namespace ui {

void PlatformKeyboard::install()
{
    KeyState::setKeyboardSource(read);
}

void PlatformKeyboard::read(KeyState::KeyMap& map)
{
    static_assert(sizeof(KeyState::KeyMap) == sizeof(platform::PeerView::KeyMap));
    platform::PeerView::KeyMap keys{};
    if (const platform::PeerView* view = platform::PeerView::getLastAttached()) {
        // Without an attached view the value-initialised map is copied, so old keys do not linger.
        view->readKeyboard(keys);
    }
    std::copy(keys.begin(), keys.end(), map.begin());
}

} // namespace ui
