/*
 * Measures, paints and hit-tests the cells of one list, using a cache of cell sizes. Events from
 * the list and its model only set bits in m_updateLayoutStateNeeded. The geometry methods and
 * paint() begin with maybeUpdateLayoutState(), which measures again through the renderer if a bit
 * is set and the list is displayable. They then work in rows through rowHeight(), rowTop() and
 * rowAt(), which read the cache without refreshing it and count from below the top inset. A mouse
 * release goes the same way, from a point to a row, and selects it.
 */
#include "ui/widgets/lists/BasicListUi.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ui/core/MouseEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/lists/ListCellRenderer.h"
#include "ui/widgets/lists/ListModel.h"
#include "ui/widgets/lists/ListSelectionModel.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

constexpr int64_t INT32_TOP = std::numeric_limits<int32_t>::max();

// Drops the fraction and limits the result: 17.9 gives 17, -8 gives -1 and 3e9 gives 2147483647.
// The clamp comes before the cast because converting an out-of-range double to an integer is
// undefined.
int32_t toInt32(double value) { return static_cast<int32_t>(std::clamp(value, -1.0, double(INT32_TOP))); }

uint32_t modelSize(const List& list) { return list.getModel() != nullptr ? list.getModel()->getSize() : 0; }

// The renderer's component for the item, with a reference for the caller; null when there is
// no renderer or it gives none.
util::Ref<Component> cellComponent(List& list, ListCellRenderer* renderer, uint32_t index, bool cellHasFocus)
{
    ListModel* model = list.getModel();
    // The bound is tested at each call because the renderer may have shortened the model since the
    // caller's loop began.
    if (renderer == nullptr || model == nullptr || index >= model->getSize()) {
        return nullptr;
    }
    return util::Ref<Component>::adopt(renderer->getListCellRendererComponent(
        &list, model->getElementAt(index), index, list.isSelectedIndex(index), cellHasFocus));
}

} // namespace

BasicListUi::BasicListUi() = default;

BasicListUi::~BasicListUi()
{
    // A look destroyed while still installed has to unhook itself, or the list would go on calling
    // a dead listener.
    if (m_list != nullptr) {
        uninstallUi(*m_list);
    }
}

BasicListUi* BasicListUi::createUi(List* list)
{
    auto* ui = new BasicListUi();
    if (list != nullptr) {
        list->setUi(ui);
    }
    return ui;
}

// The list owns its look; the look keeps a plain pointer back, cleared when it is uninstalled.
void BasicListUi::installUi(Component& component)
{
    auto* list = dynamic_cast<List*>(&component);
    // Installing twice on the same list would register the look twice. A look given to another
    // list leaves the first one below, because m_list and the cache serve a single list.
    if (list == nullptr || list == m_list) {
        return;
    }
    if (m_list != nullptr) {
        uninstallUi(*m_list);
    }
    m_list = list;
    list->addFocusListener(this);
    list->addListSelectionListener(this);
    list->addMouseListener(this);
    list->addMouseMotionListener(this);
    list->addPropertyChangeListener(this);
    setListeningModel(list->getModel());
}

void BasicListUi::uninstallUi(Component& component)
{
    // Nothing happens for a component other than the installed list, nor for a second uninstall,
    // as m_list is null by then.
    if (&component != static_cast<Component*>(m_list)) {
        return;
    }
    List* list = m_list;
    list->removeFocusListener(this);
    list->removeListSelectionListener(this);
    list->removeMouseListener(this);
    list->removeMouseMotionListener(this);
    list->removePropertyChangeListener(this);
    setListeningModel(nullptr);
    m_list = nullptr;
}

void BasicListUi::setListeningModel(ListModel* model)
{
    if (model == m_listeningModel.get()) {
        return;
    }
    // The look holds its own reference to this model, so the model is still alive here even if the
    // list has already let go of it.
    if (m_listeningModel) {
        m_listeningModel->removeListDataListener(this);
    }
    m_listeningModel.reset(model);
    if (model != nullptr) {
        model->addListDataListener(this);
    }
}

// --- the cache ---

