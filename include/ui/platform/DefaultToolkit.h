#pragma once

#include "ui/platform/Toolkit.h"

namespace ui {

// Images read with their "@2x" twin, the screen's resolution from the X display (72 without
// one). Main thread.
class DefaultToolkit : public Toolkit {
public:
    DefaultToolkit() = default;
    ~DefaultToolkit() override;

    // A multi-resolution image of the file and, when it reads, the file with "@2x" before its
    // extension; null (logged by the reader) when the file itself cannot be read.
    Image* getImage(const char* path) override;
    int getScreenResolution() override;
};

} // namespace ui
