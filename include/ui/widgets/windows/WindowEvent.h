#pragma once

#include <cstdint>

#include "ui/core/ComponentEvent.h"

namespace ui {

class Window;

// A window was opened, closed, activated, iconified...: ids WINDOW_EVENT_TYPE_ACTIVATED (28) to
// WINDOW_EVENT_TYPE_STATE_CHANGED (37); the source is the window.
class WindowEvent : public ComponentEvent {
public:
    WindowEvent(Window* window, uint32_t id, Window* opposite = nullptr, uint32_t oldState = 0, uint32_t newState = 0);
    ~WindowEvent() override;

    // The source when it is a window, else null.
    Window* getWindow() const;
    // The other window of a focus or activation change (not retained); may be null.
    Window* getOppositeWindow() const { return m_opposite; }
    uint32_t getNewState() const { return m_newState; }
    uint32_t getOldState() const { return m_oldState; }

private:
    Window* m_opposite;
    uint32_t m_newState;
    uint32_t m_oldState;
};

} // namespace ui
