#pragma once

#include "ui/widgets/buttons/Label.h"

namespace ui {

// A label without text that paints and measures through a graphics lent by a button look
// instead of a window's: both getGraphics answer it. The graphics is not retained and must
// outlive the label. Main thread, for one paint.
class ButtonLabel : public Label {
public:
    explicit ButtonLabel(Graphics* lentGraphics);
    ~ButtonLabel() override;

    Graphics* getGraphics() const override;
    Graphics* getGraphics() override;

private:
    Graphics* m_graphics;
};

} // namespace ui
