/*
 * Joins an item model, a selection model, a cell renderer and a look into one list component. The
 * list listens to both models: added or removed items shift the selection before changed() asks
 * for layout and repaint, and selection events are passed on to the list's own listeners. Geometry
 * questions go to the look if it is a ListUi. A new item model, a new renderer or a new sizing
 * value fires a property change, by which the look learns that its cache is stale. The parts are
 * held by counted references, but listeners are plain pointers and must be removed before the list
 * goes.
 */
#include "ui/widgets/lists/List.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/core/Container.h"
#include "ui/core/Integer.h"
#include "ui/widgets/lists/BasicListUi.h"
#include "ui/widgets/lists/DefaultListCellRenderer.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/ListCellRenderer.h"
#include "ui/widgets/lists/ListDataEvent.h"
#include "ui/widgets/lists/ListSelectionEvent.h"
#include "ui/widgets/lists/ListSelectionModel.h"
#include "util/Log.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

// --- construction ---

List::List(ListModel* model)
    : m_selectionBackground(0.37f, 0.53f, 0.98f, 1.0f), m_selectionForeground(0.95f, 0.95f, 0.95f, 1.0f)
{
    // A model passed in is shared with the caller, so the list adds a reference. The parts created
    // here are adopted, which takes over the reference they are born with.
    if (model != nullptr) {
        m_model.reset(model);
    } else {
        m_model = util::Ref<DefaultListModel>::adopt(new DefaultListModel());
    }
    m_selectionModel = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
    m_cellRenderer = util::Ref<DefaultListCellRenderer>::adopt(new DefaultListCellRenderer());
    // The item model has to be in place by now, because the look reads getModel() when it is
    // installed. The temporary reference ends with this statement; from then on the list's own
    // reference keeps the look alive.
    setUi(util::Ref<BasicListUi>::adopt(new BasicListUi()).get());
    m_model->addListDataListener(this);
    m_selectionModel->addListSelectionListener(this);
}

List::~List()
{
    // The look leaves while the list is still whole.
    setUi(nullptr);
    m_cellRenderer.reset();
    if (m_model) {
        // The model may be shared and outlive the list, so the list must leave its listeners
        // before giving up the reference.
        m_model->removeListDataListener(this);
        m_model.reset();
    }
    if (m_selectionModel) {
        m_selectionModel->removeListSelectionListener(this);
        m_selectionModel.reset();
    }
    m_prototypeCellValue.reset();
}

void List::changed()
{
    revalidate();
    repaint();
}

// --- models and renderer ---

void List::setModel(ListModel* model)
{
    if (model == m_model.get()) {
        return;
    }
    // A property listener may drop the last outside reference to the list, while the steps after
    // the notification still use its members.
    const util::Ref<List> keep(this);
    // The old model is kept until the listeners have been told, since the event carries a pointer
    // to it.
    util::Ref<ListModel> old = std::move(m_model);
    m_model.reset(model);
    if (model != nullptr) {
        model->addListDataListener(this);
    }
    // Fired only after m_model is set: the look answers by reading getModel() and moving its own
    // listener there.
    firePropertyChange("model", old.get(), model);
    if (old) {
        old->removeListDataListener(this);
        old.reset();
    }
    // The selection is not touched by a model change. Selected indices past the new size can
    // remain, and getSelectedIndices() and getSelectedValue() leave them out.
    changed();
}

void List::setListData(const std::vector<Object*>& items)
{
    // The model is filled before anyone listens to it, so the list sees a single model change
    // instead of one insertion per item. The list's own reference keeps it after this function
    // returns.
    const auto model = util::Ref<DefaultListModel>::adopt(new DefaultListModel());
    for (Object* item : items) {
        model->addElement(item);
    }
    setModel(model.get());
}

void List::setSelectionModel(ListSelectionModel* selectionModel)
{
    if (selectionModel == m_selectionModel.get()) {
        return;
    }
    // Listeners added to the list need no move to the new selection model. They are kept in
    // m_selectionListeners and served by valueChanged(), whichever model is set.
    if (m_selectionModel) {
        m_selectionModel->removeListSelectionListener(this);
        m_selectionModel.reset();
    }
    m_selectionModel.reset(selectionModel);
    if (selectionModel != nullptr) {
        selectionModel->addListSelectionListener(this);
    }
    changed();
}

