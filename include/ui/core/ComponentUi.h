#pragma once

#include "ui/base/Dimension.h"
#include "ui/base/Object.h"

namespace ui {

class Component;
class Graphics;

// A look delegate: sizes, hit-tests and paints the components it is installed on. One
// delegate may serve several components; it is given the component in every call. Main thread.
class ComponentUi : public Object {
public:
    ~ComponentUi() override;

    // The point is in the component's parent's coordinates; the base tests the bounds.
    virtual bool contains(Component& component, int x, int y);
    // The base answers this delegate's preferred size for both.
    virtual Dimension getMaximumSize(Component& component);
    virtual Dimension getMinimumSize(Component& component);
    // The base answers 0 x 0.
    virtual Dimension getPreferredSize(Component& component);
    virtual void installUi(Component& component);
    virtual void paint(Graphics& g, Component& component);
    virtual void uninstallUi(Component& component);

    // Selects the background colour with ordinary alpha blending, fills the component when it
    // is opaque, then paints.
    void update(Graphics& g, Component& component);
};

} // namespace ui
