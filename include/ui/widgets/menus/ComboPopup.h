#pragma once

namespace ui {

class List;

// The popup of a combo box's look: a list of the box's items that opens and closes. Its
// implementers also derive from Object, which holds their count. Main thread.
class ComboPopup {
public:
    virtual ~ComboPopup() = default;

    virtual List* getList() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    // The look is leaving the combo box: the popup stops listening to it.
    virtual void uninstallingUi() = 0;
};

} // namespace ui
