#pragma once

#include "ui/core/MouseMotionListener.h"

namespace ui {

// A mouse-motion listener that ignores everything: subclasses override what they need.
class MouseMotionAdapter : public MouseMotionListener {
public:
    ~MouseMotionAdapter() override;

    void mouseDragged(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
};

} // namespace ui
