#pragma once

namespace ui {

class Component;
class ToolTip;

// Where displayable components register for tool tips: in addNotify and out in removeNotify.
// The tool-tips family implements it (the tool-tip manager), and the native panel gives one to
// each global it makes. Main thread.
class ToolTipRegistry {
public:
    virtual ~ToolTipRegistry() = default;

    virtual void registerComponent(Component& component) = 0;
    // A component that is not registered is ignored.
    virtual void unregisterComponent(Component& component) = 0;
    // Takes away the tip shown or waiting to show, if any.
    virtual void hideToolTip() = 0;

    // How components make their tips (Component::createToolTip): a new tip for the component,
    // one reference for the caller. The tool-tips family sets it as it is loaded; without it,
    // components make none. Set before main (or dlopen) returns, read on the main thread.
    using ToolTipMaker = ToolTip* (*)(Component& component);
    static ToolTipMaker getToolTipMaker();
    static void setToolTipMaker(ToolTipMaker maker);
};

} // namespace ui
