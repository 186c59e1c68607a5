#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/FocusListener.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseMotionAdapter.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/widgets/lists/ListDataListener.h"
#include "ui/widgets/lists/ListSelectionListener.h"
#include "ui/widgets/lists/ListUi.h"
#include "util/Ref.h"

namespace ui {

class List;
class ListModel;

// The look of lists: measures the cells through the list's cell renderer and keeps the results,
// answers the cell geometry, paints the cells that the clip shows and selects the row under the
// pointer when a button is released.
//
// Costs: with a fixed cell height (set or taken from a prototype value) rows are found by
// arithmetic; otherwise by a binary search over the cells' running heights. Painting asks the
// renderer for the visible cells only. The cells are measured again (one renderer call per item
// and measured size) only after the items, the selection or a sizing property changed, never
// on a plain repaint or scroll. Main thread.
class BasicListUi : public ListUi,
                    public FocusListener,
                    public ListDataListener,
                    public ListSelectionListener,
                    public MouseAdapter,
                    public MouseMotionAdapter,
                    public PropertyChangeListener {
public:
    // Why the cells must be measured again.
    enum UpdateReason : uint8_t {
        UPDATE_MODEL_CONTENTS = 1,
        UPDATE_SELECTION = 2,
        UPDATE_FONT = 4,
        UPDATE_FIXED_CELL_WIDTH = 8,
        UPDATE_FIXED_CELL_HEIGHT = 16,
        UPDATE_PROTOTYPE_CELL_VALUE = 32,
        UPDATE_CELL_RENDERER = 64,
    };

    BasicListUi();
    ~BasicListUi() override;
    // A new delegate installed on the list at once; one reference for the caller.
    static BasicListUi* createUi(List* list);

    Dimension getPreferredSize(Component& component) override;
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
    void uninstallUi(Component& component) override;
    Rectangle getCellBounds(List& list, uint32_t index0, uint32_t index1) override;
    Point indexToLocation(List& list, uint32_t index) override;
    uint32_t locationToIndex(List& list, const Point& point) override;

    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void contentsChanged(ListDataEvent& event) override;
    void intervalAdded(ListDataEvent& event) override;
    void intervalRemoved(ListDataEvent& event) override;
    void valueChanged(ListSelectionEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void propertyChange(PropertyChangeEvent& event) override;

    // What the cache holds: the uniform cell height (-1 when heights are per item), the cell
    // width (-1 when nothing could be measured) and the pending reasons.
    int32_t getCellHeight() const { return m_cellHeight; }
    int32_t getCellWidth() const { return m_cellWidth; }
    uint8_t getUpdateLayoutStateNeeded() const { return m_updateLayoutStateNeeded; }

private:
    // Measures again when the list is displayable and some reason is pending.
    void maybeUpdateLayoutState(List& list);
    void updateLayoutState(List& list);
    // The row's height from the cache; 0 for an index beyond it.
    int64_t rowHeight(uint32_t index) const;
    // The top of the row below the list's top inset; -1 when it cannot be placed.
    int64_t rowTop(uint32_t index) const;
    // The first row whose cell reaches below the offset from the top inset; the row count when none.
    uint32_t rowAt(int64_t offset) const;
    uint32_t rowCount() const { return static_cast<uint32_t>(m_cellHeights.size()); }
    // Registration with the list's model; the model may be null.
    void setListeningModel(ListModel* model);

    List* m_list = nullptr;
    util::Ref<ListModel> m_listeningModel;
    std::vector<int32_t> m_cellHeights;
    // The running sums of the cells' heights (one more entry than cells), used while cellHeight
    // is -1, and the first row with a negative height (the row count when none).
    std::vector<int64_t> m_cellTops;
    uint32_t m_firstNegativeRow = 0;
    int32_t m_cellHeight = 10;
    int32_t m_cellWidth = 10;
    uint8_t m_updateLayoutStateNeeded = 0;
};

} // namespace ui
