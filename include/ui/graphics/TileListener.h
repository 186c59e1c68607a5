#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class BufferedImage;

// Told when a tile of a buffered image is checked out for writing (willBeWritable true) and
// when it is released (false).
class TileListener : public EventListener {
public:
    ~TileListener() override;

    virtual void tileUpdate(BufferedImage* source, int column, int row, bool willBeWritable) = 0;
};

} // namespace ui
