/*
 * Exercises util::Ref, a typed holder for counted objects, by watching the count and a flag that
 * the object's destructor sets. adopt takes over a reference the caller already owns, while
 * construction from a plain pointer adds one, so only in the second case must the caller still
 * release its own.
 */
#include <gtest/gtest.h>

#include <utility>

#include "util/Ref.h"

namespace {

struct Counted : util::RefCount {
    explicit Counted(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~Counted() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    // Borrowed from the test, and null where only the count matters.
    bool* destroyed;
};

struct Derived : Counted {
    using Counted::Counted;
};

TEST(RefTest, AdoptTakesTheCallersReferenceAndDestructionReleasesIt)
{
    bool destroyed = false;
    {
        // The new object already has a count of 1, and adopt leaves it there.
        const auto ref = util::Ref<Counted>::adopt(new Counted(&destroyed));
        EXPECT_EQ(ref->getRefCount(), 1);
    }
    EXPECT_TRUE(destroyed);
}

TEST(RefTest, ConstructionFromAPointerAndCopiesRetain)
{
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    {
        util::Ref<Counted> first(object);
        EXPECT_EQ(object->getRefCount(), 2);
        util::Ref<Counted> second = first;
        EXPECT_EQ(object->getRefCount(), 3);
        util::Ref<Counted> third;
        third = second;
        EXPECT_EQ(object->getRefCount(), 4);
        EXPECT_TRUE(third == first);
    }
    EXPECT_EQ(object->getRefCount(), 1);
    // Gives back the reference from creation, which the holders never took over.
    util::release(object);
    EXPECT_TRUE(destroyed);
}

TEST(RefTest, MovesAndConversionsKeepTheCount)
{
    auto derived = util::Ref<Derived>::adopt(new Derived);
    Derived* object = derived.get();
    // Converting to the base type makes a copy, so the count rises from 1 to 2.
    util::Ref<Counted> base = derived;
    EXPECT_EQ(object->getRefCount(), 2);
    // A move passes the reference on and empties the source, so the count stays the same.
    util::Ref<Counted> moved = std::move(base);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_EQ(object->getRefCount(), 2);
    util::Ref<Counted> fromDerived = std::move(derived);
    EXPECT_FALSE(derived);
    EXPECT_EQ(object->getRefCount(), 2);
}

TEST(RefTest, SelfAssignmentAndResetToTheSameObjectKeepItAlive)
{
    bool destroyed = false;
    auto ref = util::Ref<Counted>::adopt(new Counted(&destroyed));
    Counted* object = ref.get();
    auto& alias = ref;
    ref = alias;
    // This is the only reference, so releasing it before retaining the same object would delete
    // it.
    ref.reset(object);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->getRefCount(), 1);
    ref.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ref);
}

TEST(RefTest, ReleaseHandsTheReferenceOver)
{
    bool destroyed = false;
    auto ref = util::Ref<Counted>::adopt(new Counted(&destroyed));
    // Empties the holder without lowering the count, so the caller now owes the release.
    Counted* object = ref.release();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->getRefCount(), 1);
    util::release(object);
    EXPECT_TRUE(destroyed);
}

} // namespace
