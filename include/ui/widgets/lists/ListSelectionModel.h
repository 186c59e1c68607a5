#pragma once

#include <cstdint>
#include <vector>

#include "ui/base/Object.h"
#include "ui/widgets/lists/ListSelectionListener.h"
#include "ui/widgets/lists/ListSelectionMode.h"
#include "util/ListenerList.h"

namespace ui {

// The selected indices of a list under a selection mode, with an anchor, a lead and an
// adjusting flag; changes are sent to list-selection listeners as one event each.
//
// The selection is kept as sorted, disjoint, non-adjacent closed intervals, so a selection of
// any width costs one interval: selecting 0 to 2^31 - 1 is as cheap as selecting one index.
// Every operation costs at most a walk over the intervals, never over the indices.
//
// Indices are unsigned; util::INVALID_INDEX (read at each call) makes the operations that take
// indices do nothing. Main thread only.
class ListSelectionModel : public Object {
public:
    // A closed run of selected indices, first <= last.
    struct Interval {
        uint32_t first;
        uint32_t last;
        bool operator==(const Interval&) const = default;
    };

    ListSelectionModel();
    ~ListSelectionModel() override;

    void addListSelectionListener(ListSelectionListener* listener);
    void removeListSelectionListener(ListSelectionListener* listener);

    // Selects exactly lo to hi (index1 alone in single mode); anchor and lead follow unless the
    // selection was already that.
    void setSelectionInterval(uint32_t index0, uint32_t index1);
    // Adds lo to hi as the mode allows (single: a replacement; single interval: an extension at a
    // shared end, else a replacement).
    void addSelectionInterval(uint32_t index0, uint32_t index1);
    // Removes lo to hi; in single-interval mode a cut inside the interval runs to its end.
    void removeSelectionInterval(uint32_t index0, uint32_t index1);
    void clearSelection();
    // Items were inserted at index (before it, or after it): selected indices at or above the
    // insertion point move up by length. Sends nothing.
    void insertIndexInterval(uint32_t index, uint32_t length, bool before);
    // Items index0 to index1 were removed: their selection goes, later indices move down. Sends
    // nothing.
    void removeIndexInterval(uint32_t index0, uint32_t index1);

    bool isSelectedIndex(uint32_t index) const;
    bool isSelectionEmpty() const { return m_intervals.empty(); }
    // util::INVALID_INDEX when nothing is selected.
    uint32_t getMinSelectionIndex() const;
    uint32_t getMaxSelectionIndex() const;

    uint32_t getAnchorSelectionIndex() const { return m_anchor; }
    void setAnchorSelectionIndex(uint32_t index);
    uint32_t getLeadSelectionIndex() const { return m_lead; }
    void setLeadSelectionIndex(uint32_t index);

    ListSelectionMode getSelectionMode() const { return m_mode; }
    // A value outside the three modes is logged and changes nothing.
    void setSelectionMode(ListSelectionMode mode);
    bool isValueAdjusting() const { return m_valueIsAdjusting; }
    void setValueIsAdjusting(bool adjusting);

    // The selection as intervals, ascending. Valid until the next change.
    const std::vector<Interval>& getIntervals() const { return m_intervals; }

private:
    // True when some index of first to last was not selected before.
    bool add(uint32_t first, uint32_t last);
    // True when some index of first to last was selected before.
    bool remove(uint32_t first, uint32_t last);
    bool isInvalid(uint32_t index0, uint32_t index1) const;
    void fireValueChanged(uint32_t first, uint32_t last);

    util::ListenerList<ListSelectionListener> m_listeners;
    std::vector<Interval> m_intervals;
    ListSelectionMode m_mode = LIST_SELECTION_MODE_SINGLE;
    uint32_t m_anchor;
    uint32_t m_lead;
    bool m_valueIsAdjusting = false;
};

} // namespace ui
