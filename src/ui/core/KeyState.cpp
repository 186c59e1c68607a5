/*
 * Keeps a snapshot of the keyboard as a bitmap with one bit per key code, filled by the
 * process-wide source function or copied from a given map.
 */
#include "ui/core/KeyState.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<KeyState::KeyboardSource> g_keyboardSource{nullptr};

constexpr int32_t KEY_CODE_COUNT = static_cast<int32_t>(KeyState::MAP_SIZE * 8);

} // namespace

KeyState::KeyState()
{
    const KeyboardSource source = g_keyboardSource.load();
    if (source != nullptr) {
        source(m_map);
    }
}

KeyState::KeyState(const KeyMap& map) : m_map(map) {}

bool KeyState::isPressed(int32_t keyCode) const
{
    if (keyCode < 0 || keyCode >= KEY_CODE_COUNT) {
        return false;
    }
    const auto code = static_cast<uint32_t>(keyCode);
    // Eight codes share a byte, lowest bit first: code 10 reads bit 2 of byte 1.
    return ((m_map[code / 8] >> (code % 8)) & 1) != 0;
}

bool KeyState::isChanged(const KeyState& other, int32_t keyCode) const
{
    return isPressed(keyCode) != other.isPressed(keyCode);
}

void KeyState::setKeyboardSource(KeyboardSource source)
{
    g_keyboardSource.store(source);
}

} // namespace ui