void BasicListUi::maybeUpdateLayoutState(List& list)
{
    // While the list is not displayable the bits stay set, and callers work with the values
    // measured last.
    if (m_updateLayoutStateNeeded != 0 && list.isDisplayable()) {
        // Cleared first: what the renderer changes while it measures stays pending.
        m_updateLayoutStateNeeded = 0;
        updateLayoutState(list);
    }
}

void BasicListUi::updateLayoutState(List& list)
{
    // The renderer may change the model or the list while it measures: everything it uses is
    // held, and the size is read again for each item.
    const util::Ref<List> keepList(&list);
    const util::Ref<ListModel> model(list.getModel());
    const util::Ref<ListCellRenderer> renderer(list.getCellRenderer());
    const uint32_t anchor = list.getAnchorSelectionIndex();
    const uint32_t count = model ? model->getSize() : 0;
    // Items for which the renderer gives no component keep this height of 0.
    m_cellHeights.assign(count, 0);
    m_cellTops.clear();

    if (list.getFixedCellHeight() >= 0) {
        m_cellHeight = list.getFixedCellHeight();
    } else if (!model) {
        m_cellHeight = 0;
    } else {
        // A negative m_cellHeight switches the row methods from one shared height to the per-row
        // arrays.
        m_cellHeight = -1;
        for (uint32_t index = 0; index < count; ++index) {
            if (const util::Ref<Component> cell = cellComponent(list, renderer.get(), index, anchor == index)) {
                m_cellHeights[index] = toInt32(cell->getPreferredSize().height);
            }
        }
    }

    if (list.getFixedCellWidth() >= 0) {
        m_cellWidth = list.getFixedCellWidth();
    } else if (!model) {
        m_cellWidth = 0;
    } else {
        int32_t widest = -1;
        for (uint32_t index = 0; index < count; ++index) {
            if (const util::Ref<Component> cell = cellComponent(list, renderer.get(), index, anchor == index)) {
                widest = std::max(widest, toInt32(cell->getPreferredSize().width));
            }
        }
        m_cellWidth = widest;
    }

    // Running tops up to the first negative height: rows are then found by a binary search.
    m_firstNegativeRow = count;
    if (m_cellHeight < 0) {
        m_cellTops.reserve(size_t(count) + 1);
        // There is one more top than measured rows, the last being the bottom of the last row:
        // heights 10, 20, 15 give 0, 10, 30, 45. Heights 10, -1, 5 stop at row 1 with 0, 10, so
        // row 1 still has a top and row 2 has none.
        m_cellTops.push_back(0);
        for (uint32_t index = 0; index < count; ++index) {
            if (m_cellHeights[index] < 0) {
                m_firstNegativeRow = index;
                break;
            }
            m_cellTops.push_back(m_cellTops.back() + m_cellHeights[index]);
        }
    }
}

int64_t BasicListUi::rowHeight(uint32_t index) const
{
    if (m_cellHeight >= 0) {
        return m_cellHeight;
    }
    return index < m_cellHeights.size() ? m_cellHeights[index] : 0;
}

int64_t BasicListUi::rowTop(uint32_t index) const
{
    if (m_cellHeight >= 0) {
        // Multiplied in 64 bits: 3,000,000 rows of height 1,000 already exceed an int32.
        return int64_t(index) * m_cellHeight;
    }
    if (index > m_firstNegativeRow) {
        return -1;
    }
    // Rows beyond the cache (items added while the list was not displayable) have no height.
    return m_cellTops.empty() ? 0 : m_cellTops[std::min<size_t>(index, m_cellTops.size() - 1)];
}

// The result may lie past the last item, either by plain division or as the largest uint32 when no
// row is found, so callers compare it with the model size. A negative offset gives row 0.
uint32_t BasicListUi::rowAt(int64_t offset) const
{
    if (offset < 0) {
        return 0;
    }
    if (m_cellHeight >= 0) {
        return m_cellHeight == 0 ? std::numeric_limits<uint32_t>::max()
                                 : static_cast<uint32_t>(std::min<int64_t>(offset / m_cellHeight, UINT32_MAX));
    }
    // The last row starting at or above the offset is the one holding it (rows of no height
    // start at the same place as the next one).
    const auto after = std::upper_bound(m_cellTops.begin(), m_cellTops.end(), offset);
    if (after == m_cellTops.end()) {
        return std::numeric_limits<uint32_t>::max();
    }
    // With tops 0, 10, 10, 25, offset 10 finds the 25 at position 3 and gives row 2, passing over
    // row 1, whose height is 0.
    return static_cast<uint32_t>(after - m_cellTops.begin() - 1);
}

