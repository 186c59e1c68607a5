/*
 * Shows a combo box's choices in a list and passes the picked row back to the box. While the popup
 * is open the list is marked as adjusting, so mouse moves and arrow keys only highlight rows; hide
 * ends that state, and valueChanged then hands the selected row to the box. In the other
 * direction, itemStateChanged and propertyChange copy the box's choice, model, renderer and look
 * into the list. detach breaks the links and clears m_comboBox, so code that can run after it, or
 * after a call that may run listeners, tests the pointer again.
 */
#include "ui/widgets/menus/BasicComboPopup.h"

#include <algorithm>
#include <cstring>

#include "ui/core/BoxLayout.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/Utilities.h"
#include "ui/widgets/lists/ListSelectionEvent.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

// A release this soon after opening is the end of the press that opened the popup.
constexpr double RELEASE_DELAY = 0.2;

} // namespace

BasicComboPopup::BasicComboPopup(ComboBox* comboBox) : m_comboBox(comboBox)
{
    // Closed until shown.
    Component::setVisible(false);
    // The list has to exist before configureList fills it in, and createList takes its model from
    // the box.
    m_list = util::Ref<List>::adopt(createList());
    configureList();
    m_scroller = util::Ref<ScrollPane>::adopt(createScroller());
    setLayout(util::Ref<BoxLayout>::adopt(new BoxLayout(AXIS_Y, 0.5)).get());
    add(m_list.get());
    setFocusable(false);
    if (m_comboBox != nullptr) {
        m_comboBox->addItemListener(this);
        m_comboBox->addMouseListener(this);
        m_comboBox->addMouseMotionListener(this);
        m_comboBox->addPropertyChangeListener(this);
    }
}

// detach still needs the list to take this popup off its listeners, so it runs before the list is
// released.
BasicComboPopup::~BasicComboPopup()
{
    detach();
    m_list.reset();
    m_scroller.reset();
}

List* BasicComboPopup::createList()
{
    return new _MenuElementList(m_comboBox != nullptr ? m_comboBox->getModel() : nullptr);
}

ScrollPane* BasicComboPopup::createScroller() { return new ScrollPane(); }

void BasicComboPopup::configureList()
{
    if (m_comboBox != nullptr) {
        m_list->setFont(m_comboBox->getFont());
        // The popup's edges around the list take the box's colour too.
        setBackgroundColor(m_comboBox->getBackgroundColor());
        m_list->setBackgroundColor(m_comboBox->getBackgroundColor());
        m_list->setForegroundColor(m_comboBox->getForegroundColor());
        m_list->setCellRenderer(m_comboBox->getRenderer());
    }
    m_list->setFocusable(false);
    m_list->setSelectionMode(LIST_SELECTION_MODE_SINGLE);
    // Done before the popup starts listening to the list, so this first selection is not sent back
    // to the box through valueChanged.
    syncListSelection();
    m_list->addMouseListener(this);
    m_list->addMouseMotionListener(this);
    m_list->addListSelectionListener(this);
}

// Copies the box's choice into the list and scrolls to it; a box with no choice clears the list's
// selection.
void BasicComboPopup::syncListSelection()
{
    const uint32_t index = m_comboBox != nullptr ? m_comboBox->getSelectedIndex() : util::INVALID_INDEX;
    if (index == util::INVALID_INDEX) {
        m_list->clearSelection();
    } else {
        m_list->setSelectedIndex(index);
        m_list->ensureIndexIsVisible(index);
    }
}

List* BasicComboPopup::getList() { return m_list.get(); }

