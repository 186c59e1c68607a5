// The option pane as a container: its layout, the buttons of each option type, the message,
// the icon, and the value set by a press on a laid-out button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/dialogs/OptionPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/SpinnerIcon.h"
#include "util/Ref.h"

namespace {

using Texts = std::vector<std::string>;

// The pane's three parts as the constructor placed them: icon label, message panel, button panel.
struct Parts {
    ui::Label* iconLabel;
    ui::Panel* messagePanel;
    ui::Panel* buttonPanel;
};

// A child of another type comes back as a null pointer. The count is checked with EXPECT because
// gtest's ASSERT macros return without a value and so cannot be used in a function that returns
// one.
Parts partsOf(const ui::OptionPane& pane)
{
    EXPECT_EQ(pane.getComponentCount(), 3u);
    return {dynamic_cast<ui::Label*>(pane.getComponent(0)), dynamic_cast<ui::Panel*>(pane.getComponent(1)),
        dynamic_cast<ui::Panel*>(pane.getComponent(2))};
}

Texts buttonTexts(const ui::OptionPane& pane)
{
    Texts texts;
    ui::Panel* row = partsOf(pane).buttonPanel;
    for (uint32_t i = 0; i < row->getComponentCount(); ++i) {
        auto* button = dynamic_cast<ui::Button*>(row->getComponent(i));
        // A child that is not a button, or has no text, becomes "?". The comparison then fails
        // with a readable list, and no null pointer reaches std::string.
        texts.push_back(button != nullptr && button->getText() != nullptr ? button->getText() : "?");
    }
    return texts;
}

// Gives the first button whose text matches exactly, blanks included: "OK" does not find " OK ".
// Null when there is none.
ui::Button* buttonWithText(const ui::OptionPane& pane, const std::string& text)
{
    ui::Panel* row = partsOf(pane).buttonPanel;
    for (uint32_t i = 0; i < row->getComponentCount(); ++i) {
        auto* button = dynamic_cast<ui::Button*>(row->getComponent(i));
        if (button != nullptr && button->getText() != nullptr && text == button->getText()) {
            return button;
        }
    }
    return nullptr;
}

TEST(OptionPane, ConstructionDefaultsAndLayout)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane());
    EXPECT_EQ(pane->getMessageType(), ui::MESSAGE_TYPE_PLAIN);
    EXPECT_EQ(pane->getOptionType(), ui::OPTION_TYPE_DEFAULT);
    EXPECT_EQ(pane->getIcon(), nullptr);
    EXPECT_EQ(pane->getValue(), ui::OPTION_RESULT_UNINITIALIZED);
    EXPECT_FALSE(pane->getWantsInput());
    // The largest int32_t value.
    EXPECT_EQ(pane->getMaxCharactersPerLineCount(), 2147483647);
    EXPECT_TRUE(pane->getMessage().isEmpty());
    EXPECT_EQ(pane->getInsets(), ui::Insets(15, 15, 15, 15));
    EXPECT_NE(dynamic_cast<ui::BorderLayout*>(pane->getLayout()), nullptr);
    const Parts parts = partsOf(*pane);
    // These stop the test before a missing part is dereferenced below.
    ASSERT_NE(parts.iconLabel, nullptr);
    ASSERT_NE(parts.messagePanel, nullptr);
    ASSERT_NE(parts.buttonPanel, nullptr);
    // The icon label is there even when the pane has neither icon nor message.
    EXPECT_EQ(parts.iconLabel->getText(), nullptr);
    EXPECT_EQ(parts.messagePanel->getComponentCount(), 0u);
    EXPECT_EQ(buttonTexts(*pane), Texts{" OK "});
}

