/*
 * Shows one child component at a time and keeps a record with title, icons and colours beside each
 * child. m_tabs runs parallel to the container's children, so insertTab() and remove() change
 * both, and the per-tab methods use one index for either list. The selected index lives in
 * m_model: select() writes it, has showSelectedOnly() update the children's visibility and then
 * tells the change listeners. Mouse and key presses end in select() as well, while the geometry of
 * the tabs is asked of the TabbedPaneUi.
 */
#include "ui/widgets/panes/TabbedPane.h"

#include <cstring>

#include "ui/core/ChangeEvent.h"
#include "ui/core/Event.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/KeyboardFocusManager.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/panes/SingleSelectionModel.h"
#include "ui/widgets/panes/TabbedPaneUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

const Color NEW_TAB_FOREGROUND(0.0f, 0.0f, 0.0f, 1.0f);
const Color NEW_TAB_BACKGROUND(0.5f, 0.5f, 0.5f, 1.0f);

// Compares the four components exactly, so the colour setters stay silent only when nothing at all
// changes.
bool sameColor(const Color& a, const Color& b)
{
    return a.getRed() == b.getRed() && a.getGreen() == b.getGreen() && a.getBlue() == b.getBlue()
        && a.getAlpha() == b.getAlpha();
}

} // namespace

TabbedPane::TabbedPane() : m_model(util::Ref<SingleSelectionModel>::adopt(new SingleSelectionModel()))
{
    // A press on the tabs takes the focus, so that the arrow keys switch tabs.
    setFocusable(true);
    enableEvents(KEY_EVENT_MASK);
    // The temporary Ref gives up its reference at the end of this statement, so the pane has to
    // hold its own by then. The look's installUi() also gives the pane its TabbedPaneLayout.
    setUi(util::Ref<TabbedPaneUi>::adopt(new TabbedPaneUi()).get());
}

// The delegate leaves while the pane is still whole.
TabbedPane::~TabbedPane() { setUi(nullptr); }

// --- tabs ---

void TabbedPane::add(Component* component, uint32_t index, const void*) { insertTab(component, index, nullptr, nullptr); }

void TabbedPane::add(Component* component) { insertTab(component, getComponentCount(), nullptr, nullptr); }

void TabbedPane::add(Component* component, const char* title, Icon* icon)
{
    insertTab(component, getComponentCount(), title, icon);
}

void TabbedPane::add(Component* component, uint32_t index, const char* title, Icon* icon)
{
    insertTab(component, index, title, icon);
}

// The add() overloads above all end here. The child goes in first and its record second, at the
// position the container reports; then the selection is corrected and visibility brought in line
// with it.
void TabbedPane::insertTab(Component* component, uint32_t index, const char* title, Icon* icon)
{
    // These references keep the pane, the component and the icon alive while the container and the
    // listeners run other code.
    const util::Ref<TabbedPane> keepAlive(this);
    const util::Ref<Component> keepComponent(component);
    util::Ref<Icon> keepIcon(icon);
    // A tab of this pane moves: it leaves (with its record) before it comes back.
    Container::add(component, index, nullptr);
    const uint32_t at = getComponentZOrder(component);
    // A refused child leaves as many children as records, so the sizes do not differ by one and no
    // record is made. Inserting one anyway would shift the records after it away from their
    // children.
    if (component == nullptr || at >= getComponentCount() || m_tabs.size() + 1 != getComponentCount()) {
        return;
    }
    Tab tab{NEW_TAB_FOREGROUND, NEW_TAB_BACKGROUND, util::Ref<Icon>(), keepIcon, std::nullopt};
    if (title != nullptr) {
        tab.title = title;
    }
    m_tabs.insert(m_tabs.begin() + at, std::move(tab));
    // Read only after Container::add(): moving a tab within the pane runs remove() first, which
    // can change the selection.
    const int32_t before = getSelectedIndex();
    // With nothing selected, the tab at 0 is selected, which need not be the new one. A tab put in
    // before the selected one moves that one up: with 2 selected, an insertion at 0 makes it 3.
    if (m_model && before == -1) {
        m_model->setSelectedIndex(0);
    } else if (m_model && static_cast<int64_t>(at) < before) {
        m_model->setSelectedIndex(before + 1);
    }
    const int32_t selected = getSelectedIndex();
    showSelectedOnly(selected);
    // Listeners hear of an insertion only if the selected index changed, so a tab appended behind
    // the selection is added silently.
    if (selected != before) {
        fireStateChanged();
    }
}

