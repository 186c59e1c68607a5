/*
 * Drives ListSelectionModel with small operation records and checks the selected intervals, the
 * anchor, the lead and the events sent. apply() turns an Op into one model call, so the case table
 * and the random comparison describe their steps in the same way. The table runs one operation on
 * a prepared model, while the random test feeds one sequence to the model and to ReferenceModel, a
 * plain set of indices, and compares the two after every step. The other tests cover a new model,
 * membership and bounds, a changed invalid index, and listeners that edit or release the model
 * during delivery.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ui/widgets/lists/ListSelectionEvent.h"
#include "ui/widgets/lists/ListSelectionModel.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {
// Shown as [first, last] in failures.
inline void PrintTo(const ListSelectionModel::Interval& i, std::ostream* out)
{
    *out << "[" << i.first << ", " << i.last << "]";
}
} // namespace ui

namespace {

using testsupport::LogCapture;
using ui::ListSelectionModel;
using Interval = ListSelectionModel::Interval;

// The all-ones index, which reads as -1 in the int32_t fields of an event. It is a constant here,
// whereas util::INVALID_INDEX is a variable that one test below reassigns.
constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
constexpr auto MULTIPLE = ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL;
constexpr auto SINGLE = ui::LIST_SELECTION_MODE_SINGLE;
constexpr auto SINGLE_INTERVAL = ui::LIST_SELECTION_MODE_SINGLE_INTERVAL;

// The indices are signed, as in the event, so those above 0x7FFFFFFF appear negative: NONE - 1 is
// recorded as -2.
struct Fired {
    int32_t first;
    int32_t last;
    bool adjusting;
    bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fired& f)
{
    return out << "(" << f.first << ", " << f.last << (f.adjusting ? ", adjusting)" : ")");
}


class Recorder : public ui::ListSelectionListener {
public:
    void valueChanged(ui::ListSelectionEvent& event) override
    {
        // Copies the values during delivery, so a later change of the adjusting flag does not
        // alter what was recorded.
        fired.push_back({event.getFirstIndex(), event.getLastIndex(), event.getValueIsAdjusting()});
        sources.push_back(event.getSource());
    }
    std::vector<Fired> fired;
    std::vector<ui::Object*> sources;
};

// The order and the count matter: describe() indexes its names by these values and the random test
// draws a kind with % 10. A new kind needs a change there and in both apply() functions.
enum class Kind { Set, Add, Remove, Clear, Anchor, Lead, Mode, Adjusting, Insert, RemoveIndices };

// The meaning of the fields depends on the kind. Interval operations use a and b as index0 and
// index1, Mode keeps its value in a, Adjusting uses only flag, and Insert reads a as index, b as
// length and flag as before.
struct Op {
    Kind kind;
    uint32_t a = 0;
    uint32_t b = 0;
    bool flag = false;
};

// The arguments are not sorted, because their order counts: in the interval modes index0 becomes
// the anchor and index1 the lead, so set(8, 6) selects 6 to 8 with anchor 8 and lead 6.
Op set(uint32_t a, uint32_t b) { return {Kind::Set, a, b}; }
Op add(uint32_t a, uint32_t b) { return {Kind::Add, a, b}; }
Op remove(uint32_t a, uint32_t b) { return {Kind::Remove, a, b}; }
Op clear() { return {Kind::Clear}; }
Op anchor(uint32_t a) { return {Kind::Anchor, a}; }
Op lead(uint32_t a) { return {Kind::Lead, a}; }
// Takes values outside the enumeration too, which the "bad mode" case uses.
Op mode(ui::ListSelectionMode m) { return {Kind::Mode, static_cast<uint32_t>(m)}; }
Op adjusting(bool b) { return {Kind::Adjusting, 0, 0, b}; }
Op insert(uint32_t index, uint32_t length, bool before) { return {Kind::Insert, index, length, before}; }
Op removeIndices(uint32_t a, uint32_t b) { return {Kind::RemoveIndices, a, b}; }

void apply(ListSelectionModel& model, const Op& op)
{
    switch (op.kind) {
    case Kind::Set: model.setSelectionInterval(op.a, op.b); break;
    case Kind::Add: model.addSelectionInterval(op.a, op.b); break;
    case Kind::Remove: model.removeSelectionInterval(op.a, op.b); break;
    case Kind::Clear: model.clearSelection(); break;
    case Kind::Anchor: model.setAnchorSelectionIndex(op.a); break;
    case Kind::Lead: model.setLeadSelectionIndex(op.a); break;
    case Kind::Mode: model.setSelectionMode(static_cast<ui::ListSelectionMode>(op.a)); break;
    case Kind::Adjusting: model.setValueIsAdjusting(op.flag); break;
    case Kind::Insert: model.insertIndexInterval(op.a, op.b, op.flag); break;
    case Kind::RemoveIndices: model.removeIndexInterval(op.a, op.b); break;
    }
}

TEST(ListSelectionModelTest, NewModel)
{
    const util::Ref<ListSelectionModel> model = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
    EXPECT_EQ(model->getSelectionMode(), SINGLE);
    EXPECT_TRUE(model->isSelectionEmpty());
    EXPECT_EQ(model->getMinSelectionIndex(), NONE);
    EXPECT_EQ(model->getMaxSelectionIndex(), NONE);
    EXPECT_EQ(model->getAnchorSelectionIndex(), NONE);
    EXPECT_EQ(model->getLeadSelectionIndex(), NONE);
    EXPECT_FALSE(model->isValueAdjusting());
}

// One operation after a set-up, in a mode: the selection, anchor, lead and the events it sends.
TEST(ListSelectionModelTest, OperationsInEveryMode)
{
    // The set-up runs before the recorder is attached, so fired lists the events of op alone. The
    // selection, anchor and lead are the state after op.
    struct Case {
        const char* name;
        ui::ListSelectionMode mode;
        std::vector<Op> setup;
        Op op;
        std::vector<Interval> selection;
        uint32_t anchor, lead;
        std::vector<Fired> fired;
    };
    // Events give the span an operation touched, not the exact difference: adding 0 to 20 over
    // 2-3, 6-7 and 10-11 sends (0, 20). Inserting or removing indices sends none. In "insert
    // pushes past the top", 10 moves by 0x80000000 to 0x8000000A, while the interval's end stops
    // at the top index and the lead, pushed out as well, becomes invalid.
    const Case cases[] = {
        // single
        {"single set keeps index1", SINGLE, {}, set(2, 5), {{5, 5}}, 5, 5, {{5, 5, false}}},
        {"single set of the same index sends nothing", SINGLE, {set(2, 5), anchor(7)}, set(1, 5), {{5, 5}}, 7, 5, {}},
        {"single add replaces", SINGLE, {set(3, 3)}, add(2, 8), {{8, 8}}, 8, 8, {{8, 8, false}}},
        {"single remove", SINGLE, {set(5, 5)}, remove(5, 5), {}, 5, 5, {{5, 5, false}}},
        {"clear leaves anchor and lead at the ends", SINGLE, {set(4, 4)}, clear(), {}, 4, 4, {{4, 4, false}}},
        {"clear of nothing", SINGLE, {}, clear(), {}, NONE, NONE, {}},
        {"invalid index0", SINGLE, {set(1, 1)}, set(NONE, 3), {{1, 1}}, 1, 1, {}},
        {"invalid index1", MULTIPLE, {set(1, 1)}, add(3, NONE), {{1, 1}}, 1, 1, {}},
        {"remove with an invalid index", MULTIPLE, {set(1, 1)}, remove(NONE, 1), {{1, 1}}, 1, 1, {}},
        {"to single keeps the lead", MULTIPLE, {set(2, 5)}, mode(SINGLE), {{5, 5}}, 5, 5, {{5, 5, false}}},
        {"to single without a lead", MULTIPLE, {}, mode(SINGLE), {}, NONE, NONE, {}},
        // single interval
        {"extension at the end", SINGLE_INTERVAL, {set(2, 5)}, add(5, 8), {{2, 8}}, 2, 8, {{2, 8, false}}},
        {"extension at the end, reversed", SINGLE_INTERVAL, {set(2, 5)}, add(8, 5), {{2, 8}}, 2, 8, {{2, 8, false}}},
        {"extension at the start", SINGLE_INTERVAL, {set(2, 5)}, add(0, 2), {{0, 5}}, 0, 5, {{0, 5, false}}},
        {"disjoint interval replaces", SINGLE_INTERVAL, {set(2, 5)}, add(6, 8), {{6, 8}}, 6, 8, {{6, 8, false}}},
        {"overlap without a shared end replaces", SINGLE_INTERVAL, {set(2, 5)}, add(4, 7), {{4, 7}}, 4, 7,
         {{4, 7, false}}},
        {"empty: add is set", SINGLE_INTERVAL, {}, add(7, 3), {{3, 7}}, 3, 7, {{3, 7, false}}},
        {"cut inside runs to the end", SINGLE_INTERVAL, {set(2, 5)}, remove(3, 3), {{2, 2}}, 3, 3, {{3, 5, false}}},
        {"cut at the end", SINGLE_INTERVAL, {set(2, 5)}, remove(5, 6), {{2, 4}}, 5, 6, {{5, 6, false}}},
        {"cut at the start", SINGLE_INTERVAL, {set(2, 5)}, remove(1, 3), {{4, 5}}, 1, 3, {{1, 3, false}}},
        {"removing nothing moves anchor and lead", SINGLE_INTERVAL, {set(2, 5)}, remove(9, 7), {{2, 5}}, 9, 7, {}},
        {"to single interval from anchor to lead", MULTIPLE, {set(2, 3), add(8, 6)}, mode(SINGLE_INTERVAL), {{6, 8}}, 8,
         6, {{6, 8, false}}},
        // multiple intervals
        {"second interval", MULTIPLE, {set(2, 5)}, add(8, 9), {{2, 5}, {8, 9}}, 8, 9, {{8, 9, false}}},
        {"adding what is selected only moves anchor and lead", MULTIPLE, {set(2, 5), add(8, 9)}, add(3, 4),
         {{2, 5}, {8, 9}}, 3, 4, {}},
        {"adding the gap joins", MULTIPLE, {set(2, 5), add(8, 9)}, add(7, 6), {{2, 9}}, 7, 6, {{6, 7, false}}},
        {"adding over several", MULTIPLE, {set(2, 3), add(6, 7), add(10, 11)}, add(0, 20), {{0, 20}}, 0, 20,
         {{0, 20, false}}},
        {"removing across intervals", MULTIPLE, {set(2, 5), add(8, 9)}, remove(3, 8), {{2, 2}, {9, 9}}, 3, 8,
         {{3, 8, false}}},
        {"removing from the middle splits", MULTIPLE, {set(0, 9)}, remove(4, 5), {{0, 3}, {6, 9}}, 4, 5,
         {{4, 5, false}}},
        {"multiple keeps the selection on the mode change", SINGLE_INTERVAL, {set(2, 5)}, mode(MULTIPLE), {{2, 5}}, 2, 5,
         {}},
        {"set of the same interval", MULTIPLE, {set(2, 5), add(5, 3)}, set(2, 5), {{2, 5}}, 5, 3, {}},
        {"set replaces several intervals, event for the new one", MULTIPLE, {set(0, 1), add(5, 6)}, set(3, 3),
         {{3, 3}}, 3, 3, {{3, 3, false}}},
        {"half the index space", MULTIPLE, {}, set(0, 0x7FFFFFFF), {{0, 0x7FFFFFFF}}, 0, 0x7FFFFFFF,
         {{0, 0x7FFFFFFF, false}}},
        {"up to the last index below the invalid one", MULTIPLE, {set(0, 0)}, add(NONE - 1, 1), {{0, NONE - 1}},
         NONE - 1, 1, {{1, -2, false}}},
        // anchor and lead
        {"anchor from invalid", MULTIPLE, {}, anchor(4), {}, 4, NONE, {{4, 4, false}}},
        {"anchor to invalid", MULTIPLE, {anchor(4)}, anchor(NONE), {}, NONE, NONE, {{4, 4, false}}},
        {"anchor moved", MULTIPLE, {anchor(7)}, anchor(3), {}, 3, NONE, {{3, 7, false}}},
        {"same anchor", MULTIPLE, {anchor(7)}, anchor(7), {}, 7, NONE, {}},
        {"lead to an unselected index", MULTIPLE, {set(2, 5)}, lead(8), {}, 2, 8, {{2, 8, false}}},
        {"lead to a selected index", MULTIPLE, {set(2, 5)}, lead(3), {{2, 3}}, 2, 3, {{2, 5, false}, {2, 3, false}}},
        {"lead in single mode", SINGLE, {set(2, 2)}, lead(6), {}, 2, 6, {{2, 6, false}}},
        {"lead without an anchor", MULTIPLE, {}, lead(6), {}, NONE, 6, {}},
        {"same lead", MULTIPLE, {set(2, 5)}, lead(5), {{2, 5}}, 2, 5, {}},
        // adjusting
        {"adjusting on: the smaller of anchor and lead", MULTIPLE, {set(8, 6)}, adjusting(true), {{6, 8}}, 8, 6,
         {{6, 6, true}}},
        {"adjusting without anchor and lead", MULTIPLE, {}, adjusting(true), {}, NONE, NONE, {{-1, -1, true}}},
        {"adjusting off", MULTIPLE, {set(3, 4), adjusting(true)}, adjusting(false), {{3, 4}}, 3, 4, {{3, 3, false}}},
        {"adjusting unchanged", MULTIPLE, {adjusting(true)}, adjusting(true), {}, NONE, NONE, {}},
        {"events carry the flag", MULTIPLE, {adjusting(true)}, add(1, 1), {{1, 1}}, 1, 1, {{1, 1, true}}},
        {"bad mode", MULTIPLE, {set(1, 2)}, mode(static_cast<ui::ListSelectionMode>(7)), {{1, 2}}, 1, 2, {}},
        // the items under the selection change
        {"insert before a selected index", MULTIPLE, {add(2, 2), add(5, 5)}, insert(3, 2, true), {{2, 2}, {7, 7}}, 7,
         7, {}},
        {"insert after a selected index", MULTIPLE, {add(2, 2), add(5, 5)}, insert(2, 2, false), {{2, 4}, {7, 7}}, 7,
         7, {}},
        {"insert inside an interval", MULTIPLE, {set(2, 5)}, insert(3, 2, true), {{2, 7}}, 2, 7, {}},
        {"insert in single mode does not grow", SINGLE, {set(2, 2)}, insert(2, 3, false), {{2, 2}}, 2, 2, {}},
        {"insert of nothing", MULTIPLE, {set(2, 5)}, insert(3, 0, true), {{2, 5}}, 2, 5, {}},
        {"insert pushes past the top", MULTIPLE, {set(10, NONE - 1)}, insert(5, 0x80000000u, true),
         {{0x8000000Au, NONE}}, 0x8000000Au, NONE, {}},
        {"insert after the top index", MULTIPLE, {set(1, 2)}, insert(NONE, 5, false), {{1, 2}}, 1, 2, {}},
        {"remove indices, anchor above", MULTIPLE, {add(0, 0), add(2, 2), add(6, 6)}, removeIndices(1, 3),
         {{0, 0}, {3, 3}}, 3, 3, {}},
        {"remove indices, anchor inside", MULTIPLE, {add(0, 0), add(6, 6), add(2, 2)}, removeIndices(3, 1),
         {{0, 0}, {3, 3}}, NONE, NONE, {}},
        {"remove indices, lead inside", MULTIPLE, {add(0, 0), add(6, 2)}, removeIndices(1, 3), {{0, 3}}, NONE, NONE,
         {}},
        {"remove indices joins neighbours", MULTIPLE, {set(0, 1), add(4, 5)}, removeIndices(2, 3), {{0, 3}}, 2, 3, {}},
        {"remove every index", MULTIPLE, {set(0, 9)}, removeIndices(0, NONE - 1), {}, NONE, NONE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const util::Ref<ListSelectionModel> model = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
        // Captures from before the set-up, so a message logged by a set-up step would also break
        // the count below.
        LogCapture log;
        model->setSelectionMode(c.mode);
        for (const Op& op : c.setup) {
            apply(*model, op);
        }
        Recorder recorder;
        model->addListSelectionListener(&recorder);
        apply(*model, c.op);
        // The recorder is declared after the model and is destroyed first, so it is detached here.
        model->removeListSelectionListener(&recorder);
        EXPECT_EQ(model->getIntervals(), c.selection);
        EXPECT_EQ(model->getAnchorSelectionIndex(), c.anchor);
        EXPECT_EQ(model->getLeadSelectionIndex(), c.lead);
        EXPECT_EQ(recorder.fired, c.fired);
        for (ui::Object* source : recorder.sources) {
            EXPECT_EQ(source, model.get());
        }
        // Only the mode value outside the three valid ones logs a message. Calls with an invalid
        // index are ignored silently.
        EXPECT_EQ(log.take().size(), c.op.kind == Kind::Mode && c.op.a >= 3 ? 1u : 0u);
    }
}

TEST(ListSelectionModelTest, MembershipAndBoundsFollowTheIntervals)
{
    const util::Ref<ListSelectionModel> model = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
    model->setSelectionMode(MULTIPLE);
    model->setSelectionInterval(3, 5);
    model->addSelectionInterval(9, 9);
    // This interval starts below 0x7FFFFFFF and ends above it, so a signed comparison of indices
    // would give wrong answers here. The cases probe both sides of each interval's edges.
    model->addSelectionInterval(0x7FFFFFF0, NONE - 1);
    const struct {
        uint32_t index;
        bool selected;
    } cases[] = {{0, false}, {2, false}, {3, true}, {5, true}, {6, false}, {8, false}, {9, true}, {10, false},
                 {0x7FFFFFEF, false}, {0x7FFFFFF0, true}, {NONE - 1, true}, {NONE, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(model->isSelectedIndex(c.index), c.selected) << c.index;
    }
    EXPECT_EQ(model->getMinSelectionIndex(), 3u);
    EXPECT_EQ(model->getMaxSelectionIndex(), NONE - 1);
    EXPECT_FALSE(model->isSelectionEmpty());
}

// What a script may do: another invalid index makes the all-ones index a real one.
TEST(ListSelectionModelTest, TheInvalidIndexIsReadAtEachCall)
{
    // Restored at the end of the test. A failing ASSERT in between would return early and leave
    // 100 in place for later tests, so keep to EXPECT here.
    const uint32_t saved = util::INVALID_INDEX;
    util::INVALID_INDEX = 100;
    {
        const util::Ref<ListSelectionModel> model = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
        EXPECT_EQ(model->getAnchorSelectionIndex(), 100u);
        model->setSelectionMode(MULTIPLE);
        // 100 now counts as invalid, so the call is ignored, although it would be an ordinary
        // index otherwise.
        model->setSelectionInterval(100, 3);
        EXPECT_TRUE(model->isSelectionEmpty());
        model->setSelectionInterval(NONE - 1, NONE);
        EXPECT_EQ(model->getIntervals(), (std::vector<Interval>{{NONE - 1, NONE}}));
        // Shifts everything up by one: NONE - 1 becomes NONE, and the old NONE has no place left.
        // The anchor follows to NONE, and the lead, which was on NONE, falls back to the current
        // invalid index.
        model->insertIndexInterval(0, 1, true);
        EXPECT_EQ(model->getIntervals(), (std::vector<Interval>{{NONE, NONE}}));
        EXPECT_EQ(model->getAnchorSelectionIndex(), NONE);
        EXPECT_EQ(model->getLeadSelectionIndex(), 100u) << "the top index pushed out becomes the invalid index";
    }
    util::INVALID_INDEX = saved;
}

// A listener that changes the selection again, or drops the model, while an event is delivered.
class Meddler : public ui::ListSelectionListener {
public:
    void valueChanged(ui::ListSelectionEvent& event) override
    {
        auto* model = static_cast<ListSelectionModel*>(event.getSource());
        ++calls;
        // Only the first call edits the model, which keeps the nested event from recursing
        // further. Removing the indices sends nothing, while adding 7 calls this method again
        // before the first call returns.
        if (calls == 1) {
            model->removeIndexInterval(0, 1000);
            model->addSelectionInterval(7, 7);
        }
        // The nested call gets here first, so the reference is released while two deliveries are
        // still in progress. The pointer is then cleared so that it is released only once.
        if (owned != nullptr) {
            util::release(owned);
            owned = nullptr;
        }
    }
    int calls = 0;
    // A reference handed over by the test, which this listener gives up during delivery.
    ListSelectionModel* owned = nullptr;
};

TEST(ListSelectionModelTest, ListenersMayChangeOrDropTheModel)
{
    // Held by a raw pointer, because the listener releases the only reference. The test must not
    // touch the model after setLeadSelectionIndex.
    auto* model = new ListSelectionModel();
    model->setSelectionMode(MULTIPLE);
    model->setSelectionInterval(2, 5);
    Meddler meddler;
    meddler.owned = model;
    model->addListSelectionListener(&meddler);
    // The lead moves through two steps; the first event drops the model's only reference.
    model->setLeadSelectionIndex(3);
    // The removal in the first step makes one call and the listener's own add makes a second,
    // nested one.
    EXPECT_GE(meddler.calls, 2);
}

// The selection written the plain way, as a set of single indices: an independent reference over
// a small index range. Every operation in every mode gives the same selection, anchor, lead and
// events as the model's intervals.
class ReferenceModel {
public:
    // Ordered, so min() and max() are its two ends and a walk over it meets the indices in
    // ascending order.
    std::set<uint32_t> selected;
    ui::ListSelectionMode mode = SINGLE;
    uint32_t anchor = NONE, lead = NONE;
    bool adjusting = false;
    std::vector<Fired> fired;

    // Reads the adjusting flag at the time of the call, so setAdjusting must store the new value
    // before it fires.
    void fire(uint32_t a, uint32_t b) { fired.push_back({int32_t(a), int32_t(b), adjusting}); }
    uint32_t min() const { return selected.empty() ? NONE : *selected.begin(); }
    uint32_t max() const { return selected.empty() ? NONE : *selected.rbegin(); }
    void set(uint32_t i0, uint32_t i1)
    {
        // Besides ignoring invalid input, this keeps hi below the largest uint32_t. With hi at
        // that value, i <= hi would always hold and the loop below would not end.
        if (i0 == NONE || i1 == NONE) return;
        if (mode == SINGLE) i0 = i1;
        const uint32_t lo = std::min(i0, i1), hi = std::max(i0, i1);
        std::set<uint32_t> candidate;
        for (uint32_t i = lo; i <= hi; ++i) candidate.insert(i);
        // Setting what is already selected also leaves the anchor and lead alone: with 2 to 5
        // selected, anchor 5 and lead 3, set(2, 5) changes nothing.
        if (candidate == selected) return;
        selected = candidate;
        anchor = i0;
        lead = i1;
        // The event covers the new interval only. Replacing 0-1 and 5-6 by 3 sends (3, 3).
        fire(lo, hi);
    }
    void add(uint32_t i0, uint32_t i1)
    {
        if (i0 == NONE || i1 == NONE) return;
        const uint32_t lo = std::min(i0, i1), hi = std::max(i0, i1);
        if (mode == SINGLE) return set(i0, i1);
        if (mode == SINGLE_INTERVAL) {
            // Passes the sorted ends, so add(7, 3) on an empty selection gives anchor 3 and lead
            // 7, unlike the multiple mode, which keeps the caller's order.
            if (selected.empty()) return set(lo, hi);
            // The selection grows only when the new interval shares an end index with it. With 2
            // to 5 selected, add(5, 8) gives 2 to 8, but add(6, 8) is merely adjacent and replaces
            // it.
            if (lo == max()) return set(min(), hi);
            if (hi == min()) return set(lo, max());
            return set(lo, hi);
        }
        bool added = false;
        // insert().second is true for an index that was not there yet, so added tells whether
        // anything changed.
        for (uint32_t i = lo; i <= hi; ++i) added |= selected.insert(i).second;
        // The anchor and lead move even if all the indices were selected already; only the event
        // depends on a change.
        anchor = i0;
        lead = i1;
        if (added) fire(lo, hi);
    }
    void remove(uint32_t i0, uint32_t i1)
    {
        if (i0 == NONE || i1 == NONE) return;
        const uint32_t lo = std::min(i0, i1);
        uint32_t hi = std::max(i0, i1);
        // A cut strictly inside would leave two intervals, which this mode does not allow, so it
        // runs to the end. Removing 3 from 2 to 5 leaves only 2 and sends (3, 5), while the anchor
        // and lead are still 3.
        if (mode == SINGLE_INTERVAL && !selected.empty() && min() < lo && max() > hi) hi = max();
        bool removed = false;
        for (uint32_t i = lo; i <= hi; ++i) removed |= selected.erase(i) > 0;
        anchor = i0;
        lead = i1;
        if (removed) fire(lo, hi);
    }
    void clear()
    {
        // Going through remove() moves the anchor to the smallest selected index and the lead to
        // the largest. With nothing selected, both stay as they are.
        if (!selected.empty()) remove(min(), max());
    }
    void setAnchor(uint32_t a)
    {
        if (a == anchor) return;
        const uint32_t old = anchor;
        anchor = a;
        // An invalid end is left out of the event: from NONE to 4 sends (4, 4), and from 7 to 3
        // sends (3, 7).
        if (old == NONE) fire(a, a);
        else if (a == NONE) fire(old, old);
        else fire(std::min(old, a), std::max(old, a));
    }
    void setLead(uint32_t a)
    {
        if (a == lead) return;
        // Saved first, because add() and remove() overwrite both members.
        const uint32_t oldAnchor = anchor, oldLead = lead;
        // An unselected target deselects from the anchor to it. With 2 to 5 selected and anchor 2,
        // lead 8 adds nothing new, then removes 2 to 8 and sends (2, 8).
        if (!selected.count(a)) {
            add(oldAnchor, oldLead);
            remove(oldAnchor, a);
        } else {
            // A selected target moves the end of the interval in two steps, each with its own
            // event. With 2 to 5 selected, lead 3 removes 2 to 5 and then adds 2 to 3.
            remove(oldAnchor, oldLead);
            add(oldAnchor, a);
        }
        // Needed when the anchor is invalid: add() and remove() then return early, yet the lead
        // still moves.
        lead = a;
    }
    void setMode(ui::ListSelectionMode m)
    {
        // Stored before set() is called, since set() reads the mode. If the lead is NONE, set()
        // returns early and the selection stays.
        mode = m;
        if (m == SINGLE_INTERVAL) set(anchor, lead);
        else if (m == SINGLE) set(lead, lead);
    }
    void setAdjusting(bool b)
    {
        if (b == adjusting) return;
        adjusting = b;
        // NONE is the largest value, so the minimum picks the valid one if only one is set. With
        // neither set, the event carries -1 for both.
        const uint32_t i = std::min(anchor, lead);
        fire(i, i);
    }
    void insert(uint32_t index, uint32_t length, bool before)
    {
        // Read before the shift, because the new indices take over the state of the index they are
        // inserted next to.
        const bool was = selected.count(index) > 0;
        const uint32_t start = before ? index : index + 1;
        std::set<uint32_t> moved;
        // With 2 to 5 selected, inserting 2 before 3 moves 3, 4, 5 to 5, 6, 7, and the fill below
        // adds 3 and 4, giving 2 to 7. There is no guard against overflow, which the small indices
        // of the random test do not reach.
        for (uint32_t i : selected) moved.insert(i >= start ? i + length : i);
        if (was && mode != SINGLE) {
            for (uint32_t i = start; i < start + length; ++i) moved.insert(i);
        }
        selected = moved;
        if (anchor != NONE && anchor >= start) anchor += length;
        if (lead != NONE && lead >= start) lead += length;
    }
    void removeIndices(uint32_t i0, uint32_t i1)
    {
        if (i0 == NONE || i1 == NONE) return;
        const uint32_t lo = std::min(i0, i1), hi = std::max(i0, i1), n = hi - lo + 1;
        std::set<uint32_t> kept;
        // Removing 1 to 3 from 0, 2, 6 gives n = 3: 0 stays, 2 is dropped and 6 becomes 3.
        for (uint32_t i : selected) {
            if (i < lo) kept.insert(i);
            else if (i > hi) kept.insert(i - n);
        }
        selected = kept;
        for (uint32_t* p : {&anchor, &lead}) {
            if (*p == NONE) continue;
            // Either end inside the removed range invalidates both. With anchor 6, lead 2 and 1 to
            // 3 removed, the anchor first moves to 3 and is then cleared together with the lead.
            if (*p >= lo && *p <= hi) anchor = lead = NONE;
            else if (*p > hi) *p -= n;
        }
    }
    void apply(const Op& op)
    {
        switch (op.kind) {
        case Kind::Set: set(op.a, op.b); break;
        case Kind::Add: add(op.a, op.b); break;
        case Kind::Remove: remove(op.a, op.b); break;
        case Kind::Clear: clear(); break;
        case Kind::Anchor: setAnchor(op.a); break;
        case Kind::Lead: setLead(op.a); break;
        case Kind::Mode: setMode(static_cast<ui::ListSelectionMode>(op.a)); break;
        case Kind::Adjusting: setAdjusting(op.flag); break;
        case Kind::Insert: insert(op.a, op.b, op.flag); break;
        case Kind::RemoveIndices: removeIndices(op.a, op.b); break;
        }
    }
};

std::string describe(const Op& op)
{
    static const char* const names[] = {"set", "add", "remove", "clear", "anchor", "lead", "mode", "adjusting",
                                        "insert", "removeIndices"};
    // Prints all the fields whatever the kind, so a history can be turned back into a sequence of
    // operations.
    return std::string(names[static_cast<int>(op.kind)]) + "(" + std::to_string(op.a) + ", " + std::to_string(op.b) +
           ", " + (op.flag ? "true" : "false") + ")";
}

TEST(ListSelectionModelTest, AgreesWithASetOfIndices)
{
    // A fixed seed gives the same sequences on every run, so a failure can be repeated.
    std::mt19937 random(20261213);
    auto index = [&random]() -> uint32_t {
        // Draws 0 to 23 or, one time in 25, the invalid index. The small range makes overlaps and
        // shared ends frequent.
        const uint32_t r = random() % 25;
        return r == 24 ? NONE : r;
    };
    for (int run = 0; run < 300; ++run) {
        const util::Ref<ListSelectionModel> model = util::Ref<ListSelectionModel>::adopt(new ListSelectionModel());
        Recorder recorder;
        model->addListSelectionListener(&recorder);
        ReferenceModel reference;
        std::string history;
        for (int step = 0; step < 40; ++step) {
            // A braced list is evaluated from left to right, so the draws are made in a fixed
            // order.
            Op op{static_cast<Kind>(random() % 10), index(), index(), random() % 2 == 0};
            if (op.kind == Kind::Mode) {
                // Keeps to the three valid modes, because ReferenceModel stores any value it is
                // given while the model refuses bad ones.
                op.a = random() % 3;
            } else if (op.kind == Kind::Insert) {
                // Turns NONE into 15, since index + 1 would wrap to 0 in the reference. A length
                // of 0 stays possible.
                op.a %= 24;
                op.b = random() % 4;
            }
            history += describe(op) + " ";
            apply(*model, op);
            reference.apply(op);
            std::vector<Interval> expected;
            for (uint32_t i : reference.selected) {
                // Joins neighbouring indices into intervals as the model reports them: 2, 3, 5
                // becomes [2, 3] and [5, 5].
                if (!expected.empty() && expected.back().last + 1 == i) {
                    expected.back().last = i;
                } else {
                    expected.push_back({i, i});
                }
            }
            // ASSERT ends the test at the first difference, so the last entry of the history is
            // the operation that caused it.
            ASSERT_EQ(model->getIntervals(), expected) << history;
            ASSERT_EQ(model->getAnchorSelectionIndex(), reference.anchor) << history;
            ASSERT_EQ(model->getLeadSelectionIndex(), reference.lead) << history;
            ASSERT_EQ(model->isValueAdjusting(), reference.adjusting) << history;
            // Both lists grow over the whole run, so this also catches extra, missing or reordered
            // events.
            ASSERT_EQ(recorder.fired, reference.fired) << history;
            ASSERT_EQ(model->getSelectionMode(), reference.mode) << history;
        }
    }
}

} // namespace
