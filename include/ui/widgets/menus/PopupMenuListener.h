#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class PopupMenuEvent;

// Told when a popup menu is about to show or hide. Main thread.
class PopupMenuListener : public EventListener {
public:
    ~PopupMenuListener() override = default;

    virtual void popupMenuCanceled(PopupMenuEvent& event) = 0;
    virtual void popupMenuWillBecomeInvisible(PopupMenuEvent& event) = 0;
    virtual void popupMenuWillBecomeVisible(PopupMenuEvent& event) = 0;
};

} // namespace ui
