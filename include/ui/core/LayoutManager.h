#pragma once

#include "ui/base/Dimension.h"
#include "ui/base/Object.h"

namespace ui {

class Component;
class Container;

// Reports a container's sizes and places its children; a container retains its layout and
// calls layoutContainer when it is validated. Layouts never invalidate or repaint by
// themselves; the bounds they set on children do. Main thread.
class LayoutManager : public Object {
public:
    ~LayoutManager() override;

    // The base ignores the component.
    virtual void addLayoutComponent(Component& component, const void* constraints);
    // The base answers 1000000 x 1000000.
    virtual Dimension getMaximumSize(Container& container);
    virtual Dimension getMinimumSize(Container& container) = 0;
    virtual Dimension getPreferredSize(Container& container) = 0;
    virtual void layoutContainer(Container& container) = 0;
    // The base ignores the component.
    virtual void removeLayoutComponent(Component& component);

    void addLayoutComponent(Component& component);

protected:
    // Sets the size, each side kept between the component's minimum and maximum; when the
    // minimum exceeds the maximum, the minimum wins.
    static void setClampedSize(Component& component, int width, int height);
};

} // namespace ui
