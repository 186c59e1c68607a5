#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "ui/widgets/buttons/CheckBox.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/ToggleButton.h"
#include "util/Ref.h"

// The looks measured and painted in a test tree, where text has the recording graphics' metrics:
// 7 pixels a character and a line height of 14.
namespace {

ui::Color theme(unsigned index) { return ui::LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(index); }

// An icon that paints its own outline as one filled rectangle.
class BoxIcon : public ui::Icon {
public:
    BoxIcon(int width, int height) : m_width(width), m_height(height) {}
    int getHeight() const override { return m_height; }
    int getWidth() const override { return m_width; }
    void paint(ui::Graphics& g, int x, int y) const override { g.fillRect(x, y, m_width, m_height); }

private:
    int m_width;
    int m_height;
};

// The icon for each state: which icons are set (by letter: d disabled, D disabled-selected,
// i default, p pressed, r rollover, R rollover-selected, s selected) and the model's state.
TEST(ButtonUiTest, TheStateIconIsTheFirstThatApplies)
{
    struct Case {
        const char* icons;
        bool armed, enabled, rollover, selected, rolloverEnabled;
        char expected; // '-' for none
    };
    const Case cases[] = {
        {"dDiprRs", false, true, false, false, false, 'i'},
        {"dDiprRs", true, true, false, false, false, 'p'},
        {"dDiprRs", true, true, true, true, true, 'p'},
        {"dDirRs", true, true, false, false, false, 'i'},
        {"dDiprRs", false, true, true, true, true, 'R'},
        {"dDiprRs", false, true, true, true, false, 's'},
        {"dDiprs", false, true, true, true, true, 's'},
        {"dDiprRs", false, true, true, false, true, 'r'},
        {"dDiprRs", false, true, true, false, false, 'i'},
        {"dDiprRs", false, false, false, true, false, 'D'},
        {"dDiprRs", false, false, false, false, false, 'd'},
        {"diprRs", false, false, false, true, false, 'd'},
        {"iprRs", false, false, false, true, true, 'i'},
        {"", false, true, false, false, false, '-'},
    };
    for (const Case& c : cases) {
        auto button = util::Ref<ui::ToggleButton>::adopt(new ui::ToggleButton("x"));
        std::vector<util::Ref<BoxIcon>> icons;
        for (const char* letter = c.icons; *letter != '\0'; ++letter) {
            icons.push_back(util::Ref<BoxIcon>::adopt(new BoxIcon(*letter, 1)));
            ui::Icon* icon = icons.back().get();
            switch (*letter) {
            case 'd': button->setDisabledIcon(icon); break;
            case 'D': button->setDisabledSelectedIcon(icon); break;
            case 'i': button->setIcon(icon); break;
            case 'p': button->setPressedIcon(icon); break;
            case 'r': button->setRolloverIcon(icon); break;
            case 'R': button->setRolloverSelectedIcon(icon); break;
            default: button->setSelectedIcon(icon); break;
            }
        }
        ui::ButtonModel* model = button->getModel();
        button->setRolloverEnabled(c.rolloverEnabled);
        model->setArmed(c.armed);
        model->setRollover(c.rollover);
        model->setSelected(c.selected);
        model->setEnabled(c.enabled);
        // A disabled model drops armed and rollover; the cases that need them stay enabled.
        ui::Icon* icon = ui::ButtonUi::stateIconOf(*button);
        const char found = icon != nullptr ? static_cast<char>(icon->getWidth()) : '-';
        EXPECT_EQ(found, c.expected) << c.icons << " armed " << c.armed << " enabled " << c.enabled << " rollover "
                                     << c.rollover << " selected " << c.selected;
    }
}

TEST(ButtonUiTest, AButtonWithoutModelShowsItsDefaultIconAndBackground)
{
    auto button = util::Ref<ui::Button>::adopt(new ui::Button("x"));
    auto icon = util::Ref<BoxIcon>::adopt(new BoxIcon(3, 3));
    button->setIcon(icon.get());
    button->setPressedIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(4, 4)).get());
    button->getModel()->setArmed(true);
    button->setModel(nullptr);
    ui::ButtonUi look;
    EXPECT_EQ(look.getStateIcon(*button), icon.get());
    EXPECT_TRUE(look.getFaceColor(*button) == button->getBackgroundColor());
}

// A button of 60 x 24 at (10, 20): the background, the face inside the frame, the text centred,
// then the frame.
TEST(ButtonUiTest, PaintsTheFaceInsideTheFrameAndCentresTheText)
{
    test::TreeHarness tree;
    auto button = util::Ref<ui::Button>::adopt(new ui::Button("abc"));
    tree.add(button.get());
    button->setBounds(10, 20, 60, 24);
    const std::vector<std::string> expected = {
        "fillRect 10 20 60 24",
        "fillRect 11 21 58 22",
        "fillRect 14 24 52 16", // the label's transparent background
        "drawString 29 25 0 0",
        "drawRect 10 20 60 24",
    };
    test::RecordingGraphics& g = tree.paint();
    EXPECT_EQ(g.describe(), expected);
    ASSERT_EQ(g.commands.size(), 5u);
    EXPECT_TRUE(g.commands[0].color == theme(0)) << "the theme's button background";
    EXPECT_EQ(g.commands[2].color.getAlpha(), 0.0f);
    EXPECT_TRUE(g.commands[3].color == button->getForegroundColor());
    EXPECT_TRUE(g.commands[4].color == theme(3));

    // A wider margin widens the frame's distance, not the face's.
    button->setMargin(ui::Insets(6, 6, 6, 6));
    button->setEnabled(false);
    test::RecordingGraphics& disabled = tree.paint();
    ASSERT_EQ(disabled.commands.size(), 5u);
    EXPECT_EQ(disabled.describe()[1], "fillRect 11 21 58 22");
    EXPECT_TRUE(disabled.commands[3].color == theme(7)) << "disabled text";
    EXPECT_TRUE(disabled.commands[4].color == theme(4)) << "disabled frame";
}

