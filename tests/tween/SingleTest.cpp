/*
 * Checks the tween of one value: each update moves the elapsed time, sets the eased value between
 * the two ends through the setter, and answers the part of the step beyond the end. Groups and
 * sequences build on that answer. The rest covers the edges: durations and steps that are zero,
 * negative or NaN, a missing easing or setter, and ends or durations changed midway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Recorder.h"
#include "tween/Single.h"

using tweentest::Recorder;
using tweentest::makeSingle;

TEST(Single, LinearRunSetsEachValueAndAnswersTheRemainder)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 10.0f, 20.0f, 1.0f);
    EXPECT_FALSE(single.isFinished());

    // Quarter steps over 1 s from 10 to 20, so each adds 2.5. The last row updates a finished
    // single: it sets the end value again and gives the whole step back.
    const struct {
        float value;
        float answer;
        bool finished;
    } steps[] = {{12.5f, 0.0f, false}, {15.0f, 0.0f, false}, {17.5f, 0.0f, false}, {20.0f, 0.0f, true},
        {20.0f, 0.25f, true}};
    for (const auto& step : steps) {
        EXPECT_FLOAT_EQ(single.update(0.25f), step.answer);
        EXPECT_FLOAT_EQ(recorder.last(), step.value);
        EXPECT_EQ(single.isFinished(), step.finished);
    }
}

TEST(Single, FinishingStepAnswersTheTimeAfterTheEnd)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(single.update(0.75f), 0.0f);
    EXPECT_FLOAT_EQ(single.update(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(recorder.last(), 1.0f);
}

TEST(Single, WithoutDurationEndsAtTheEndValueOnTheFirstUpdate)
{
    // Each of these counts as finished before any update, yet the first update still has to
    // deliver the end value, and it uses none of the step.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        Recorder recorder;
        tween::Single single = makeSingle(recorder, 10.0f, 20.0f, duration);
        EXPECT_TRUE(single.isFinished());
        EXPECT_FLOAT_EQ(single.update(0.25f), 0.25f);
        EXPECT_FLOAT_EQ(recorder.last(), 20.0f);
        EXPECT_TRUE(single.isFinished());
    }
}

TEST(Single, StepOfZeroSetsTheCurrentValue)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 4.0f, 1.0f);
    single.update(0.0f);
    single.update(0.5f);
    single.update(0.0f);
    // One value per update, the zero steps included; the first sets the start value before any
    // time has passed.
    EXPECT_EQ(recorder.values, (std::vector<float>{0.0f, 2.0f, 2.0f}));
}

TEST(Single, NegativeStepRewindsButNotBeforeTheStart)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 4.0f, 1.0f);
    single.update(0.5f);
    // 0.5 - 0.25 leaves 0.25 s, a quarter of the way to 4.
    single.update(-0.25f);
    EXPECT_FLOAT_EQ(recorder.last(), 1.0f);
    single.update(-5.0f);
    EXPECT_FLOAT_EQ(recorder.last(), 0.0f);
    EXPECT_FALSE(single.isFinished());
}

TEST(Single, NanStepLeavesTheTimeAlone)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 4.0f, 1.0f);
    single.update(0.5f);
    // The answer must be a number even here, or the NaN would spread into whatever uses the
    // leftover time.
    const float answer = single.update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(std::isnan(answer));
    EXPECT_FLOAT_EQ(recorder.last(), 2.0f);
    // Exactly the missing 0.5 s, so the NaN step neither moved nor spoiled the elapsed time.
    EXPECT_FLOAT_EQ(single.update(0.5f), 0.0f);
    EXPECT_TRUE(single.isFinished());
    EXPECT_FLOAT_EQ(recorder.last(), 4.0f);
}

TEST(Single, WithoutEasingKeepsTheStartValue)
{
    Recorder recorder;
    tween::Single single(&Recorder::set, &recorder, nullptr, 3.0f, 9.0f, 1.0f);
    single.update(0.5f);
    single.update(0.5f);
    // Without easing the value stays at 3 even at the end, while the time runs on and the single
    // finishes.
    EXPECT_EQ(recorder.values, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_TRUE(single.isFinished());
}

TEST(Single, WithoutSetterStillRuns)
{
    tween::Single single(nullptr, nullptr, &tweentest::linear, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(single.update(1.5f), 0.5f);
    EXPECT_TRUE(single.isFinished());
}

TEST(Single, CloneCarriesTheElapsedTime)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 1.0f, 1.0f);
    single.update(0.5f);
    tween::Single* copy = single.clone();
    // The copy starts from the 0.5 s already elapsed and ends here, while the original stays
    // halfway.
    EXPECT_FLOAT_EQ(copy->update(0.5f), 0.0f);
    EXPECT_TRUE(copy->isFinished());
    EXPECT_FALSE(single.isFinished());
    delete copy;
}

TEST(Single, ChangedEndsApplyFromTheNextUpdate)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 1.0f, 2.0f);
    single.update(1.0f);
    single.setFrom(10.0f);
    single.setTo(20.0f);
    single.setDuration(4.0f);
    // The elapsed time is kept in seconds and not as a fraction: 1 s of the new 4 s is a quarter,
    // so 10 + 0.25 * 10 = 12.5.
    single.update(0.0f);
    EXPECT_FLOAT_EQ(recorder.last(), 12.5f);
}

TEST(Single, ShortenedDurationNeverAnswersMoreThanTheStep)
{
    Recorder recorder;
    tween::Single single = makeSingle(recorder, 0.0f, 1.0f, 2.0f);
    single.update(1.5f);
    single.setDuration(0.5f);
    EXPECT_TRUE(single.isFinished());
    // The elapsed 1.5 s already lies 1.0 s past the new end. Counting that in would answer 1.25 s,
    // more than the step brought.
    EXPECT_FLOAT_EQ(single.update(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(recorder.last(), 1.0f);
}
