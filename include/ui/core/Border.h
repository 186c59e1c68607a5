#pragma once

#include "ui/base/Insets.h"
#include "ui/base/Object.h"

namespace ui {

class Component;
class Graphics;

// Reserves insets around a component and paints over its edge. The base reserves nothing and
// paints nothing. Main thread.
class Border : public Object {
public:
    ~Border() override;

    virtual Insets getBorderInsets(Component& component) const;
    virtual bool isBorderOpaque() const;
    virtual void paintBorder(Component& component, Graphics& g, int x, int y, int width, int height);
};

} // namespace ui
