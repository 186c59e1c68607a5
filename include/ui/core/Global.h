#pragma once

#include "ui/base/Object.h"
#include "util/Ref.h"

namespace ui {

class EventDispatcher;
class MenuRouter;
class RepaintManager;
class ToolTipRegistry;
class TransitionManager;

// The per-panel services that a component reaches through its native panel: event dispatcher,
// menu selection manager, repaint manager, tool-tip manager and transition manager. A component
// outside a panel has none, and then its repaints and revalidations are dropped.
//
// The native panel makes its global when it becomes displayable and gives it the repaint
// manager and the services of the widget layers (the menus' router, the tool-tip registry),
// which the global then owns. Main thread.
class Global : public Object {
public:
    // The event dispatcher and the transition manager; the others stay null until they are set.
    Global();
    ~Global() override;
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Each answer is owned by the global and valid while it lives; not retained for the caller.
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    // Null until the panel sets them.
    MenuRouter* getMenuRouter() const { return m_menuRouter.get(); }
    RepaintManager* getRepaintManager() const { return m_repaintManager; }
    ToolTipRegistry* getToolTipRegistry() const { return m_toolTipRegistry; }
    TransitionManager* getTransitionManager() const { return m_transitionManager; }

    // Takes the caller's reference; the one held before is released.
    void setMenuRouter(MenuRouter* menuRouter);
    // Take ownership; the one held before is deleted.
    void setRepaintManager(RepaintManager* repaintManager);
    void setToolTipRegistry(ToolTipRegistry* toolTipRegistry);

private:
    EventDispatcher* m_eventDispatcher;
    util::Ref<MenuRouter> m_menuRouter;
    RepaintManager* m_repaintManager = nullptr;
    ToolTipRegistry* m_toolTipRegistry = nullptr;
    TransitionManager* m_transitionManager;
};

} // namespace ui
