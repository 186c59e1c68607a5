#pragma once

#include "ui/core/Object.h"

namespace ui {

class EventDispatcher;
class RepaintManager;
class ToolTipManager;

// The per-panel services that a component reaches through its native panel. A component
// outside a panel has none, and then its repaints and revalidations are dropped. Main thread.
//
// Only what the component tree calls is declared here; the panel's own global supplies the
// services.
class Global : public Object {
public:
    ~Global() override;

    // Each answer is owned by the global and valid while it lives; null when the service is
    // missing.
    virtual EventDispatcher* getEventDispatcher() const = 0;
    virtual RepaintManager* getRepaintManager() const = 0;
    virtual ToolTipManager* getToolTipManager() const = 0;
};

} // namespace ui
