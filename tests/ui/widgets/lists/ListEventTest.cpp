/*
 * Checks that the list events hand back the indices, flag and id given to their constructors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/core/Event.h"
#include "ui/widgets/lists/ListDataEvent.h"
#include "ui/widgets/lists/ListSelectionEvent.h"

namespace {

using namespace ui;

TEST(ListEvents, CarryTheirIndices)
{
    ListDataEvent data(nullptr, LIST_DATA_EVENT_TYPE_INTERVAL_ADDED, 3, 7);
    ListSelectionEvent selection(nullptr, 2, 5, true);
    EXPECT_EQ(data.getIndex0(), 3);
    EXPECT_EQ(data.getIndex1(), 7);
    EXPECT_EQ(selection.getId(), LIST_SELECTION_EVENT);
    EXPECT_EQ(selection.getFirstIndex(), 2);
    EXPECT_EQ(selection.getLastIndex(), 5);
    EXPECT_TRUE(selection.getValueIsAdjusting());
}

TEST(ListEvents, IdsOutsideTheNumberingAreKept)
{
    // The id goes through unchecked and unchanged: 0 is not replaced by a default, and UINT32_MAX
    // would show up any narrowing to a smaller type.
    const uint32_t ids[] = {0, 38, 1000, UINT32_MAX};
    for (uint32_t id : ids) {
        ListDataEvent data(nullptr, id, 0, 1);
        EXPECT_EQ(data.getId(), id);
    }
}

} // namespace
