#pragma once

#include <cstdint>

#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/core/ComponentUi.h"

namespace ui {

class List;

// The look of lists: the geometry of their cells. Main thread.
class ListUi : public ComponentUi {
public:
    ~ListUi() override = default;

    // The union of the two cells' rectangles, in the list's coordinates.
    virtual Rectangle getCellBounds(List& list, uint32_t index0, uint32_t index1) = 0;
    virtual Point indexToLocation(List& list, uint32_t index) = 0;
    // util::INVALID_INDEX when no cell lies at the point.
    virtual uint32_t locationToIndex(List& list, const Point& point) = 0;
};

} // namespace ui
