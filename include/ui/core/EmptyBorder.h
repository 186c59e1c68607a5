#pragma once

#include "ui/core/Border.h"

namespace ui {

// Blank space around a component. Immutable.
class EmptyBorder : public Border {
public:
    EmptyBorder(int top, int left, int bottom, int right);
    explicit EmptyBorder(const Insets& insets);
    ~EmptyBorder() override;

    Insets getBorderInsets(Component& component) const override;

private:
    Insets m_insets;
};

} // namespace ui