void List::setCellRenderer(ListCellRenderer* renderer)
{
    if (renderer == m_cellRenderer.get()) {
        return;
    }
    const util::Ref<List> keep(this);
    util::Ref<ListCellRenderer> old = std::move(m_cellRenderer);
    m_cellRenderer.reset(renderer);
    // Comes before changed(), so that the look's cache is already marked stale when a new layout
    // asks for sizes.
    firePropertyChange("cellRenderer", old.get(), renderer);
    old.reset();
    changed();
}

// --- sizing properties ---

void List::setFixedCellWidth(int32_t width)
{
    if (width == m_fixedCellWidth) {
        return;
    }
    const int32_t old = m_fixedCellWidth;
    m_fixedCellWidth = width;
    // The two Integer objects last only until this statement ends; a listener that wants to keep
    // one needs its own reference.
    firePropertyChange("fixedCellWidth", util::Ref<Integer>::adopt(new Integer(old)).get(),
                       util::Ref<Integer>::adopt(new Integer(width)).get());
    changed();
}

void List::setFixedCellHeight(int32_t height)
{
    if (height == m_fixedCellHeight) {
        return;
    }
    const int32_t old = m_fixedCellHeight;
    m_fixedCellHeight = height;
    firePropertyChange("fixedCellHeight", util::Ref<Integer>::adopt(new Integer(old)).get(),
                       util::Ref<Integer>::adopt(new Integer(height)).get());
    changed();
}

void List::setPrototypeCellValue(Object* item)
{
    if (item == m_prototypeCellValue.get()) {
        return;
    }
    const util::Ref<List> keep(this);
    util::Ref<Object> old = std::move(m_prototypeCellValue);
    m_prototypeCellValue.reset(item);
    // The prototype is rendered once, as index 0, unselected and without focus, and its preferred
    // size becomes the fixed cell size. A later change of renderer does not repeat this, and
    // passing null leaves the fixed sizes as they are.
    if (item != nullptr && m_cellRenderer) {
        const util::Ref<ListCellRenderer> renderer(m_cellRenderer);
        const auto cell =
            util::Ref<Component>::adopt(renderer->getListCellRendererComponent(this, item, 0, false, false));
        if (cell) {
            const Dimension size = cell->getPreferredSize();
            // Limited before the cast, since an out-of-range double cannot be converted. A result
            // of -1 makes the look measure each cell, because it takes only values from 0 up as
            // fixed.
            m_fixedCellWidth = static_cast<int32_t>(std::clamp(size.width, -1.0, 2147483647.0));
            m_fixedCellHeight = static_cast<int32_t>(std::clamp(size.height, -1.0, 2147483647.0));
        }
    }
    // This one event also covers the two sizes set above, which fire none of their own; the look
    // marks its cache stale for this name as well.
    firePropertyChange("prototypeCellValue", old.get(), item);
    old.reset();
    changed();
}

void List::setVisibleRowCount(int32_t count)
{
    if (count != m_visibleRowCount) {
        m_visibleRowCount = count;
        changed();
    }
}

void List::setSelectionBackground(Color color)
{
    if (!(color == m_selectionBackground)) {
        m_selectionBackground = color;
        // Selection colours do not affect the cell sizes, so a repaint is enough and no layout is
        // requested.
        repaint();
    }
}

void List::setSelectionForeground(Color color)
{
    if (!(color == m_selectionForeground)) {
        m_selectionForeground = color;
        repaint();
    }
}

// --- selection ---

void List::addListSelectionListener(ListSelectionListener* listener)
{
    m_selectionListeners.addListener(listener);
}

void List::removeListSelectionListener(ListSelectionListener* listener)
{
    m_selectionListeners.removeListener(listener);
}

// The selection model is held across each forwarded call: a listener may replace it.
#define WITH_SELECTION_MODEL(call)                                                                                   \
    if (m_selectionModel) {                                                                                          \
        const util::Ref<ListSelectionModel> selection(m_selectionModel);                                             \
        selection->call;                                                                                             \
    }

