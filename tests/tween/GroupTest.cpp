/*
 * Checks that a group advances its children side by side by the same step and answers only the
 * time left once the slowest has ended. Children are copied on adding and on cloning, so progress
 * in one copy never shows in another, though the copies still write to the same recorder.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "tween/Group.h"
#include "tween/Sequence.h"

using tweentest::Recorder;
using tweentest::makeSingle;

TEST(Group, AnswersTheTimeLeftAfterTheLongestChild)
{
    Recorder a;
    Recorder b;
    tween::Group group;
    group.add(makeSingle(a, 0.0f, 1.0f, 1.0f));
    group.add(makeSingle(b, 0.0f, 2.0f, 2.0f));

    // The first child ends with 0.5 s to spare, but the second still runs, so nothing is left
    // over.
    EXPECT_FLOAT_EQ(group.update(1.5f), 0.0f);
    EXPECT_FLOAT_EQ(a.last(), 1.0f);
    EXPECT_FLOAT_EQ(b.last(), 1.5f);
    EXPECT_FALSE(group.isFinished());

    // The second child needs 0.5 s of the 1.5 s, which leaves 1.0 s.
    EXPECT_FLOAT_EQ(group.update(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(b.last(), 2.0f);
    EXPECT_TRUE(group.isFinished());
}

TEST(Group, EmptyIsFinishedAndAnswersTheStep)
{
    tween::Group group;
    EXPECT_TRUE(group.isFinished());
    EXPECT_FLOAT_EQ(group.update(0.3f), 0.3f);
}

TEST(Group, AddTakesACopy)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 1.0f, 1.0f);
    tween::Group group;
    group.add(single);
    group.update(1.0f);
    EXPECT_TRUE(group.isFinished());
    EXPECT_FALSE(single.isFinished());
}

TEST(Group, CloneRunsIndependently)
{
    Recorder recorder;
    tween::Group group;
    group.add(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
    group.update(0.5f);
    tween::Group* copy = group.clone();
    copy->update(0.5f);
    EXPECT_TRUE(copy->isFinished());
    EXPECT_FALSE(group.isFinished());
    delete copy;
}

TEST(Group, NestedSequenceRunsBesideASingle)
{
    Recorder first;
    Recorder second;
    Recorder beside;
    tween::Sequence sequence;
    sequence.add(makeSingle(first, 0.0f, 1.0f, 0.5f));
    sequence.add(makeSingle(second, 0.0f, 1.0f, 0.5f));
    tween::Group group;
    group.add(sequence);
    group.add(makeSingle(beside, 0.0f, 1.0f, 2.0f));

    // The sequence spends 0.5 s on its first child and 0.25 s on its second, halfway; the single
    // stands at 0.75 / 2 = 0.375.
    EXPECT_FLOAT_EQ(group.update(0.75f), 0.0f);
    EXPECT_FLOAT_EQ(first.last(), 1.0f);
    EXPECT_FLOAT_EQ(second.last(), 0.5f);
    EXPECT_FLOAT_EQ(beside.last(), 0.375f);

    // The sequence ends with 0.75 s to spare, the single with none.
    EXPECT_FLOAT_EQ(group.update(1.0f), 0.0f);
    // The single needs its last 0.25 s, so 0.25 s of the step remain.
    EXPECT_FLOAT_EQ(group.update(0.5f), 0.25f);
    EXPECT_TRUE(group.isFinished());
}
