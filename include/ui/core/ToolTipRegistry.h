#pragma once

namespace ui {

class Component;
class ToolTip;

// Where displayable components register for tool tips: in addNotify and out in removeNotify;
// it also makes the tips that components create. The tool-tips family implements it (the
// tool-tip manager), and the native panel gives one to each global it makes. Main thread.
class ToolTipRegistry {
public:
    virtual ~ToolTipRegistry() = default;

    virtual void registerComponent(Component& component) = 0;
    // A component that is not registered is ignored.
    virtual void unregisterComponent(Component& component) = 0;
    // A new tip that describes the component with its tool-tip text; one reference for the caller.
    virtual ToolTip* createToolTip(Component& component) = 0;
};

} // namespace ui
