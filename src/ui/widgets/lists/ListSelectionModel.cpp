/*
 * Keeps the selected indices as a sorted vector of inclusive intervals with at least one
 * unselected index between neighbours, plus an anchor and a lead for the ends of the range last
 * worked on. Calls that change the selection sort their two indices, apply the selection mode,
 * edit the vector and then report the touched range through fireValueChanged. insertIndexInterval
 * and removeIndexInterval instead renumber the intervals when rows come and go, and send no event.
 * The binary searches rely on the order and the gaps, so code that edits m_intervals has to keep
 * both.
 */
#include "ui/widgets/lists/ListSelectionModel.h"

#include <algorithm>
#include <limits>

#include "ui/widgets/lists/ListSelectionEvent.h"
#include "util/Log.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

// Held in 64 bits so that sums of 32-bit indices can be compared with it before they are narrowed.
constexpr uint64_t TOP = std::numeric_limits<uint32_t>::max();

using Interval = ListSelectionModel::Interval;

// The interval moved up by length; false when it falls entirely past the top index.
bool shiftUp(Interval& interval, uint32_t length)
{
    const uint64_t first = uint64_t(interval.first) + length;
    if (first > TOP) {
        return false;
    }
    interval.first = static_cast<uint32_t>(first);
    // The lower end still fits here, so an upper end that passes the top is cut back to it and the
    // rest of the interval survives.
    interval.last = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(interval.last) + length, TOP));
    return true;
}

// Appends, joining the interval to the last one when they touch.
void append(std::vector<Interval>& intervals, const Interval& interval)
{
    // Intervals must arrive in ascending order, as only the last one is looked at. The sum is
    // 64-bit because last may be the top index, where a 32-bit + 1 would wrap to 0.
    if (!intervals.empty() && uint64_t(intervals.back().last) + 1 >= interval.first) {
        intervals.back().last = std::max(intervals.back().last, interval.last);
        return;
    }
    intervals.push_back(interval);
}

} // namespace

ListSelectionModel::ListSelectionModel() : m_anchor(util::INVALID_INDEX), m_lead(util::INVALID_INDEX) {}

ListSelectionModel::~ListSelectionModel() = default;

void ListSelectionModel::addListSelectionListener(ListSelectionListener* listener)
{
    m_listeners.addListener(listener);
}

void ListSelectionModel::removeListSelectionListener(ListSelectionListener* listener)
{
    m_listeners.removeListener(listener);
}

bool ListSelectionModel::isInvalid(uint32_t index0, uint32_t index1) const
{
    return index0 == util::INVALID_INDEX || index1 == util::INVALID_INDEX;
}

void ListSelectionModel::setSelectionInterval(uint32_t index0, uint32_t index1)
{
    if (isInvalid(index0, index1)) {
        return;
    }
    // Single mode keeps only the second index: a call with 3 and 7 selects 7 and puts both anchor
    // and lead there.
    if (m_mode == LIST_SELECTION_MODE_SINGLE) {
        index0 = index1;
    }
    // Only the interval is sorted. Anchor and lead below keep the caller's order, so 7 then 3
    // selects 3 to 7 with the anchor at 7 and the lead at 3.
    const Interval candidate{std::min(index0, index1), std::max(index0, index1)};
    // The same selection again sends no event and leaves anchor and lead where they were.
    if (m_intervals.size() == 1 && m_intervals.front() == candidate) {
        return;
    }
    m_intervals.assign(1, candidate);
    m_anchor = index0;
    m_lead = index1;
    fireValueChanged(candidate.first, candidate.last);
}

