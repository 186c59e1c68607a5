/*
 * Checks how named class pairs are made and given back. One pair at a time can hold a name, the
 * unique variant appends the lowest free number to a prefix, and disposing a pair frees its name.
 * The names are shared by all callers, threads included, so the tests dispose the pairs they made.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "util/ClassPair.h"

namespace {

TEST(ClassPairTest, FirstFreeNameFromZero)
{
    util::ClassPair* root = util::allocate_class_pair(nullptr, "RootObject", 0);
    ASSERT_NE(root, nullptr);
    util::ClassPair* taken0 = util::allocate_class_pair(root, "UITimerForwarder0", 0);
    util::ClassPair* taken1 = util::allocate_class_pair(root, "UITimerForwarder1", 0);
    ASSERT_NE(taken0, nullptr);
    ASSERT_NE(taken1, nullptr);
    EXPECT_EQ(util::allocate_class_pair(root, "UITimerForwarder1", 0), nullptr) << "name in use";

    // Numbers 0 and 1 are held, so the search stops at 2.
    util::ClassPair* unique = util::allocate_unique_class_pair(root, "UITimerForwarder", 8);
    ASSERT_NE(unique, nullptr);
    EXPECT_STREQ(unique->getName(), "UITimerForwarder2");
    EXPECT_EQ(unique->getSuperclass(), root);
    EXPECT_EQ(unique->getExtraBytes(), 8u);

    // Disposing frees the name.
    util::dispose_class_pair(taken0);
    // The result is 0 and not 3, so each search starts again from zero.
    util::ClassPair* again = util::allocate_unique_class_pair(root, "UITimerForwarder", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->getName(), "UITimerForwarder0");

    // The root goes last because the others have it as their superclass; taken0 is already
    // disposed and not listed.
    for (util::ClassPair* classPair : {again, taken1, unique, root}) {
        util::dispose_class_pair(classPair);
    }
    util::dispose_class_pair(nullptr);
}

TEST(ClassPairTest, NamesThatCannotBeHadEndTheSearch)
{
    testsupport::LogCapture log;
    const std::string longest(util::MAX_CLASS_NAME_LENGTH, 'x');
    util::ClassPair* fits = util::allocate_class_pair(nullptr, longest.c_str(), 0);
    ASSERT_NE(fits, nullptr);
    util::dispose_class_pair(fits);
    EXPECT_EQ(util::allocate_class_pair(nullptr, (longest + "y").c_str(), 0), nullptr);
    EXPECT_EQ(util::allocate_class_pair(nullptr, "", 0), nullptr);
    EXPECT_EQ(util::allocate_class_pair(nullptr, nullptr, 0), nullptr);
    // A plain allocation refuses a name by returning null and logs nothing, unlike the unique
    // variant below.
    EXPECT_TRUE(log.take().empty());

    // The prefix already has the maximum length, so even one digit makes it too long. Larger
    // numbers cannot help, and the search gives up at the first.
    EXPECT_EQ(util::allocate_unique_class_pair(nullptr, longest.c_str(), 0), nullptr);
    EXPECT_EQ(log.single(), "allocate_unique_class_pair: no class can be named \"" + longest + "0\".");
    EXPECT_EQ(util::allocate_unique_class_pair(nullptr, "", 0), nullptr);
    EXPECT_EQ(log.single(), "allocate_unique_class_pair: no class can be named \"0\".");
}

TEST(ClassPairTest, ThreadsGetDistinctNames)
{
    constexpr int THREADS = 4;
    constexpr int EACH = 50;
    // Sized before the threads start and not resized later. Each thread appends to its own inner
    // vector, so no lock is needed here.
    std::vector<std::vector<util::ClassPair*>> made(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < EACH; ++i) {
                made[t].push_back(util::allocate_unique_class_pair(nullptr, "Shared", 0));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string> names;
    for (const auto& list : made) {
        for (util::ClassPair* classPair : list) {
            ASSERT_NE(classPair, nullptr);
            names.insert(classPair->getName());
        }
    }
    // Nothing is disposed while the threads run, so the 4 * 50 names use up the numbers 0 to 199
    // without a gap.
    EXPECT_EQ(names.size(), size_t(THREADS * EACH));
    EXPECT_EQ(names.count("Shared0"), 1u);
    EXPECT_EQ(names.count("Shared" + std::to_string(THREADS * EACH - 1)), 1u);
    for (const auto& list : made) {
        for (util::ClassPair* classPair : list) {
            util::dispose_class_pair(classPair);
        }
    }
}

} // namespace
