#pragma once

#include "ui/core/Axis.h"
#include "ui/core/Container.h"

namespace ui {

class Filler;

// A container that always keeps its box layout, with factories for the box layout's spacers.
class Box : public Container {
public:
    explicit Box(Axis axis);
    ~Box() override;

    // Ignored: a box keeps its box layout.
    void setLayout(LayoutManager* layout) override;

    // Each returns a new filler with one reference for the caller. Glue stretches without
    // limit and prefers no size of its own, so it never inflates its ancestors.
    static Filler* createHorizontalGlue();
    static Filler* createVerticalGlue();
    // Minimum, preferred and maximum all the size.
    static Filler* createRigidArea(const Dimension& size);
};

} // namespace ui
