#include "ui/widgets/windows/NativePanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/PeerView.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/Global.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Graphics2d.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanelUi.h"
#include "ui/widgets/windows/PlatformKeyboard.h"
#include "ui/widgets/windows/Window.h"

namespace ui {

namespace {

// The panels of the active scopes on this thread, innermost last; a disposed one is null.
thread_local std::vector<NativePanel*> t_activePanels;
// The editor panel (not one of a window) that was active last on this thread.
thread_local NativePanel* t_lastActivePanel = nullptr;
// The panels of this thread that are closing.
thread_local int t_closingPanels = 0;

} // namespace

NativePanel::ActiveScope::ActiveScope(NativePanel* panel) : m_depth(t_activePanels.size())
{
    t_activePanels.push_back(panel);
    // Only an editor's panel is remembered: one of our windows' panels sits in its window and
    // goes with it.
    if (panel != nullptr && panel->getParent() == nullptr) {
        t_lastActivePanel = panel;
    }
}

NativePanel::ActiveScope::~ActiveScope() { t_activePanels.resize(m_depth); }

NativePanel* NativePanel::getActivePanel()
{
    for (auto it = t_activePanels.rbegin(); it != t_activePanels.rend(); ++it) {
        if (*it != nullptr) {
            return *it;
        }
    }
    return t_lastActivePanel;
}

NativePanel* NativePanel::create(NativePeerType type)
{
    if (type != NATIVE_PEER_TYPE_NSVIEW) {
        return nullptr;
    }
    const auto view = util::Ref<CocoaPanel>::adopt(new CocoaPanel());
    auto panel = util::Ref<NativePanel>::adopt(new NativePanel(view.get()));
    view->setComponent(panel.get());
    // The caller's reference.
    return panel.release();
}

NativePanel::NativePanel() : m_standIn(true) {}

void NativePanel::setClosing(bool closing)
{
    if (closing != m_closing) {
        t_closingPanels += closing ? 1 : -1;
        m_closing = closing;
    }
}

bool NativePanel::isAnyClosing() { return t_closingPanels > 0; }

void NativePanel::setMemoryBudget(util::ByteBudget* budget)
{
    m_memoryBudget = util::Ref<util::ByteBudget>(budget);
    CocoaPanel* panelView = view();
    if (platform::PeerView* peer = panelView != nullptr ? panelView->getPeerView() : nullptr) {
        peer->setMemoryBudget(budget);
    }
}

NativePanel::NativePanel(CocoaPanel* view) : m_view(view), m_viewReference(view)
{
    m_peer.view = view;
    m_peer.type = NATIVE_PEER_TYPE_NSVIEW;
    setUi(util::Ref<NativePanelUi>::adopt(new NativePanelUi()).get());
    setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    add(util::Ref<RootPane>::adopt(new RootPane()).get());
}

NativePanel::~NativePanel()
{
    m_destroying = true;
    m_global.reset();
    dispose();
    setUi(nullptr);
    setClosing(false);
}

void NativePanel::dispose()
{
    std::replace(t_activePanels.begin(), t_activePanels.end(), this, static_cast<NativePanel*>(nullptr));
    if (t_lastActivePanel == this) {
        t_lastActivePanel = nullptr;
    }
    if (m_view.load() != nullptr) {
        // The windows opened for this panel go with it (an editor that closes takes its dialogs).
        Window::disposeWindowsOf(this);
    }
    CocoaPanel* view;
    {
        // The view lock is taken under the peer lock, as beginDraw takes it: a replay that
        // found the view has left it before the pointer goes.
        std::lock_guard<std::mutex> lock(m_peerLock);
        view = m_view.load();
        if (view == nullptr) {
            return;
        }
        view->beginDraw();
        m_view.store(nullptr);
        m_peer.view = nullptr;
        view->endDraw();
    }
    const util::Ref<NativePanel> keepAlive(m_destroying ? nullptr : this);
    // Dropped after the view let go of the panel, before the panel is.
    const util::Ref<CocoaPanel> viewReference = std::move(m_viewReference);
    view->setComponent(nullptr);
}

void NativePanel::beginDraw()
{
    CocoaPanel* view;
    {
        std::lock_guard<std::mutex> lock(m_peerLock);
        view = m_view.load();
        if (view == nullptr) {
            return;
        }
        view->beginDraw();
    }
    m_drawingView = view;
}

void NativePanel::endDraw()
{
    // Only the thread that holds the view lock reaches the field here.
    if (CocoaPanel* view = std::exchange(m_drawingView, nullptr)) {
        view->endDraw();
    }
}

Context* NativePanel::getContext() const
{
    CocoaPanel* v = view();
    return v != nullptr ? v->getContext() : nullptr;
}

Graphics* NativePanel::getGraphics() const
{
    if (m_standIn) {
        return Container::getGraphics();
    }
    CocoaPanel* v = view();
    return v != nullptr ? v->getGraphics() : nullptr;
}

Graphics* NativePanel::getGraphics() { return static_cast<const NativePanel*>(this)->getGraphics(); }

Rectangle NativePanel::getBounds() const
{
    if (m_standIn) {
        return Container::getBounds();
    }
    CocoaPanel* v = view();
    return v != nullptr ? v->getUiBounds() : Rectangle(0, 0, 0, 0);
}

int32_t NativePanel::getX() const { return getBounds().getX(); }

int32_t NativePanel::getY() const { return getBounds().getY(); }

int32_t NativePanel::getWidth() const { return getBounds().getWidth(); }

int32_t NativePanel::getHeight() const { return getBounds().getHeight(); }

void NativePanel::setBounds(const Rectangle& bounds)
{
    if (m_standIn) {
        Container::setBounds(bounds);
        return;
    }
    if (CocoaPanel* v = view()) {
        const util::Ref<NativePanel> keepAlive(this);
        v->setUiBounds(bounds);
    }
}

Rectangle NativePanel::getNativeBounds() const
{
    CocoaPanel* v = view();
    return v != nullptr ? v->getNativeBounds() : Rectangle(0, 0, 0, 0);
}

CocoaPanel* NativePanel::getView() const { return view(); }

double NativePanel::getScale() const
{
    CocoaPanel* v = view();
    return v != nullptr ? v->getScale() : 1.0;
}

void NativePanel::setScale(double scale)
{
    if (CocoaPanel* v = view()) {
        const util::Ref<NativePanel> keepAlive(this);
        v->setScale(scale);
    }
}

void NativePanel::setNeedsDisplay(bool needsDisplay)
{
    if (CocoaPanel* v = view()) {
        v->setNeedsDisplay(needsDisplay);
    }
}

Point NativePanel::toLocalCoordinates(const Point& point) const
{
    CocoaPanel* v = view();
    return v != nullptr ? v->toLocalCoordinates(point) : Point(0, 0);
}

Point NativePanel::toGlobalCoordinates(const Point& point) const
{
    CocoaPanel* v = view();
    return v != nullptr ? v->toGlobalCoordinates(point) : Point(0, 0);
}

void NativePanel::addComponentListener(ComponentListener* listener)
{
    if (m_standIn) {
        Container::addComponentListener(listener);
    } else if (CocoaPanel* v = view()) {
        v->addComponentListener(listener);
    }
}

void NativePanel::removeComponentListener(ComponentListener* listener)
{
    if (m_standIn) {
        Container::removeComponentListener(listener);
    } else if (CocoaPanel* v = view()) {
        v->removeComponentListener(listener);
    }
}

Global* NativePanel::getGlobal() const { return m_standIn ? Container::getGlobal() : m_global.get(); }

bool NativePanel::isValidateRoot() const { return true; }

void NativePanel::paint(Graphics& g)
{
    if (m_standIn) {
        Container::paint(g);
        return;
    }
    if (auto* g2 = dynamic_cast<Graphics2d*>(&g)) {
        g2->setTransform(g2->getDeviceConfiguration().getDefaultTransform());
    }
    // Inside the clip already set (a frame's damaged area), or the whole panel.
    const Rectangle bounds = getBounds();
    if (g.isClipEnabled()) {
        g.clipRect(0, 0, bounds.getWidth(), bounds.getHeight());
    } else {
        g.setClip(0, 0, bounds.getWidth(), bounds.getHeight());
        g.setClipEnabled(true);
    }
    Container::paint(g);
}

void NativePanel::addNotify()
{
    if (!m_standIn) {
        auto global = util::Ref<Global>::adopt(new Global());
        global->setMenuRouter(new MenuSelectionManager());
        global->setToolTipRegistry(new ToolTipManager());
        global->setRepaintManager(new RepaintManager());
        m_global = global;
        global->getRepaintManager()->setAsyncPaintingEnabled(true);
        // Key-state snapshots read the keys held through the platform's views from now on.
        PlatformKeyboard::install();
    }
    Container::addNotify();
}

// The field is cleared before the global goes: the repaint manager's frames may hold the last
// references to this panel, and the panel must not find a half-released global meanwhile.
void NativePanel::removeNotify()
{
    if (!m_standIn) {
        const util::Ref<NativePanel> keepAlive(m_destroying ? nullptr : this);
        m_global.reset();
    }
    Container::removeNotify();
}

RootPane* NativePanel::getRootPane() const
{
    return getComponentCount() > 0 ? dynamic_cast<RootPane*>(getComponent(0)) : nullptr;
}

Container* NativePanel::getContentPane() const
{
    RootPane* root = getRootPane();
    return root != nullptr ? root->getContentPane() : nullptr;
}

Component* NativePanel::getGlassPane() const
{
    RootPane* root = getRootPane();
    return root != nullptr ? root->getGlassPane() : nullptr;
}

LayeredPane* NativePanel::getLayeredPane() const
{
    RootPane* root = getRootPane();
    return root != nullptr ? root->getLayeredPane() : nullptr;
}

void NativePanel::setContentPane(Container* contentPane)
{
    if (RootPane* root = getRootPane()) {
        root->setContentPane(contentPane);
    }
}

void NativePanel::setGlassPane(Component* glassPane)
{
    if (RootPane* root = getRootPane()) {
        root->setGlassPane(glassPane);
    }
}

void NativePanel::setLayeredPane(LayeredPane* layeredPane)
{
    if (RootPane* root = getRootPane()) {
        root->setLayeredPane(layeredPane);
    }
}

} // namespace ui
