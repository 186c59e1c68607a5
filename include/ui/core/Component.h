#pragma once

#include "ui/core/Object.h"

namespace ui {

// The base of every widget. Main thread.
class Component : public Object {
public:
    Component();
    ~Component() override;
};

} // namespace ui
