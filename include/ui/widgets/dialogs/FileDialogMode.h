#pragma once

#include <cstdint>

namespace ui {

// Whether a file dialog opens a file or names one to save.
enum FileDialogMode : int32_t {
    FILE_DIALOG_OPEN = 0,
    FILE_DIALOG_SAVE = 1,
    FILE_DIALOG__count = 2,
};

} // namespace ui
