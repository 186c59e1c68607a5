#pragma once

#include <cstdint>

namespace ui {

// How many indices a list selection may hold.
enum ListSelectionMode : int32_t {
    LIST_SELECTION_MODE_MULTIPLE_INTERVAL = 0,
    LIST_SELECTION_MODE_SINGLE = 1,
    LIST_SELECTION_MODE_SINGLE_INTERVAL = 2,
    LIST_SELECTION_MODE__count = 3,
};

} // namespace ui
