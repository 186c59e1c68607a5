#pragma once

namespace ui {

class Component;

// Collects what must be painted and validated again, for the next frame. Main thread.
//
// Only what the component tree calls is declared here.
class RepaintManager {
public:
    virtual ~RepaintManager();

    // A repaint report in the component's own coordinates.
    virtual void addDirtyRegion(Component& component, int x, int y, int width, int height) = 0;
    // The component (a validate root) is validated before the next frame.
    virtual void addInvalidComponent(Component& component) = 0;
};

} // namespace ui