// --- geometry ---

Dimension BasicListUi::getPreferredSize(Component& component)
{
    auto* list = dynamic_cast<List*>(&component);
    if (list == nullptr) {
        return Dimension(0, 0);
    }
    maybeUpdateLayoutState(*list);
    const Insets insets = list->getInsets();
    int64_t height = 0;
    if (m_cellHeight >= 0) {
        height = int64_t(modelSize(*list)) * m_cellHeight;
    } else {
        for (int32_t cell : m_cellHeights) {
            height += cell;
        }
    }
    return Dimension(double(m_cellWidth) + insets.left + insets.right,
                     double(height) + insets.top + insets.bottom);
}

Point BasicListUi::indexToLocation(List& list, uint32_t index)
{
    maybeUpdateLayoutState(list);
    // A y of -1 tells the caller that the index has no place.
    if (list.getModel() == nullptr || index >= modelSize(list)) {
        return Point(0, -1);
    }
    const int64_t top = rowTop(index);
    return Point(0.0, top < 0 ? -1.0 : double(top + list.getInsets().top));
}

uint32_t BasicListUi::locationToIndex(List& list, const Point& point)
{
    maybeUpdateLayoutState(list);
    // With a top inset of 5 and a shared height of 20, y = 47 gives offset 42 and so row 2. The x
    // coordinate plays no part.
    const int64_t offset = int64_t(point.getY()) - list.getInsets().top;
    if (list.getModel() == nullptr || offset < 0) {
        return util::INVALID_INDEX;
    }
    // Past the last item, or at or past a row of negative height, no index is found.
    const uint32_t index = rowAt(offset);
    return index < modelSize(list) && rowHeight(index) > 0 ? index : util::INVALID_INDEX;
}

Rectangle BasicListUi::getCellBounds(List& list, uint32_t index0, uint32_t index1)
{
    maybeUpdateLayoutState(list);
    const uint32_t size = modelSize(list);
    // Only the two end cells are looked up; their union covers the rows between. With height 20,
    // width 100 and no inset, rows 1 and 3 start at 20 and 60, so the union starts at 20 and is 60
    // high.
    auto cell = [&](uint32_t index) {
        const Point location = indexToLocation(list, index);
        const double height = index < size ? double(rowHeight(index)) : -1.0;
        return Rectangle(location.x, location.y, double(m_cellWidth), height);
    };
    return cell(index0).getUnion(cell(index1));
}

// --- painting ---

