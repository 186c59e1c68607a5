#pragma once

#include <cstdint>

namespace ui {

// What kind of message an option pane carries.
enum MessageType : int32_t {
    MESSAGE_TYPE_ERROR = 0,
    MESSAGE_TYPE_INFORMATION = 1,
    MESSAGE_TYPE_PLAIN = 2,
    MESSAGE_TYPE_QUESTION = 3,
    MESSAGE_TYPE_WARNING = 4,
    MESSAGE_TYPE__count = 5,
};

} // namespace ui
