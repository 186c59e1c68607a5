#pragma once

#include "ui/core/Border.h"

namespace ui {

// The text field's frame: 2 pixels on every side, drawn along the top and left edges (the
// shapes run past the component's right and bottom edges), with a focus ring.
class TextFieldBorder : public Border {
public:
    ~TextFieldBorder() override;

    Insets getBorderInsets(Component& component) const override;
    void paintBorder(Component& component, Graphics& g, int x, int y, int width, int height) override;
};

} // namespace ui
