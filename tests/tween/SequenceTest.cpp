/*
 * Checks that a sequence runs its children one after another, handing the time one child leaves
 * over to the next within the same update, and answers what remains after the last. Sequences and
 * groups nest, and the leftover passes through each level. The recorders show which children were
 * set and how often, and step counts check the total length.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Recorder.h"
#include "tween/Group.h"
#include "tween/Sequence.h"

using tweentest::Recorder;
using tweentest::makeSingle;

TEST(Sequence, LeftoverTimeFlowsIntoTheNextChildWithinTheStep)
{
    Recorder a;
    Recorder b;
    tween::Sequence sequence;
    sequence.add(makeSingle(a, 0.0f, 1.0f, 1.0f));
    sequence.add(makeSingle(b, 0.0f, 1.0f, 1.0f));

    // The first child takes 1.0 s and the second gets the remaining 0.5 s, so none is left to
    // answer.
    EXPECT_FLOAT_EQ(sequence.update(1.5f), 0.0f);
    EXPECT_FLOAT_EQ(a.last(), 1.0f);
    EXPECT_FLOAT_EQ(b.last(), 0.5f);
    EXPECT_FALSE(sequence.isFinished());

    EXPECT_FLOAT_EQ(sequence.update(1.0f), 0.5f);
    EXPECT_TRUE(sequence.isFinished());
    // The finished first child is passed over, not set again.
    EXPECT_EQ(a.values.size(), 1u);
}

TEST(Sequence, StepThatIsNotPositiveChangesNothing)
{
    // Unlike a single, which sets its current value again on a step of 0, a sequence does not
    // touch its child here and hands the step back as it came.
    for (float step : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(step);
        Recorder recorder;
        tween::Sequence sequence;
        sequence.add(makeSingle(recorder, 0.0f, 1.0f, 1.0f));
        sequence.update(0.5f);
        const float answer = sequence.update(step);
        // NaN is unequal to itself, so the second half accepts a NaN answer to a NaN step.
        EXPECT_TRUE(answer == step || (answer != answer && step != step));
        EXPECT_EQ(recorder.values.size(), 1u);
        // 0.5 + 0.25 = 0.75 shows that the refused step left the elapsed time alone.
        sequence.update(0.25f);
        EXPECT_FLOAT_EQ(recorder.last(), 0.75f);
    }
}

TEST(Sequence, EmptyIsFinishedAndAnswersTheStep)
{
    tween::Sequence sequence;
    EXPECT_TRUE(sequence.isFinished());
    EXPECT_FLOAT_EQ(sequence.update(0.3f), 0.3f);
}

// Steps of 0.25 s; the step after which each arrangement first reports finished.
TEST(Sequence, NestedTimingInQuarterSteps)
{
    Recorder r;
    // All children write to one recorder, since only the timing counts here.
    auto chain = [&](float first, float second) {
        tween::Sequence sequence;
        sequence.add(makeSingle(r, 0.0f, 1.0f, first));
        sequence.add(makeSingle(r, 0.0f, 1.0f, second));
        return sequence;
    };

    tween::Sequence sequenceOfSequences;
    sequenceOfSequences.add(chain(1.0f, 0.5f));
    sequenceOfSequences.add(chain(0.25f, 0.25f));

    tween::Group pair;
    pair.add(makeSingle(r, 0.0f, 1.0f, 0.5f));
    pair.add(makeSingle(r, 0.0f, 1.0f, 0.75f));
    tween::Sequence groupThenSingle;
    groupThenSingle.add(pair);
    groupThenSingle.add(makeSingle(r, 0.0f, 1.0f, 0.5f));

    tween::Group groupOfSequences;
    groupOfSequences.add(chain(1.0f, 0.5f));
    groupOfSequences.add(chain(0.25f, 0.25f));

    // A sequence adds its children's lengths and a group takes the longest. In quarter steps: 1.0
    // + 0.5 is 6 steps; 1.5 + 0.5 is 8; max(0.5, 0.75) + 0.5 = 1.25 is 5; max(1.5, 0.5) is 6.
    const struct {
        const char* name;
        tween::AbstractTween* tween;
        int finishedAfter;
    } cases[] = {
        {"sequence of two", new tween::Sequence(chain(1.0f, 0.5f)), 6},
        {"sequence of sequences", new tween::Sequence(sequenceOfSequences), 8},
        {"group then single", new tween::Sequence(groupThenSingle), 5},
        {"group of sequences", new tween::Group(groupOfSequences), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        // The limit ends the loop for a tween that never finishes. Steps of 0.25 are exact in
        // binary, so no rounding can add a step.
        while (!c.tween->isFinished() && steps < 100) {
            c.tween->update(0.25f);
            ++steps;
        }
        EXPECT_EQ(steps, c.finishedAfter);
        delete c.tween;
    }
}

TEST(Sequence, OneLargeStepRunsEveryChildToItsEnd)
{
    Recorder a;
    Recorder b;
    Recorder c;
    tween::Sequence inner;
    inner.add(makeSingle(b, 0.0f, 2.0f, 0.5f));
    inner.add(makeSingle(c, 0.0f, 3.0f, 0.5f));
    tween::Sequence outer;
    outer.add(makeSingle(a, 0.0f, 1.0f, 1.0f));
    outer.add(inner);

    // 1.0 s goes to the first child and 0.5 s to each inner one, so the inner sequence has to pass
    // 0.5 s back out.
    EXPECT_FLOAT_EQ(outer.update(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(a.last(), 1.0f);
    EXPECT_FLOAT_EQ(b.last(), 2.0f);
    EXPECT_FLOAT_EQ(c.last(), 3.0f);
    EXPECT_TRUE(outer.isFinished());
}
