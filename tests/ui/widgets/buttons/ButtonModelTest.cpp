/*
 * Checks when a button model tells its listeners of a change and what state they then see. A
 * listener turns the model's flags into one line of letters per notification, so comparing the
 * collected lines checks the number, order and content of the changes together. The tests cover
 * the state flags, the action command and a listener list that grows during delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/core/ChangeEvent.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "util/Ref.h"

namespace {

// The model's flags as letters: armed, enabled, pressed, rollover, selected ('-' when clear).
std::string flags(const ui::ButtonModel& m)
{
    // A new model gives "-e---": enabled, with the other flags clear.
    std::string s;
    s += m.isArmed() ? 'a' : '-';
    s += m.isEnabled() ? 'e' : '-';
    s += m.isPressed() ? 'p' : '-';
    s += m.isRollover() ? 'r' : '-';
    s += m.isSelected() ? 's' : '-';
    return s;
}

// Logs the model's flags at every change.
class FlagLog : public ui::ChangeListener {
public:
    explicit FlagLog(ui::ButtonModel& model) : m_model(model) {}
    void stateChanged(ui::ChangeEvent& event) override
    {
        EXPECT_EQ(event.getSource(), &m_model);
        EXPECT_EQ(event.getId(), ui::CHANGE_EVENT);
        // The flags are read from the model during the call, so a line also shows that the new
        // value is in place before listeners are told.
        lines.push_back(flags(m_model));
    }
    std::vector<std::string> lines;

private:
    ui::ButtonModel& m_model;
};

TEST(ButtonModelTest, SettersFireOnlyRealChangesOfAnEnabledModel)
{
    using Step = std::function<void(ui::ButtonModel&)>;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // One line per expected notification; a step that changes nothing adds none.
        std::vector<std::string> changes;
    };
    // In the second case only the first setSelected(true) changes anything, so four steps leave
    // one line. In the third, disabling clears armed and rollover in a single notification, from
    // "ae-rs" to "----s". In the last, seven steps leave two lines, and the final "-e---" shows
    // that values set while disabled are not kept for later.
    const Case cases[] = {
        {"each flag once", {[](auto& m) { m.setArmed(true); }, [](auto& m) { m.setPressed(true); },
                            [](auto& m) { m.setRollover(true); }, [](auto& m) { m.setSelected(true); }},
         {"ae---", "aep--", "aepr-", "aeprs"}},
        {"an unchanged value", {[](auto& m) { m.setArmed(false); }, [](auto& m) { m.setSelected(true); },
                                [](auto& m) { m.setSelected(true); }, [](auto& m) { m.setEnabled(true); }},
         {"-e--s"}},
        {"disabling clears all but selected",
         {[](auto& m) { m.setArmed(true); }, [](auto& m) { m.setRollover(true); }, [](auto& m) { m.setSelected(true); },
          [](auto& m) { m.setEnabled(false); }},
         {"ae---", "ae-r-", "ae-rs", "----s"}},
        {"a disabled model ignores the state setters",
         {[](auto& m) { m.setEnabled(false); }, [](auto& m) { m.setArmed(true); }, [](auto& m) { m.setPressed(true); },
          [](auto& m) { m.setRollover(true); }, [](auto& m) { m.setSelected(true); },
          [](auto& m) { m.setEnabled(false); }, [](auto& m) { m.setEnabled(true); }},
         {"-----", "-e---"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = util::Ref<ui::ButtonModel>::adopt(new ui::ButtonModel());
        FlagLog log(*model);
        model->addChangeListener(&log);
        for (const Step& step : c.steps) {
            step(*model);
        }
        EXPECT_EQ(log.lines, c.changes);
    }
}

TEST(ButtonModelTest, TheActionCommandIsACopyComparedByText)
{
    auto model = util::Ref<ui::ButtonModel>::adopt(new ui::ButtonModel());
    FlagLog log(*model);
    model->addChangeListener(&log);
    EXPECT_EQ(model->getActionCommand(), nullptr);
    std::string command = "reset";
    model->setActionCommand(command.c_str());
    // Overwriting the caller's buffer would show through if the model had kept the pointer.
    command[0] = 'X';
    EXPECT_STREQ(model->getActionCommand(), "reset");
    model->setActionCommand("reset");
    // Passes the model its own stored string, which must survive being both the old and the new
    // value.
    model->setActionCommand(model->getActionCommand());
    // Only the first call changed the text; the two repeats told nobody.
    EXPECT_EQ(log.lines.size(), 1u);
    // The command is not a state flag: a disabled model still takes it.
    model->setEnabled(false);
    model->setActionCommand(nullptr);
    EXPECT_EQ(model->getActionCommand(), nullptr);
    model->setActionCommand(nullptr);
    // The first command, the disabling and the clearing to null make three; the second null adds
    // nothing.
    EXPECT_EQ(log.lines.size(), 3u);
}

// A listener added while a change is told hears the next change only.
TEST(ButtonModelTest, DeliversToTheListenersPresentWhenAChangeStarts)
{
    auto model = util::Ref<ui::ButtonModel>::adopt(new ui::ButtonModel());
    FlagLog late(*model);
    struct Adder : ui::ChangeListener {
        ui::ButtonModel* model;
        ui::ChangeListener* other;
        void stateChanged(ui::ChangeEvent&) override { model->addChangeListener(other); }
    } adder;
    adder.model = model.get();
    adder.other = &late;
    model->addChangeListener(&adder);
    model->setArmed(true);
    // The adder has already added the late listener by now, yet the change under way did not reach
    // it.
    EXPECT_TRUE(late.lines.empty());
    model->setArmed(false);
    // The adder runs again in this change and adds the late listener once more, which still hears
    // the change just once.
    EXPECT_EQ(late.lines, std::vector<std::string>{"-e---"});
}

} // namespace