void BasicListUi::paint(Graphics& g, Component& component)
{
    auto* found = dynamic_cast<List*>(&component);
    if (found == nullptr) {
        return;
    }
    // A renderer may change the model, the selection or the list while the cells paint.
    const util::Ref<List> list(found);
    maybeUpdateLayoutState(*list);
    const util::Ref<ListModel> model(list->getModel());
    const util::Ref<ListSelectionModel> selection(list->getSelectionModel());
    const util::Ref<ListCellRenderer> renderer(list->getCellRenderer());
    if (!model || !selection || !renderer) {
        return;
    }
    const uint32_t lead = selection->getLeadSelectionIndex();
    const int32_t top = list->getInsets().top;

    // Only the rows that the clip shows.
    const bool clipWasEnabled = g.isClipEnabled();
    const Rectangle savedClip = g.getClipBounds();
    Rectangle visible(0, 0, list->getWidth(), list->getHeight());
    if (clipWasEnabled) {
        visible = visible.getIntersection(savedClip);
    }
    if (visible.width <= 0 || visible.height <= 0) {
        return;
    }
    const int64_t visibleBottom = int64_t(visible.y + visible.height);
    // A visible area that starts inside the top inset gives a negative offset and so row 0. One
    // that starts below the last row gives an index past the model, and the loop does not run.
    for (uint32_t index = rowAt(int64_t(visible.y) - top); index < model->getSize(); ++index) {
        // Items added while painting have no measured place yet.
        const int64_t rowY = rowTop(index);
        if (rowY < 0 || rowY + top >= visibleBottom || (m_cellHeight < 0 && index >= rowCount())) {
            break;
        }
        const int64_t height = rowHeight(index);
        if (height <= 0 || m_cellWidth <= 0) {
            continue;
        }
        const util::Ref<Component> cell = cellComponent(*list, renderer.get(), index, lead == index);
        if (!cell) {
            continue;
        }
        const int32_t y = static_cast<int32_t>(std::min<int64_t>(rowY + top, INT32_TOP));
        const int32_t cellHeight = static_cast<int32_t>(std::min<int64_t>(height, INT32_TOP));
        // Each cell is clipped to its own box, so clipping must be on even if the caller had it
        // off. In that case the visible area is the base that clipRect() narrows.
        g.setClipEnabled(true);
        if (!clipWasEnabled) {
            g.setClip(visible);
        }
        g.translate(0, y);
        g.clipRect(0, 0, m_cellWidth, cellHeight);
        cell->setSize(m_cellWidth, cellHeight);
        cell->paint(g);
        // Undone after each cell so that the next starts from the caller's state. The origin goes
        // back first, so the saved clip is set under the same origin it was read in.
        g.translate(0, -y);
        g.setClip(savedClip);
        g.setClipEnabled(clipWasEnabled);
    }
}

// --- listener roles ---

void BasicListUi::focusGained(FocusEvent&) {}

void BasicListUi::focusLost(FocusEvent&) {}

// Only a bit is set here; measuring waits for the next query, so a burst of changes costs one
// pass.
void BasicListUi::contentsChanged(ListDataEvent&) { m_updateLayoutStateNeeded |= UPDATE_MODEL_CONTENTS; }

void BasicListUi::intervalAdded(ListDataEvent&) { m_updateLayoutStateNeeded |= UPDATE_MODEL_CONTENTS; }

void BasicListUi::intervalRemoved(ListDataEvent&) { m_updateLayoutStateNeeded |= UPDATE_MODEL_CONTENTS; }

// The renderer is told whether a cell is selected and may size it differently, so a new selection
// makes the cache stale too.
void BasicListUi::valueChanged(ListSelectionEvent&) { m_updateLayoutStateNeeded |= UPDATE_SELECTION; }

void BasicListUi::mouseReleased(MouseEvent& event)
{
    if (m_list == nullptr) {
        return;
    }
    // Held because a selection listener may release the list during the call. A release outside
    // the rows leaves the selection as it is.
    const util::Ref<List> list(m_list);
    const uint32_t index = locationToIndex(*list, event.getPoint());
    if (index != util::INVALID_INDEX && static_cast<int32_t>(index) >= 0) {
        list->setSelectedIndex(index);
    }
}

void BasicListUi::propertyChange(PropertyChangeEvent& event)
{
    static const struct {
        const char* name;
        UpdateReason reason;
    } PROPERTIES[] = {{"model", UPDATE_MODEL_CONTENTS},
                      {"font", UPDATE_FONT},
                      {"fixedCellWidth", UPDATE_FIXED_CELL_WIDTH},
                      {"fixedCellHeight", UPDATE_FIXED_CELL_HEIGHT},
                      {"prototypeCellValue", UPDATE_PROTOTYPE_CELL_VALUE},
                      {"cellRenderer", UPDATE_CELL_RENDERER}};
    const char* name = event.getPropertyName();
    if (name == nullptr) {
        return;
    }
    for (const auto& property : PROPERTIES) {
        if (std::strcmp(name, property.name) == 0) {
            m_updateLayoutStateNeeded |= property.reason;
        }
    }
    // The look follows the list's items to their new model.
    if (std::strcmp(name, "model") == 0 && m_list != nullptr) {
        // The list stores its new model before it fires this change, so getModel() already gives
        // the new one.
        setListeningModel(m_list->getModel());
    }
}

} // namespace ui
