/*
 * Maps a progress value to an eased value through a table of plain functions looked up by index.
 * The base curves are written out by hand, and two templates derive out and in-out variants from
 * an in curve passed as a template argument. Bounce and circle have all three of their variants
 * written out instead. No state is kept, so a caller can hold on to the returned pointer and call
 * it freely.
 */
#include "ui/core/Easing.h"

#include <cmath>

// Easing curves over progress t in 0..1. Single precision, except that the elastic and
// exponential curves take their powers of 2 and sines in double precision.
// Every in-out curve is the in curve scaled into the first half and mirrored into the second;
// every out curve is 1 - in(1 - t).

namespace ui {

namespace {

constexpr double PI = 3.141592653589793;

float backIn(float t)
{
    // Dips below zero until t reaches about 0.63: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
    // -0.088.
    return t * t * (2.70158f * t - 1.70158f);
}

float bounceOut(float u)
{
    // Four parabolas joined end to end: the first climbs to 1 at 4/11, the next sinks to 0.75 at
    // 6/11 before climbing back to 1.
    if (u < 0.36363637f) {
        return 7.5625f * u * u;
    }
    if (u < 0.72727275f) {
        u -= 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float elasticIn(float t)
{
    const double u = static_cast<double>(t) - 1.0;
    // At t = 1 the power is 1 and the sine is that of -PI / 2, so the curve ends on 1.
    return static_cast<float>(-std::pow(2.0, 10.0 * u) * std::sin((u - 0.075) * 2.0 * PI / 0.3));
}

float expoIn(float t)
{
    // The formula alone would start at 2 to the power -10, about 0.001, instead of 0.
    if (t == 0.0f) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(2.0, 10.0 * (static_cast<double>(t) - 1.0)));
}

float circleIn(float t)
{
    return 1.0f - std::sqrt(1.0f - t * t);
}

float cubicIn(float t)
{
    return t * t * t;
}

float quadIn(float t)
{
    return t * t;
}

template <float (*in)(float)>
float easeOut(float t)
{
    return 1.0f - in(1.0f - t);
}

template <float (*in)(float)>
float easeInOut(float t)
{
    if (t < 0.5f) {
        return 0.5f * in(2.0f * t);
    }
    // With quadIn, t = 0.75 calls in(0.5) = 0.25 and yields 0.5 * 0.75 + 0.5 = 0.875.
    return 0.5f * (1.0f - in(2.0f - 2.0f * t)) + 0.5f;
}

float bounceIn(float t)
{
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t)
{
    if (t < 0.5f) {
        return 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t));
    }
    return 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}

float circleInOut(float t)
{
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
    }
    const float u = 2.0f - 2.0f * t;
    return 0.5f * std::sqrt(1.0f - u * u) + 0.5f;
}

float circleOut(float t)
{
    const float u = 1.0f - t;
    return std::sqrt(1.0f - u * u);
}

float linear(float t)
{
    return t;
}

float none(float)
{
    return 0.0f;
}

// The position of an entry is the index callers pass, so reordering entries changes the curve they
// get.
constexpr tween::EasingFunction EASING_FUNCTIONS[EASING__count] = {
    backIn,
    easeInOut<backIn>,
    easeOut<backIn>,
    bounceIn,
    bounceInOut,
    bounceOut,
    circleIn,
    circleInOut,
    circleOut,
    cubicIn,
    easeInOut<cubicIn>,
    easeOut<cubicIn>,
    elasticIn,
    easeInOut<elasticIn>,
    easeOut<elasticIn>,
    expoIn,
    easeInOut<expoIn>,
    easeOut<expoIn>,
    linear,
    none,
    quadIn,
    easeInOut<quadIn>,
    easeOut<quadIn>,
};

} // namespace

tween::EasingFunction getEasingFunction(int32_t index)
{
    // A negative index wraps to a huge unsigned value, so one comparison rejects both ends of the
    // range.
    const uint32_t slot = static_cast<uint32_t>(index);
    return slot < EASING__count ? EASING_FUNCTIONS[slot] : nullptr;
}

} // namespace ui
