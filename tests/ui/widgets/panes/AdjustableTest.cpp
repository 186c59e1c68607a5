/*
 * Checks that an adjustable delivers its adjustment events correctly, using a minimal component
 * and a listener that logs what it receives. The tests call the fire method directly, because the
 * component's setters either do nothing or only store the value. One test compares the logged
 * event with the arguments passed in and checks the reference count afterwards; the other destroys
 * a listener that is still registered and then fires.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/base/Object.h"
#include "ui/core/Component.h"
#include "ui/core/Event.h"
#include "ui/widgets/panes/Adjustable.h"
#include "ui/widgets/panes/AdjustmentEvent.h"
#include "ui/widgets/panes/AdjustmentListener.h"

namespace {

using namespace ui;

// A scroll-bar-like adjustable: a component that is also an adjustable.
struct Bar : Component, Adjustable {
    int32_t getBlockIncrement() const override { return 10; }
    int32_t getMaximum() const override { return 100; }
    int32_t getMinimum() const override { return 0; }
    Orientation getOrientation() const override { return ORIENT_VERTICAL; }
    int32_t getUnitIncrement() const override { return 1; }
    int32_t getValue() const override { return value; }
    int32_t getVisibleAmount() const override { return 10; }
    void setBlockIncrement(int32_t) override {}
    void setMaximum(int32_t) override {}
    void setMinimum(int32_t) override {}
    void setUnitIncrement(int32_t) override {}
    void setValue(int32_t v) override { value = v; }
    void setVisibleAmount(int32_t) override {}
    int32_t value = 0;
};

// The parallel vectors get one entry per event, so index 0 in each describes the same delivery.
// The id is checked on arrival rather than stored.
struct AdjustmentRecorder : AdjustmentListener {
    void adjustmentValueChanged(AdjustmentEvent& event) override
    {
        adjustables.push_back(event.getAdjustable());
        sources.push_back(event.getSource());
        values.push_back(event.getValue());
        types.push_back(event.getAdjustmentType());
        adjusting.push_back(event.isValueAdjusting());
        EXPECT_EQ(event.getId(), uint32_t{ADJUSTMENT_EVENT_TYPE_VALUE_CHANGED});
    }
    std::vector<Adjustable*> adjustables;
    std::vector<Object*> sources;
    std::vector<int32_t> values;
    std::vector<AdjustmentType> types;
    std::vector<bool> adjusting;
};

TEST(Adjustable, FiresWithItsObjectPartAsSource)
{
    // Created on the heap because the test ends by giving up its own reference through
    // util::release.
    auto* bar = new Bar;
    AdjustmentRecorder recorder;
    bar->addAdjustmentListener(&recorder);
    bar->fireAdjustmentValueChanged(ADJUSTMENT_TYPE_TRACK, 42, true);
    bar->removeAdjustmentListener(&recorder);
    bar->fireAdjustmentValueChanged(ADJUSTMENT_TYPE_UNIT_INCREMENT, 43, false);

    // Fatal on mismatch, since the lines below index element 0. A size of 2 would mean that the
    // event with 43 arrived after removal.
    ASSERT_EQ(recorder.values.size(), 1u);
    // Bar has two bases, so its Adjustable and Object parts can sit at different addresses; each
    // cast yields the pointer that the event should carry.
    EXPECT_EQ(recorder.adjustables[0], static_cast<Adjustable*>(bar));
    EXPECT_EQ(recorder.sources[0], static_cast<Object*>(bar));
    EXPECT_EQ(recorder.values[0], 42);
    EXPECT_EQ(recorder.types[0], ADJUSTMENT_TYPE_TRACK);
    EXPECT_TRUE(recorder.adjusting[0]);
    // Back at 1, so neither registering nor firing has left an extra reference behind.
    EXPECT_EQ(bar->getRefCount(), 1);
    util::release(bar);
}

TEST(Adjustable, ListenerThatDiesIsDropped)
{
    Bar bar;
    auto* recorder = new AdjustmentRecorder;
    bar.addAdjustmentListener(recorder);
    // Deleted without removeAdjustmentListener, so the fire below relies on the destruction itself
    // having ended the registration.
    delete recorder;
    bar.fireAdjustmentValueChanged(ADJUSTMENT_TYPE_BLOCK_DECREMENT, 1, false);
    SUCCEED() << "no call reached the dead listener (AddressSanitizer would stop here)";
}

} // namespace
