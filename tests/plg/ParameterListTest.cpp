/*
 * Pins down how a parameter list stores doubles, converts them to integers and booleans, treats
 * indexes outside its range and copies from another list. The copy tests count writes through a
 * subclass that overrides the double setter, since the stored values alone can't show which writes
 * were skipped. The last test covers the length limit of parameter names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "plg/BasicParameterList.h"
#include "plg/ParameterInfo.h"

using namespace plg;

namespace {

// Counts the writes that reach the list.
class CountingList : public BasicParameterList {
public:
    using BasicParameterList::BasicParameterList;
    using BasicParameterList::setParameterValue;
    // Counts a write before passing it on, so a write of an equal value counts too.
    void setParameterValue(uint32_t index, double value) override
    {
        ++writes;
        BasicParameterList::setParameterValue(index, value);
    }
    int writes = 0;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(ParameterListTest, IntegerAndBooleanReadings)
{
    struct Case {
        double value;
        int32_t integer;
        bool boolean;
    };
    // The integers fit adding 0.5 and cutting towards zero: 2.5 gives 3.0 and so 3, while -1.6
    // gives -1.1 and so -1, not -2. Values outside the int32 range stop at its limits and NaN
    // reads as 0. The boolean is true exactly where the integer is not 0, so 0.4 is false.
    const Case cases[] = {
        {2.5, 3, true},
        {2.49, 2, true},
        {-0.7, 0, false},
        {-1.6, -1, true},
        {0.4, 0, false},
        {0.5, 1, true},
        {-0.5, 0, false},
        {NaN, 0, false},
        {1e300, INT32_MAX, true},
        {-1e300, INT32_MIN, true},
        {std::numeric_limits<double>::infinity(), INT32_MAX, true},
    };
    BasicParameterList list(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        list.setParameterValue(0, c.value);
        EXPECT_EQ(list.getParameterValueAsInt(0), c.integer);
        EXPECT_EQ(list.getParameterValueAsBoolean(0), c.boolean);
    }
}

TEST(ParameterListTest, TypedWrites)
{
    BasicParameterList list(3);
    list.setParameterValue(0, true);
    list.setParameterValue(1, int32_t{-4});
    list.setParameterValue(2, 0.25);
    EXPECT_EQ(list.getParameterValueAsDouble(0), 1.0);
    EXPECT_EQ(list.getParameterValueAsDouble(1), -4.0);
    EXPECT_EQ(list.getParameterValueAsDouble(2), 0.25);
    list.setParameterValue(0, false);
    EXPECT_EQ(list.getParameterValueAsDouble(0), 0.0);
}

TEST(ParameterListTest, StartsAtZeroAndIgnoresIndexesBeyondTheCount)
{
    BasicParameterList empty(0);
    EXPECT_EQ(empty.getParameterCount(), 0u);
    // With a count of 0 even index 0 is out of range; the write is dropped and the read gives 0.0.
    empty.setParameterValue(0, 5.0);
    EXPECT_EQ(empty.getParameterValueAsDouble(0), 0.0);

    BasicParameterList list(2);
    EXPECT_EQ(list.getParameterCount(), 2u);
    EXPECT_EQ(list.getParameterValueAsDouble(1), 0.0);
    list.setParameterValue(2, 5.0);
    // The largest index would wrap to 0 if a range check added one to it.
    list.setParameterValue(UINT32_MAX, 5.0);
    EXPECT_EQ(list.getParameterValueAsDouble(2), 0.0);
    EXPECT_EQ(list.getParameterValueAsDouble(0), 0.0);
    EXPECT_EQ(list.getParameterValueAsDouble(1), 0.0);
}

TEST(ParameterListTest, AssignWritesOnlyDifferences)
{
    BasicParameterList source(4);
    source.setParameterValue(0, 1.0);
    source.setParameterValue(1, NaN);
    source.setParameterValue(2, 3.0);
    CountingList target(4);
    target.setParameterValue(1, NaN);
    target.setParameterValue(2, 3.0);
    // The two writes that prepared the target were counted as well.
    target.writes = 0;

    // NaN never compares equal, not even to NaN, so index 1 is written again; with index 0 that
    // makes two writes.
    target.assign(source);
    // Index 0 differs, index 1 is NaN on both sides, index 2 and 3 are equal.
    EXPECT_EQ(target.writes, 2);
    EXPECT_EQ(target.getParameterValueAsDouble(0), 1.0);
    EXPECT_TRUE(std::isnan(target.getParameterValueAsDouble(1)));
    target.writes = 0;
    BasicParameterList zeros(4);
    target.assign(zeros);
    // The target holds 1.0, NaN, 3.0 and 0.0, so three entries differ from zero and the fourth is
    // skipped.
    EXPECT_EQ(target.writes, 3);
    EXPECT_EQ(target.getParameterValueAsDouble(1), 0.0);
}

TEST(ParameterListTest, AssignWalksTheIndexesBothListsHold)
{
    BasicParameterList longer(5);
    for (uint32_t i = 0; i < 5; ++i) {
        longer.setParameterValue(i, i + 1.0);
    }
    BasicParameterList shorter(2);
    shorter.assign(longer);
    EXPECT_EQ(shorter.getParameterValueAsDouble(0), 1.0);
    EXPECT_EQ(shorter.getParameterValueAsDouble(1), 2.0);

    BasicParameterList wider(5);
    wider.setParameterValue(4, 9.0);
    // Just indexes 0 and 1 exist in both lists; index 4 keeps its 9.0 rather than being reset.
    wider.assign(shorter);
    EXPECT_EQ(wider.getParameterValueAsDouble(1), 2.0);
    EXPECT_EQ(wider.getParameterValueAsDouble(2), 0.0);
    EXPECT_EQ(wider.getParameterValueAsDouble(4), 9.0);
}

TEST(ParameterInfoTest, SetNameCutsAndAcceptsNull)
{
    ParameterInfo info;
    info.setName("Peak Hold");
    EXPECT_STREQ(info.name, "Peak Hold");
    const std::string longName(400, 'n');
    info.setName(longName.c_str());
    // The limit counts characters without the terminator, as the comparison with a cut of exactly
    // that length shows.
    EXPECT_EQ(std::string(info.name), longName.substr(0, ParameterInfo::MAX_NAME_LENGTH));
    info.setName(nullptr);
    EXPECT_STREQ(info.name, "");
}
