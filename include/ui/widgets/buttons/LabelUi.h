#pragma once

#include "ui/base/Rectangle.h"
#include "ui/core/ComponentUi.h"

namespace ui {

class Icon;
class Label;

// The look of labels: the icon and the text placed by the label's alignments inside its
// insets. The minimum size is the preferred size; every size includes the insets.
class LabelUi : public ComponentUi {
public:
    // Where a label's current icon and text go, in the label's own space.
    struct Layout {
        // The icon when the label is enabled, the disabled icon otherwise; may be null.
        Icon* icon = nullptr;
        Rectangle iconBounds;
        Rectangle textBounds;
    };

    ~LabelUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getMinimumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    // The icon at the icon bounds' whole-number corner, then the text in the foreground colour.
    void paint(Graphics& g, Component& component) override;

    // Measures with the label's font metrics (through its graphics when it has one).
    static Layout layout(const Label& label);
};

} // namespace ui
