#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/Component.h"
#include "ui/widgets/lists/Bias.h"
#include "ui/widgets/lists/ListDataListener.h"
#include "ui/widgets/lists/ListSelectionListener.h"
#include "ui/widgets/lists/ListSelectionMode.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class ListCellRenderer;
class ListModel;
class ListSelectionModel;

// A column of items from a list model, drawn by a cell renderer, with a selection kept by a list
// selection model; its look (a list look, ui::ListUi) measures, paints and hit-tests the cells.
//
// Sections: construction; models and renderer; sizing properties; selection; lookup and
// visibility; listener roles.
//
// When items are added to or removed from the model, the selection moves with them (the
// selection model's insertIndexInterval and removeIndexInterval). Indices out of the model's
// range answer null or nothing; nothing here crashes on a model that changes while the list
// paints or delivers a selection event. Main thread only.
class List : public Component, public ListDataListener, public ListSelectionListener {
public:
    // Without a model a new empty ui::DefaultListModel is used; a given model is retained.
    explicit List(ListModel* model = nullptr);
    ~List() override;

    // --- models and renderer ---
    ListModel* getModel() const { return m_model.get(); }
    // A null model is allowed: the list then shows nothing. Fires "model".
    void setModel(ListModel* model);
    // Installs a new ui::DefaultListModel of the items (fires "model").
    void setListData(const std::vector<Object*>& items);
    ListSelectionModel* getSelectionModel() const { return m_selectionModel.get(); }
    void setSelectionModel(ListSelectionModel* selectionModel);
    ListCellRenderer* getCellRenderer() const { return m_cellRenderer.get(); }
    // Fires "cellRenderer".
    void setCellRenderer(ListCellRenderer* renderer);

    // --- sizing properties (-1: measured per cell) ---
    int32_t getFixedCellWidth() const { return m_fixedCellWidth; }
    void setFixedCellWidth(int32_t width);
    int32_t getFixedCellHeight() const { return m_fixedCellHeight; }
    void setFixedCellHeight(int32_t height);
    Object* getPrototypeCellValue() const { return m_prototypeCellValue.get(); }
    // Measures the item's cell once and takes its size as the fixed cell size.
    void setPrototypeCellValue(Object* item);
    // A negative count is kept as given; it plays no part in sizing.
    int32_t getVisibleRowCount() const { return m_visibleRowCount; }
    void setVisibleRowCount(int32_t count);
    Color getSelectionBackground() const { return m_selectionBackground; }
    void setSelectionBackground(Color color);
    Color getSelectionForeground() const { return m_selectionForeground; }
    void setSelectionForeground(Color color);
    bool isDragEnabled() const { return false; }
    void setDragEnabled(bool) {}

    // --- selection (forwarded to the selection model) ---
    void addListSelectionListener(ListSelectionListener* listener);
    void removeListSelectionListener(ListSelectionListener* listener);
    void addSelectionInterval(uint32_t index0, uint32_t index1);
    void removeSelectionInterval(uint32_t index0, uint32_t index1);
    void setSelectionInterval(uint32_t index0, uint32_t index1);
    void setSelectedIndex(uint32_t index);
    void clearSelection();
    void setSelectionMode(ListSelectionMode mode);
    void setValueIsAdjusting(bool adjusting);
    ListSelectionMode getSelectionMode() const;
    uint32_t getAnchorSelectionIndex() const;
    uint32_t getLeadSelectionIndex() const;
    uint32_t getMinSelectionIndex() const;
    uint32_t getMaxSelectionIndex() const;
    uint32_t getSelectedIndex() const;
    bool isSelectedIndex(uint32_t index) const;
    bool isSelectionEmpty() const;
    bool isValueAdjusting() const;
    // The item at the smallest selected index; null when there is none in the model.
    Object* getSelectedValue() const;
    // The selected indices below the model's size, ascending.
    std::vector<uint32_t> getSelectedIndices() const;
    std::vector<Object*> getSelectedValues() const;
    // Selects exactly these indices (sorted, duplicates dropped).
    void setSelectedIndices(const uint32_t* indices, uint32_t count);
    void setSelectedIndices(const std::vector<uint32_t>& indices);
    void setSelectedValue(Object* item, bool shouldScroll);

    // --- geometry, lookup and visibility ---
    Rectangle getCellBounds(uint32_t index0, uint32_t index1);
    Point indexToLocation(uint32_t index);
    uint32_t locationToIndex(const Point& point);
    void ensureIndexIsVisible(uint32_t index);
    // The first index from start (forward) or from start - 1 (backward) whose text begins with
    // the prefix; util::INVALID_INDEX when none.
    uint32_t getNextMatch(const char* prefix, uint32_t startIndex, Bias bias) const;
    // The first and last cells that show: those meeting the part of the list inside its
    // parent (the whole list without a parent).
    uint32_t getFirstVisibleIndex();
    uint32_t getLastVisibleIndex();

    // --- listener roles ---
    void contentsChanged(ListDataEvent& event) override;
    void intervalAdded(ListDataEvent& event) override;
    void intervalRemoved(ListDataEvent& event) override;
    void valueChanged(ListSelectionEvent& event) override;

private:
    void changed();
    // The list's own area that its parent shows, in the list's coordinates.
    Rectangle getVisibleArea() const;

    util::Ref<ListModel> m_model;
    util::Ref<ListSelectionModel> m_selectionModel;
    util::Ref<ListCellRenderer> m_cellRenderer;
    util::Ref<Object> m_prototypeCellValue;
    util::ListenerList<ListSelectionListener> m_selectionListeners;
    Color m_selectionBackground;
    Color m_selectionForeground;
    int32_t m_fixedCellWidth = -1;
    int32_t m_fixedCellHeight = -1;
    int32_t m_visibleRowCount = -1;
};

} // namespace ui