void List::addSelectionInterval(uint32_t index0, uint32_t index1)
{
    WITH_SELECTION_MODEL(addSelectionInterval(index0, index1))
}

void List::removeSelectionInterval(uint32_t index0, uint32_t index1)
{
    WITH_SELECTION_MODEL(removeSelectionInterval(index0, index1))
}

void List::setSelectionInterval(uint32_t index0, uint32_t index1)
{
    WITH_SELECTION_MODEL(setSelectionInterval(index0, index1))
}

void List::setSelectedIndex(uint32_t index) { WITH_SELECTION_MODEL(setSelectionInterval(index, index)) }

void List::clearSelection() { WITH_SELECTION_MODEL(clearSelection()) }

void List::setSelectionMode(ListSelectionMode mode) { WITH_SELECTION_MODEL(setSelectionMode(mode)) }

void List::setValueIsAdjusting(bool adjusting) { WITH_SELECTION_MODEL(setValueIsAdjusting(adjusting)) }

#undef WITH_SELECTION_MODEL

ListSelectionMode List::getSelectionMode() const
{
    // Without a selection model the list reports single selection, and the index getters below
    // report the invalid index.
    return m_selectionModel ? m_selectionModel->getSelectionMode() : LIST_SELECTION_MODE_SINGLE;
}

uint32_t List::getAnchorSelectionIndex() const
{
    return m_selectionModel ? m_selectionModel->getAnchorSelectionIndex() : util::INVALID_INDEX;
}

uint32_t List::getLeadSelectionIndex() const
{
    return m_selectionModel ? m_selectionModel->getLeadSelectionIndex() : util::INVALID_INDEX;
}

uint32_t List::getMinSelectionIndex() const
{
    return m_selectionModel ? m_selectionModel->getMinSelectionIndex() : util::INVALID_INDEX;
}

uint32_t List::getMaxSelectionIndex() const
{
    return m_selectionModel ? m_selectionModel->getMaxSelectionIndex() : util::INVALID_INDEX;
}

uint32_t List::getSelectedIndex() const { return getMinSelectionIndex(); }

bool List::isSelectedIndex(uint32_t index) const
{
    return m_selectionModel && m_selectionModel->isSelectedIndex(index);
}

bool List::isSelectionEmpty() const { return !m_selectionModel || m_selectionModel->isSelectionEmpty(); }

bool List::isValueAdjusting() const { return m_selectionModel && m_selectionModel->isValueAdjusting(); }

Object* List::getSelectedValue() const
{
    if (!m_model || !m_selectionModel || m_selectionModel->isSelectionEmpty()) {
        return nullptr;
    }
    const uint32_t index = m_selectionModel->getMinSelectionIndex();
    // The two models are independent, so a selected index may lie past the last item. The pointer
    // returned carries no reference for the caller.
    return index < m_model->getSize() ? m_model->getElementAt(index) : nullptr;
}

std::vector<uint32_t> List::getSelectedIndices() const
{
    std::vector<uint32_t> indices;
    if (!m_model || !m_selectionModel) {
        return indices;
    }
    // Walks the selected intervals, not every index of the model.
    const uint32_t size = m_model->getSize();
    for (const ListSelectionModel::Interval& interval : m_selectionModel->getIntervals()) {
        // The counter is 64 bits wide because interval.last is inclusive: if it were the largest
        // uint32, a 32-bit counter would wrap and never pass it.
        for (uint64_t index = interval.first; index <= interval.last && index < size; ++index) {
            indices.push_back(static_cast<uint32_t>(index));
        }
    }
    return indices;
}

std::vector<Object*> List::getSelectedValues() const
{
    std::vector<Object*> values;
    if (!m_model) {
        return values;
    }
    for (uint32_t index : getSelectedIndices()) {
        // These are plain pointers without references, so a caller that keeps them past a model
        // change must hold the items itself.
        values.push_back(m_model->getElementAt(index));
    }
    return values;
}

