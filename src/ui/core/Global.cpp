#include "ui/core/Global.h"

#include <utility>

#include "ui/core/EventDispatcher.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/TransitionManager.h"
#include "ui/widgets/MenuSelectionManager.h"
#include "ui/widgets/ToolTipManager.h"

namespace ui {

Global::Global()
    : m_eventDispatcher(new EventDispatcher())
    , m_menuSelectionManager(new MenuSelectionManager())
    , m_toolTipManager(new ToolTipManager())
    , m_transitionManager(new TransitionManager())
{
}

// Each slot is cleared before its service goes, so that components a service releases find
// the services that remain and none that is half gone.
Global::~Global()
{
    delete std::exchange(m_toolTipManager, nullptr);
    util::release(std::exchange(m_menuSelectionManager, nullptr));
    delete std::exchange(m_repaintManager, nullptr);
    delete std::exchange(m_eventDispatcher, nullptr);
    delete std::exchange(m_transitionManager, nullptr);
}

void Global::setRepaintManager(RepaintManager* repaintManager)
{
    if (repaintManager != m_repaintManager) {
        delete std::exchange(m_repaintManager, repaintManager);
    }
}

} // namespace ui
