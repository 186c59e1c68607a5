/*
 * Tests how a bounded range model clamps its fields and when it tells its listeners. Snapshots of
 * the five fields are compared before and after a setter, while a counting listener logs the
 * source of each event, so a test can tie one call to both its result and its notifications. A
 * table covers chosen clamping cases, a seeded random run mixes setters in arbitrary order, and
 * the last test changes and releases the model from inside its own event.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/widgets/panes/BoundedRangeModel.h"
#include "util/Ref.h"

namespace {

using ui::BoundedRangeModel;

// The defaulted comparison includes the adjusting flag, so a change of that flag alone makes two
// snapshots differ, matching the rule that it fires an event.
struct Fields {
    int32_t value, extent, minimum, maximum;
    bool adjusting;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(const BoundedRangeModel& m)
{
    return {m.getValue(), m.getExtent(), m.getMinimum(), m.getMaximum(), m.getValueIsAdjusting()};
}

std::string describe(const Fields& f)
{
    return "value " + std::to_string(f.value) + " extent " + std::to_string(f.extent) + " minimum "
        + std::to_string(f.minimum) + " maximum " + std::to_string(f.maximum) + (f.adjusting ? " adjusting" : "");
}

// The invariant, with the sums in 64 bits so that the check itself cannot overflow.
void expectInvariant(const BoundedRangeModel& m)
{
    const int64_t value = m.getValue();
    const int64_t extent = m.getExtent();
    EXPECT_LE(m.getMinimum(), value) << describe(fieldsOf(m));
    EXPECT_GE(extent, 0) << describe(fieldsOf(m));
    EXPECT_LE(value + extent, int64_t(m.getMaximum())) << describe(fieldsOf(m));
}

// Logs the source before running the hook, so an event already counts when the hook sets the model
// again and causes a nested one.
struct ChangeCounter : ui::ChangeListener {
    void stateChanged(ui::ChangeEvent& event) override
    {
        sources.push_back(event.getSource());
        // Calling an empty std::function throws, and most tests here leave the hook unset.
        if (onChange) {
            onChange();
        }
    }
    std::vector<ui::Object*> sources;
    std::function<void()> onChange;
};

using Setter = std::function<void(BoundedRangeModel&)>;

TEST(BoundedRangeModel, StartsAtZero)
{
    const auto m = util::Ref<BoundedRangeModel>::adopt(new BoundedRangeModel());
    EXPECT_EQ(fieldsOf(*m), (Fields{0, 0, 0, 0, false}));
}

// From a model over 0..100 with extent 10 (and one with extent 5, value 10 over 0..20).
TEST(BoundedRangeModel, SettersClampInTheirOrder)
{
    // The start must already satisfy the invariant: the loop applies it through setRangeProperties
    // and stops if clamping altered it. The setter must change at least one field, because the
    // loop expects one event.
    struct Case {
        const char* what;
        Fields start;
        Setter set;
        Fields expected;
    };
    // The minimum wins over the maximum, the extent is then fitted to the range, and the value
    // yields last. With 95 in 0..100 and extent 10, the value becomes 100 - 10 = 90. Extent 20 set
    // at value 95 is kept and moves the value to 80. Minimum 50 over 0..20 lifts the maximum to
    // 50, which leaves room only for extent 0 and value 50. In the range from INT32_MIN to -1,
    // extent INT32_MAX just fits, and the value is -1 - INT32_MAX = INT32_MIN. Several rows have a
    // width or sum that does not fit in 32 bits.
    const Case cases[] = {
        {"value past the end", {0, 10, 0, 100, false}, [](auto& m) { m.setValue(95); }, {90, 10, 0, 100, false}},
        {"value below", {20, 10, 0, 100, false}, [](auto& m) { m.setValue(-5); }, {0, 10, 0, 100, false}},
        {"extent beyond the range", {50, 10, 0, 100, false}, [](auto& m) { m.setExtent(200); }, {0, 100, 0, 100, false}},
        {"negative extent", {50, 10, 0, 100, false}, [](auto& m) { m.setExtent(-3); }, {50, 0, 0, 100, false}},
        {"extent pushes the value back", {95, 5, 0, 100, false}, [](auto& m) { m.setExtent(20); }, {80, 20, 0, 100, false}},
        {"maximum below the minimum", {0, 10, 0, 100, false}, [](auto& m) { m.setMaximum(-10); }, {0, 0, 0, 0, false}},
        {"maximum cuts the window", {60, 30, 0, 100, false}, [](auto& m) { m.setMaximum(70); }, {40, 30, 0, 70, false}},
        {"minimum above the maximum", {10, 5, 0, 20, false}, [](auto& m) { m.setMinimum(50); }, {50, 0, 50, 50, false}},
        {"minimum raises the value", {10, 5, 0, 100, false}, [](auto& m) { m.setMinimum(30); }, {30, 5, 30, 100, false}},
        {"contradicting range", {0, 0, 0, 0, false}, [](auto& m) { m.setRangeProperties(500, -7, 40, 10, true); },
            {40, 0, 40, 40, true}},
        {"window wider than the range", {0, 0, 0, 0, false}, [](auto& m) { m.setRangeProperties(-9, 80, 0, 50, false); },
            {0, 50, 0, 50, false}},
        {"whole 32-bit range", {0, 0, 0, 0, false},
            [](auto& m) { m.setRangeProperties(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, false); },
            {0, INT32_MAX, INT32_MIN, INT32_MAX, false}},
        {"extremes reversed", {0, 0, 0, 0, false},
            [](auto& m) { m.setRangeProperties(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, false); },
            {INT32_MAX, 0, INT32_MAX, INT32_MAX, false}},
        {"extent at the top of a negative range", {0, 0, 0, 0, false},
            [](auto& m) { m.setRangeProperties(INT32_MAX, INT32_MAX, INT32_MIN, -1, false); },
            {INT32_MIN, INT32_MAX, INT32_MIN, -1, false}},
        {"maximum to INT32_MIN", {5, 5, -10, 10, false}, [](auto& m) { m.setMaximum(INT32_MIN); }, {-10, 0, -10, -10, false}},
        {"minimum to INT32_MIN", {5, 5, -10, 10, false}, [](auto& m) { m.setMinimum(INT32_MIN); }, {5, 5, INT32_MIN, 10, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = util::Ref<BoundedRangeModel>::adopt(new BoundedRangeModel());
        m->setRangeProperties(c.start.value, c.start.extent, c.start.minimum, c.start.maximum, c.start.adjusting);
        ASSERT_EQ(fieldsOf(*m), c.start) << describe(fieldsOf(*m));
        ChangeCounter counter;
        // Registered only after the start values are in place, so the event from that setup is not
        // counted.
        m->addChangeListener(&counter);
        c.set(*m);
        EXPECT_EQ(fieldsOf(*m), c.expected) << describe(fieldsOf(*m));
        expectInvariant(*m);
        // Comparing whole vectors checks the number of events and the identity of the source at
        // once. A setter that moves several fields, such as a minimum that also raises the maximum
        // and the value, must still fire once.
        EXPECT_EQ(counter.sources, std::vector<ui::Object*>{m.get()}) << "one event, the model its source";
    }
}

TEST(BoundedRangeModel, FiresOnlyOnChange)
{
    const auto m = util::Ref<BoundedRangeModel>::adopt(new BoundedRangeModel());
    m->setRangeProperties(10, 5, 0, 20, false);
    ChangeCounter counter;
    m->addChangeListener(&counter);
    // These run in sequence on one model, so each relies on the state left by the one before. The
    // last entry leaves the value at 20 - 5 = 15, which the later setRangeProperties call depends
    // on.
    const Setter unchanged[] = {
        [](auto& m) { m.setValue(10); },
        [](auto& m) { m.setExtent(5); },
        [](auto& m) { m.setMinimum(0); },
        [](auto& m) { m.setMaximum(20); },
        [](auto& m) { m.setValueIsAdjusting(false); },
        [](auto& m) { m.setRangeProperties(10, 5, 0, 20, false); },
        // Clamped to what it already is.
        [](auto& m) { m.setValue(99); m.setValue(15); },
    };
    for (const Setter& set : unchanged) {
        set(*m);
    }
    // setValue(99) clamps to 15, a change; setValue(15) then is none.
    EXPECT_EQ(counter.sources.size(), 1u);
    counter.sources.clear();
    m->setValueIsAdjusting(true);
    EXPECT_EQ(counter.sources.size(), 1u) << "the flag alone fires";
    // The four numbers equal what the model already holds, so only the flag going from true back
    // to false can cause this event.
    m->setRangeProperties(15, 5, 0, 20, false);
    EXPECT_EQ(counter.sources.size(), 2u) << "the flag counts in the range properties";
    m->removeChangeListener(&counter);
    // Moves the value from 15 to 0, a real change, so the unchanged count shows that the removal
    // took effect.
    m->setValue(0);
    EXPECT_EQ(counter.sources.size(), 2u);
}

// Setters in any order with values drawn from the extremes and around them: the invariant holds
// after each, and a setter fires exactly when the fields changed.
TEST(BoundedRangeModel, InvariantHoldsUnderAnyOrderOfSetters)
{
    // The neighbours of both limits are included because sums and differences there are the ones
    // that can wrap around.
    const int32_t interesting[] = {INT32_MIN, INT32_MIN + 1, -1000, -1, 0, 1, 7, 10, 100, 1000, INT32_MAX - 1, INT32_MAX};
    // A fixed seed makes a failing step reproducible when the same build runs again.
    std::mt19937 random(20261213);
    auto pick = [&] { return interesting[random() % std::size(interesting)]; };
    const auto m = util::Ref<BoundedRangeModel>::adopt(new BoundedRangeModel());
    ChangeCounter counter;
    m->addChangeListener(&counter);
    for (int step = 0; step < 5000; ++step) {
        const Fields before = fieldsOf(*m);
        const size_t eventsBefore = counter.sources.size();
        const int32_t a = pick();
        switch (random() % 6) {
        case 0: m->setValue(a); break;
        case 1: m->setExtent(a); break;
        case 2: m->setMinimum(a); break;
        case 3: m->setMaximum(a); break;
        case 4: m->setValueIsAdjusting(random() % 2 == 0); break;
        // C++ leaves the order in which arguments are evaluated open, so which draw lands in which
        // parameter can differ between compilers.
        default: m->setRangeProperties(a, pick(), pick(), pick(), random() % 2 == 0); break;
        }
        expectInvariant(*m);
        // At most one event per call, even when one setter moves several fields; a call whose
        // result clamps back to the old fields must add none.
        EXPECT_EQ(counter.sources.size() - eventsBefore, fieldsOf(*m) == before ? 0u : 1u);
        // Stops at the first bad step, since the steps after it would start from a broken state.
        // The message gives the fields before the step, from which it can be replayed.
        if (HasFailure()) {
            FAIL() << "step " << step << " from " << describe(before);
        }
    }
}

// A listener that sets the model again sees a consistent model and its own nested event; one
// that drops the last reference to the model does not pull it away under the delivery.
TEST(BoundedRangeModel, ChangedOrReleasedDuringItsOwnEvent)
{
    // Held as a raw pointer so that the test owns a reference it can give up from inside a
    // listener.
    auto* m = new BoundedRangeModel();
    m->setRangeProperties(0, 10, 0, 100, false);
    ChangeCounter first;
    ChangeCounter second;
    std::vector<int32_t> seen;
    first.onChange = [&] {
        expectInvariant(*m);
        seen.push_back(m->getValue());
        // Strictly greater, so the nested event, which sees 50, does not set the value again and
        // the recursion ends there.
        if (m->getValue() > 50) {
            m->setValue(50);
        }
    };
    // The minus sign marks entries from the second listener. It reads the model rather than the
    // event, so the outer delivery for 80 also logs -50, the value by then.
    second.onChange = [&] { seen.push_back(-m->getValue()); };
    m->addChangeListener(&first);
    m->addChangeListener(&second);
    m->setValue(80);
    EXPECT_EQ(m->getValue(), 50);
    // The nested event reaches both listeners before the outer one reaches the second.
    EXPECT_EQ(seen, (std::vector<int32_t>{80, 50, -50, -50}));

    // Captures m by reference, so clearing it here is visible to the test and shows that the
    // listener ran.
    second.onChange = [&] {
        util::release(m);
        m = nullptr;
    };
    first.onChange = nullptr;
    // The value is 50 at this point, so 10 is a change and fires. The reference is released while
    // this call is still running, and the model must not be touched through m afterwards.
    m->setValue(10);
    EXPECT_EQ(m, nullptr);
}

} // namespace
