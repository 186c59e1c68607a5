/*
 * Drives buttons and toggle buttons by handing them mouse events directly, then compares what
 * their listeners heard with an exact list of lines. Driven builds each event and passes it to
 * processEvent, the button updates its model, and EventLog writes one line per change, with the
 * model's flags at that moment, and one per action. Since the lines are compared in order, a test
 * fixes the sequence of the steps as well as the end state. Other tests cover setters, icons,
 * insets and the ownership of models and buttons, where reference counts show who still holds an
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/ButtonBorder.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "ui/widgets/buttons/CheckBox.h"
#include "ui/widgets/buttons/CheckBoxUi.h"
#include "ui/widgets/buttons/ToggleButton.h"
#include "util/Ref.h"

namespace {

// A button that the test sends events to, as the dispatcher would.
template <class B>
class Driven : public B {
public:
    using B::B;
    // The event goes straight to processEvent with no hit test before it, so a point outside the
    // bounds reaches the button too, which the drag cases need. Time and modifiers are fixed at 0,
    // and EventLog expects to find the same values in the actions.
    void send(uint32_t id, int x = 1, int y = 1)
    {
        ui::MouseEvent event(this, id, 0.0, 0, x, y, 1, false);
        this->processEvent(event);
    }
    void click()
    {
        send(ui::MOUSE_EVENT_TYPE_PRESSED);
        send(ui::MOUSE_EVENT_TYPE_RELEASED);
    }
};

// The model's flags as letters: armed, pressed, rollover, selected ('-' when clear).
std::string flags(const ui::AbstractButton& button)
{
    const ui::ButtonModel* m = button.getModel();
    if (m == nullptr) {
        return "none";
    }
    std::string s;
    s += m->isArmed() ? 'a' : '-';
    s += m->isPressed() ? 'p' : '-';
    s += m->isRollover() ? 'r' : '-';
    s += m->isSelected() ? 's' : '-';
    return s;
}

// Logs the button's changes (with the model's flags) and actions (with their command) in order.
class EventLog : public ui::ChangeListener, public ui::ActionListener {
public:
    explicit EventLog(ui::AbstractButton& button) : m_button(button)
    {
        button.addChangeListener(this);
        button.addActionListener(this);
    }
    void stateChanged(ui::ChangeEvent& event) override
    {
        // The source must be the button itself even though the change starts in its model; with
        // two buttons on one model, each log checks for its own button.
        EXPECT_EQ(event.getSource(), static_cast<ui::Component*>(&m_button));
        lines.push_back("change " + flags(m_button));
    }
    void actionPerformed(ui::ActionEvent& event) override
    {
        EXPECT_EQ(event.getSource(), static_cast<ui::Component*>(&m_button));
        EXPECT_EQ(event.getId(), ui::ACTION_EVENT);
        EXPECT_EQ(event.getWhen(), 0.0);
        EXPECT_EQ(event.getModifiers(), 0u);
        // The command may be null, and appending a null pointer to a std::string is undefined, so
        // it is written as "(null)".
        const char* command = event.getActionCommand();
        lines.push_back(std::string("action ") + (command != nullptr ? command : "(null)"));
    }
    std::vector<std::string> lines;

private:
    // Only a reference, so the button must outlive the log; the tests create the log after the
    // button's Ref, and it is therefore destroyed first.
    ui::AbstractButton& m_button;
};

using Lines = std::vector<std::string>;

TEST(ButtonTest, AClickFiresOneActionBetweenFourChanges)
{
    auto button = util::Ref<Driven<ui::Button>>::adopt(new Driven<ui::Button>("OK"));
    button->setActionCommand("ok");
    EventLog log(*button);
    button->click();
    // The press only arms (a---). The release does the rest: it sets pressed (ap--), fires the
    // action while both flags are still set, clears pressed (a---) and then disarms (----).
    const Lines expected = {"change a---", "change ap--", "action ok", "change a---", "change ----"};
    EXPECT_EQ(log.lines, expected);
}

TEST(ButtonTest, AReleaseCountsOnlyWhileArmed)
{
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> events; // id and x of the point
        Lines log;
    };
    const uint32_t press = ui::MOUSE_EVENT_TYPE_PRESSED, drag = ui::MOUSE_EVENT_TYPE_DRAGGED,
                   release = ui::MOUSE_EVENT_TYPE_RELEASED;
    // The button stands at (10, 20), 50 x 20: x = 5 is inside, x = 55 outside, in its own space.
    const Case cases[] = {
        {"outside fires nothing", {{press, 5}, {drag, 55}, {release, 55}},
         {"change a---", "change ----"}},
        {"after dragging back in is a click", {{press, 5}, {drag, 55}, {drag, 45}, {release, 45}},
         {"change a---", "change ----", "change a---", "change ap--", "action (null)", "change a---", "change ----"}},
        {"without a press does nothing", {{release, 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = util::Ref<Driven<ui::Button>>::adopt(new Driven<ui::Button>("OK"));
        // The bounds must be set before the drags, which are tested against the size. In the
        // parent's space the button covers x from 10 to 59, so a test that mixed in the location
        // would take 55 for inside and 5 for outside, and fail the cases.
        button->setBounds(10, 20, 50, 20);
        EventLog log(*button);
        for (const auto& [id, x] : c.events) {
            button->send(id, x, 5);
        }
        EXPECT_EQ(log.lines, c.log);
        EXPECT_EQ(flags(*button), "----");
    }
}

TEST(ButtonTest, AToggleButtonClickFlipsTheSelectionAndFiresOneAction)
{
    auto button = util::Ref<Driven<ui::ToggleButton>>::adopt(new Driven<ui::ToggleButton>("Hold"));
    button->setActionCommand("hold");
    EventLog log(*button);
    // A toggle button does not show pressed here. The press arms it (a---), the release flips the
    // selection (a--s), fires the action and disarms (---s), so a listener of the action already
    // sees the new selection.
    button->click();
    EXPECT_TRUE(button->isSelected());
    const Lines first = {"change a---", "change a--s", "action hold", "change ---s"};
    EXPECT_EQ(log.lines, first);
    button->click();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(log.lines.size(), 8u);
    EXPECT_EQ(log.lines[6], "action hold");
}

// A toggle button tests the drag point against its own size, whatever its location.
TEST(ButtonTest, AToggleButtonArmsWhileTheDragStaysInItsOwnArea)
{
    struct Case {
        int x, y;
        bool armed;
    };
    const Case cases[] = {{0, 0, true}, {49, 19, true}, {50, 5, false}, {5, 20, false}, {-1, 5, false}};
    for (const Case& c : cases) {
        auto button = util::Ref<Driven<ui::ToggleButton>>::adopt(new Driven<ui::ToggleButton>("Hold"));
        // None of the points lies in the parent-space area that starts at (100, 100), so a
        // comparison with the location included would fail the two armed cases.
        button->setBounds(100, 100, 50, 20);
        button->send(ui::MOUSE_EVENT_TYPE_PRESSED);
        button->send(ui::MOUSE_EVENT_TYPE_DRAGGED, c.x, c.y);
        EXPECT_EQ(button->getModel()->isArmed(), c.armed) << c.x << ", " << c.y;
        button->send(ui::MOUSE_EVENT_TYPE_RELEASED, c.x, c.y);
        EXPECT_EQ(button->isSelected(), c.armed);
    }
}

TEST(ButtonTest, RolloverFollowsThePointerOnlyWhenEnabled)
{
    auto button = util::Ref<Driven<ui::Button>>::adopt(new Driven<ui::Button>("OK"));
    EventLog log(*button);
    button->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    EXPECT_TRUE(log.lines.empty());
    button->send(ui::MOUSE_EVENT_TYPE_EXITED);
    // The enter and exit before this left no lines, so the list below starts with the change of
    // this setting (----). Entering then gives --r-, and turning rollover off gives two more: one
    // for the cleared flag and one for the setting.
    button->setRolloverEnabled(true);
    button->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    EXPECT_EQ(flags(*button), "--r-");
    // Turning rollover off clears the flag, then tells of the setting.
    button->setRolloverEnabled(false);
    EXPECT_EQ(flags(*button), "----");
    const Lines expected = {"change ----", "change --r-", "change ----", "change ----"};
    EXPECT_EQ(log.lines, expected);
}

TEST(ButtonTest, DisablingClearsArmedAndRolloverKeepsSelectedAndIgnoresTheMouse)
{
    auto button = util::Ref<Driven<ui::ToggleButton>>::adopt(new Driven<ui::ToggleButton>("Hold"));
    button->setRolloverEnabled(true);
    button->setSelected(true);
    button->send(ui::MOUSE_EVENT_TYPE_ENTERED);
    button->send(ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_EQ(flags(*button), "a-rs");
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->getModel()->isEnabled());
    EXPECT_EQ(flags(*button), "---s");
    EventLog log(*button);
    button->click();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(button->isSelected());
}

TEST(ButtonTest, SettersFireOneChangeForANewValueAndNoneForTheSame)
{
    struct Case {
        const char* name;
        // With other false it sets the value a new button already has, such as a margin of 3 or a
        // gap of 4, and with true a different one. A changed default therefore needs the matching
        // false branch changed too.
        void (*set)(ui::AbstractButton&, bool other);
    };
    const Case cases[] = {
        {"margin", [](ui::AbstractButton& b, bool o) {
             b.setMargin(o ? ui::Insets(1, 2, 3, 4) : ui::Insets(3, 3, 3, 3));
         }},
        {"text", [](ui::AbstractButton& b, bool o) { b.setText(o ? "Other" : "OK"); }},
        {"icon-text gap", [](ui::AbstractButton& b, bool o) { b.setIconTextGap(o ? 6 : 4); }},
        {"horizontal", [](ui::AbstractButton& b, bool o) {
             b.setHorizontalAlignment(o ? ui::ALIGN_HORIZONTAL_LEFT : ui::ALIGN_HORIZONTAL_CENTER);
         }},
        {"horizontal text", [](ui::AbstractButton& b, bool o) {
             b.setHorizontalTextAlignment(o ? ui::ALIGN_HORIZONTAL_LEFT : ui::ALIGN_HORIZONTAL_RIGHT);
         }},
        {"vertical", [](ui::AbstractButton& b, bool o) {
             b.setVerticalAlignment(o ? ui::ALIGN_VERTICAL_TOP : ui::ALIGN_VERTICAL_CENTER);
         }},
        {"vertical text", [](ui::AbstractButton& b, bool o) {
             b.setVerticalTextAlignment(o ? ui::ALIGN_VERTICAL_BOTTOM : ui::ALIGN_VERTICAL_CENTER);
         }},
        {"rollover enabled", [](ui::AbstractButton& b, bool o) { b.setRolloverEnabled(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TreeHarness tree;
        auto button = util::Ref<ui::Button>::adopt(new ui::Button("OK"));
        tree.add(button.get());
        EventLog log(*button);
        tree.global().clear();
        c.set(*button, false);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_TRUE(tree.global().invalidComponents.empty());
        c.set(*button, true);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(tree.global().invalidComponents.size(), 1u);
    }
}

// An icon that draws nothing.
class BlankIcon : public ui::Icon {
public:
    int getHeight() const override { return 8; }
    int getWidth() const override { return 8; }
    void paint(ui::Graphics&, int, int) const override {}
};

TEST(ButtonTest, IconsRevalidateWithoutAChangeAndAreHeldOnce)
{
    using Setter = void (ui::AbstractButton::*)(ui::Icon*);
    using Getter = ui::Icon* (ui::AbstractButton::*)() const;
    const std::pair<Setter, Getter> slots[] = {
        {&ui::AbstractButton::setDisabledIcon, &ui::AbstractButton::getDisabledIcon},
        {&ui::AbstractButton::setDisabledSelectedIcon, &ui::AbstractButton::getDisabledSelectedIcon},
        {&ui::AbstractButton::setIcon, &ui::AbstractButton::getIcon},
        {&ui::AbstractButton::setPressedIcon, &ui::AbstractButton::getPressedIcon},
        {&ui::AbstractButton::setRolloverIcon, &ui::AbstractButton::getRolloverIcon},
        {&ui::AbstractButton::setRolloverSelectedIcon, &ui::AbstractButton::getRolloverSelectedIcon},
        {&ui::AbstractButton::setSelectedIcon, &ui::AbstractButton::getSelectedIcon},
    };
    auto icon = util::Ref<BlankIcon>::adopt(new BlankIcon());
    {
        test::TreeHarness tree;
        auto button = util::Ref<ui::Button>::adopt(new ui::Button("OK"));
        tree.add(button.get());
        EventLog log(*button);
        for (const auto& [set, get] : slots) {
            tree.global().clear();
            ((*button).*set)(icon.get());
            ((*button).*set)(icon.get());
            EXPECT_EQ(((*button).*get)(), icon.get());
            EXPECT_EQ(tree.global().invalidComponents.size(), 1u);
        }
        EXPECT_TRUE(log.lines.empty());
        // One reference from the test and one for each of the seven slots. A setter that retained
        // again for the same icon would give more; setting null gives one back.
        EXPECT_EQ(icon->getRefCount(), 8);
        ((*button).*slots[0].first)(nullptr);
        EXPECT_EQ(icon->getRefCount(), 7);
    }
    EXPECT_EQ(icon->getRefCount(), 1);
}

TEST(ButtonTest, InsetsComeFromTheBorderAndTheMargin)
{
    auto button = util::Ref<ui::Button>::adopt(new ui::Button("OK"));
    EXPECT_EQ(button->getInsets(), ui::Insets(4, 4, 4, 4));
    button->setMargin(ui::Insets(1, 2, 3, 4));
    // The border adds 1 on each side to the margin: the default 3 gives 4 above, and (1, 2, 3, 4)
    // gives (2, 3, 4, 5). For a component that is not a button there is no margin to add, hence 1
    // below.
    EXPECT_EQ(button->getInsets(), ui::Insets(2, 3, 4, 5));
    auto box = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox("On"));
    EXPECT_EQ(box->getInsets(), ui::Insets(5, 5, 5, 5));
    EXPECT_NE(dynamic_cast<ui::CheckBoxUi*>(box->getUi()), nullptr);
    EXPECT_NE(dynamic_cast<ui::ButtonUi*>(button->getUi()), nullptr);
    // The looks centre the content; the right alignment is the bare default.
    EXPECT_EQ(button->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_EQ(box->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    EXPECT_EQ(button->getHorizontalTextAlignment(), ui::ALIGN_HORIZONTAL_RIGHT);
    EXPECT_EQ(button->getMargin(), ui::Insets(1, 2, 3, 4));
    EXPECT_EQ(button->getIconTextGap(), 4);
    ui::Component plain;
    EXPECT_EQ(ui::ButtonBorder().getBorderInsets(plain), ui::Insets(1, 1, 1, 1));
}

TEST(ButtonTest, WithoutAModelTheButtonIsAPlainComponent)
{
    auto button = util::Ref<Driven<ui::Button>>::adopt(new Driven<ui::Button>("OK"));
    // Built from a plain pointer, this Ref takes a reference of its own, unlike adopt, so the
    // model outlives its removal from the button.
    auto model = util::Ref<ui::ButtonModel>(button->getModel());
    EventLog log(*button);
    button->setModel(nullptr);
    EXPECT_EQ(log.lines, Lines{"change none"});
    EXPECT_EQ(model->getRefCount(), 1);
    // The old model no longer reaches the button.
    model->setArmed(true);
    EXPECT_EQ(log.lines.size(), 1u);

    struct Counter : ui::MouseAdapter {
        int pressed = 0;
        void mousePressed(ui::MouseEvent&) override { ++pressed; }
    } counter;
    button->addMouseListener(&counter);
    button->setEnabled(false);
    button->setSelected(true);
    button->setActionCommand("x");
    // With no model the setters above have nowhere to store their values, and the getters answer
    // with fixed defaults: enabled, not selected, no command.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->getActionCommand(), nullptr);
    button->click();
    button->send(ui::MOUSE_EVENT_TYPE_DRAGGED);
    // Listeners on the component still hear the mouse; only the button's own arming and firing has
    // stopped, so the log keeps its one line.
    EXPECT_EQ(counter.pressed, 1);
    EXPECT_EQ(log.lines.size(), 1u);
    // The listener lives on the stack and is destroyed before the button, so it must be taken off
    // first.
    button->removeMouseListener(&counter);
}

TEST(ButtonTest, ButtonsSharingAModelBothHearIt)
{
    auto a = util::Ref<Driven<ui::Button>>::adopt(new Driven<ui::Button>("A"));
    auto b = util::Ref<ui::Button>::adopt(new ui::Button("B"));
    auto own = util::Ref<ui::ButtonModel>(b->getModel());
    b->setModel(a->getModel());
    EXPECT_EQ(own->getRefCount(), 1);
    EXPECT_EQ(a->getModel()->getRefCount(), 2);
    EventLog logA(*a);
    EventLog logB(*b);
    // Only a gets the mouse events; b hears the arming, the pressing and the action through the
    // shared model, and each passes them on with itself as the source.
    a->click();
    EXPECT_EQ(logA.lines, logB.lines);
    EXPECT_EQ(logB.lines[2], "action (null)");
}

// A listener may drop the last reference to the button from within its action.
TEST(ButtonTest, AButtonReleasedByItsOwnListenerFinishesTheClick)
{
    // A plain pointer holding the one reference from new, because the listener gives that
    // reference away during the click; a Ref would release it a second time.
    auto* button = new Driven<ui::Button>("OK");
    struct Dropper : ui::ActionListener {
        ui::Component* held = nullptr;
        void actionPerformed(ui::ActionEvent&) override { util::release(std::exchange(held, nullptr)); }
    } dropper;
    dropper.held = button;
    button->addActionListener(&dropper);
    util::Ref<ui::ButtonModel> model(button->getModel());
    // The action fires in the middle of the release, before pressed and armed are cleared, so the
    // button has to stay alive until the event is done. After this line the pointer must not be
    // used.
    button->click();
    EXPECT_EQ(dropper.held, nullptr);
    EXPECT_EQ(model->getRefCount(), 1);
}

} // namespace