void ListSelectionModel::addSelectionInterval(uint32_t index0, uint32_t index1)
{
    if (isInvalid(index0, index1)) {
        return;
    }
    const uint32_t lo = std::min(index0, index1);
    const uint32_t hi = std::max(index0, index1);
    switch (m_mode) {
    case LIST_SELECTION_MODE_SINGLE:
        setSelectionInterval(index0, index1);
        return;
    // One interval has to remain, so a new range extends the old one only when it shares an end
    // index with it, and replaces it otherwise. With 2 to 5 selected, adding 5 to 8 gives 2 to 8,
    // while adding 7 to 8 leaves just 7 to 8.
    case LIST_SELECTION_MODE_SINGLE_INTERVAL:
        if (isSelectionEmpty()) {
            setSelectionInterval(lo, hi);
        } else if (lo == getMaxSelectionIndex()) {
            setSelectionInterval(getMinSelectionIndex(), hi);
        } else if (hi == getMinSelectionIndex()) {
            setSelectionInterval(lo, getMaxSelectionIndex());
        } else {
            setSelectionInterval(lo, hi);
        }
        return;
    default: {
        // Anchor and lead move even when the whole range was selected already; the event is sent
        // only if the intervals changed, and after both are set, so listeners see the new state.
        const bool added = add(lo, hi);
        m_anchor = index0;
        m_lead = index1;
        if (added) {
            fireValueChanged(lo, hi);
        }
        return;
    }
    }
}

void ListSelectionModel::removeSelectionInterval(uint32_t index0, uint32_t index1)
{
    if (isInvalid(index0, index1)) {
        return;
    }
    const uint32_t lo = std::min(index0, index1);
    uint32_t hi = std::max(index0, index1);
    // Cutting out the middle would leave two intervals, which this mode forbids, so everything
    // from lo upwards goes. With 2 to 9 selected, removing 4 to 5 raises hi to 9 and leaves 2 to
    // 3.
    if (m_mode == LIST_SELECTION_MODE_SINGLE_INTERVAL && !isSelectionEmpty() && getMinSelectionIndex() < lo &&
        getMaxSelectionIndex() > hi) {
        hi = getMaxSelectionIndex();
    }
    const bool removed = remove(lo, hi);
    m_anchor = index0;
    m_lead = index1;
    if (removed) {
        fireValueChanged(lo, hi);
    }
}

// Removes the whole span between the lowest and highest selected index, gaps included. The anchor
// therefore ends on the old minimum and the lead on the old maximum, not on the invalid index.
void ListSelectionModel::clearSelection()
{
    if (!isSelectionEmpty()) {
        removeSelectionInterval(getMinSelectionIndex(), getMaxSelectionIndex());
    }
}

// Makes room for length new rows before or after index; the new rows take on the selected state of
// index, except in single mode. With 3 to 6 selected, inserting 2 rows before 4 splits off 3,
// moves 4 to 6 up to 6 to 8, and then add fills in 4 to 5, giving 3 to 8.
void ListSelectionModel::insertIndexInterval(uint32_t index, uint32_t length, bool before)
{
    // Read before the intervals move, since afterwards index may name a different row.
    const bool wasSelected = isSelectedIndex(index);
    const uint64_t start = before ? uint64_t(index) : uint64_t(index) + 1;
    // Past the top index nothing is at or above the insertion point.
    if (start > TOP) {
        return;
    }
    // A zero length has to skip this block: start + length - 1 would fall below start and give add
    // a reversed range.
    if (length > 0) {
        std::vector<Interval> moved;
        moved.reserve(m_intervals.size() + 1);
        for (Interval interval : m_intervals) {
            if (interval.last < start) {
                moved.push_back(interval);
                continue;
            }
            // The interval straddles the insertion point: the part below stays and only the rest
            // is shifted. The subtraction cannot wrap, because first is below start.
            if (interval.first < start) {
                moved.push_back({interval.first, static_cast<uint32_t>(start - 1)});
                interval.first = static_cast<uint32_t>(start);
            }
            if (shiftUp(interval, length)) {
                moved.push_back(interval);
            }
        }
        m_intervals.swap(moved);
        // add is called directly, so anchor and lead are left for the loop below and no event goes
        // out. Single mode skips it, as a second selected row is not allowed there.
        if (wasSelected && m_mode != LIST_SELECTION_MODE_SINGLE) {
            add(static_cast<uint32_t>(start), static_cast<uint32_t>(std::min(start + length - 1, TOP)));
        }
    }
    // An anchor or lead pushed past the top index is lost.
    for (uint32_t* index : {&m_anchor, &m_lead}) {
        if (*index != util::INVALID_INDEX && *index >= start) {
            const uint64_t raised = uint64_t(*index) + length;
            *index = raised > TOP ? util::INVALID_INDEX : static_cast<uint32_t>(raised);
        }
    }
}

