#pragma once

#include <cstdint>
#include "ui/core/Component.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

// The components of a layout that places at most one component at each of COUNT locations,
// each retained while it is placed. Main thread.
template <int32_t COUNT>
class LayoutSlots {
public:
    LayoutSlots() = default;
    LayoutSlots(const LayoutSlots&) = delete;
    LayoutSlots& operator=(const LayoutSlots&) = delete;
    ~LayoutSlots()
    {
        for (util::Ref<Component>& slot : m_slots) {
            slot.reset();
        }
    }

    // The component at the location; null for none or a location that does not exist.
    Component* operator[](int32_t location) const
    {
        return location >= 0 && location < COUNT ? m_slots[location].get() : nullptr;
    }

    // Places the component at the location, in place of the one there. A location that does
    // not exist is logged in the layout's name and places nothing.
    void put(Component& component, int32_t location, const char* layout)
    {
        if (location < 0 || location >= COUNT) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << layout << "::addLayoutComponent: no location " << location
                                              << "; the component is not laid out.";
            return;
        }
        if (m_slots[location].get() == &component) {
            return;
        }
        m_slots[location].reset(&component);
    }

    // Takes the component from the first location that holds it.
    void remove(Component& component)
    {
        for (util::Ref<Component>& slot : m_slots) {
            if (slot.get() == &component) {
                slot.reset();
                return;
            }
        }
    }

private:
    util::Ref<Component> m_slots[COUNT];
};

} // namespace ui