// Drops the child and its record together, then shifts the selection if it lay behind the removed
// tab: with 3 selected, removing 1 selects 2.
void TabbedPane::remove(uint32_t index)
{
    const util::Ref<TabbedPane> keepAlive(this);
    // Taken before the removal, because comparing it with the later count is how a removal that
    // did not happen is noticed. The record is erased only if exactly one child left.
    const uint32_t count = getComponentCount();
    Container::remove(index);
    if (index >= count || getComponentCount() + 1 != count || index >= m_tabs.size()) {
        return;
    }
    m_tabs.erase(m_tabs.begin() + index);
    if (!m_model) {
        return;
    }
    const int32_t selected = m_model->getSelectedIndex();
    // Compared in 64 bits with the sign kept: a selection of -1 is below each index and returns
    // here, where an unsigned comparison would make it the largest value.
    if (selected < static_cast<int64_t>(index)) {
        return;
    }
    m_model->setSelectedIndex(selected - 1);
    showSelectedOnly(selected - 1);
    fireStateChanged();
}

// --- selection ---

int32_t TabbedPane::getSelectedIndex() const { return m_model ? m_model->getSelectedIndex() : -1; }

// Does nothing when the model already has this index, so listeners get no event for a repeated
// selection. The index is not checked against the tab count.
void TabbedPane::setSelectedIndex(int32_t index)
{
    if (!m_model || index == m_model->getSelectedIndex()) {
        return;
    }
    select(index);
}

// The common end of selection by call, mouse and key. Callers check that m_model is set and that
// the index differs. Visibility is updated before the event, so listeners already see the new
// tab's component shown.
void TabbedPane::select(int32_t index)
{
    const util::Ref<TabbedPane> keepAlive(this);
    util::Ref<SingleSelectionModel> model = m_model;
    model->setSelectedIndex(index);
    showSelectedOnly(index);
    fireStateChanged();
}

// Makes the child at the given index visible and hides the others; -1 hides all of them. It works
// on the index passed in, not on the model.
void TabbedPane::showSelectedOnly(int32_t selected)
{
    const uint32_t count = getComponentCount();
    for (uint32_t i = 0; i < count; ++i) {
        if (Component* child = getComponent(i)) {
            child->setVisible(static_cast<int64_t>(i) == selected);
        }
    }
    // Keys never go to a component in a hidden tab: its focus goes.
    const Global* global = getGlobal();
    EventDispatcher* dispatcher = global != nullptr ? global->getEventDispatcher() : nullptr;
    KeyboardFocusManager* focus = dispatcher != nullptr ? dispatcher->getKeyboardFocusManager() : nullptr;
    // Climbs from the focus owner to the direct child of this pane that contains it. The focus is
    // cleared only if that child is now hidden; a focus owner outside the pane, or the pane
    // itself, runs off the top and keeps it.
    for (Component* c = focus != nullptr ? focus->getFocusOwner() : nullptr; c != nullptr; c = c->getParent()) {
        if (c->getParent() == this) {
            if (!c->isVisible()) {
                focus->setFocusOwner(nullptr);
            }
            break;
        }
    }
}

Component* TabbedPane::getSelectedComponent() const
{
    // The model's index may be -1 or lie beyond the children, so both ends are checked before the
    // cast to unsigned is used.
    const int32_t selected = getSelectedIndex();
    return selected >= 0 && static_cast<uint32_t>(selected) < getComponentCount()
        ? getComponent(static_cast<uint32_t>(selected))
        : nullptr;
}

// A component that is not a tab here gives index -1, which is passed on as the wish to select
// nothing.
void TabbedPane::setSelectedComponent(Component* component) { setSelectedIndex(indexOfTab(component)); }

// A null model is accepted: getSelectedIndex() then answers -1, and key and mouse input no longer
// select.
void TabbedPane::setModel(SingleSelectionModel* model)
{
    const util::Ref<TabbedPane> keepAlive(this);
    m_model = util::Ref<SingleSelectionModel>(model);
    fireStateChanged();
}

// --- per tab ---

TabbedPane::Tab* TabbedPane::tabAt(int32_t index, const char* operation)
{
    return const_cast<Tab*>(static_cast<const TabbedPane*>(this)->tabAt(index, operation));
}

