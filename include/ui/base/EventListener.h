#pragma once

#include "util/WeakRef.h"

namespace ui {

// Empty base of every listener interface: a weak reference without a count, so listener
// lists hold listeners weakly and drop them when they die.
class EventListener : public util::WeakRef {
public:
    EventListener() = default;
    ~EventListener() override = default;
};

} // namespace ui
