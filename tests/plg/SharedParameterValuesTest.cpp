/*
 * Checks how values posted to SharedParameterValues reach a parameter list through take, and how
 * publish carries the list's values back, before turning to the answers of a Controller. A post
 * waits until take copies it into the list. While it waits, get shows the posted values and
 * publish leaves them alone; reset puts the list's values in their place. The controller runs
 * first without a delegate and then with one whose value changes, which pins down the conversion
 * to int.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plg/BasicParameterList.h"
#include "plg/Controller.h"
#include "plg/SharedParameterValues.h"

using plg::BasicParameterList;
using plg::SharedParameterValues;

namespace {

std::vector<double> values(const plg::ParameterList& list)
{
    std::vector<double> result;
    for (uint32_t i = 0; i < list.getParameterCount(); ++i) {
        result.push_back(list.getParameterValueAsDouble(i));
    }
    return result;
}

} // namespace

TEST(SharedParameterValuesTest, APostedSetIsTakenOnceAndWhole)
{
    SharedParameterValues shared(3);
    BasicParameterList engine(3);
    EXPECT_FALSE(shared.take(engine));

    const double first[] = {1.0, 2.0, 3.0};
    shared.post(first, 3);
    EXPECT_EQ(shared.get(1), 2.0); // posted, not yet taken
    ASSERT_TRUE(shared.take(engine));
    EXPECT_EQ(values(engine), (std::vector<double>{1.0, 2.0, 3.0}));
    // The first take used up the post, so with nothing new posted the list is left alone.
    EXPECT_FALSE(shared.take(engine));

    // A later post replaces one not yet taken where it has values.
    const double second[] = {4.0, 5.0, 6.0};
    const double third[] = {7.0, 8.0};
    shared.post(second, 3);
    shared.post(third, 2);
    ASSERT_TRUE(shared.take(engine));
    // Index 2 lies past the two later values, so it keeps the 6 of the untaken post. One take
    // delivers the merged set.
    EXPECT_EQ(values(engine), (std::vector<double>{7.0, 8.0, 6.0}));
    EXPECT_EQ(shared.get(0), 7.0);
    EXPECT_EQ(shared.get(2), 6.0);
    // Index 3 equals the count, and an index past the end reads as 0.
    EXPECT_EQ(shared.get(3), 0.0);
}

TEST(SharedParameterValuesTest, PublishedValuesReadBackUnlessAPostIsWaiting)
{
    SharedParameterValues shared(2);
    BasicParameterList engine(2);
    engine.setParameterValue(0u, 0.5);
    // After reset the list's values can be read without any post.
    shared.reset(engine);
    EXPECT_EQ(shared.get(0), 0.5);
    engine.setParameterValue(1u, 0.25);
    shared.publish(engine);
    EXPECT_EQ(shared.get(1), 0.25);

    const double posted[] = {9.0, 8.0, 7.0};
    shared.post(posted, 3); // more than the count: cut
    EXPECT_EQ(shared.get(0), 9.0);
    EXPECT_EQ(shared.get(1), 8.0);
    // If publish overwrote a waiting post, the engine's old 0.5 and 0.25 would replace 9 and 8
    // before take delivered them.
    shared.publish(engine); // the audio thread has not taken it yet
    EXPECT_EQ(shared.get(0), 9.0);
    ASSERT_TRUE(shared.take(engine));
    EXPECT_EQ(values(engine), (std::vector<double>{9.0, 8.0}));
    EXPECT_EQ(shared.get(1), 8.0);

    // A shorter set after a waiting one keeps the waiting one's later values.
    const double one[] = {1.5};
    const double two[] = {2.5, 3.5};
    shared.post(two, 2);
    shared.post(one, 1);
    EXPECT_EQ(shared.get(1), 3.5);
    ASSERT_TRUE(shared.take(engine));
    EXPECT_EQ(values(engine), (std::vector<double>{1.5, 3.5}));
    // Once taken, a shorter set leaves the later values to the engine.
    engine.setParameterValue(1u, 4.5);
    shared.publish(engine);
    shared.post(one, 1);
    ASSERT_TRUE(shared.take(engine));
    // Index 1 was last posted as 3.5, but the engine has since moved to 4.5, and a one-value post
    // must not bring the 3.5 back.
    EXPECT_EQ(values(engine), (std::vector<double>{1.5, 4.5}));

    // reset drops a waiting set.
    shared.post(posted, 1);
    // Differs from the waiting 9.0, so get shows which of the two survived.
    engine.setParameterValue(0u, 1.0);
    shared.reset(engine);
    EXPECT_FALSE(shared.take(engine));
    EXPECT_EQ(shared.get(0), 1.0);
}

TEST(SharedParameterValuesTest, EmptySet)
{
    SharedParameterValues shared(0);
    BasicParameterList engine(0);
    shared.post(nullptr, 0);
    // A post of no values still counts as a post, so take reports it although there is nothing to
    // copy.
    EXPECT_TRUE(shared.take(engine));
    EXPECT_EQ(shared.get(0), 0.0);
}

namespace {

// Refuses reads and ignores writes, so a test overrides just the method it needs.
struct CountingDelegate : plg::ControllerDelegate {
    bool getParameterValue(uint32_t, double*) override { return false; }
    bool getPropertyValue(uint32_t, void*, uint32_t*) override { return false; }
    void setParameterValue(uint32_t, double) override {}
    void setPropertyValue(uint32_t, const void*, uint32_t) override {}
};

} // namespace

TEST(ControllerTest, WithoutADelegateEveryDefault)
{
    plg::Controller controller(nullptr);
    EXPECT_STREQ(controller.getDataDirectory(), "");
    EXPECT_STREQ(controller.getVersion().toString(), "0.0.0");
    EXPECT_EQ(controller.getParameterValueAsBoolean(0, true), true);
    EXPECT_EQ(controller.getParameterValueAsDouble(0, 1.5), 1.5);
    EXPECT_EQ(controller.getParameterValueAsInt(0, 9), 9);
    EXPECT_EQ(controller.getPropertyValueAsBoolean(1024, true), true);
    EXPECT_EQ(controller.getPropertyValueAsDouble(1035, -1.0), -1.0);
    EXPECT_EQ(controller.getPropertyValueAsInt(1024, 3), 3);
    double value = 0.0;
    EXPECT_FALSE(controller.getParameterValue(0, value));
    uint32_t nBytes = 8;
    EXPECT_FALSE(controller.getPropertyValue(1035, &value, &nBytes));
    // The setters return nothing to check: the test passes when they come back without using the
    // null delegate.
    controller.setBoolanParameterValue(0, true);
    controller.setDoublePropertyValue(1035, 1.0);
}

TEST(ControllerTest, IntReadingOfPlainValues)
{
    struct FixedDelegate : CountingDelegate {
        double value = 0.0;
        bool getParameterValue(uint32_t, double* out) override
        {
            *out = value;
            return true;
        }
    };
    auto* delegate = new FixedDelegate;
    plg::Controller controller(delegate);
    // The negative rows fit adding 0.5 and cutting toward zero: -1.6 + 0.5 = -1.1 gives -1, where
    // rounding to nearest would give -2. NaN and the values of 1e12 in size have no int32_t
    // equivalent, so the default of -9 comes back.
    const std::pair<double, int32_t> cases[] = {
        {2.0, 2}, {1.5, 2}, {2.49, 2}, {-0.7, 0}, {-1.6, -1}, {NAN, -9}, {1e12, -9}, {-1e12, -9}};
    for (const auto& [plain, expected] : cases) {
        delegate->value = plain;
        EXPECT_EQ(controller.getParameterValueAsInt(0, -9), expected) << plain;
    }
    util::release(delegate);
}
