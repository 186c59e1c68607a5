#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ItemEvent;

// Told when an item is selected or deselected. Main thread.
class ItemListener : public EventListener {
public:
    ~ItemListener() override = default;

    virtual void itemStateChanged(ItemEvent& event) = 0;
};

} // namespace ui
