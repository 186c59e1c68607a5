/*
 * Checks the handle that owns a tween of any kind behind one value type. Copying a handle clones
 * its tween with the progress made so far, moving hands the tween on, and an empty handle passes
 * each step through. Because an empty handle reports not finished, a true isFinished also proves
 * that a tween is there.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "tween/Group.h"
#include "tween/Tween.h"

using tweentest::Recorder;
using tweentest::makeSingle;

namespace {

// A tween that holds a handle of its own and remembers its latest clone, so a test can reach
// a handle that lives inside another handle's tween.
struct Holder : tween::AbstractTween {
    // Copying the holder copies its inner handle too. The static pointer does not own the clone
    // and is valid only as long as the clone's owner keeps it.
    Holder* clone() const override
    {
        latestClone = new Holder(*this);
        return latestClone;
    }
    bool isFinished() const override { return inner.isFinished(); }
    float update(float step) override { return inner.update(step); }

    tween::Tween inner;
    static inline Holder* latestClone = nullptr;
};

} // namespace

TEST(Tween, EmptyHandleIsNotFinishedAndAnswersTheWholeStep)
{
    tween::Tween empty;
    // Differs from an empty group or sequence, which reports finished.
    EXPECT_FALSE(empty.isFinished());
    EXPECT_FLOAT_EQ(empty.update(0.4f), 0.4f);
    tween::Tween copy(empty);
    EXPECT_FALSE(copy.isFinished());
}

TEST(Tween, CopiesRunIndependently)
{
    Recorder recorder;
    tween::Tween original(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
    original.update(0.5f);
    tween::Tween copy(original);
    // The copy takes over 0.5 s of progress, so 0.75 s more overshoots the end by 0.25 s.
    EXPECT_FLOAT_EQ(copy.update(0.75f), 0.25f);
    EXPECT_TRUE(copy.isFinished());
    EXPECT_FALSE(original.isFinished());

    tween::Tween assigned;
    assigned = original;
    EXPECT_FLOAT_EQ(assigned.update(0.5f), 0.0f);
    EXPECT_TRUE(assigned.isFinished());
    EXPECT_FALSE(original.isFinished());
}

TEST(Tween, AssigningAHandleHeldInsideItsOwnTween)
{
    Recorder recorder;
    Holder holder;
    holder.inner = makeSingle(recorder, 0.0f, 1.0f, 1.0f);
    tween::Tween outer(holder);
    // The clone that `outer` owns, not the local holder.
    Holder* held = Holder::latestClone;

    // The source lives inside the tween that this assignment replaces, so it has to be cloned
    // before the old tween is destroyed.
    outer = held->inner;
    EXPECT_FLOAT_EQ(outer.update(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(recorder.last(), 0.5f);
    EXPECT_FLOAT_EQ(outer.update(1.0f), 0.5f);
    EXPECT_TRUE(outer.isFinished());
}

TEST(Tween, AssigningToItselfKeepsTheTween)
{
    Recorder recorder;
    tween::Tween handle(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
    handle.update(0.5f);
    tween::Tween& same = handle;
    // Dropping the old tween before copying would lose it together with its 0.5 s.
    handle = same;
    EXPECT_FLOAT_EQ(handle.update(0.5f), 0.0f);
    EXPECT_TRUE(handle.isFinished());
}

TEST(Tween, AssigningAnEmptyHandleEmpties)
{
    Recorder recorder;
    tween::Tween handle(makeSingle(recorder, 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(handle.isFinished());
    // The zero duration made the handle finished from the start, so the change to false shows that
    // its tween is gone.
    handle = tween::Tween();
    EXPECT_FALSE(handle.isFinished());
}

TEST(Tween, MovedHandleKeepsItsProgress)
{
    Recorder recorder;
    tween::Tween handle(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
    handle.update(0.75f);
    tween::Tween moved(std::move(handle));
    EXPECT_FLOAT_EQ(moved.update(0.5f), 0.25f);
    tween::Tween target;
    target = std::move(moved);
    // The tween finished in `moved`, and that state has come along.
    EXPECT_TRUE(target.isFinished());
}

TEST(Tween, GroupOfHandlesSharesNothingWithTheSource)
{
    Recorder recorder;
    tween::Group group;
    group.add(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
    tween::Tween first(group);
    tween::Tween second(first);
    // Both groups write to the same recorder, but each has children of its own, so only the first
    // advances.
    first.update(1.0f);
    EXPECT_TRUE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
}
