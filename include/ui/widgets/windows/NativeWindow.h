#pragma once

#include <cstdint>

namespace platform {
class TopLevelWindow;
}

namespace ui {

// A handle on a native window, copied by value: the window and its kind. Kind 1 is a top-level
// window of our own (platform::TopLevelWindow); kind 2 (a Carbon window) is never made.
class NativeWindow {
public:
    enum Kind : uint32_t { KIND_OWN = 1, KIND_CARBON = 2 };

    NativeWindow() = default;
    NativeWindow(platform::TopLevelWindow* window, uint32_t kind) : m_window(window), m_kind(kind) {}

    // The window for kind 1, else null.
    platform::TopLevelWindow* getWindow() const { return m_kind == KIND_OWN ? m_window : nullptr; }
    uint32_t getKind() const { return m_kind; }
    bool isSet() const { return m_window != nullptr; }

private:
    platform::TopLevelWindow* m_window = nullptr;
    uint32_t m_kind = KIND_OWN;
};

} // namespace ui
