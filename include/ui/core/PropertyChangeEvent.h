#pragma once

#include <string>

#include "ui/core/Event.h"
#include "util/Ref.h"

namespace ui {

// A change of a named property; always PROPERTY_CHANGE_EVENT. The name is an owned copy; the
// old and new values (each may be null) are retained while the event lives.
class PropertyChangeEvent : public Event {
public:
    PropertyChangeEvent(Object* source, const char* propertyName, Object* oldValue, Object* newValue);
    PropertyChangeEvent(const PropertyChangeEvent& other);
    PropertyChangeEvent& operator=(const PropertyChangeEvent& other);
    ~PropertyChangeEvent() override;

    virtual Object* getNewValue() const;
    virtual Object* getOldValue() const;
    // Null when the event was made without a name.
    virtual const char* getPropertyName() const;

private:
    std::string m_propertyName;
    bool m_hasPropertyName;
    util::Ref<Object> m_oldValue;
    util::Ref<Object> m_newValue;
};

} // namespace ui
