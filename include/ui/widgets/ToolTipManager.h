#pragma once

namespace ui {

class Component;

// The panel's tool-tip controller, with which every displayable component registers. Main thread.
//
// Only what the component tree calls is declared here.
class ToolTipManager {
public:
    virtual ~ToolTipManager();

    virtual void registerComponent(Component& component) = 0;
    // A component that is not registered is ignored.
    virtual void unregisterComponent(Component& component) = 0;
};

} // namespace ui
