/*
 * Checks Vector with plain values and with reference-counted pointers, where the vector itself
 * takes and drops references. Calls beyond the end have defined results: reading gives zero,
 * removing does nothing and inserting appends. The second test counts destructor runs through
 * Counted to see when the last holder lets go.
 */
#include <gtest/gtest.h>

#include "util/RefCount.h"
#include "util/Vector.h"
#include "util/services.h"

namespace {

// The counter belongs to the test and has to outlive the object, whose destructor adds one to it.
struct Counted : util::RefCount {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(VectorTest, IndicesAreCheckedAndSearchesFindFirstAndLast)
{
    util::Vector<int> v;
    EXPECT_TRUE(v.isEmpty());
    v.append(7);
    v.append(8);
    v.append(7);
    v.insert(0, 5);
    v.insert(99, 9); // beyond the end: appended
    ASSERT_EQ(v.getSize(), 5u);
    const int expected[] = {5, 7, 8, 7, 9};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(v.getValue(i), expected[i]);
    }
    EXPECT_EQ(v.getValue(5), 0) << "beyond the end";
    EXPECT_EQ(v.indexOf(7), 1u);
    EXPECT_EQ(v.lastIndexOf(7), 3u);
    EXPECT_EQ(v.indexOf(42), util::INVALID_INDEX);
    EXPECT_EQ(v.lastIndexOf(42), util::INVALID_INDEX);
    EXPECT_TRUE(v.contains(8));
    v.remove(10);
    EXPECT_EQ(v.getSize(), 5u);
    v.remove(0);
    EXPECT_EQ(v.getValue(0), 7);
    EXPECT_TRUE(v.resize(2));
    EXPECT_EQ(v.getSize(), 2u);
    EXPECT_TRUE(v.resize(4));
    EXPECT_EQ(v.getValue(3), 0);
    EXPECT_FALSE(v.resize(util::Vector<int>::MAX_SIZE + 1)) << "no unbounded allocation";
    EXPECT_EQ(v.getSize(), 4u);
    v.clear();
    EXPECT_TRUE(v.isEmpty());
}

TEST(VectorTest, AVectorOfCountedObjectsHoldsAReferenceOnEach)
{
    int deaths = 0;
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    {
        util::Vector<Counted*> v;
        v.append(a);
        v.append(b);
        v.append(a);
        v.append(nullptr);
        util::release(a);
        util::release(b);
        EXPECT_EQ(deaths, 0) << "the vector keeps them";
        // The vector holds a twice, once per slot; the creator's own reference was given back just
        // before.
        EXPECT_EQ(a->getRefCount(), 2);
        util::Vector<Counted*> copy(v);
        EXPECT_EQ(a->getRefCount(), 4);
        v.remove(1);
        EXPECT_EQ(deaths, 0) << "the copy still holds b";
        // Cuts the copy to its first slot and so drops its b; v dropped its own at remove(1),
        // which leaves b without a holder.
        copy.resize(1);
        EXPECT_EQ(deaths, 1) << "b went with its last holder";
        EXPECT_EQ(copy.getValue(0), a);
    }
    EXPECT_EQ(deaths, 2);
}

} // namespace
