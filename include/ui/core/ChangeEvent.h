#pragma once

#include "ui/core/Event.h"

namespace ui {

// A change of a model's or a widget's state; always CHANGE_EVENT.
class ChangeEvent : public Event {
public:
    explicit ChangeEvent(Object* source);
    ~ChangeEvent() override;
};

} // namespace ui
