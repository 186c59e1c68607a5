#pragma once

#include "ui/core/Object.h"

namespace ui {

class EventDispatcher;
class MenuSelectionManager;
class RepaintManager;
class ToolTipManager;
class TransitionManager;

// The per-panel services that a component reaches through its native panel: event dispatcher,
// menu selection manager, repaint manager, tool-tip manager and transition manager. A component
// outside a panel has none, and then its repaints and revalidations are dropped.
//
// The native panel makes its global when it becomes displayable and gives it the repaint
// manager, which the global then owns. Main thread.
class Global : public Object {
public:
    // Every service but the repaint manager, which stays null until it is set.
    Global();
    ~Global() override;
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Each answer is owned by the global and valid while it lives; not retained for the caller.
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    MenuSelectionManager* getMenuSelectionManager() const { return m_menuSelectionManager; }
    // Null until the panel sets one.
    RepaintManager* getRepaintManager() const { return m_repaintManager; }
    ToolTipManager* getToolTipManager() const { return m_toolTipManager; }
    TransitionManager* getTransitionManager() const { return m_transitionManager; }

    // Takes ownership; the one held before is deleted.
    void setRepaintManager(RepaintManager* repaintManager);

private:
    EventDispatcher* m_eventDispatcher;
    MenuSelectionManager* m_menuSelectionManager;
    RepaintManager* m_repaintManager = nullptr;
    ToolTipManager* m_toolTipManager;
    TransitionManager* m_transitionManager;
};

} // namespace ui