TEST(OptionPane, ButtonsOfEachOptionType)
{
    // The last two types, 17 and -1, match no enumerator. They get the single " OK " button, yet
    // getOptionType() still gives back the number that was set.
    struct Case {
        ui::OptionType type;
        Texts buttons;
    } const cases[] = {
        {ui::OPTION_TYPE_DEFAULT, {" OK "}},
        {ui::OPTION_TYPE_OK_CANCEL, {" OK ", "Cancel"}},
        {ui::OPTION_TYPE_YES_NO, {" Yes ", " No "}},
        {ui::OPTION_TYPE_YES_NO_CANCEL, {" Yes ", " No ", "Cancel"}},
        {static_cast<ui::OptionType>(17), {" OK "}},
        {static_cast<ui::OptionType>(-1), {" OK "}},
    };
    for (const Case& c : cases) {
        auto made = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("m", ui::MESSAGE_TYPE_PLAIN, c.type));
        EXPECT_EQ(buttonTexts(*made), c.buttons) << c.type;
        // Switching refills the row, from any type to any other.
        auto switched = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("m", ui::MESSAGE_TYPE_PLAIN,
            c.type == ui::OPTION_TYPE_YES_NO_CANCEL ? ui::OPTION_TYPE_OK_CANCEL : ui::OPTION_TYPE_YES_NO_CANCEL));
        switched->setOptionType(c.type);
        EXPECT_EQ(buttonTexts(*switched), c.buttons) << c.type;
        EXPECT_EQ(switched->getOptionType(), c.type);
    }
}

TEST(OptionPane, MessageTextAndComponents)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Save changes?"));
    // Fetched once and used throughout, since setMessage() changes the panel's children and keeps
    // the panel.
    ui::Panel* messages = partsOf(*pane).messagePanel;
    ASSERT_EQ(pane->getMessage().getSize(), 1u);
    ASSERT_EQ(messages->getComponentCount(), 1u);
    auto* label = dynamic_cast<ui::Label*>(messages->getComponent(0));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getText(), "Save changes?");
    // A text message is turned into one label, and the same object is both the message's only
    // entry and the panel's child.
    EXPECT_EQ(pane->getMessage().getValue(0), label);

    auto first = util::Ref<ui::Label>::adopt(new ui::Label("first"));
    auto second = util::Ref<ui::Label>::adopt(new ui::Label("second"));
    ui::OptionPane::ComponentVector three;
    three.append(first.get());
    three.append(nullptr);
    three.append(second.get());
    pane->setMessage(three);
    // The pane holds its own copy of the list, so emptying the caller's vector leaves three
    // entries in the message.
    three.clear();
    // Null entries are kept in the message but not shown.
    EXPECT_EQ(pane->getMessage().getSize(), 3u);
    ASSERT_EQ(messages->getComponentCount(), 2u);
    EXPECT_EQ(messages->getComponent(0), first.get());
    EXPECT_EQ(messages->getComponent(1), second.get());
    // Retained by the pane (and by the panel as its child).
    EXPECT_EQ(first->getRefCount(), 3);

    // The same components again keep their references balanced.
    pane->setMessage(pane->getMessage());
    EXPECT_EQ(first->getRefCount(), 3);
    ui::OptionPane::ComponentVector one;
    one.append(second.get());
    pane->setMessage(one);
    one.clear();
    // Replacing the message drops both the pane's and the panel's reference, which leaves the
    // test's own, and the label no longer has a parent.
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(first->getParent(), nullptr);
    // Letting go of the last reference destroys the pane, which must give up "second" both as
    // message entry and as child.
    pane = nullptr;
    EXPECT_EQ(second->getRefCount(), 1);
}

TEST(OptionPane, IconIsRetainedAndShownWhateverTheMessageType)
{
    auto icon = util::Ref<ui::SpinnerIcon>::adopt(new ui::SpinnerIcon());
    auto pane = util::Ref<ui::OptionPane>::adopt(
        new ui::OptionPane("m", ui::MESSAGE_TYPE_ERROR, ui::OPTION_TYPE_DEFAULT, icon.get()));
    ui::Label* iconLabel = partsOf(*pane).iconLabel;
    EXPECT_EQ(pane->getIcon(), icon.get());
    EXPECT_EQ(iconLabel->getIcon(), icon.get());
    // A baseline instead of a fixed number: what matters is that changing the type neither adds
    // nor drops a reference.
    const int32_t held = icon->getRefCount();
    for (ui::MessageType type : {ui::MESSAGE_TYPE_WARNING, ui::MESSAGE_TYPE_QUESTION, ui::MESSAGE_TYPE_PLAIN}) {
        pane->setMessageType(type);
        EXPECT_EQ(pane->getMessageType(), type);
        EXPECT_EQ(iconLabel->getIcon(), icon.get());
    }
    EXPECT_EQ(icon->getRefCount(), held);
    pane->setIcon(nullptr);
    EXPECT_EQ(iconLabel->getIcon(), nullptr);
    // With the icon taken away, pane and label have both released it and only the test's Ref is
    // left.
    EXPECT_EQ(icon->getRefCount(), 1);
}