// The one range check for the per-tab methods. A bad index is logged under the caller's name and
// gives null, which getters turn into a default and setters into no change. The pointer goes into
// m_tabs and must not be kept across an insertion or removal.
const TabbedPane::Tab* TabbedPane::tabAt(int32_t index, const char* operation) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_tabs.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TabbedPane::" << operation << ": index " << index << " is beyond the "
                                          << m_tabs.size() << " tabs.";
        return nullptr;
    }
    return &m_tabs[static_cast<size_t>(index)];
}

const char* TabbedPane::getTitleAt(int32_t index) const
{
    const Tab* tab = tabAt(index, "getTitleAt");
    if (tab == nullptr) {
        return nullptr;
    }
    // A tab's own title wins, even an empty one; without it the component's name stands in. The
    // returned text belongs to the record or the component, so it must not be freed or kept past a
    // change of title.
    if (tab->title) {
        return tab->title->c_str();
    }
    const Component* child = getComponent(static_cast<uint32_t>(index));
    return child != nullptr ? child->getName() : nullptr;
}

void TabbedPane::setTitleAt(int32_t index, const char* title)
{
    Tab* tab = tabAt(index, "setTitleAt");
    // Null means "no own title" and differs from an empty one. The null test on title comes before
    // the comparison, which would otherwise build on a null pointer.
    if (tab == nullptr || (title == nullptr && !tab->title) || (title != nullptr && tab->title && *tab->title == title)) {
        return;
    }
    if (title != nullptr) {
        tab->title = title;
    } else {
        tab->title.reset();
    }
    fireStateChanged();
}

Color TabbedPane::getForegroundAt(int32_t index) const
{
    const Tab* tab = tabAt(index, "getForegroundAt");
    return tab != nullptr ? tab->foreground : NEW_TAB_FOREGROUND;
}

void TabbedPane::setForegroundAt(int32_t index, const Color& color)
{
    Tab* tab = tabAt(index, "setForegroundAt");
    if (tab == nullptr || sameColor(tab->foreground, color)) {
        return;
    }
    tab->foreground = color;
    fireStateChanged();
}

Color TabbedPane::getBackgroundAt(int32_t index) const
{
    const Tab* tab = tabAt(index, "getBackgroundAt");
    return tab != nullptr ? tab->background : NEW_TAB_BACKGROUND;
}

void TabbedPane::setBackgroundAt(int32_t index, const Color& color)
{
    Tab* tab = tabAt(index, "setBackgroundAt");
    if (tab == nullptr || sameColor(tab->background, color)) {
        return;
    }
    tab->background = color;
    fireStateChanged();
}

Icon* TabbedPane::getIconAt(int32_t index) const
{
    const Tab* tab = tabAt(index, "getIconAt");
    return tab != nullptr ? tab->icon.get() : nullptr;
}

void TabbedPane::setIconAt(int32_t index, Icon* icon)
{
    Tab* tab = tabAt(index, "setIconAt");
    if (tab == nullptr || tab->icon.get() == icon) {
        return;
    }
    // Taken as a counted reference, so the record keeps the icon alive until it is replaced or the
    // tab goes.
    tab->icon = util::Ref<Icon>(icon);
    fireStateChanged();
}

Icon* TabbedPane::getDisabledIconAt(int32_t index) const
{
    const Tab* tab = tabAt(index, "getDisabledIconAt");
    return tab != nullptr ? tab->disabledIcon.get() : nullptr;
}

void TabbedPane::setDisabledIconAt(int32_t index, Icon* icon)
{
    Tab* tab = tabAt(index, "setDisabledIconAt");
    if (tab == nullptr || tab->disabledIcon.get() == icon) {
        return;
    }
    tab->disabledIcon = util::Ref<Icon>(icon);
    fireStateChanged();
}

bool TabbedPane::isEnabledAt(int32_t index) const
{
    // Being enabled is stored in the child, not in the record. The range check comes first because
    // getComponent() is dereferenced directly, relying on one child per record.
    return tabAt(index, "isEnabledAt") != nullptr && getComponent(static_cast<uint32_t>(index))->isEnabled();
}

void TabbedPane::setEnabledAt(int32_t index, bool enabled)
{
    if (tabAt(index, "setEnabledAt") != nullptr) {
        getComponent(static_cast<uint32_t>(index))->setEnabled(enabled);
    }
}

// --- settings ---

void TabbedPane::setTabLayoutPolicy(TabLayout policy)
{
    // The value may come from a cast integer, so it is checked at both ends; a bad one is logged
    // and the old policy stays.
    if (policy < 0 || policy >= TAB_LAYOUT__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TabbedPane::setTabLayoutPolicy: invalid policy " << int32_t(policy) << ".";
        return;
    }
    if (policy != m_tabLayoutPolicy) {
        m_tabLayoutPolicy = policy;
        fireStateChanged();
    }
}

