/*
 * Keeps a list model, its selection and a drop-down popup together as one widget. The model owns
 * the items and the selection; the box forwards item and selection calls to it and listens for its
 * changes. A change comes back through contentsChanged or setModel into report, which compares the
 * model's selection with m_selectedItemReminder and sends item events, then action events. The
 * popup belongs to the look, so opening and closing go through ComboBoxUi. Many methods hold a
 * reference to the box while they call out, because a listener may drop the last one.
 */
#include "ui/widgets/menus/ComboBox.h"

#include <utility>

#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/KeyEvent.h"
#include "ui/widgets/buttons/ItemEvent.h"
#include "ui/widgets/buttons/ItemListener.h"
#include "ui/widgets/lists/DefaultListCellRenderer.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/menus/ComboBoxUi.h"
#include "ui/widgets/menus/KeySelectionManager.h"
#include "ui/widgets/menus/PopupMenuListener.h"
#include "util/Log.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

ComboBox::ComboBox(ComboBoxModel* model)
{
    // A first renderer, which installing the look replaces with its own through setRenderer.
    m_renderer = util::Ref<ListCellRenderer>::adopt(new DefaultListCellRenderer());
    enableEvents(KEY_EVENT_MASK);
    // The look goes in before the model, so whatever installUi runs must cope with a box that has
    // no model yet. The temporary reference lives to the end of the statement, long enough for the
    // box to take its own.
    setUi(util::Ref<ComboBoxUi>::adopt(new ComboBoxUi()).get());
    if (model != nullptr) {
        setModel(model);
    } else {
        setModel(util::Ref<ComboBoxModel>::adopt(new ComboBoxModel()).get());
    }
}

ComboBox::~ComboBox()
{
    // The look leaves while the box is still whole.
    setUi(nullptr);
    if (m_model) {
        // The model may have other owners and outlive the box, so it must stop pointing at this
        // listener before the reference goes.
        m_model->removeListDataListener(this);
        m_model.reset();
    }
    m_keySelectionManager.reset();
    m_prototypeDisplayValue.reset();
    m_selectedItemReminder.reset();
    m_renderer.reset();
}

// --- item selectable ---

void ComboBox::addItemListener(ItemListener* listener) { m_itemListeners.addListener(listener); }

void ComboBox::removeItemListener(ItemListener* listener) { m_itemListeners.removeListener(listener); }

Object* ComboBox::getSelectedObject() const { return getSelectedItem(); }

int32_t ComboBox::getSelectedObjectCount() const { return getSelectedItem() != nullptr ? 1 : 0; }

// --- the model ---

void ComboBox::contentsChanged(ListDataEvent&)
{
    const util::Ref<ComboBox> keep(this);
    report(true);
    revalidate();
    repaint();
}

// ComboBoxModel::insertElementAt leaves the selection as it is, so an added item needs no
// comparison here.
void ComboBox::intervalAdded(ListDataEvent&) {}

void ComboBox::intervalRemoved(ListDataEvent&) {}

// Queues one change and, unless a report is already running, works the queue off. Actions are
// counted, so two model changes give two action events, while comparisons are just a flag, since
// one look at the current selection covers several requests. Example: an item listener selects B
// while A is being reported; the nested call raises m_pendingActions from 1 to 2 and returns, and
// the outer loop sends A's action, then B's item events, then B's action.
void ComboBox::report(bool withAction)
{
    if (withAction) {
        ++m_pendingActions;
    } else {
        m_comparisonPending = true;
    }
    // A change made by a listener while the box reports is reported after the running report,
    // so that every listener hears the changes in the order they happened.
    if (m_reporting) {
        return;
    }
    const util::Ref<ComboBox> keep(this);
    m_reporting = true;
    while (m_comparisonPending || m_pendingActions > 0) {
        // Cleared before the comparison, so that a request made by a listener during it starts
        // another round.
        m_comparisonPending = false;
        selectedItemChanged();
        if (m_pendingActions > 0) {
            --m_pendingActions;
            fireActionEvent();
        }
    }
    m_reporting = false;
}