// Presses go through the tree's event dispatcher at a point in root coordinates, so a button
// answers only if layout has really put it at that point. Calling the button directly would not
// show that.
class OptionPanePress : public ::testing::Test {
protected:
    ui::Point centreOf(const ui::Component& c)
    {
        // The centre is taken in the component's own coordinates and then converted to the root's:
        // for a button 80 by 20 that is (40, 10) plus its offset in the root.
        return ui::Utilities::convertPoint(c, ui::Point(c.getWidth() / 2, c.getHeight() / 2), tree.root());
    }
    void click(const ui::Point& p)
    {
        ui::EventDispatcher& dispatcher = *tree.global().getEventDispatcher();
        // A click is a press and then a release at the same point, and the tests look at the value
        // only after both.
        dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 1.0, ui::EVENT_MODIFIER_BUTTON1, p, 1);
        dispatcher.dispatchMouseEvent(tree.root(), ui::MOUSE_EVENT_TYPE_RELEASED, 1.0, ui::EVENT_MODIFIER_BUTTON1, p, 1);
    }

    test::TreeHarness tree{400, 200};
};

TEST_F(OptionPanePress, EachButtonAnswersItsResult)
{
    struct Case {
        ui::OptionType type;
        const char* button;
        ui::OptionResult result;
    } const cases[] = {
        {ui::OPTION_TYPE_DEFAULT, " OK ", ui::OPTION_RESULT_OK},
        {ui::OPTION_TYPE_OK_CANCEL, " OK ", ui::OPTION_RESULT_OK},
        {ui::OPTION_TYPE_OK_CANCEL, "Cancel", ui::OPTION_RESULT_CANCEL},
        {ui::OPTION_TYPE_YES_NO, " Yes ", ui::OPTION_RESULT_YES},
        {ui::OPTION_TYPE_YES_NO, " No ", ui::OPTION_RESULT_NO},
        {ui::OPTION_TYPE_YES_NO_CANCEL, "Cancel", ui::OPTION_RESULT_CANCEL},
    };
    for (const Case& c : cases) {
        auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("Question", ui::MESSAGE_TYPE_QUESTION, c.type));
        // The same 400 by 200 that the harness is made with.
        pane->setBounds(0, 0, 400, 200);
        tree.add(pane.get());
        // Buttons get their bounds from this layout pass. It has to run before a centre is
        // computed, and the width check below confirms that it reached the button.
        tree.validate();
        ui::Button* button = buttonWithText(*pane, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        ASSERT_GT(button->getWidth(), 0);
        // A press on the message changes nothing.
        click(centreOf(*partsOf(*pane).messagePanel));
        EXPECT_EQ(pane->getValue(), ui::OPTION_RESULT_UNINITIALIZED);
        click(centreOf(*button));
        EXPECT_EQ(pane->getValue(), c.result) << c.button;
        // The tree outlives the loop's cases. Without this the next pane would share the root, at
        // the same bounds, with the one before.
        tree.root().remove(pane.get());
    }
}

TEST_F(OptionPanePress, OtherSourcesLeaveTheValue)
{
    auto pane = util::Ref<ui::OptionPane>::adopt(new ui::OptionPane("m"));
    // A value other than the one " OK " would give, so an unwanted change would be seen.
    pane->setValue(ui::OPTION_RESULT_NO);
    auto stranger = util::Ref<ui::Button>::adopt(new ui::Button(" OK "));
    // The event carries the same text as the pane's own button but comes from a button outside the
    // pane. The value stays NO, so the pane must go by the source of an event and not by its text.
    ui::ActionEvent event(stranger.get(), 0.0, 0, " OK ");
    pane->actionPerformed(event);
    EXPECT_EQ(pane->getValue(), ui::OPTION_RESULT_NO);
    pane->setWantsInput(true);
    EXPECT_TRUE(pane->getWantsInput());
}

} // namespace