void TabbedPane::setTabPlacement(TabPlacement placement)
{
    if (placement < 0 || placement >= TAB_PLACEMENT__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TabbedPane::setTabPlacement: invalid placement " << int32_t(placement)
                                          << ".";
        return;
    }
    if (placement != m_tabPlacement) {
        m_tabPlacement = placement;
        fireStateChanged();
    }
}

// --- from the look ---

int32_t TabbedPane::getTabRunCount()
{
    // Another kind of look knows nothing of tabs. The pane then answers as if it had one run,
    // empty bounds and no tab under any point.
    auto* look = dynamic_cast<TabbedPaneUi*>(getUi());
    return look != nullptr ? look->getTabRunCount(*this) : 1;
}

Rectangle TabbedPane::getBoundsAt(int32_t index)
{
    auto* look = dynamic_cast<TabbedPaneUi*>(getUi());
    return look != nullptr ? look->getTabBounds(*this, index) : Rectangle(0, 0, 0, 0);
}

int32_t TabbedPane::indexAtLocation(int32_t x, int32_t y)
{
    auto* look = dynamic_cast<TabbedPaneUi*>(getUi());
    return look != nullptr ? look->tabForCoordinate(*this, x, y) : -1;
}

// --- finding tabs ---

int32_t TabbedPane::indexOfTab(const Component* component) const
{
    // A position at or beyond the child count means the component is not a child of this pane.
    const uint32_t at = getComponentZOrder(component);
    return component != nullptr && at < getComponentCount() ? static_cast<int32_t>(at) : -1;
}

int32_t TabbedPane::indexOfTab(const Icon* icon) const
{
    // Compares pointers and gives the first match; a null icon finds the first tab that has none.
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].icon.get() == icon) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t TabbedPane::indexOfTab(const char* title) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const auto& own = m_tabs[i].title;
        // Only titles set on the tab count, not the component name that getTitleAt() falls back
        // to. Null finds the first tab without its own title.
        if (title == nullptr ? !own : (own && *own == title)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- listeners ---

void TabbedPane::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void TabbedPane::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void TabbedPane::fireStateChanged()
{
    // A listener may release the pane.
    const util::Ref<TabbedPane> keepAlive(this);
    ChangeEvent event(this);
    m_changeListeners.deliver([&event](ChangeListener* listener) { listener->stateChanged(event); });
}

void TabbedPane::processMouseEvent(MouseEvent& event)
{
    if (event.getId() != MOUSE_EVENT_TYPE_PRESSED) {
        Container::processMouseEvent(event);
        return;
    }
    const int32_t index = indexAtLocation(event.getX(), event.getY());
    // A press is consumed even when it hits no tab, and it does not reach
    // Container::processMouseEvent(); other mouse events do.
    event.consume();
    if (index >= 0 && m_model && index != m_model->getSelectedIndex()) {
        select(index);
    }
}

void TabbedPane::processKeyEvent(KeyEvent& event)
{
    if (event.getId() != KEY_EVENT_TYPE_PRESSED || event.getModifiers() != 0 || !m_model) {
        return;
    }
    const int32_t code = event.getKeyCode();
    const int32_t step = code == KeyEvent::KEY_LEFT || code == KeyEvent::KEY_UP ? -1
        : code == KeyEvent::KEY_RIGHT || code == KeyEvent::KEY_DOWN               ? 1
                                                                                    : 0;
    const int32_t count = static_cast<int32_t>(getTabCount());
    if (step == 0 || count == 0) {
        return;
    }
    event.consume();
    const int32_t selected = m_model->getSelectedIndex();
    // Without a selection the walk starts just outside the row, so the first step lands on 0 going
    // right and on count - 1 going left.
    int32_t index = selected < 0 ? (step > 0 ? -1 : count) : selected;
    for (int32_t tried = 0; tried < count; ++tried) {
        // Adding count keeps the sum from going negative, so the walk wraps: from 0 of 3 tabs,
        // left gives (0 - 1 + 3) % 3 = 2. Disabled tabs are passed over, and coming back to the
        // selected tab ends the search without an event.
        index = (index + step + count) % count;
        if (index == selected) {
            return;
        }
        if (isEnabledAt(index)) {
            select(index);
            return;
        }
    }
}

} // namespace ui
