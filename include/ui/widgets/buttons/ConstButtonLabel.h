#pragma once

#include "ui/widgets/buttons/Label.h"

namespace ui {

// A label without text that measures through a graphics lent by a button look: the const
// getGraphics answers it, the other one null, so nothing draws through it. The graphics is not
// retained and must outlive the label. Main thread, for one measurement.
class ConstButtonLabel : public Label {
public:
    explicit ConstButtonLabel(Graphics* lentGraphics);
    ~ConstButtonLabel() override;

    Graphics* getGraphics() const override;
    Graphics* getGraphics() override;

private:
    Graphics* m_graphics;
};

} // namespace ui
