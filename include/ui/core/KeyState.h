#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ui {

// A snapshot of the whole keyboard: bit k (bit k % 8 of byte k / 8) is set while the key with
// virtual key code k is down. Key codes 0 to 127 are valid; any other is never pressed.
class KeyState {
public:
    static constexpr size_t MAP_SIZE = 16;
    using KeyMap = std::array<uint8_t, MAP_SIZE>;
    // Fills the map with the keys down now. Main thread.
    using KeyboardSource = void (*)(KeyMap& map);

    // A snapshot from the keyboard source; no key down when there is none.
    KeyState();
    explicit KeyState(const KeyMap& map);

    bool isPressed(int32_t keyCode) const;
    bool isChanged(const KeyState& other, int32_t keyCode) const;

    // Process-wide: the platform layer installs its keyboard here; null removes it.
    static void setKeyboardSource(KeyboardSource source);

private:
    KeyMap m_map{};
};

} // namespace ui
