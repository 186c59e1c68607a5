/*
 * Checks how parameters convert between normalized values from 0 to 1, plain values and texts, and
 * how a container stores them. Conversions clamp to the range and turn NaN into 0, so a stored
 * value stays within 0 to 1. Ranges with steps and string lists share one rule that divides 0 to 1
 * into equal parts, one for each value. The container finds parameters by ID or by the order they
 * were added, refuses duplicate IDs and takes over the reference it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/LogCapture.h"
#include "vst3/ParameterContainer.h"
#include "vst3/RangeParameter.h"
#include "vst3/StringListParameter.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Copies the text up to its terminating zero, so tests compare characters rather than buffer
// addresses.
std::u16string text(const Parameter& parameter, ParamValue normalized)
{
    String128 string;
    parameter.toString(normalized, string);
    return string;
}

} // namespace

TEST(ParameterTest, RangeParameterDescription)
{
    RangeParameter gain(u"Gain", 1025, u"dB", -60., 0., -20., 0, ParameterInfo::kCanAutomate, 3, u"G");
    const ParameterInfo& info = gain.getInfo();
    EXPECT_EQ(info.id, 1025u);
    EXPECT_EQ(std::u16string(info.title), u"Gain");
    EXPECT_EQ(std::u16string(info.shortTitle), u"G");
    EXPECT_EQ(std::u16string(info.units), u"dB");
    EXPECT_EQ(info.stepCount, 0);
    // The default is given as a plain value and stored normalized: (-20 + 60) / 60.
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 40. / 60.);
    EXPECT_DOUBLE_EQ(gain.getNormalized(), 40. / 60.);
    EXPECT_EQ(info.unitId, 3);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);

    RangeParameter bare(u"Bare", 7, nullptr, 0., 3., 0.);
    // Null units and an omitted short title become empty strings.
    EXPECT_EQ(std::u16string(bare.getInfo().units), u"");
    EXPECT_EQ(std::u16string(bare.getInfo().shortTitle), u"");
    EXPECT_EQ(bare.getInfo().unitId, kRootUnitId);
}

TEST(ParameterTest, RangeConversions)
{
    struct Case {
        double min, max;
        int32 steps;
        double plain, normalized;
    };
    const Case cases[] = {
        {0., 3., 0, 2., 2. / 3.},    {0., 3., 0, 0., 0.},        {0., 3., 0, 3., 1.},
        {-60., 0., 0, -12., 0.8},    {20., 20000., 0, 20., 0.},  {-1., 1., 0, 0.5, 0.75},
        {0., 3., 3, 2., 2. / 3.},    {0., 3., 3, 3., 1.},        {10., 20., 2, 15., 0.5},
    };
    // Each pair is checked in both directions. For -12 in -60..0 that is 48 / 60 = 0.8; for 15 in
    // 10..20 with two steps it is step 1 of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " steps " << c.steps << " plain " << c.plain);
        RangeParameter parameter(u"P", 1, nullptr, c.min, c.max, c.min, c.steps);
        EXPECT_NEAR(parameter.toNormalized(c.plain), c.normalized, 1e-12);
        EXPECT_NEAR(parameter.toPlain(c.normalized), c.plain, 1e-9);
    }

    RangeParameter range(u"P", 1, nullptr, 0., 3., 0.);
    EXPECT_EQ(range.toNormalized(5.), 1.);
    EXPECT_EQ(range.toNormalized(-1.), 0.);
    EXPECT_EQ(range.toNormalized(std::nan("")), 0.);
    // With min equal to max the usual formula would divide zero by zero, so the result is fixed at
    // 0, and the plain value is min for whatever comes in.
    RangeParameter empty(u"P", 1, nullptr, 2., 2., 2.);
    EXPECT_EQ(empty.toNormalized(2.), 0.);
    EXPECT_EQ(empty.toPlain(0.7), 2.);
}

TEST(ParameterTest, SteppedRangeSnapsToSteps)
{
    RangeParameter parameter(u"P", 1, nullptr, 0., 3., 0., 3);
    // Three steps make four values, each a quarter wide: 0.24 * 4 = 0.96 gives 0 and 0.26 * 4 =
    // 1.04 gives 1. At 1.0 the product is 4 and is capped at 3.
    const std::pair<double, double> cases[] = {{0., 0.}, {0.24, 0.}, {0.26, 1.}, {0.5, 2.}, {0.74, 2.}, {0.76, 3.}, {1., 3.}};
    for (const auto& [normalized, plain] : cases) {
        EXPECT_EQ(parameter.toPlain(normalized), plain) << normalized;
    }
}

TEST(ParameterTest, SetNormalizedClampsAndReportsChange)
{
    struct Case {
        double value;
        bool changed;
        double stored;
    };
    // The order matters, as one parameter runs through all the rows. 1.5 is stored as 1.0, so 2.0
    // then clamps to the same value and reports no change; NaN becomes the 0.0 that -1 left
    // behind.
    const Case cases[] = {
        {0.5, false, 0.5}, {0.7, true, 0.7}, {1.5, true, 1.0}, {2.0, false, 1.0},
        {-1., true, 0.0},  {std::nan(""), false, 0.0}, {std::numeric_limits<double>::infinity(), true, 1.0},
    };
    RangeParameter parameter(u"P", 1, nullptr, 0., 1., 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(parameter.setNormalized(c.value), c.changed);
        EXPECT_EQ(parameter.getNormalized(), c.stored);
    }
}

TEST(ParameterTest, RangeTextsAndParsing)
{
    RangeParameter upsample(u"Upsample Rate", 1026, nullptr, 0., 3., 0.);
    RangeParameter level(u"Level", 1, u"dB", -60., 0., 0.);
    RangeParameter stepped(u"Mode", 2, nullptr, 0., 3., 0., 3);
    EXPECT_EQ(text(upsample, 2. / 3.), u"2.0000");
    EXPECT_EQ(text(upsample, 0.1), u"0.3000");
    EXPECT_EQ(text(level, 0.5), u"-30.0000");
    // A third of the way from -60 to 0 is -60 + 20 = -40.
    EXPECT_EQ(text(level, 1. / 3.), u"-40.0000");
    // A parameter with steps prints whole numbers, without decimals.
    EXPECT_EQ(text(stepped, 1.), u"3");

    struct Case {
        const char16_t* input;
        bool parsed;
        double normalized;
    };
    // Leading blanks and a trailing unit are accepted, and -45 gives 15 / 60 = 0.25. Numbers out
    // of range clamp, but infinity and NaN count as unreadable.
    const Case cases[] = {
        {u"-30", true, 0.5}, {u"  -45 dB", true, 0.25}, {u"+0", true, 1.}, {u"-90", true, 0.},
        {u"abc", false, 0.}, {u"", false, 0.},          {u"inf", false, 0.}, {u"nan", false, 0.},
    };
    for (const Case& c : cases) {
        // Lies outside 0 to 1, so a failed parse that wrote anything would be noticed.
        ParamValue value = -1.;
        EXPECT_EQ(level.fromString(c.input, value), c.parsed);
        if (c.parsed) {
            EXPECT_DOUBLE_EQ(value, c.normalized);
        } else {
            EXPECT_EQ(value, -1.);
        }
    }
}

TEST(ParameterTest, StringListParameter)
{
    StringListParameter list(u"Presets", 2, nullptr,
                             ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange);
    list.appendString(u"A");
    list.appendString(u"B");
    list.appendString(u"C");
    // The step count is one less than the number of strings, so it has to grow with each append.
    EXPECT_EQ(list.getInfo().stepCount, 2);
    EXPECT_EQ(list.getStringCount(), 3);
    EXPECT_EQ(text(list, 0.), u"A");
    // 0.5 * 3 = 1.5 selects index 1; 1.0 * 3 is capped at index 2.
    EXPECT_EQ(text(list, 0.5), u"B");
    EXPECT_EQ(text(list, 1.), u"C");
    EXPECT_EQ(list.toPlain(1.), 2.);
    EXPECT_EQ(list.toPlain(0.5), 1.);
    EXPECT_EQ(list.toNormalized(1.), 0.5);
    ParamValue value = -1.;
    EXPECT_TRUE(list.fromString(u"C", value));
    EXPECT_EQ(value, 1.);
    EXPECT_FALSE(list.fromString(u"D", value));
}

TEST(ParameterTest, ContainerByIdAndIndex)
{
    ParameterContainer container;
    auto* kept = new RangeParameter(u"A", 1024, nullptr, 0., 1., 0.);
    // The container takes over the reference from new. This second one keeps the object alive for
    // the checks after removeAll().
    kept->addRef();
    EXPECT_EQ(container.addParameter(kept), kept);
    container.addParameter(new RangeParameter(u"B", 1025, nullptr, 0., 1., 0.));
    container.addParameter(new RangeParameter(u"C", 2, nullptr, 0., 1., 0.));
    ASSERT_EQ(container.getParameterCount(), 3);
    EXPECT_EQ(std::u16string(container.getParameterByIndex(1)->getInfo().title), u"B");
    // The ID 2 also happens to be this parameter's index, while ID 3 and index 3 both find
    // nothing.
    EXPECT_EQ(std::u16string(container.getParameter(2)->getInfo().title), u"C");
    EXPECT_EQ(container.getParameter(3), nullptr);
    EXPECT_EQ(container.getParameterByIndex(3), nullptr);
    EXPECT_EQ(container.getParameterByIndex(-1), nullptr);

    {
        testsupport::LogCapture log;
        // The refused twin is not added, and the parameter that first had ID 1025 stays in place.
        EXPECT_EQ(container.addParameter(new RangeParameter(u"Twin", 1025, nullptr, 0., 1., 0.)), nullptr);
        EXPECT_EQ(log.single(), "ParameterContainer: duplicate parameter ID (1025).");
        EXPECT_EQ(container.addParameter(static_cast<Parameter*>(nullptr)), nullptr);
    }
    EXPECT_EQ(container.getParameterCount(), 3);
    EXPECT_EQ(std::u16string(container.getParameter(1025)->getInfo().title), u"B");

    EXPECT_EQ(kept->getRefCount(), 2u);
    container.removeAll();
    EXPECT_EQ(container.getParameterCount(), 0);
    EXPECT_EQ(container.getParameter(1024), nullptr);
    // Reaching zero shows that removeAll() gave back exactly the container's one reference.
    EXPECT_EQ(kept->release(), 0u);
}
