#pragma once

#include "ui/graphics/Color.h"
#include "util/Ref.h"

namespace ui {

class ColorChooserPane;
class Dialog;

// Asks for a colour in a modal dialog of the toolkit's own (ColorChooserPane), starting from
// the colour kept, opaque white at first. Not a component. Main thread.
class ColorChooser {
public:
    ColorChooser();
    ~ColorChooser();
    ColorChooser(const ColorChooser&) = delete;
    ColorChooser& operator=(const ColorChooser&) = delete;

    Color getColor() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

    // Runs the dialog modally. True, with the colour chosen kept, when "OK" ended it; false,
    // with the colour unchanged, after "Cancel", a close by the window manager, when the dialog
    // could not be shown, or when called from inside its own run (logged).
    bool show();

    // The dialog while show runs; null otherwise.
    Dialog* getDialog() const { return m_dialog.get(); }
    ColorChooserPane* getPane() const { return m_pane.get(); }

private:
    util::Ref<ColorChooserPane> m_pane;
    util::Ref<Dialog> m_dialog;
    Color m_color;
};

} // namespace ui