// Drops the rows from lo to hi and moves what lies above them down by count. With 2 to 4 and 8 to
// 10 selected, removing 5 to 7 keeps 2 to 4 and turns 8 to 10 into 5 to 7, which append joins into
// 2 to 7.
void ListSelectionModel::removeIndexInterval(uint32_t index0, uint32_t index1)
{
    if (isInvalid(index0, index1)) {
        return;
    }
    const uint32_t lo = std::min(index0, index1);
    const uint32_t hi = std::max(index0, index1);
    const uint64_t count = uint64_t(hi) - lo + 1;
    std::vector<Interval> kept;
    kept.reserve(m_intervals.size() + 1);
    for (const Interval& interval : m_intervals) {
        // An interval can reach out on both sides of the removed rows, so both tests run. Each
        // guards its own arithmetic: first < lo means lo is above 0, and last > hi means hi + 1
        // cannot overflow.
        if (interval.first < lo) {
            append(kept, {interval.first, std::min<uint32_t>(interval.last, lo - 1)});
        }
        if (interval.last > hi) {
            const uint32_t first = std::max<uint32_t>(interval.first, hi + 1);
            append(kept, {static_cast<uint32_t>(first - count), static_cast<uint32_t>(interval.last - count)});
        }
    }
    m_intervals.swap(kept);
    for (uint32_t* index : {&m_anchor, &m_lead}) {
        if (*index == util::INVALID_INDEX) {
            continue;
        }
        // Losing either row clears both, even if the other was outside the removed rows or has
        // already been moved down.
        if (*index >= lo && *index <= hi) {
            m_anchor = util::INVALID_INDEX;
            m_lead = util::INVALID_INDEX;
        } else if (*index > hi) {
            *index = static_cast<uint32_t>(*index - count);
        }
    }
}

// Binary search that depends on the intervals being sorted and disjoint. When no interval starts
// at or before the index there is no predecessor to test, and the answer is false.
bool ListSelectionModel::isSelectedIndex(uint32_t index) const
{
    // The first interval that starts after the index; the one before it may hold the index.
    const auto after = std::upper_bound(m_intervals.begin(), m_intervals.end(), index,
                                        [](uint32_t value, const Interval& interval) { return value < interval.first; });
    return after != m_intervals.begin() && std::prev(after)->last >= index;
}

uint32_t ListSelectionModel::getMinSelectionIndex() const
{
    return m_intervals.empty() ? util::INVALID_INDEX : m_intervals.front().first;
}

uint32_t ListSelectionModel::getMaxSelectionIndex() const
{
    return m_intervals.empty() ? util::INVALID_INDEX : m_intervals.back().last;
}

// Moves the anchor without changing the selection. Listeners get the span between the old and new
// anchor, such as 3 to 8 for a move from 8 to 3; an invalid end is left out of the span.
void ListSelectionModel::setAnchorSelectionIndex(uint32_t index)
{
    const uint32_t old = m_anchor;
    if (index == old) {
        return;
    }
    m_anchor = index;
    if (old == util::INVALID_INDEX) {
        fireValueChanged(index, index);
    } else if (index == util::INVALID_INDEX) {
        fireValueChanged(old, old);
    } else {
        fireValueChanged(std::min(old, index), std::max(old, index));
    }
}

void ListSelectionModel::setLeadSelectionIndex(uint32_t index)
{
    if (index == m_lead) {
        return;
    }
    // A listener may drop the last other reference while the steps run.
    const util::Ref<ListSelectionModel> keep(this);
    // Copied first, because the add and remove calls below overwrite both members.
    const uint32_t anchor = m_anchor;
    const uint32_t oldLead = m_lead;
    if (!isSelectedIndex(index)) {
        addSelectionInterval(anchor, oldLead);
        removeSelectionInterval(anchor, index);
    } else {
        removeSelectionInterval(anchor, oldLead);
        addSelectionInterval(anchor, index);
    }
    // Set here as well, since those calls return early, without storing a lead, when one of their
    // indices is invalid.
    m_lead = index;
}

