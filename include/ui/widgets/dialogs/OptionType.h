#pragma once

#include <cstdint>

namespace ui {

// Which answer buttons an option pane shows.
enum OptionType : int32_t {
    OPTION_TYPE_DEFAULT = 0,
    OPTION_TYPE_OK_CANCEL = 1,
    OPTION_TYPE_YES_NO = 2,
    OPTION_TYPE_YES_NO_CANCEL = 3,
    OPTION_TYPE__count = 4,
};

} // namespace ui