void List::setSelectedIndices(const uint32_t* indices, uint32_t count)
{
    if (!m_selectionModel) {
        return;
    }
    // Null with a count of 0 is accepted: the range is then empty, and the call just clears the
    // selection.
    if (indices == nullptr && count > 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "List::setSelectedIndices: no indices for a count of " << count << ".";
        return;
    }
    std::vector<uint32_t> sorted(indices, indices + count);
    setSelectedIndices(sorted);
}

void List::setSelectedIndices(const std::vector<uint32_t>& indices)
{
    if (!m_selectionModel) {
        return;
    }
    std::vector<uint32_t> sorted(indices);
    std::sort(sorted.begin(), sorted.end());
    // Sorted and without duplicates, each index is added once and in rising order: {5, 2, 5} is
    // added as 2, then 5.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Each call below goes to this one model, even if a listener gives the list another in
    // between.
    const util::Ref<ListSelectionModel> selection(m_selectionModel);
    selection->clearSelection();
    for (uint32_t index : sorted) {
        selection->addSelectionInterval(index, index);
    }
    changed();
}

void List::setSelectedValue(Object* item, bool shouldScroll)
{
    if (!m_model || !m_selectionModel) {
        return;
    }
    const util::Ref<List> keep(this);
    const util::Ref<ListModel> model(m_model);
    const util::Ref<ListSelectionModel> selection(m_selectionModel);
    // The size is read again at each step: a selection listener may change the model.
    for (uint32_t index = 0; index < model->getSize(); ++index) {
        // Items are matched by pointer, so an equal but separate object is not found.
        if (model->getElementAt(index) != item) {
            continue;
        }
        selection->setSelectionInterval(index, index);
        if (shouldScroll) {
            ensureIndexIsVisible(index);
        }
    }
    changed();
}

// --- geometry, lookup and visibility ---

Rectangle List::getCellBounds(uint32_t index0, uint32_t index1)
{
    auto* ui = dynamic_cast<ListUi*>(getUi());
    // The temporary reference keeps the look alive through the call, because measuring runs
    // renderer code that could replace it.
    return ui != nullptr ? util::Ref<ListUi>(ui)->getCellBounds(*this, index0, index1) : Rectangle();
}

Point List::indexToLocation(uint32_t index)
{
    auto* ui = dynamic_cast<ListUi*>(getUi());
    return ui != nullptr ? util::Ref<ListUi>(ui)->indexToLocation(*this, index) : Point(0, 0);
}

uint32_t List::locationToIndex(const Point& point)
{
    auto* ui = dynamic_cast<ListUi*>(getUi());
    return ui != nullptr ? util::Ref<ListUi>(ui)->locationToIndex(*this, point) : util::INVALID_INDEX;
}

void List::ensureIndexIsVisible(uint32_t index)
{
    scrollRectToVisible(dynamic_cast<ListUi*>(getUi()) != nullptr ? getCellBounds(index, index) : Rectangle());
}

uint32_t List::getNextMatch(const char* prefix, uint32_t startIndex, Bias bias) const
{
    if (!m_model) {
        return util::INVALID_INDEX;
    }
    const char* wanted = prefix != nullptr ? prefix : "";
    const size_t length = std::strlen(wanted);
    auto matches = [&](uint32_t index) {
        // An item that is null or has no text never matches. The comparison is by bytes and so is
        // case-sensitive.
        const Object* item = m_model->getElementAt(index);
        const char* text = item != nullptr ? item->toString() : nullptr;
        return text != nullptr && std::strncmp(text, wanted, length) == 0;
    };
    if (bias == BIAS_FORWARD) {
        for (uint32_t index = startIndex; index < m_model->getSize(); ++index) {
            if (matches(index)) {
                return index;
            }
        }
    } else if (bias == BIAS_BACKWARD) {
        // The forward search includes startIndex, while this one begins with the item before it: a
        // start of 5 tests 4 down to 0. A start past the end is cut to the size, so the last item
        // is tested first.
        for (uint32_t index = std::min(startIndex, m_model->getSize()); index-- > 0;) {
            if (matches(index)) {
                return index;
            }
        }
    }
    return util::INVALID_INDEX;
}

