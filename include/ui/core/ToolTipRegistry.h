#pragma once

namespace ui {

class Component;

// Where displayable components register for tool tips: in addNotify and out in removeNotify.
// The tool-tips family implements it (the tool-tip manager), and the native panel gives one to
// each global it makes. Main thread.
class ToolTipRegistry {
public:
    virtual ~ToolTipRegistry() = default;

    virtual void registerComponent(Component& component) = 0;
    // A component that is not registered is ignored.
    virtual void unregisterComponent(Component& component) = 0;
};

} // namespace ui
