#pragma once

#include "ui/base/Orientation.h"
#include "ui/core/Component.h"

namespace ui {

// A one-pixel line across its area, horizontal or vertical. Main thread.
class Separator : public Component {
public:
    explicit Separator(Orientation orientation);
    ~Separator() override;

    Orientation getOrientation() const { return m_orientation; }
    // A value outside the two orientations logs a warning and changes nothing.
    void setOrientation(Orientation orientation);

private:
    Orientation m_orientation;
};

} // namespace ui