Rectangle List::getVisibleArea() const
{
    const Rectangle own(0, 0, getWidth(), getHeight());
    const Container* parent = getParent();
    if (parent == nullptr) {
        return own;
    }
    // The parent's area is expressed in the list's own coordinates. A list 300 high at y = -50 in
    // a parent 100 high gives the parent a y of 50, so rows between 50 and 150 are visible.
    return own.getIntersection(Rectangle(-getX(), -getY(), parent->getWidth(), parent->getHeight()));
}

uint32_t List::getFirstVisibleIndex()
{
    if (!m_model || m_model->getSize() == 0) {
        return util::INVALID_INDEX;
    }
    const Rectangle area = getVisibleArea();
    // The row at the area's top, or the first one below it; rows are found, not scanned.
    uint32_t index = locationToIndex(Point(area.x, area.y));
    // No row is found at the top edge if it lies in the inset or past the items; the scan then
    // starts from the first item.
    if (index == util::INVALID_INDEX || index >= m_model->getSize()) {
        index = 0;
    }
    for (uint32_t size = m_model->getSize(); index < size; ++index) {
        const Rectangle cell = getCellBounds(index, index);
        if (cell.intersects(area)) {
            return index;
        }
        // Rows run downwards, so once one starts at or below the bottom edge no later one can be
        // visible.
        if (cell.y >= area.y + area.height) {
            break;
        }
    }
    return util::INVALID_INDEX;
}

uint32_t List::getLastVisibleIndex()
{
    if (!m_model || m_model->getSize() == 0) {
        return util::INVALID_INDEX;
    }
    const Rectangle area = getVisibleArea();
    const uint32_t size = m_model->getSize();
    // The bottom edge itself is outside the area, hence the -1: an area from 50 with height 100 is
    // probed at 149.
    uint32_t index = locationToIndex(Point(area.x, area.y + area.height - 1));
    // If the rows end above the bottom edge the probe finds none, and the walk starts from the
    // last item.
    if (index == util::INVALID_INDEX || index >= size) {
        index = size - 1;
    }
    // The decrement in the condition makes the first pass test index itself and ends the loop
    // after item 0 without wrapping the unsigned counter.
    for (uint32_t next = index + 1; next-- > 0;) {
        const Rectangle cell = getCellBounds(next, next);
        if (cell.intersects(area)) {
            return next;
        }
        // A row that ends above the area stops the walk, as the ones before it lie higher still. A
        // row without height does not stop it.
        if (cell.y + cell.height <= area.y && cell.height > 0) {
            break;
        }
    }
    return util::INVALID_INDEX;
}

// --- listener roles ---

void List::contentsChanged(ListDataEvent&) { changed(); }

// The selection follows the items: indices at and after the new ones move up.
void List::intervalAdded(ListDataEvent& event)
{
    // The two indices may come in either order and are both inclusive.
    const int32_t first = std::min(event.getIndex0(), event.getIndex1());
    const int32_t last = std::max(event.getIndex0(), event.getIndex1());
    if (m_selectionModel && first >= 0) {
        const util::Ref<ListSelectionModel> selection(m_selectionModel);
        // The selection model takes a start and a length here: items 2 to 4 are passed as 2 and 3.
        selection->insertIndexInterval(static_cast<uint32_t>(first), static_cast<uint32_t>(last - first + 1), true);
    }
    changed();
}

// The selection of removed items goes; later indices move down.
void List::intervalRemoved(ListDataEvent& event)
{
    const int32_t first = std::min(event.getIndex0(), event.getIndex1());
    const int32_t last = std::max(event.getIndex0(), event.getIndex1());
    if (m_selectionModel && first >= 0) {
        const util::Ref<ListSelectionModel> selection(m_selectionModel);
        // Unlike the insertion, this takes the first and the last index: items 2 to 4 are passed
        // as 2 and 4.
        selection->removeIndexInterval(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
    }
    changed();
}

void List::valueChanged(ListSelectionEvent& event)
{
    // A listener may release the list, and changed() still needs it after the delivery.
    const util::Ref<List> keep(this);
    m_selectionListeners.deliver([&event](ListSelectionListener* listener) { listener->valueChanged(event); });
    changed();
}

} // namespace ui
