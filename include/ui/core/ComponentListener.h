#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ComponentEvent;

// Told when a component is hidden, moved, resized or shown. Main thread.
class ComponentListener : public EventListener {
public:
    ~ComponentListener() override = default;

    virtual void componentHidden(ComponentEvent& event) = 0;
    virtual void componentMoved(ComponentEvent& event) = 0;
    virtual void componentResized(ComponentEvent& event) = 0;
    virtual void componentShown(ComponentEvent& event) = 0;
};

} // namespace ui
