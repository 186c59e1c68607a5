#pragma once

#include <cstdint>

#include "platform/InputCodes.h"
#include "util/Ref.h"
#ifdef SWIG
%import "platform/InputCodes.h"
#endif

namespace ui {

class Object;

// Event ids: one numbering across all families, so an event's family follows from its id.
// Each family has a range, its name followed by __first and __last.
constexpr uint32_t ACTION_EVENT = 1;
constexpr uint32_t CHANGE_EVENT = 3;
constexpr uint32_t LIST_SELECTION_EVENT = 15;
constexpr uint32_t PROPERTY_CHANGE_EVENT = 27;

enum AdjustmentEventType : uint32_t {
    ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED = 2,
    ADJUSTMENT_EVENT_TYPE__count = 1,
};

enum ComponentEventType : uint32_t {
    COMPONENT_EVENT_TYPE_HIDDEN = 4,
    COMPONENT_EVENT_TYPE_MOVED = 5,
    COMPONENT_EVENT_TYPE_RESIZED = 6,
    COMPONENT_EVENT_TYPE_SHOWN = 7,
    COMPONENT_EVENT_TYPE__count = 4,
};

enum FocusEventType : uint32_t {
    FOCUS_EVENT_TYPE_GAINED = 8,
    FOCUS_EVENT_TYPE_LOST = 9,
    FOCUS_EVENT_TYPE__count = 2,
};

enum ItemEventType : uint32_t {
    ITEM_EVENT_TYPE_DESELECTED = 10,
    ITEM_EVENT_TYPE_SELECTED = 11,
    ITEM_EVENT_TYPE__count = 2,
};

enum ListDataEventType : uint32_t {
    LIST_DATA_EVENT_TYPE_CONTENTS_CHANGED = 12,
    LIST_DATA_EVENT_TYPE_INTERVAL_ADDED = 13,
    LIST_DATA_EVENT_TYPE_INTERVAL_REMOVED = 14,
    LIST_DATA_EVENT_TYPE__count = 3,
};

// The key and mouse ids and the modifier bits are the platform's (platform/InputCodes.h).
#define UI_KEY_EVENT_TYPE(name, id, origin) KEY_EVENT_TYPE_##name = id,
#define UI_MOUSE_EVENT_TYPE(name, id, origin) MOUSE_EVENT_TYPE_##name = id,
#define UI_EVENT_MODIFIER(name, bit) EVENT_MODIFIER_##name = bit,

enum KeyEventType : uint32_t {
    PLATFORM_KEY_EVENT_IDS(UI_KEY_EVENT_TYPE)
    KEY_EVENT_TYPE__count = 0 PLATFORM_KEY_EVENT_IDS(PLATFORM_COUNT_ONE),
};

enum MouseEventType : uint32_t {
    PLATFORM_MOUSE_EVENT_IDS(UI_MOUSE_EVENT_TYPE)
    MOUSE_EVENT_TYPE__count = 0 PLATFORM_MOUSE_EVENT_IDS(PLATFORM_COUNT_ONE),
};

enum WindowEventType : uint32_t {
    WINDOW_EVENT_TYPE_ACTIVATED = 28,
    WINDOW_EVENT_TYPE_CLOSED = 29,
    WINDOW_EVENT_TYPE_CLOSING = 30,
    WINDOW_EVENT_TYPE_DEACTIVATED = 31,
    WINDOW_EVENT_TYPE_DEICONIFIED = 32,
    WINDOW_EVENT_TYPE_GAINED_FOCUS = 33,
    WINDOW_EVENT_TYPE_ICONIFIED = 34,
    WINDOW_EVENT_TYPE_LOST_FOCUS = 35,
    WINDOW_EVENT_TYPE_OPENED = 36,
    WINDOW_EVENT_TYPE_STATE_CHANGED = 37,
    WINDOW_EVENT_TYPE__count = 10,
};

constexpr uint32_t ACTION_EVENT__first = 1;
constexpr uint32_t ACTION_EVENT__last = 1;
constexpr uint32_t ADJUSTMENT_EVENT__first = 2;
constexpr uint32_t ADJUSTMENT_EVENT__last = 2;
constexpr uint32_t CHANGE_EVENT__first = 3;
constexpr uint32_t CHANGE_EVENT__last = 3;
constexpr uint32_t COMPONENT_EVENT__first = 4;
constexpr uint32_t COMPONENT_EVENT__last = 7;
constexpr uint32_t FOCUS_EVENT__first = 8;
constexpr uint32_t FOCUS_EVENT__last = 9;
constexpr uint32_t ITEM_EVENT__first = 10;
constexpr uint32_t ITEM_EVENT__last = 11;
constexpr uint32_t LIST_DATA_EVENT__first = 12;
constexpr uint32_t LIST_DATA_EVENT__last = 14;
constexpr uint32_t LIST_SELECTION_EVENT__first = 15;
constexpr uint32_t LIST_SELECTION_EVENT__last = 15;
constexpr uint32_t KEY_EVENT__first = 16;
constexpr uint32_t KEY_EVENT__last = 18;
constexpr uint32_t MOUSE_EVENT__first = 19;
constexpr uint32_t MOUSE_EVENT__last = 26;
constexpr uint32_t PROPERTY_CHANGE_EVENT__first = 27;
constexpr uint32_t PROPERTY_CHANGE_EVENT__last = 27;
constexpr uint32_t WINDOW_EVENT__first = 28;
constexpr uint32_t WINDOW_EVENT__last = 37;

// Modifier bits of an input event's modifiers word. Meta is the command key.
enum EventModifier : uint32_t {
    PLATFORM_MODIFIERS(UI_EVENT_MODIFIER)
    EVENT_MODIFIER__count = 0 PLATFORM_MODIFIERS(PLATFORM_COUNT_ONE),
};

#undef UI_KEY_EVENT_TYPE
#undef UI_MOUSE_EVENT_TYPE
#undef UI_EVENT_MODIFIER

// Base of every event: built for one delivery, not reference counted. Holds a counted
// reference to its source (which may be null) for its whole life. Main thread.
class Event {
public:
    Event(Object* source, uint32_t id);
    Event(const Event& other);
    Event& operator=(const Event& other);
    virtual ~Event();

    virtual uint32_t getId() const;
    // Valid while the event lives.
    virtual Object* getSource() const;

private:
    util::Ref<Object> m_source;
    uint32_t m_id;
};

} // namespace ui
