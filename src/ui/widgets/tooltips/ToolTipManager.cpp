#include "ui/widgets/tooltips/ToolTipManager.h"

#include <algorithm>
#include <utility>

#include "ui/core/Component.h"
#include "ui/core/MouseEvent.h"
#include "ui/platform/Timer.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "util/Ref.h"

// Sections: registration; settings; showing and hiding; mouse.

namespace ui {

namespace {

// The timer's repeat interval; the timer runs once.
constexpr double SHOW_TIMER_INTERVAL = 0.1;
// How far below its component a tip sits.
constexpr int TIP_GAP = 10;

// The start of a tip of the given length along an axis of the root pane, kept inside it where
// it fits and at its start where it does not.
int keepInside(int start, int length, int rootLength)
{
    if (start + length > rootLength) {
        return std::max(0, rootLength - length);
    }
    return std::max(0, start);
}

} // namespace

// --- registration ---

ToolTipManager::ToolTipManager() = default;

ToolTipManager::~ToolTipManager()
{
    while (!m_registered.empty()) {
        unregisterComponent(*m_registered.begin()->second);
    }
    hideToolTip();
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
    // A tip whose component has left the tree would stay in front of it with nothing to describe.
    if (m_tip && m_tip->getComponent() == &component) {
        hideToolTip();
    }
}

bool ToolTipManager::isRegistered(const Component& component) const { return m_registered.count(&component) != 0; }

void ToolTipManager::removeReferences(util::WeakRef* object) { m_registered.erase(object); }

// --- settings ---

// An empty tip is never shown, whether by the timer or here.
void ToolTipManager::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_tip) {
        const char* text = m_tip->getTipText();
        m_tip->setVisible(enabled && text != nullptr && *text != '\0');
    }
}

// --- showing and hiding ---

// The fields are cleared first: removing the tip unregisters it from this manager.
void ToolTipManager::hideToolTip()
{
    if (util::Ref<ToolTip> tip = std::exchange(m_tip, nullptr)) {
        if (Container* parent = tip->getParent()) {
            parent->remove(tip.get());
        }
        tip->setVisible(false);
    }
    if (std::unique_ptr<Timer> timer = std::move(m_showTimer)) {
        timer->cancel();
    }
}

void ToolTipManager::positionToolTip(ToolTip& tip)
{
    Component* component = tip.getComponent();
    const RootPane* rootPane = component != nullptr ? component->getRootPane() : nullptr;
    if (rootPane == nullptr) {
        return;
    }
    int x = component->getWidth() / 2;
    int top = 0;
    for (const Component* c = component; c != nullptr && c != rootPane; c = c->getParent()) {
        x += c->getX();
        top += c->getY();
    }
    const Dimension size = tip.getPreferredSize();
    const int height = static_cast<int>(size.height);
    int y = top + component->getHeight() + TIP_GAP;
    if (y + height > rootPane->getHeight() && top - TIP_GAP - height >= 0) {
        y = top - TIP_GAP - height;
    }
    x = keepInside(x, static_cast<int>(size.width), rootPane->getWidth());
    y = keepInside(y, static_cast<int>(size.height), rootPane->getHeight());
    tip.setLocation(x, y);
}

ToolTipManager::ShowToolTipTask::ShowToolTipTask(ToolTipManager& manager, ToolTip& tip)
    : m_manager(manager)
    , m_tip(&tip)
{
}

ToolTipManager::ShowToolTipTask::~ShowToolTipTask() = default;

void ToolTipManager::ShowToolTipTask::run()
{
    const char* text = m_tip->getTipText();
    if (text != nullptr && *text != '\0') {
        m_tip->setVisible(m_manager.isEnabled());
    }
}

// --- mouse ---

void ToolTipManager::mouseEntered(MouseEvent& event)
{
    Component* component = event.getComponent();
    RootPane* rootPane = component != nullptr ? component->getRootPane() : nullptr;
    LayeredPane* layers = rootPane != nullptr ? rootPane->getLayeredPane() : nullptr;
    if (layers == nullptr) {
        return;
    }
    hideToolTip();
    util::Ref<ToolTip> tip = util::Ref<ToolTip>::adopt(component->createToolTip());
    if (!tip) {
        return;
    }
    m_tip = tip;
    tip->setVisible(false);
    const int32_t layer = LayeredPane::POPUP_LAYER;
    layers->add(tip.get(), 0, &layer);
    positionToolTip(*tip);
    const auto task = util::Ref<ShowToolTipTask>::adopt(new ShowToolTipTask(*this, *tip));
    m_showTimer.reset(Timer::create(task.get(), SHOW_DELAY, SHOW_TIMER_INTERVAL, false));
}

void ToolTipManager::mouseExited(MouseEvent&) { hideToolTip(); }
void ToolTipManager::mousePressed(MouseEvent&) { hideToolTip(); }
void ToolTipManager::mouseClicked(MouseEvent&) { hideToolTip(); }
void ToolTipManager::mouseReleased(MouseEvent&) {}
void ToolTipManager::mouseDragged(MouseEvent&) {}

void ToolTipManager::mouseMoved(MouseEvent& event)
{
    Component* component = event.getComponent();
    if (m_tip && component != nullptr) {
        m_tip->setTipText(component->getToolTipText(event));
    }
}

} // namespace ui
