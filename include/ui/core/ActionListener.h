#pragma once

#include "ui/base/EventListener.h"

namespace ui {

class ActionEvent;

// Told of actions (a button pressed, a dial set). Main thread.
class ActionListener : public EventListener {
public:
    ~ActionListener() override = default;

    virtual void actionPerformed(ActionEvent& event) = 0;
};

} // namespace ui
