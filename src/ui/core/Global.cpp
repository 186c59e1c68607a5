#include "ui/core/Global.h"

#include <utility>

#include "ui/core/EventDispatcher.h"
#include "ui/core/MenuRouter.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/ToolTipRegistry.h"
#include "ui/core/TransitionManager.h"

namespace ui {

Global::Global()
    : m_eventDispatcher(new EventDispatcher())
    , m_transitionManager(new TransitionManager())
{
}

// Each slot is cleared before its service goes, so that components a service releases find
// the services that remain and none that is half gone.
Global::~Global()
{
    delete std::exchange(m_toolTipRegistry, nullptr);
    if (MenuRouter* menuRouter = std::exchange(m_menuRouter, nullptr)) {
        util::release(menuRouter);
    }
    delete std::exchange(m_repaintManager, nullptr);
    delete std::exchange(m_eventDispatcher, nullptr);
    delete std::exchange(m_transitionManager, nullptr);
}

void Global::setMenuRouter(MenuRouter* menuRouter)
{
    if (menuRouter == m_menuRouter) {
        if (menuRouter != nullptr) {
            util::release(menuRouter);
        }
        return;
    }
    if (MenuRouter* old = std::exchange(m_menuRouter, menuRouter)) {
        util::release(old);
    }
}

void Global::setToolTipRegistry(ToolTipRegistry* toolTipRegistry)
{
    if (toolTipRegistry != m_toolTipRegistry) {
        delete std::exchange(m_toolTipRegistry, toolTipRegistry);
    }
}

void Global::setRepaintManager(RepaintManager* repaintManager)
{
    if (repaintManager != m_repaintManager) {
        delete std::exchange(m_repaintManager, repaintManager);
    }
}

} // namespace ui
