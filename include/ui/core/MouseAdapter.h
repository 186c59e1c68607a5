#pragma once

#include "ui/core/MouseListener.h"

namespace ui {

// A mouse listener that ignores everything: subclasses override what they need.
class MouseAdapter : public MouseListener {
public:
    ~MouseAdapter() override;

    void mouseClicked(MouseEvent& event) override;
    void mouseEntered(MouseEvent& event) override;
    void mouseExited(MouseEvent& event) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
};

} // namespace ui
