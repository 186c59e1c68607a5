#pragma once

#include <cstdint>

namespace vantor {

// The editor's size: the host's window, the interface file's panel and the scripts' layout
// (vantor.EDITOR_WIDTH, vantor.EDITOR_HEIGHT).
inline constexpr int32_t EDITOR_WIDTH = 700;
inline constexpr int32_t EDITOR_HEIGHT = 300;

} // namespace vantor
