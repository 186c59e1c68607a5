#include "ui/widgets/panes/Box.h"

#include "ui/core/BoxLayout.h"
#include "ui/widgets/panes/Filler.h"
#include "util/Ref.h"

namespace ui {

Box::Box(Axis axis)
{
    const auto layout = util::Ref<BoxLayout>::adopt(new BoxLayout(axis, 0.5));
    Container::setLayout(layout.get());
}

Box::~Box() = default;

void Box::setLayout(LayoutManager*) {}

// Glue prefers no extent along its axis: inside a box only the minimum and maximum sizes share
// out space, and a large preferred size would only inflate every ancestor's preferred size.
Filler* Box::createHorizontalGlue()
{
    return new Filler(Dimension(0, 0), Dimension(0, 0), Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT));
}

Filler* Box::createVerticalGlue()
{
    return new Filler(Dimension(0, 0), Dimension(0, 0), Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT));
}

Filler* Box::createRigidArea(const Dimension& size) { return new Filler(size, size, size); }

} // namespace ui
