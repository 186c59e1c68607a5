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
    m_menuRouter.reset();
    delete std::exchange(m_repaintManager, nullptr);
    delete std::exchange(m_eventDispatcher, nullptr);
    delete std::exchange(m_transitionManager, nullptr);
}

void Global::setMenuRouter(MenuRouter* menuRouter)
{
    m_menuRouter = util::Ref<MenuRouter>::adopt(menuRouter);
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