TEST(ButtonUiTest, PreferredSizesAreTheLabelsPlusTheInsets)
{
    test::TreeHarness tree;
    auto button = util::Ref<ui::Button>::adopt(new ui::Button("abc"));
    auto withIcon = util::Ref<ui::Button>::adopt(new ui::Button("abc"));
    withIcon->setIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(10, 20)).get());
    auto box = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox("abc"));
    auto boxWithIcon = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox("abc"));
    boxWithIcon->setIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(10, 20)).get());
    for (ui::Component* c : {static_cast<ui::Component*>(button.get()), static_cast<ui::Component*>(withIcon.get()),
                             static_cast<ui::Component*>(box.get()), static_cast<ui::Component*>(boxWithIcon.get())}) {
        tree.add(c);
    }
    EXPECT_EQ(button->getPreferredSize(), ui::Dimension(21 + 8, 14 + 8));
    // The text right of the icon, 4 between them.
    EXPECT_EQ(withIcon->getPreferredSize(), ui::Dimension(10 + 4 + 21 + 8, 20 + 8));
    EXPECT_EQ(button->getMaximumSize(), ui::Dimension(1000000.0, 1000000.0));
    // The box and its gap of 18 beside the text; an icon replaces them.
    EXPECT_EQ(box->getPreferredSize(), ui::Dimension(21 + 18 + 10, 14 + 10));
    EXPECT_EQ(boxWithIcon->getPreferredSize(), ui::Dimension(10 + 4 + 21 + 10, 20 + 10));
}

// Outside a tree the measuring cache measures: a small font's line is lower than the box.
TEST(ButtonUiTest, ACheckBoxIsAtLeastAsHighAsItsBox)
{
    auto font = util::Ref<ui::Font>::adopt(new ui::Font("SansSerif", ui::FONT_STYLE_PLAIN, 6));
    auto box = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox("On"));
    box->setFont(font.get());
    auto label = util::Ref<ui::Label>::adopt(new ui::Label("On"));
    label->setFont(font.get());
    const ui::Dimension text = label->getPreferredSize();
    ASSERT_LT(text.height, 14.0);
    EXPECT_EQ(box->getPreferredSize(), ui::Dimension(text.width + 18 + 10, 14.0 + 10));
}

// A check box of 80 x 30 at (0, 0), inside its insets of 5.
TEST(ButtonUiTest, ACheckBoxDrawsItsBoxMarkAndText)
{
    test::TreeHarness tree;
    auto box = util::Ref<ui::CheckBox>::adopt(new ui::CheckBox("abc"));
    tree.add(box.get());
    box->setBounds(0, 0, 80, 30);
    box->setForegroundColor(ui::Color(0.1f, 0.2f, 0.3f, 1.0f));
    box->setSelected(true);
    const std::vector<std::string> expected = {
        "fillRect 0 0 80 30", "fillRect 5 5 14 14", "fillRect 6 6 12 12", "drawLine 9 9 3 5", "drawLine 12 14 7 -9",
        "fillRect 23 5 21 14", "drawString 23 5 0 0",
    };
    test::RecordingGraphics& g = tree.paint();
    EXPECT_EQ(g.describe(), expected);
    ASSERT_EQ(g.commands.size(), expected.size());
    EXPECT_TRUE(g.commands[0].color == theme(5)) << "the check box background";
    EXPECT_TRUE(g.commands[1].color == theme(3)) << "the frame";
    EXPECT_TRUE(g.commands[2].color == theme(2)) << "the selected face at its top";
    // The mark in the look-and-feel's mark colour (its foreground), not the text's colour.
    for (size_t i : {3u, 4u}) {
        EXPECT_TRUE(g.commands[i].color == theme(6));
        EXPECT_EQ(g.commands[i].lineWidth, 2.0f);
    }
    EXPECT_EQ(g.commands[6].lineWidth, 1.0f) << "the line width is set back";

    box->setEnabled(false);
    test::RecordingGraphics& disabled = tree.paint();
    ASSERT_EQ(disabled.commands.size(), expected.size());
    EXPECT_TRUE(disabled.commands[1].color == theme(4));
    EXPECT_TRUE(disabled.commands[2].color == theme(1));
    EXPECT_TRUE(disabled.commands[3].color == theme(7)) << "the disabled mark";

    // Unselected: no mark; with a selected icon, the icon replaces the box while selected.
    box->setEnabled(true);
    box->setSelected(false);
    EXPECT_EQ(tree.paint().describe().size(), expected.size() - 2);
    box->setSelectedIcon(util::Ref<BoxIcon>::adopt(new BoxIcon(9, 9)).get());
    EXPECT_EQ(tree.paint().describe().size(), expected.size() - 2);
    box->setSelected(true);
    const std::vector<std::string> withIcon = {"fillRect 0 0 80 30", "fillRect 5 5 34 14", "fillRect 5 7 9 9",
                                               "drawString 18 5 0 0"};
    EXPECT_EQ(tree.paint().describe(), withIcon);
}

} // namespace
