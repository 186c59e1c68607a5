#pragma once

#include <cstdint>

#include "ui/core/ComponentEvent.h"

namespace ui {

// A key or mouse event (or an action): time stamp, modifier bits (EventModifier) and a
// consumed flag that every listener of one delivery sees.
class InputEvent : public ComponentEvent {
public:
    InputEvent(Component* source, uint32_t id, double when, uint32_t modifiers);
    ~InputEvent() override;

    virtual void consume();
    virtual uint32_t getModifiers() const;
    // Seconds of the event clock.
    virtual double getWhen() const;
    virtual bool isAltDown() const;
    virtual bool isConsumed() const;
    virtual bool isControlDown() const;
    virtual bool isShiftDown() const;

private:
    double m_when;
    uint32_t m_modifiers;
    bool m_consumed = false;
};

} // namespace ui
