/*
 * Checks the easing functions that ui::getEasingFunction returns by index against references built
 * from a few hand-written formulas. The helpers out() and inOut() derive further variants by
 * mirroring an ease-in curve, so one base formula serves a whole family. The reference table is
 * read by position, which ties its row order to the enum values. Other tests pin known values,
 * both ends of the curves and the null answer for an index outside the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "ui/core/Easing.h"

// Each curve against its formula evaluated here in double precision.

namespace {

constexpr double PI = 3.141592653589793;

double backIn(double t)
{
    return t * t * (2.70158 * t - 1.70158);
}

double bounceOut(double u)
{
    // Four parabolas meet at 1/2.75, 2/2.75 and 2.5/2.75. For u = 0.5 the second applies: 0.5 -
    // 1.5/2.75 is about -0.04545, its square times 7.5625 is 0.015625, and adding 0.75 gives
    // 0.765625.
    if (u < 1 / 2.75) {
        return 7.5625 * u * u;
    }
    if (u < 2 / 2.75) {
        return 7.5625 * std::pow(u - 1.5 / 2.75, 2) + 0.75;
    }
    if (u < 2.5 / 2.75) {
        return 7.5625 * std::pow(u - 2.25 / 2.75, 2) + 0.9375;
    }
    return 7.5625 * std::pow(u - 2.625 / 2.75, 2) + 0.984375;
}

double elasticIn(double t)
{
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * PI / 0.3);
}

double expoIn(double t)
{
    // The power alone would give 2^-10, about 0.00098, at t = 0, so the start is set to 0
    // explicitly.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}

double circleIn(double t)
{
    return 1 - std::sqrt(1 - t * t);
}

double cubicIn(double t)
{
    return t * t * t;
}

double quadIn(double t)
{
    return t * t;
}

using Curve = std::function<double(double)>;

Curve out(double (*in)(double))
{
    return [in](double t) { return 1 - in(1 - t); };
}

Curve inOut(double (*in)(double))
{
    // The first half is the ease-in at double speed and half height, the second half its point
    // mirror. With cubicIn, t = 0.25 gives 0.5 * 0.5^3 = 0.0625 and t = 0.75 gives 0.9375.
    return [in](double t) { return t < 0.5 ? 0.5 * in(2 * t) : 0.5 * (1 - in(2 - 2 * t)) + 0.5; };
}

double bounceIn(double t)
{
    return 1 - bounceOut(1 - t);
}

struct Reference {
    ui::Easing easing;
    Curve curve;
};

// Rows must stand in the order of the enum values, because the test uses the easing index as the
// row number.
const Reference REFERENCES[] = {
    {ui::EASING_BACK_IN, backIn},
    {ui::EASING_BACK_IN_OUT, inOut(backIn)},
    {ui::EASING_BACK_OUT, out(backIn)},
    {ui::EASING_BOUNCE_IN, bounceIn},
    {ui::EASING_BOUNCE_IN_OUT, inOut(bounceIn)},
    {ui::EASING_BOUNCE_OUT, bounceOut},
    {ui::EASING_CIRCLE_IN, circleIn},
    {ui::EASING_CIRCLE_IN_OUT, inOut(circleIn)},
    {ui::EASING_CIRCLE_OUT, out(circleIn)},
    {ui::EASING_CUBIC_IN, cubicIn},
    {ui::EASING_CUBIC_IN_OUT, inOut(cubicIn)},
    {ui::EASING_CUBIC_OUT, out(cubicIn)},
    {ui::EASING_ELASTIC_IN, elasticIn},
    {ui::EASING_ELASTIC_IN_OUT, inOut(elasticIn)},
    {ui::EASING_ELASTIC_OUT, out(elasticIn)},
    {ui::EASING_EXPONENTIAL_IN, expoIn},
    {ui::EASING_EXPONENTIAL_IN_OUT, inOut(expoIn)},
    {ui::EASING_EXPONENTIAL_OUT, out(expoIn)},
    {ui::EASING_LINEAR, [](double t) { return t; }},
    {ui::EASING_NONE, [](double) { return 0.0; }},
    {ui::EASING_QUAD_IN, quadIn},
    {ui::EASING_QUAD_IN_OUT, inOut(quadIn)},
    {ui::EASING_QUAD_OUT, out(quadIn)},
};

} // namespace

TEST(Easing, EveryCurveFollowsItsFormula)
{
    static_assert(sizeof(REFERENCES) / sizeof(REFERENCES[0]) == ui::EASING__count);
    // The pairs 0.36/0.37, 0.72/0.73 and 0.9/0.91 straddle the joints of the bounce curve, and
    // 0.49 to 0.51 the switch between the halves of inOut().
    const float points[] = {0.0f, 0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.36f, 0.37f, 0.45f, 0.49f, 0.5f, 0.51f, 0.6f,
        0.72f, 0.73f, 0.75f, 0.85f, 0.9f, 0.91f, 0.95f, 1.0f};
    for (int32_t index = 0; index < ui::EASING__count; ++index) {
        const Reference& reference = REFERENCES[index];
        ASSERT_EQ(reference.easing, index);
        const tween::EasingFunction function = ui::getEasingFunction(index);
        ASSERT_NE(function, nullptr);
        for (float t : points) {
            SCOPED_TRACE(testing::Message() << "curve " << index << " at " << t);
            EXPECT_NEAR(function(t), reference.curve(t), 2e-6);
        }
    }
}

TEST(Easing, PublishedValues)
{
    EXPECT_NEAR(ui::getEasingFunction(ui::EASING_BACK_IN)(0.5f), -0.0876975, 1e-7);
    EXPECT_NEAR(ui::getEasingFunction(ui::EASING_EXPONENTIAL_OUT)(0.5f), 0.96875, 1e-7);
    EXPECT_NEAR(ui::getEasingFunction(ui::EASING_BOUNCE_OUT)(0.5f), 0.765625, 1e-6);
    EXPECT_NEAR(ui::getEasingFunction(ui::EASING_CUBIC_IN_OUT)(0.25f), 0.0625, 1e-7);
}

// Every curve starts at 0 and ends at 1, except that the elastic curves are not pinned at
// their ends and the none curve stays at 0.
TEST(Easing, Ends)
{
    // This is elasticIn(0): the sine is 0.5 there, so the curve starts near -0.000488, far enough
    // from 0 for the 1e-6 tolerance to tell them apart.
    const double elasticStart = -std::pow(2.0, -10.0) * std::sin(-1.075 * 2 * PI / 0.3);
    for (int32_t index = 0; index < ui::EASING__count; ++index) {
        SCOPED_TRACE(index);
        double start = 0;
        double end = 1;
        switch (index) {
        case ui::EASING_ELASTIC_IN:
            start = elasticStart;
            break;
        case ui::EASING_ELASTIC_IN_OUT:
            start = 0.5 * elasticStart;
            end = 1 - 0.5 * elasticStart;
            break;
        case ui::EASING_ELASTIC_OUT:
            end = 1 - elasticStart;
            break;
        case ui::EASING_NONE:
            end = 0;
            break;
        default:
            break;
        }
        const tween::EasingFunction function = ui::getEasingFunction(index);
        EXPECT_NEAR(function(0.0f), start, 1e-6);
        EXPECT_NEAR(function(1.0f), end, 1e-6);
    }
    EXPECT_NE(ui::getEasingFunction(ui::EASING_ELASTIC_IN)(0.0f), 0.0f);
}

TEST(Easing, IndexOutsideTheTableHasNoFunction)
{
    // The table has 23 rows, so 23 is the first index past its end.
    for (int32_t index : {23, 24, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(ui::getEasingFunction(index), nullptr) << index;
    }
}
