#include "ui/widgets/tooltips/ToolTipManager.h"

#include "ui/core/Component.h"

namespace ui {

ToolTipManager::ToolTipManager() = default;

ToolTipManager::~ToolTipManager()
{
    while (!m_registered.empty()) {
        unregisterComponent(*m_registered.begin()->second);
    }
}

void ToolTipManager::registerComponent(Component& component)
{
    if (!m_registered.emplace(&component, &component).second) {
        return;
    }
    component.addReferenceListener(this);
    component.addMouseListener(this);
    component.addMouseMotionListener(this);
}

void ToolTipManager::unregisterComponent(Component& component)
{
    if (m_registered.erase(&component) == 0) {
        return;
    }
    component.removeReferenceListener(this);
    component.removeMouseListener(this);
    component.removeMouseMotionListener(this);
}

bool ToolTipManager::isRegistered(const Component& component) const { return m_registered.count(&component) != 0; }

void ToolTipManager::removeReferences(util::WeakRef* object)
{
    m_registered.erase(object);
}

void ToolTipManager::mouseClicked(MouseEvent&) {}
void ToolTipManager::mouseEntered(MouseEvent&) {}
void ToolTipManager::mouseExited(MouseEvent&) {}
void ToolTipManager::mousePressed(MouseEvent&) {}
void ToolTipManager::mouseReleased(MouseEvent&) {}
void ToolTipManager::mouseDragged(MouseEvent&) {}
void ToolTipManager::mouseMoved(MouseEvent&) {}

} // namespace ui
