#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/widgets/panes/SingleSelectionModel.h"

namespace {

// Records the index that the model holds when each change is told.
class IndexRecorder : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent& event) override
    {
        auto* model = dynamic_cast<ui::SingleSelectionModel*>(event.getSource());
        indices.push_back(model != nullptr ? model->getSelectedIndex() : INT32_MIN);
    }
    std::vector<int32_t> indices;
};

TEST(SingleSelectionModelTest, NewModelSelectsNothing)
{
    auto* model = new ui::SingleSelectionModel();
    EXPECT_EQ(model->getSelectedIndex(), -1);
    EXPECT_FALSE(model->isSelected());
    util::release(model);
}

// Each case starts from a model at the first index, applies the calls and sees the changes told
// (with the index already stored), the index left and whether it counts as selected.
TEST(SingleSelectionModelTest, ChangesAreToldOnlyWhenTheIndexChanges)
{
    struct Call {
        bool clear;
        int32_t index;
    };
    struct Case {
        const char* name;
        int32_t start;
        std::vector<Call> calls;
        std::vector<int32_t> told;
        int32_t index;
        bool selected;
    };
    const Case cases[] = {
        {"select 3 twice", -1, {{false, 3}, {false, 3}}, {3}, 3, true},
        {"clear with nothing selected", -1, {{true, 0}}, {}, -1, false},
        {"clear from 3", 3, {{true, 0}, {true, 0}}, {-1}, -1, false},
        {"-5 is stored as it comes", -1, {{false, -5}}, {-5}, -5, false},
        {"clear from -5", -5, {{true, 0}}, {-1}, -1, false},
        {"0 is a selection", -1, {{false, 0}}, {0}, 0, true},
        {"-1 set is a clear", 2, {{false, -1}}, {-1}, -1, false},
        {"no range check", 0, {{false, INT32_MAX}, {false, INT32_MIN}}, {INT32_MAX, INT32_MIN}, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* model = new ui::SingleSelectionModel();
        model->setSelectedIndex(c.start);
        IndexRecorder recorder;
        model->addChangeListener(&recorder);
        for (const Call& call : c.calls) {
            if (call.clear) {
                model->clearSelection();
            } else {
                model->setSelectedIndex(call.index);
            }
        }
        EXPECT_EQ(recorder.indices, c.told);
        EXPECT_EQ(model->getSelectedIndex(), c.index);
        EXPECT_EQ(model->isSelected(), c.selected);
        model->removeChangeListener(&recorder);
        util::release(model);
    }
}

// A listener removed is not told; one that dies while registered leaves the list by itself.
TEST(SingleSelectionModelTest, ListenersComeAndGo)
{
    auto* model = new ui::SingleSelectionModel();
    IndexRecorder kept;
    model->addChangeListener(&kept);
    {
        IndexRecorder shortLived;
        model->addChangeListener(&shortLived);
        model->setSelectedIndex(1);
        EXPECT_EQ(shortLived.indices, std::vector<int32_t>{1});
    }
    IndexRecorder removed;
    model->addChangeListener(&removed);
    model->removeChangeListener(&removed);
    model->setSelectedIndex(2);
    EXPECT_EQ(kept.indices, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(removed.indices.empty());
    util::release(model);
}

} // namespace