// Sends the item events for the step from the remembered selection to the current one. From A to B
// gives DESELECTED for A, then SELECTED for B; from nothing to B gives just the second, and an
// unchanged selection gives none.
void ComboBox::selectedItemChanged()
{
    Object* selected = m_model ? m_model->getSelectedItem() : nullptr;
    if (selected == m_selectedItemReminder.get()) {
        return;
    }
    // The reminder is replaced before the listeners run. It keeps the new item alive during
    // delivery and old keeps the previous one, even if a listener takes them out of the model.
    const util::Ref<Object> old = std::exchange(m_selectedItemReminder, util::Ref<Object>(selected));
    if (old) {
        ItemEvent event(this, old.get(), ITEM_EVENT_TYPE_DESELECTED);
        m_itemListeners.deliver([&event](ItemListener* listener) { listener->itemStateChanged(event); });
    }
    if (selected != nullptr) {
        ItemEvent event(this, selected, ITEM_EVENT_TYPE_SELECTED);
        m_itemListeners.deliver([&event](ItemListener* listener) { listener->itemStateChanged(event); });
    }
}

void ComboBox::fireActionEvent()
{
    ActionEvent event(this, 0.0, 0, m_actionCommand.c_str());
    m_actionListeners.deliver([&event](ActionListener* listener) { listener->actionPerformed(event); });
}

void ComboBox::setEnabled(bool enabled) { Component::setEnabled(enabled); }

// Opens the popup on Down, with or without Alt, and on Space or Return without modifiers. With the
// popup already open the event is left unconsumed for others.
void ComboBox::processKeyEvent(KeyEvent& event)
{
    if (event.getId() != KEY_EVENT_TYPE_PRESSED || !isEnabled() || isPopupVisible()) {
        return;
    }
    const int32_t keyCode = event.getKeyCode();
    const uint32_t modifiers = event.getModifiers();
    const bool opens = (keyCode == KeyEvent::KEY_DOWN && (modifiers == 0 || modifiers == EVENT_MODIFIER_ALT))
        || ((keyCode == KeyEvent::KEY_SPACE || keyCode == KeyEvent::KEY_RETURN) && modifiers == 0);
    if (!opens) {
        return;
    }
    const util::Ref<ComboBox> keep(this);
    showPopup();
    // The key counts as used when the popup really opened; a look without a popup leaves it
    // unconsumed.
    if (isPopupVisible()) {
        event.consume();
    }
}

// --- model and look properties ---

void ComboBox::setModel(ComboBoxModel* model)
{
    if (model == m_model.get()) {
        return;
    }
    const util::Ref<ComboBox> keep(this);
    // The old model is held until the property listeners have seen it and the box has left its
    // listener list.
    util::Ref<ComboBoxModel> old = std::exchange(m_model, util::Ref<ComboBoxModel>(model));
    if (model != nullptr) {
        model->addListDataListener(this);
    }
    firePropertyChange("model", old.get(), model);
    if (old) {
        old->removeListDataListener(this);
        old.reset();
    }
    // A new model can change the selection without a user action, so item events may follow but no
    // action event.
    report(false);
    revalidate();
    repaint();
}

void ComboBox::setRenderer(ListCellRenderer* renderer)
{
    if (renderer == m_renderer.get()) {
        return;
    }
    const util::Ref<ComboBox> keep(this);
    const util::Ref<ListCellRenderer> old = std::exchange(m_renderer, util::Ref<ListCellRenderer>(renderer));
    firePropertyChange("renderer", old.get(), renderer);
}

void ComboBox::setPrototypeDisplayValue(Object* value)
{
    if (value == m_prototypeDisplayValue.get()) {
        return;
    }
    m_prototypeDisplayValue.reset(value);
}

void ComboBox::setKeySelectionManager(KeySelectionManager* manager)
{
    if (manager == m_keySelectionManager.get()) {
        return;
    }
    m_keySelectionManager.reset(manager);
}

// Null becomes the empty string, so an action event gets a valid character pointer.
void ComboBox::setActionCommand(const char* command) { m_actionCommand = command != nullptr ? command : ""; }

// --- items ---

uint32_t ComboBox::getItemCount() const { return m_model ? m_model->getSize() : 0; }

// Gives null for an index past the end as well as for a box without a model.
Object* ComboBox::getItemAt(uint32_t index) const
{
    return m_model ? m_model->getElementAt(index) : nullptr;
}

