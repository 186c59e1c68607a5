#pragma once

#include "ui/core/Component.h"

namespace ui {

// An invisible spacer with fixed minimum, preferred and maximum sizes; the box layout's glue
// and rigid areas. Main thread.
class Filler : public Component {
public:
    Filler(const Dimension& minimum, const Dimension& preferred, const Dimension& maximum);
    ~Filler() override;

    // Replaces the three sizes; the parent sees them at its next layout.
    void changeShape(const Dimension& minimum, const Dimension& preferred, const Dimension& maximum);

    Dimension getMaximumSize() const override;
    Dimension getMinimumSize() const override;
    Dimension getPreferredSize() const override;

protected:
    void paintComponent(Graphics& g) override;

private:
    Dimension m_minimumSize;
    Dimension m_maximumSize;
    Dimension m_preferredSize;
};

} // namespace ui
