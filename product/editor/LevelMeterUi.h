#pragma once

#include "ui/base/Rectangle.h"
#include "ui/core/ComponentUi.h"

namespace vantor {

class LevelMeter;

// The look of level meters: tints copies of the LED mask image zone by zone, lit up to the
// level and around the hold mark, and draws grey ticks and labels. The bar runs from the
// minimum at the left to the maximum at the right; levels below −24 dB get half as many pixels
// per dB as levels above. Holds no data; main thread.
class LevelMeterUi : public ui::ComponentUi {
public:
    // The bar, tick row and label row of a meter, laid out by its tick alignment.
    struct Layout {
        ui::Rectangle bar;
        ui::Rectangle ticks;
        ui::Rectangle labels;
    };

    ~LevelMeterUi() override;

    // The union of the three rows; 0 × 0 without a mask image.
    ui::Dimension getPreferredSize(ui::Component& component) override;
    // Per repaint of a meter: eight zone pieces, at most two image draws each, then the ticks
    // and labels (bounded in number whatever the scale).
    void paint(ui::Graphics& g, ui::Component& component) override;

    static Layout layout(LevelMeter& meter);
    // The pixel of a level on a bar `width` pixels wide, always in [0, width]. The minimum maps
    // to 0 and the maximum to the width; NaN maps to 0.
    static int levelToPixel(float level, float minimum, float maximum, int width);
};

} // namespace vantor
