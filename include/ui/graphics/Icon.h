#pragma once

#include "ui/base/Object.h"

namespace ui {

class Graphics;

// A small picture that widgets draw at a point. Main thread.
class Icon : public Object {
public:
    ~Icon() override;

    virtual int getHeight() const = 0;
    virtual int getWidth() const = 0;
    // Draws with the top-left corner at (x, y).
    virtual void paint(Graphics& g, int x, int y) const = 0;
};

} // namespace ui