void BasicComboPopup::show()
{
    // An empty box opens nothing.
    if (m_comboBox == nullptr || m_comboBox->getItemCount() == 0) {
        return;
    }
    const util::Ref<BasicComboPopup> keep(this);
    const util::Ref<ComboBox> keepBox(m_comboBox);
    // Has to come before the selection is synced: valueChanged ignores adjusting events, so
    // neither the sync nor later highlighting changes the box.
    m_list->setValueIsAdjusting(true);
    m_list->setFixedCellWidth(m_comboBox->getWidth());
    syncListSelection();
    // The list measures its cells as they will show once it is in the tree: the popup goes in
    // first, then to its place.
    PopupMenu::show(m_comboBox, 0, m_comboBox->getHeight());
    // Showing the popup can run code that detaches it from the box, so the pointer is tested again
    // before it is used for the placement.
    if (m_comboBox == nullptr) {
        return;
    }
    if (Container* parent = getParent(); parent != nullptr && m_comboBox->getRootPane() != nullptr) {
        // getPopupLocation answers in the box's coordinates, while a location is set in those of
        // the parent.
        const Point at = Utilities::convertPoint(*m_comboBox, getPopupLocation(), *parent);
        setLocation(Point(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    m_lastShowTime = util::get_time();
}

void BasicComboPopup::hide()
{
    const util::Ref<BasicComboPopup> keep(this);
    // Ends the adjusting first, so the box receives the highlighted row before the popup is taken
    // down. A caller that wants to drop the highlight must put the box's choice back before
    // calling hide, as Escape does.
    m_list->setValueIsAdjusting(false);
    const Global* global = getGlobal();
    auto* manager = global != nullptr ? dynamic_cast<MenuSelectionManager*>(global->getMenuRouter()) : nullptr;
    // The path is cleared only if this popup is part of it, so that another open menu stays as it
    // is.
    if (manager != nullptr && manager->isComponentPartOfCurrentMenu(*this)) {
        const util::Ref<MenuSelectionManager> keepManager(manager);
        manager->clearSelectedPath();
    }
    // Not opened through a menu path (or the path changed): closed all the same.
    if (Component::isVisible()) {
        setVisible(false);
    }
}

void BasicComboPopup::setVisible(bool visible)
{
    const util::Ref<BasicComboPopup> keep(this);
    PopupMenu::setVisible(visible);
    // The invoker is let go only once the popup is closed, whichever way the closing came about.
    if (!visible) {
        setInvoker(nullptr);
    }
}

// Finds the popup's top left corner, in the box's coordinates, that puts the middle of the
// selected row over the middle of the box. The box must not be null; show tests it first. Without
// a root pane the popup goes directly below the box.
Point BasicComboPopup::getPopupLocation()
{
    const int32_t h = m_comboBox->getHeight();
    RootPane* rootPane = m_comboBox->getRootPane();
    if (rootPane == nullptr) {
        return Point(0, h);
    }
    const Dimension size = getPreferredSize();
    // With no row selected the whole popup stands in for the cell, which centres the popup on the
    // box.
    Rectangle cell(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
    const uint32_t selected = m_list->getSelectedIndex();
    if (selected != util::INVALID_INDEX) {
        cell = m_list->getCellBounds(selected, selected);
        // The cell is measured within the list, so the popup's top inset is added to get its place
        // within the popup.
        cell.y += getInsets().top;
    }
    const Point origin = Utilities::convertPoint(*m_comboBox, Point(0, 0), *rootPane);
    const int32_t p = static_cast<int32_t>(size.height);
    const int32_t r = rootPane->getHeight();
    int32_t y;
    if (p > r) {
        y = r / 2;
    } else {
        // With the box at 100 and 20 high, and a 16 high cell at 40, y is 100 + 10 - 40 - 8 = 62.
        // A popup 120 high would then end at 182: in a root pane of 300 it stays, in one of 150 it
        // moves up to 30. As p is at most r here, r - p is not negative.
        y = static_cast<int32_t>(origin.y) + h / 2 - cell.getY() - cell.getHeight() / 2;
        if (y + p > r) {
            y = r - p;
        } else if (y < 0) {
            y = 0;
        }
    }
    return Utilities::convertPoint(*rootPane, Point(origin.x, double(y)), *m_comboBox);
}

// Detaches first, so the list's reaction to losing its model no longer reaches the box.
void BasicComboPopup::uninstallingUi()
{
    detach();
    m_list->setModel(nullptr);
}

// Both uninstallingUi and the destructor come here; after the first call m_comboBox is null and
// the box's part is skipped.
void BasicComboPopup::detach()
{
    if (m_comboBox != nullptr) {
        m_comboBox->removePropertyChangeListener(this);
        m_comboBox->removeItemListener(this);
        m_comboBox->removeMouseListener(this);
        m_comboBox->removeMouseMotionListener(this);
        // The box is asked for its model while the pointer is still set, as the popup listens to
        // that model too.
        if (ComboBoxModel* model = m_comboBox->getModel()) {
            model->removeListDataListener(this);
        }
        m_comboBox = nullptr;
    }
    if (m_list) {
        m_list->removeMouseListener(this);
        m_list->removeMouseMotionListener(this);
        m_list->removeListSelectionListener(this);
    }
}

// --- input ---

void BasicComboPopup::highlightRowAt(MouseEvent& event)
{
    // The popup listens to the mouse on the box as well, and points from there do not refer to
    // rows of the list.
    if (event.getComponent() != m_list.get()) {
        return;
    }
    const uint32_t index = m_list->locationToIndex(event.getPoint());
    if (index == util::INVALID_INDEX) {
        return;
    }
    m_list->setSelectedIndex(index);
    m_list->ensureIndexIsVisible(index);
}

void BasicComboPopup::mouseMoved(MouseEvent& event) { highlightRowAt(event); }

void BasicComboPopup::mouseDragged(MouseEvent& event) { highlightRowAt(event); }

void BasicComboPopup::mouseReleased(MouseEvent& event)
{
    // With the popup shown at 10.0, a release at 10.15 is ignored and one at 10.5 picks a row.
    if (event.getComponent() != m_list.get() || event.getWhen() - m_lastShowTime <= RELEASE_DELAY) {
        return;
    }
    const util::Ref<BasicComboPopup> keep(this);
    // The row is looked up while the popup is still open and laid out as the user saw it.
    const uint32_t index = m_list->locationToIndex(event.getPoint());
    hide();
    if (index != util::INVALID_INDEX) {
        // The list is no longer adjusting after hide, so this selection goes straight on to the
        // box if it differs from the highlighted row.
        m_list->setSelectedIndex(index);
        m_list->ensureIndexIsVisible(index);
    }
}

// Passes the list's selection to the box once it is final. An invalid index skips the range check
// and is passed on too, so an empty selection in the list reaches the box.
void BasicComboPopup::valueChanged(ListSelectionEvent& event)
{
    if (event.getValueIsAdjusting() || m_comboBox == nullptr) {
        return;
    }
    // Setting the index may run listeners that release the box, so it is held until the call
    // returns.
    const util::Ref<ComboBox> keep(m_comboBox);
    const uint32_t index = m_list->getSelectedIndex();
    // The list's own model may differ from the box's for a moment while models change.
    if (index != util::INVALID_INDEX && index >= m_comboBox->getItemCount()) {
        return;
    }
    m_comboBox->setSelectedIndex(index);
}

// Handles Up, Down, Return and Escape for the open popup, since neither the popup nor its list
// takes the focus. Other keys are left unconsumed for whoever comes next.
void BasicComboPopup::processKeyEvent(KeyEvent& event, MenuElementPath&, MenuSelectionManager& manager)
{
    const int32_t keyCode = event.getKeyCode();
    const bool used = keyCode == KeyEvent::KEY_DOWN || keyCode == KeyEvent::KEY_UP
        || keyCode == KeyEvent::KEY_RETURN || keyCode == KeyEvent::KEY_ESCAPE;
    if (!used || (event.getId() != KEY_EVENT_TYPE_PRESSED && event.getId() != KEY_EVENT_TYPE_RELEASED)) {
        return;
    }
    // The release is consumed along with the press, so it does not act elsewhere, but only the
    // press does anything here.
    event.consume();
    if (event.getId() != KEY_EVENT_TYPE_PRESSED) {
        return;
    }
    const util::Ref<BasicComboPopup> keep(this);
    const util::Ref<MenuSelectionManager> keepManager(&manager);
    if (m_comboBox == nullptr || !isInvokerShowing()) {
        manager.clearSelectedPath();
        return;
    }
    const util::Ref<ComboBox> keepBox(m_comboBox);
    const uint32_t count = m_list->getModel() != nullptr ? m_list->getModel()->getSize() : 0;
    const uint32_t selected = m_list->getSelectedIndex();
    switch (keyCode) {
    case KeyEvent::KEY_DOWN:
    case KeyEvent::KEY_UP: {
        if (count == 0) {
            return;
        }
        uint32_t index = 0;
        // With no usable selection, Down starts at the first row and Up at the last. Otherwise the
        // move stops at the ends: with 5 rows and row 4 selected, Down gives min(5, 4) = 4.
        if (selected == util::INVALID_INDEX || selected >= count) {
            index = keyCode == KeyEvent::KEY_DOWN ? 0 : count - 1;
        } else if (keyCode == KeyEvent::KEY_DOWN) {
            index = std::min(selected + 1, count - 1);
        } else {
            index = selected > 0 ? selected - 1 : 0;
        }
        // The list is adjusting while the popup is open: this only highlights the row.
        m_list->setSelectedIndex(index);
        m_list->ensureIndexIsVisible(index);
        return;
    }
    case KeyEvent::KEY_RETURN:
        // Closing ends the list's adjusting, which hands its selection to the box.
        hide();
        return;
    default:
        // The box's own choice back in the list first, so that closing changes nothing.
        syncListSelection();
        hide();
        return;
    }
}

// Also runs when the box changes because of valueChanged. The list then already has that row, and
// ListSelectionModel sends nothing for an unchanged interval, so the two do not call each other
// endlessly.
void BasicComboPopup::itemStateChanged(ItemEvent&)
{
    syncListSelection();
}

void BasicComboPopup::propertyChange(PropertyChangeEvent& event)
{
    if (m_comboBox == nullptr) {
        return;
    }
    const util::Ref<BasicComboPopup> keep(this);
    const char* name = event.getPropertyName();
    const bool isModel = name != nullptr && std::strcmp(name, "model") == 0;
    const bool isRenderer = name != nullptr && std::strcmp(name, "renderer") == 0;
    if (isModel) {
        // The data listener moves from the old model to the new one, so the popup does not go on
        // hearing from a model the box has dropped.
        if (auto* old = dynamic_cast<ComboBoxModel*>(event.getOldValue())) {
            old->removeListDataListener(this);
        }
        auto* model = dynamic_cast<ComboBoxModel*>(event.getNewValue());
        if (model != nullptr) {
            model->addListDataListener(this);
        }
        m_list->setModel(model);
    } else if (isRenderer) {
        m_list->setCellRenderer(m_comboBox->getRenderer());
    }
    // A new model or renderer makes the open popup's size and place out of date, so it is closed
    // and measured afresh at the next show.
    if (isModel || isRenderer) {
        if (isVisible()) {
            hide();
        }
        return;
    }
    // Reached for any other property, or one without a name: font and colours are all copied again
    // without checking which one changed.
    m_list->setFont(m_comboBox->getFont());
    setBackgroundColor(m_comboBox->getBackgroundColor());
    m_list->setBackgroundColor(m_comboBox->getBackgroundColor());
    m_list->setForegroundColor(m_comboBox->getForegroundColor());
}

} // namespace ui
