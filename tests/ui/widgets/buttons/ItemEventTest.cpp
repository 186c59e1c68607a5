/*
 * Checks by reference counts and a destruction flag that an item event keeps its item alive,
 * shares it when copied and lets go of it when assigned over, while the selectable it names ends
 * with the count it began with. Combo supplies just enough of a selectable component to be the
 * source, and Probe stands as the item.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/base/Object.h"
#include "ui/core/Component.h"
#include "ui/core/Event.h"
#include "ui/widgets/buttons/ItemEvent.h"
#include "ui/widgets/buttons/ItemListener.h"
#include "ui/widgets/buttons/ItemSelectable.h"

namespace {

using namespace ui;

// A component whose destruction the tests can see.
struct Probe : Component {
    explicit Probe(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Probe() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    bool* destroyed;
};

struct Combo : Component, ItemSelectable {
    void addItemListener(ItemListener*) override {}
    Object* getSelectedObject() const override { return nullptr; }
    int32_t getSelectedObjectCount() const override { return 0; }
    void removeItemListener(ItemListener*) override {}
};

TEST(ItemEvent, RetainsItsItemAndNamesItsSelectable)
{
    auto* combo = new Combo;
    bool destroyed = false;
    auto* item = new Probe(&destroyed);
    {
        ItemEvent event(combo, item, ITEM_EVENT_TYPE_SELECTED);
        // Gives up the test's own reference, so from here the event alone keeps the item alive.
        util::release(item);
        EXPECT_FALSE(destroyed);
        ItemEvent copy(event);
        EXPECT_EQ(item->getRefCount(), 2);
        EXPECT_EQ(copy.getItem(), item);
        EXPECT_EQ(copy.getItemSelectable(), static_cast<ItemSelectable*>(combo));
        EXPECT_EQ(copy.getSource(), static_cast<Object*>(combo));
        EXPECT_EQ(copy.getStateChange(), uint32_t{ITEM_EVENT_TYPE_SELECTED});
        ItemEvent other(combo, nullptr, ITEM_EVENT_TYPE_DESELECTED);
        // Assigning over copy drops its reference, taking the item from 2 to 1; the last one goes
        // with event at the end of the block.
        copy = other;
        EXPECT_EQ(item->getRefCount(), 1);
        EXPECT_EQ(copy.getItem(), nullptr);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(combo->getRefCount(), 1);
    util::release(combo);
}

} // namespace