void ComboBox::addItem(Object* item)
{
    if (m_model) {
        m_model->addElement(item);
    }
}

void ComboBox::insertItemAt(Object* item, uint32_t index)
{
    if (m_model) {
        m_model->insertElementAt(item, index);
    }
}

void ComboBox::removeItem(Object* item)
{
    if (m_model) {
        m_model->removeElement(item);
    }
}

void ComboBox::removeItemAt(uint32_t index)
{
    if (m_model) {
        m_model->removeElementAt(index);
    }
}

void ComboBox::removeAllItems()
{
    if (m_model) {
        m_model->removeAllElements();
    }
}

// --- selection ---

Object* ComboBox::getSelectedItem() const { return m_model ? m_model->getSelectedItem() : nullptr; }

void ComboBox::setSelectedItem(Object* item)
{
    if (m_model) {
        m_model->setSelectedItem(item);
    }
}

// A non-null selection implies a model, so m_model needs no check of its own. The search is linear
// and finds the first match: with the same object at 1 and 4, selecting index 4 reads back as 1.
uint32_t ComboBox::getSelectedIndex() const
{
    Object* selected = getSelectedItem();
    return selected != nullptr ? m_model->getIndexOf(selected) : util::INVALID_INDEX;
}

// INVALID_INDEX clears the selection. Another index past the end, such as 3 with three items, is
// logged and leaves the selection unchanged.
void ComboBox::setSelectedIndex(uint32_t index)
{
    if (!m_model) {
        return;
    }
    if (index == util::INVALID_INDEX) {
        m_model->setSelectedItem(nullptr);
        return;
    }
    if (index >= m_model->getSize()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBox::setSelectedIndex: no index " << index << " (size "
                                          << m_model->getSize() << ").";
        return;
    }
    m_model->setSelectedItem(m_model->getElementAt(index));
}

// Returns whether the manager found an item for the key, which is true even when that item was
// selected already.
bool ComboBox::selectWithKeyChar(int32_t keyChar)
{
    if (!m_keySelectionManager || !m_model) {
        return false;
    }
    const util::Ref<ComboBox> keep(this);
    // The index refers to the model given to the manager, so the same one is used to the end even
    // if the manager's code replaces the box's model.
    const util::Ref<ComboBoxModel> model = m_model;
    const uint32_t index = m_keySelectionManager->selectionForKey(keyChar, model.get());
    if (index == util::INVALID_INDEX) {
        return false;
    }
    if (index >= model->getSize()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ComboBox::selectWithKeyChar: no index " << index << " (size "
                                          << model->getSize() << ").";
        return false;
    }
    model->setSelectedItem(model->getElementAt(index));
    return true;
}

// --- popup ---

void ComboBox::showPopup() { setPopupVisible(true); }

void ComboBox::hidePopup() { setPopupVisible(false); }

// Does nothing under a look that is not a ComboBoxUi, since the popup is that look's own.
void ComboBox::setPopupVisible(bool visible)
{
    if (auto* look = dynamic_cast<ComboBoxUi*>(getUi())) {
        const util::Ref<ComboBox> keep(this);
        look->setPopupVisible(*this, visible);
    }
}

bool ComboBox::isPopupVisible() const
{
    auto* look = dynamic_cast<ComboBoxUi*>(getUi());
    return look != nullptr && look->isPopupVisible(*const_cast<ComboBox*>(this));
}

// --- listeners ---

void ComboBox::addActionListener(ActionListener* listener) { m_actionListeners.addListener(listener); }

void ComboBox::removeActionListener(ActionListener* listener) { m_actionListeners.removeListener(listener); }

void ComboBox::addPopupMenuListener(PopupMenuListener* listener) { m_popupMenuListeners.addListener(listener); }

void ComboBox::removePopupMenuListener(PopupMenuListener* listener)
{
    m_popupMenuListeners.removeListener(listener);
}

// The popup is a component of its own outside the box, so it is closed before the box leaves its
// parent.
void ComboBox::removeNotify()
{
    const util::Ref<ComboBox> keep(this);
    hidePopup();
    Component::removeNotify();
}

} // namespace ui
