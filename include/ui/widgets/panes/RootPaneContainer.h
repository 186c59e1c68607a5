#pragma once

namespace ui {

class Component;
class Container;
class LayeredPane;
class RootPane;

// Something that holds a root pane and hands out its panes (the native panel). Main thread.
class RootPaneContainer {
public:
    virtual ~RootPaneContainer() = default;

    virtual Container* getContentPane() const = 0;
    virtual Component* getGlassPane() const = 0;
    virtual LayeredPane* getLayeredPane() const = 0;
    virtual RootPane* getRootPane() const = 0;
    virtual void setContentPane(Container* contentPane) = 0;
    virtual void setGlassPane(Component* glassPane) = 0;
    virtual void setLayeredPane(LayeredPane* layeredPane) = 0;
};

} // namespace ui
