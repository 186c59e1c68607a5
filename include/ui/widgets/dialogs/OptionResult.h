#pragma once

#include <cstdint>

namespace ui {

// The answer of an option pane: the button pressed, or none yet.
enum OptionResult : int32_t {
    OPTION_RESULT_CANCEL = 0,
    OPTION_RESULT_NO = 1,
    OPTION_RESULT_OK = 2,
    OPTION_RESULT_UNINITIALIZED = 3,
    OPTION_RESULT_YES = 4,
    OPTION_RESULT__count = 5,
};

} // namespace ui
