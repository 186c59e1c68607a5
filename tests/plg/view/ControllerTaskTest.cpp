/*
 * Checks that a controller task passes its delegate to the plugin's runControllerTask on each run,
 * and that it holds its own reference on that delegate from construction until the task is
 * released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plg/ControllerDelegate.h"
#include "plg/view/ControllerTask.h"

namespace {

struct CountingDelegate : plg::ControllerDelegate {
    bool getParameterValue(uint32_t, double*) override { return false; }
    bool getPropertyValue(uint32_t, void*, uint32_t*) override { return false; }
    void setParameterValue(uint32_t, double) override {}
    void setPropertyValue(uint32_t, const void*, uint32_t) override {}
};

// Records each delegate pointer in call order, so two runs must leave two equal entries.
struct TaskPlugin {
    void runControllerTask(plg::ControllerDelegate* delegate) { ran.push_back(delegate); }
    std::vector<plg::ControllerDelegate*> ran;
};

} // namespace

TEST(ControllerTaskTest, RunsThePluginsTaskWithTheDelegateItKeeps)
{
    auto* delegate = new CountingDelegate;
    TaskPlugin plugin;
    auto* task = new plg::ControllerTask<TaskPlugin>(&plugin, delegate);
    // One reference is the test's own, from new; the second is the task's.
    EXPECT_EQ(delegate->getRefCount(), 2);
    task->run();
    task->run();
    EXPECT_EQ(plugin.ran, (std::vector<plg::ControllerDelegate*>{delegate, delegate}));
    util::release(task);
    EXPECT_EQ(delegate->getRefCount(), 1);
    util::release(delegate);
}