void ListSelectionModel::setSelectionMode(ListSelectionMode mode)
{
    if (mode < 0 || mode >= LIST_SELECTION_MODE__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ListSelectionModel::setSelectionMode: no selection mode "
                                          << static_cast<int32_t>(mode) << ".";
        return;
    }
    // Stored before the selection is reduced, because setSelectionInterval reads the mode. Single
    // interval mode selects from anchor to lead, and single mode selects the lead alone.
    m_mode = mode;
    if (mode == LIST_SELECTION_MODE_SINGLE_INTERVAL) {
        setSelectionInterval(m_anchor, m_lead);
    } else if (mode == LIST_SELECTION_MODE_SINGLE) {
        setSelectionInterval(m_lead, m_lead);
    }
}

// A change of the flag is itself an event, so a listener that ignored adjusting events gets one
// more with the flag off and can then read the final selection.
void ListSelectionModel::setValueIsAdjusting(bool adjusting)
{
    if (adjusting == m_valueIsAdjusting) {
        return;
    }
    m_valueIsAdjusting = adjusting;
    const uint32_t index = std::min(m_anchor, m_lead);
    fireValueChanged(index, index);
}

// Selects first to last, which must be in order, and returns false if one interval already covers
// them. Touching neighbours are merged to keep the gaps: with 1 to 3 and 5 to 6 selected, adding 4
// finds both and replaces them with 1 to 6.
bool ListSelectionModel::add(uint32_t first, uint32_t last)
{
    // The intervals that overlap or touch first to last: [begin, end).
    const auto begin = std::lower_bound(
        m_intervals.begin(), m_intervals.end(), first,
        [](const Interval& interval, uint32_t value) { return uint64_t(interval.last) + 1 < value; });
    const auto end = std::upper_bound(
        begin, m_intervals.end(), last,
        [](uint32_t value, const Interval& interval) { return uint64_t(value) + 1 < interval.first; });
    // Since neighbours are separated by gaps, a range that is fully selected lies in a single
    // interval, and that can only be the one at begin.
    if (begin != end && begin->first <= first && begin->last >= last) {
        return false;
    }
    Interval joined{first, last};
    if (begin != end) {
        joined.first = std::min(first, begin->first);
        joined.last = std::max(last, std::prev(end)->last);
    }
    const auto at = m_intervals.erase(begin, end);
    m_intervals.insert(at, joined);
    return true;
}

// Deselects first to last, given in order, and returns false if nothing there was selected.
// Removing 3 to 5 from 1 to 8 leaves the pieces 1 to 2 and 6 to 8.
bool ListSelectionModel::remove(uint32_t first, uint32_t last)
{
    // The intervals that overlap first to last: [begin, end).
    const auto begin = std::lower_bound(m_intervals.begin(), m_intervals.end(), first,
                                        [](const Interval& interval, uint32_t value) { return interval.last < value; });
    const auto end = std::upper_bound(begin, m_intervals.end(), last,
                                      [](uint32_t value, const Interval& interval) { return value < interval.first; });
    if (begin == end) {
        return false;
    }
    // However many intervals are hit, only the first can stick out below and only the last above,
    // so two pieces are enough. They are copied before the erase, which invalidates the iterators
    // they are read through.
    Interval pieces[2];
    size_t count = 0;
    if (begin->first < first) {
        pieces[count++] = {begin->first, first - 1};
    }
    if (std::prev(end)->last > last) {
        pieces[count++] = {last + 1, std::prev(end)->last};
    }
    const auto at = m_intervals.erase(begin, end);
    m_intervals.insert(at, pieces, pieces + count);
    return true;
}

// The event lives on the stack for the length of the delivery, so a listener must not keep a
// pointer to it. It holds the adjusting flag as it was when the event was made.
void ListSelectionModel::fireValueChanged(uint32_t first, uint32_t last)
{
    ListSelectionEvent event(this, static_cast<int32_t>(first), static_cast<int32_t>(last), m_valueIsAdjusting);
    m_listeners.deliver([&event](ListSelectionListener* listener) { listener->valueChanged(event); });
}

} // namespace ui
