// The text field's behaviour without drawing: key and mouse sequences against text, caret and
// selection, the clipboard, Return, the edit menu, scrolling and sizes. The tree's graphics
// measure every ASCII byte as 7 pixels wide and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "platform/Clipboard.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/Event.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "ui/core/KeyboardFocusManager.h"
#include "ui/core/LayoutManager.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "ui/widgets/text/TextField.h"
#include "ui/widgets/text/TextFieldBorder.h"
#include "ui/widgets/text/TextFieldUi.h"
#include "util/AutoRef.h"
#include "util/Ref.h"

namespace {

using ui::KeyEvent;
using ui::TextComponent;
using ui::TextField;
using testsupport::LogCapture;

constexpr int GLYPH_WIDTH = 7;
// Border inset plus padding: where the text starts in a left-aligned field.
constexpr int TEXT_LEFT = 4;
constexpr uint32_t COMMAND = ui::EVENT_MODIFIER_META;
constexpr uint32_t SHIFT = ui::EVENT_MODIFIER_SHIFT;

// One key event as the dispatcher builds it.
struct Key {
    uint32_t id;
    int32_t code;
    char c;
    uint32_t modifiers;
};

Key typed(char c) { return {ui::KEY_EVENT_TYPE_TYPED, KeyEvent::CHAR_UNDEFINED, c, 0}; }
Key pressed(int32_t code, uint32_t modifiers = 0) { return {ui::KEY_EVENT_TYPE_PRESSED, code, 0, modifiers}; }

// A field that can be sent events as the dispatcher would.
class Field : public TextField {
public:
    explicit Field(const char* text = nullptr) : TextField(text) {}

    bool key(const Key& k)
    {
        KeyEvent event(this, k.id, 0.0, k.modifiers, k.code, k.c);
        processEvent(event);
        return event.isConsumed();
    }
    bool mouse(uint32_t id, int x, uint32_t modifiers = ui::EVENT_MODIFIER_BUTTON1, uint32_t clicks = 1,
        bool popup = false)
    {
        ui::MouseEvent event(this, id, 0.0, modifiers, x, 5, clicks, popup);
        processEvent(event);
        return event.isConsumed();
    }
    void focus(uint32_t id)
    {
        ui::FocusEvent event(this, id);
        processEvent(event);
    }
};

class Recorder : public ui::ActionListener {
public:
    void actionPerformed(ui::ActionEvent& event) override
    {
        commands.emplace_back(event.getActionCommand());
        sources.push_back(event.getSource());
    }
    std::vector<std::string> commands;
    std::vector<ui::Object*> sources;
};

// A 300 x 200 root pane in a shown tree over a run loop, the process's own clipboard, and
// fields placed in the content pane.
struct TextFieldTest : testing::Test {
    platform::ManualClock clock{10.0};
    platform::RunLoop loop{&clock};
    test::TreeHarness tree;
    util::AutoRef holder;
    ui::RootPane* rootPane = new ui::RootPane();
    std::vector<util::AutoRef> kept;

    void SetUp() override
    {
        platform::Clipboard::install(std::make_unique<platform::Clipboard>(""));
        holder.setPointer(rootPane);
        util::release(rootPane);
        tree.add(rootPane);
        rootPane->setBounds(0, 0, 300, 200);
        rootPane->getContentPane()->setLayout(nullptr);
        tree.validate();
    }
    void TearDown() override { platform::Clipboard::install(nullptr); }

    Field* add(const char* text, int width = 200)
    {
        auto* field = new Field(text);
        kept.emplace_back(field);
        util::release(field);
        field->setBounds(10, 10, width, 20);
        rootPane->getContentPane()->add(field);
        return field;
    }
    static std::string clipboard() { return platform::Clipboard::get().getText(); }
};

// --- keys ---

struct KeyCase {
    const char* name;
    const char* text;
    int32_t dot;
    int32_t mark;
    std::vector<Key> keys;
    const char* expectedText;
    int32_t expectedDot;
    int32_t expectedMark;
    bool lastConsumed;
};

TEST_F(TextFieldTest, KeySequencesEditTextCaretAndSelection)
{
    const KeyCase cases[] = {
        {"a letter replaces the selection", "xyz", 1, 2, {typed('a')}, "xaz", 2, 2, true},
        {"a letter at the caret", "ab", 1, 1, {typed('X')}, "aXb", 2, 2, true},
        {"a Latin-1 letter is one byte", "ab", 2, 2, {typed('\xe9')}, "ab\xe9", 3, 3, true},
        {"backspace at 0", "abc", 0, 0, {pressed(KeyEvent::KEY_BACKSPACE)}, "abc", 0, 0, false},
        {"delete at the end", "abc", 3, 3, {pressed(KeyEvent::KEY_DELETE)}, "abc", 3, 3, false},
        {"backspace", "abc", 2, 2, {pressed(KeyEvent::KEY_BACKSPACE)}, "ac", 1, 1, true},
        {"delete", "abc", 1, 1, {pressed(KeyEvent::KEY_DELETE)}, "ac", 1, 1, true},
        {"backspace on a selection", "abcd", 3, 1, {pressed(KeyEvent::KEY_BACKSPACE)}, "ad", 1, 1, true},
        {"delete on a selection at the end", "abcd", 2, 4, {pressed(KeyEvent::KEY_DELETE)}, "ab", 2, 2, true},
        {"shift left selects", "abcd", 3, 3, {pressed(KeyEvent::KEY_LEFT, SHIFT)}, "abcd", 2, 3, true},
        {"then left collapses to the start", "abcd", 3, 3,
            {pressed(KeyEvent::KEY_LEFT, SHIFT), pressed(KeyEvent::KEY_LEFT)}, "abcd", 2, 2, true},
        {"right collapses to the end", "abcd", 1, 3, {pressed(KeyEvent::KEY_RIGHT)}, "abcd", 3, 3, true},
        {"left at 0 stays", "ab", 0, 0, {pressed(KeyEvent::KEY_LEFT)}, "ab", 0, 0, true},
        {"right at the end stays", "ab", 2, 2, {pressed(KeyEvent::KEY_RIGHT)}, "ab", 2, 2, true},
        {"shift right twice then typing", "abcd", 1, 1,
            {pressed(KeyEvent::KEY_RIGHT, SHIFT), pressed(KeyEvent::KEY_RIGHT, SHIFT), typed('-')}, "a-d", 2, 2, true},
        {"shift right past the end", "ab", 1, 1,
            {pressed(KeyEvent::KEY_RIGHT, SHIFT), pressed(KeyEvent::KEY_RIGHT, SHIFT)}, "ab", 2, 1, true},
        {"a tab is not inserted", "ab", 1, 1, {typed('\t')}, "ab", 1, 1, false},
        {"a control character is not inserted", "ab", 1, 1, {typed('\x01')}, "ab", 1, 1, false},
        {"delete (127) is not inserted", "ab", 1, 1, {typed('\x7f')}, "ab", 1, 1, false},
        {"a C1 control is not inserted", "ab", 1, 1, {typed('\x85')}, "ab", 1, 1, false},
        {"the undefined character is not inserted", "ab", 1, 1, {typed('\xff')}, "ab", 1, 1, false},
        {"home is not the field's", "ab", 1, 1, {pressed(KeyEvent::KEY_HOME)}, "ab", 1, 1, false},
        {"a release does nothing", "ab", 1, 1, {{ui::KEY_EVENT_TYPE_RELEASED, KeyEvent::KEY_LEFT, 0, 0}}, "ab", 1, 1,
            false},
        {"command with another letter", "ab", 1, 1, {pressed(KeyEvent::KEY_A, COMMAND)}, "ab", 1, 1, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Field* field = add(c.text);
        field->setCaretPosition(c.mark);
        field->moveCaretPosition(c.dot);
        bool consumed = false;
        for (const Key& k : c.keys) {
            consumed = field->key(k);
        }
        EXPECT_STREQ(field->getText(), c.expectedText);
        EXPECT_EQ(field->getCaretPosition(), c.expectedDot);
        EXPECT_EQ(field->getSelectionStart(), std::min(c.expectedDot, c.expectedMark));
        EXPECT_EQ(field->getSelectionEnd(), std::max(c.expectedDot, c.expectedMark));
        EXPECT_EQ(consumed, c.lastConsumed);
    }
}

// Command with C, X and V: the selection to the clipboard, out of the text, and back in.
TEST_F(TextFieldTest, CopyCutAndPasteWithTheCommandKey)
{
    Field* field = add("one two");
    field->select(4, 7);
    EXPECT_TRUE(field->key(pressed(KeyEvent::KEY_C, COMMAND)));
    EXPECT_EQ(clipboard(), "two");
    EXPECT_STREQ(field->getText(), "one two");

    field->select(0, 4);
    EXPECT_TRUE(field->key(pressed(KeyEvent::KEY_X, COMMAND)));
    EXPECT_EQ(clipboard(), "one ");
    EXPECT_STREQ(field->getText(), "two");
    EXPECT_EQ(field->getCaretPosition(), 0);

    field->setCaretPosition(3);
    EXPECT_TRUE(field->key(pressed(KeyEvent::KEY_V, COMMAND)));
    EXPECT_STREQ(field->getText(), "twoone ");
    EXPECT_EQ(field->getCaretPosition(), 7);

    // Shift with the command key is not a copy.
    field->select(0, 3);
    platform::Clipboard::get().setText("kept");
    EXPECT_FALSE(field->key(pressed(KeyEvent::KEY_C, COMMAND | SHIFT)));
    EXPECT_EQ(clipboard(), "kept");

    // Copy and cut without a selection: empty text on the clipboard, the text unchanged.
    field->setCaretPosition(2);
    field->copy();
    EXPECT_EQ(clipboard(), "");
    platform::Clipboard::get().setText("kept");
    field->cut();
    EXPECT_EQ(clipboard(), "");
    EXPECT_STREQ(field->getText(), "twoone ");
}

// What the clipboard holds (UTF-8) and what a paste at "[|]" in "[]" inserts.
TEST_F(TextFieldTest, PasteTakesTheFirstLineAsLatin1)
{
    struct Case {
        const char* name;
        std::string clipboard;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "abc", "[abc]"},
        {"up to a line feed", "ab\ncd", "[ab]"},
        {"up to a carriage return", "x\r\ny", "[x]"},
        {"a line break first", "\nlater", "[]"},
        {"empty", "", "[]"},
        {"Latin-1 letters", "caf\xc3\xa9", "[caf\xe9]"},
        {"beyond Latin-1", "a\xe2\x82\xac" "b", "[a?b]"},
        {"beyond the plane", "a\xf0\x9f\x8e\xb5" "b", "[a?b]"},
        {"an invalid byte", "a\xff" "b", "[a?b]"},
        {"a cut sequence", "a\xe2\x82" "b", "[a?b]"},
        {"an overlong form", "a\xc0\xaf" "b", "[a??b]"},
        {"a surrogate", "a\xed\xa0\x80" "b", "[a?b]"},
        {"controls dropped", "a\tb\x1b" "c", "[abc]"},
        {"C1 controls dropped", "a\xc2\x85" "b", "[ab]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field* field = add("[]");
        field->setCaretPosition(1);
        platform::Clipboard::get().setText(c.clipboard);
        field->paste();
        EXPECT_STREQ(field->getText(), c.expected);
        EXPECT_EQ(field->getCaretPosition(), static_cast<int32_t>(std::string(c.expected).size()) - 1);
    }
    // A paste replaces the selection.
    Field* field = add("a-b");
    field->select(1, 2);
    platform::Clipboard::get().setText("+++");
    field->paste();
    EXPECT_STREQ(field->getText(), "a+++b");
    EXPECT_EQ(field->getCaretPosition(), 4);
}

// Latin-1 text leaves for the clipboard as UTF-8, and comes back the same.
TEST_F(TextFieldTest, CopiedLatin1TextIsUtf8OnTheClipboard)
{
    Field* field = add("Gr\xfc\xdf" "e");
    field->selectAll();
    field->copy();
    EXPECT_EQ(clipboard(), "Gr\xc3\xbc\xc3\x9f" "e");
    field->setText("");
    field->paste();
    EXPECT_STREQ(field->getText(), "Gr\xfc\xdf" "e");
}

// The text is bounded: a huge paste, typing into a full text and a huge text set are cut and
// logged.
TEST_F(TextFieldTest, TheTextIsBounded)
{
    const int32_t max = TextComponent::MAX_TEXT_LENGTH;
    Field* field = add("ab");
    field->setCaretPosition(1);
    platform::Clipboard::get().setText(std::string(3 << 20, 'x'));
    {
        LogCapture log;
        field->paste();
        EXPECT_NE(log.single().find("TextComponent::paste: pasted text cut to " + std::to_string(max - 2) + " bytes"),
            std::string::npos);
    }
    const std::string text = field->getText();
    ASSERT_EQ(text.size(), static_cast<size_t>(max));
    EXPECT_EQ(text.front(), 'a');
    EXPECT_EQ(text.back(), 'b');
    EXPECT_EQ(field->getCaretPosition(), max - 1);
    {
        LogCapture log;
        EXPECT_TRUE(field->key(typed('y')));
        EXPECT_NE(log.single().find("the text is full"), std::string::npos);
        EXPECT_EQ(std::string(field->getText()).size(), static_cast<size_t>(max));
    }
    // A selection makes room.
    field->select(0, 1);
    EXPECT_TRUE(field->key(typed('y')));
    EXPECT_EQ(field->getText()[0], 'y');
    {
        LogCapture log;
        field->setText(std::string(max + 10, 'z').c_str());
        EXPECT_EQ(log.single(), "TextComponent::setText: text cut to " + std::to_string(max) + " bytes.");
        EXPECT_EQ(std::string(field->getText()), std::string(max, 'z'));
    }
}

// setText puts the caret at 0 and keeps an equal text as it is; null is empty.
TEST_F(TextFieldTest, SetTextResetsTheCaret)
{
    Field* field = add("abc");
    field->setCaretPosition(2);
    field->setText("abc");
    EXPECT_EQ(field->getCaretPosition(), 2);
    field->setText("abcd");
    EXPECT_EQ(field->getCaretPosition(), 0);
    field->setText(nullptr);
    EXPECT_STREQ(field->getText(), "");
    EXPECT_EQ(TextField().getText()[0], '\0');
}

// The selection's ends from setSelectionStart, setSelectionEnd and select, against the caret
// and mark they start from, in "0123456789".
TEST_F(TextFieldTest, SelectionEnds)
{
    struct Case {
        const char* name;
        int32_t dot;
        int32_t mark;
        int32_t start;
        int32_t end;
        int32_t expectedStart;
        int32_t expectedEnd;
    };
    const Case cases[] = {
        {"a plain range", 0, 0, 2, 5, 2, 5},
        {"moved to the right past the old end", 2, 5, 7, 9, 7, 9},
        {"moved to the left", 5, 7, 1, 3, 1, 3},
        {"an end before the start", 0, 0, 6, 2, 6, 6},
        {"clamped to the text", 0, 0, -4, 40, 0, 10},
        {"the dot as the upper end", 8, 3, 4, 6, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field* field = add("0123456789");
        field->setCaretPosition(c.mark);
        field->moveCaretPosition(c.dot);
        field->select(c.start, c.end);
        EXPECT_EQ(field->getSelectionStart(), c.expectedStart);
        EXPECT_EQ(field->getSelectionEnd(), c.expectedEnd);
        char* selected = field->getSelectedText();
        EXPECT_EQ(std::string(selected), std::string("0123456789").substr(c.expectedStart, c.expectedEnd - c.expectedStart));
        std::free(selected);
    }
    Field* field = add("abc");
    field->selectAll();
    EXPECT_TRUE(field->hasSelection());
    EXPECT_EQ(field->getSelectionEnd(), 3);
}

// --- Return ---

TEST_F(TextFieldTest, OneReturnPressPostsOneActionEventAndSelectsAll)
{
    Field* field = add("gain");
    Recorder recorder;
    field->addActionListener(&recorder);
    field->addActionListener(&recorder);
    EXPECT_TRUE(field->isActionListener(&recorder));
    field->setCaretPosition(1);
    // Pressed, typed (as a panel and as a host send it) and released.
    EXPECT_TRUE(field->key(pressed(KeyEvent::KEY_RETURN)));
    EXPECT_TRUE(field->key({ui::KEY_EVENT_TYPE_TYPED, KeyEvent::KEY_RETURN, '\r', 0}));
    EXPECT_TRUE(field->key({ui::KEY_EVENT_TYPE_RELEASED, KeyEvent::KEY_RETURN, 0, 0}));
    EXPECT_EQ(recorder.commands, std::vector<std::string>{"gain"});
    EXPECT_EQ(recorder.sources, std::vector<ui::Object*>{field});
    EXPECT_EQ(field->getSelectionStart(), 0);
    EXPECT_EQ(field->getSelectionEnd(), 4);
    EXPECT_STREQ(field->getText(), "gain");

    // A typed line feed alone (a host that sends only the character) posts as well.
    field->setText("next");
    EXPECT_TRUE(field->key(typed('\n')));
    EXPECT_EQ(recorder.commands, (std::vector<std::string>{"gain", "next"}));

    // Counted: one removal of two additions keeps it.
    field->removeActionListener(&recorder);
    EXPECT_TRUE(field->isActionListener(&recorder));
    field->removeActionListener(&recorder);
    EXPECT_FALSE(field->isActionListener(&recorder));
    field->postActionEvent();
    EXPECT_EQ(recorder.commands.size(), 2u);
}

// --- focus, mouse and menu ---

TEST_F(TextFieldTest, FocusGainedSelectsAll)
{
    Field* field = add("level");
    tree.global().focus().setFocusOwner(field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->getSelectionStart(), 0);
    EXPECT_EQ(field->getSelectionEnd(), 5);
}

// A press places the caret at the nearest boundary: the left half of a byte before it, the
// right half after it, for every alignment.
TEST_F(TextFieldTest, APressPlacesTheCaretAtTheNearestBoundary)
{
    const int width = 100;
    const std::string text = "abcdef";
    const int textWidth = GLYPH_WIDTH * static_cast<int>(text.size());
    struct Case {
        ui::HorizontalAlignment alignment;
        int textStart;
    };
    // Inner width 100 - 2 * 2 (border) - 2 * 2 (padding) = 92.
    const Case cases[] = {
        {ui::ALIGN_HORIZONTAL_LEFT, TEXT_LEFT},
        {ui::ALIGN_HORIZONTAL_CENTER, TEXT_LEFT + (92 - textWidth) / 2},
        {ui::ALIGN_HORIZONTAL_RIGHT, width - TEXT_LEFT - textWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        Field* field = add(text.c_str(), width);
        field->setHorizontalAlignment(c.alignment);
        auto* ui = dynamic_cast<ui::TextFieldUi*>(field->getUi());
        ASSERT_NE(ui, nullptr);
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            const int left = c.textStart + GLYPH_WIDTH * i;
            EXPECT_EQ(ui->getViewPosition(*field, i), left);
            EXPECT_TRUE(field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, left + 3));
            EXPECT_EQ(field->getCaretPosition(), i) << "left half of byte " << i;
            EXPECT_TRUE(field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, left + 4));
            EXPECT_EQ(field->getCaretPosition(), i + 1) << "right half of byte " << i;
        }
        field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 0);
        EXPECT_EQ(field->getCaretPosition(), 0) << "before the text";
        field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, width);
        EXPECT_EQ(field->getCaretPosition(), 6) << "after the text";
    }
}

TEST_F(TextFieldTest, ShiftPressExtendsDoubleClickSelectsAllAndDragSelects)
{
    Field* field = add("abcdef", 100);
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, TEXT_LEFT + GLYPH_WIDTH * 1);
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, TEXT_LEFT + GLYPH_WIDTH * 4, ui::EVENT_MODIFIER_BUTTON1 | SHIFT);
    EXPECT_EQ(field->getSelectionStart(), 1);
    EXPECT_EQ(field->getSelectionEnd(), 4);
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, TEXT_LEFT + GLYPH_WIDTH * 2, ui::EVENT_MODIFIER_BUTTON1, 2);
    EXPECT_EQ(field->getSelectionStart(), 0);
    EXPECT_EQ(field->getSelectionEnd(), 6);
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, TEXT_LEFT + GLYPH_WIDTH * 2);
    EXPECT_TRUE(field->mouse(ui::MOUSE_EVENT_TYPE_DRAGGED, TEXT_LEFT + GLYPH_WIDTH * 5));
    EXPECT_EQ(field->getSelectionStart(), 2);
    EXPECT_EQ(field->getSelectionEnd(), 5);
    EXPECT_EQ(field->getCaretPosition(), 5);
    // Other mouse events are not the field's.
    EXPECT_FALSE(field->mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 5));
    EXPECT_FALSE(field->mouse(ui::MOUSE_EVENT_TYPE_MOVED, 5));
}

// Text wider than the field scrolls to keep the caret in view; dragging past an edge scrolls,
// the other way in a right-aligned field.
TEST_F(TextFieldTest, WideTextScrolls)
{
    const int width = 60;
    Field* field = add("0123456789abcdefghij", width);  // 140 pixels of text
    // The largest offset: 140 + 4 + 4 - 60.
    const int largest = 140 + 2 * TEXT_LEFT - width;
    field->setScrollOffset(1000);
    EXPECT_EQ(field->getScrollOffset(), largest);
    field->setScrollOffset(-5);
    EXPECT_EQ(field->getScrollOffset(), 0);

    auto* ui = dynamic_cast<ui::TextFieldUi*>(field->getUi());
    field->setCaretPosition(20);
    const int q = ui->getViewPosition(*field, 20);
    EXPECT_GT(field->getScrollOffset(), 0);
    EXPECT_GE(q, TEXT_LEFT);
    EXPECT_LE(q, width - TEXT_LEFT);
    field->setCaretPosition(0);
    EXPECT_EQ(field->getScrollOffset(), 0);
    EXPECT_EQ(ui->getViewPosition(*field, 0), TEXT_LEFT);

    // Dragging 10 pixels past the right edge scrolls 10 to the right; past the left back.
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, TEXT_LEFT);
    field->mouse(ui::MOUSE_EVENT_TYPE_DRAGGED, width + 10);
    EXPECT_EQ(field->getScrollOffset(), 10);
    field->mouse(ui::MOUSE_EVENT_TYPE_DRAGGED, -4);
    EXPECT_EQ(field->getScrollOffset(), 6);

    // Right-aligned: the text's end sits at the right; dragging past the left edge increases the
    // offset, which moves the text to the right.
    Field* right = add("0123456789abcdefghij", width);
    right->setHorizontalAlignment(ui::ALIGN_HORIZONTAL_RIGHT);
    auto* rightUi = dynamic_cast<ui::TextFieldUi*>(right->getUi());
    EXPECT_EQ(rightUi->getViewPosition(*right, 20), width - TEXT_LEFT);
    right->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, width - TEXT_LEFT);
    right->mouse(ui::MOUSE_EVENT_TYPE_DRAGGED, -8);
    EXPECT_EQ(right->getScrollOffset(), 8);
    EXPECT_EQ(rightUi->getViewPosition(*right, 20), width - TEXT_LEFT + 8);

    // A shorter text clamps the offset it keeps.
    field->setText("0123456789");
    EXPECT_EQ(field->getScrollOffset(), 6);
    field->setText("0123");
    EXPECT_EQ(field->getScrollOffset(), 0);
}

// The popup trigger opens the edit menu (Cut, Copy, Paste) with cut and copy enabled only for
// a selection; the items act on the field.
TEST_F(TextFieldTest, TheEditMenu)
{
    Field* field = add("menu text");
    ui::PopupMenu* menu = field->getEditMenu();
    ASSERT_EQ(menu->getComponentCount(), 3u);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < 3; ++i) {
        texts.emplace_back(dynamic_cast<ui::MenuItem*>(menu->getComponent(i))->getText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Cut", "Copy", "Paste"}));
    auto* cut = dynamic_cast<ui::MenuItem*>(menu->getComponent(0));
    auto* copy = dynamic_cast<ui::MenuItem*>(menu->getComponent(1));
    auto* paste = dynamic_cast<ui::MenuItem*>(menu->getComponent(2));

    field->setCaretPosition(2);
    EXPECT_TRUE(field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 30, ui::EVENT_MODIFIER_BUTTON3, 1, true));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getInvoker(), field);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_EQ(field->getCaretPosition(), 2) << "the trigger does not move the caret";
    menu->setVisible(false);

    field->select(5, 9);
    field->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 30, ui::EVENT_MODIFIER_BUTTON3, 1, true);
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
    ui::ActionEvent cutEvent(cut, 0.0, 0, "Cut");
    field->actionPerformed(cutEvent);
    EXPECT_STREQ(field->getText(), "menu ");
    EXPECT_EQ(clipboard(), "text");
    ui::ActionEvent pasteEvent(paste, 0.0, 0, "Paste");
    field->actionPerformed(pasteEvent);
    EXPECT_STREQ(field->getText(), "menu text");
    ui::ActionEvent foreign(field, 0.0, 0, "Cut");
    field->actionPerformed(foreign);
    EXPECT_STREQ(field->getText(), "menu text");

    // A field that leaves its tree with its menu open lets the menu go (no cycle to leak).
    rootPane->getContentPane()->remove(field);
    EXPECT_EQ(menu->getInvoker(), nullptr);
    EXPECT_FALSE(menu->isVisible());
}

// --- sizes, border and blink ---

TEST_F(TextFieldTest, SizesBorderAndColumns)
{
    Field* field = add("");
    EXPECT_EQ(field->getColumnCount(), 10);
    EXPECT_EQ(field->getColumnWidth(), GLYPH_WIDTH);
    EXPECT_EQ(field->getInsets(), ui::Insets(2, 2, 2, 2));
    // 10 columns of 7 plus the insets; the font's height (10 + 1 + 3) plus the insets.
    EXPECT_EQ(field->getPreferredSize(), ui::Dimension(74, 18));
    field->setColumnCount(3);
    EXPECT_EQ(field->getPreferredSize(), ui::Dimension(25, 18));
    EXPECT_EQ(field->getMinimumSize(), ui::Dimension(4, 4));
    EXPECT_EQ(field->getMaximumSize(), ui::Dimension(1000000, 1000000));
    field->setColumnCount(-5);
    EXPECT_EQ(field->getPreferredSize(), ui::Dimension(4, 18)) << "no negative width";
    EXPECT_EQ(TextField().getColumnWidth(), 0) << "no graphics outside a tree";
    {
        LogCapture log;
        field->setHorizontalAlignment(static_cast<ui::HorizontalAlignment>(7));
        EXPECT_EQ(log.single(), "TextField::setHorizontalAlignment: no alignment 7.");
        EXPECT_EQ(field->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_LEFT);
    }
    EXPECT_FALSE(field->isEchoCharSet());
    field->setEchoChar('*');
    EXPECT_EQ(field->getEchoChar(), '*');
    EXPECT_TRUE(field->isFocusable());
}

// The caret blinks every half second; only focused fields repaint for it.
TEST_F(TextFieldTest, TheCaretBlinks)
{
    Field* focused = add("a");
    Field* other = add("b");
    other->setLocation(10, 50);
    tree.global().focus().setFocusOwner(focused);
    tree.validate();
    auto* ui = dynamic_cast<ui::TextFieldUi*>(focused->getUi());
    auto repaintsOf = [this](ui::Component* c) {
        int count = 0;
        for (const auto& region : tree.global().dirtyRegions) {
            count += region.component == c ? 1 : 0;
        }
        return count;
    };
    // The first blink comes at once.
    loop.runDue();
    const bool before = ui->isCaretOn();
    tree.global().clear();
    clock.setTime(10.5);
    loop.runDue();
    EXPECT_NE(ui->isCaretOn(), before);
    EXPECT_EQ(repaintsOf(focused), 1);
    EXPECT_EQ(repaintsOf(other), 0);
}

// A field on a tab that another tab hides loses the focus, so typing cannot change it unseen;
// a field on the tab still shown keeps it.
TEST_F(TextFieldTest, AFieldOnAHiddenTabLosesTheFocus)
{
    auto pane = util::Ref<ui::TabbedPane>::adopt(new ui::TabbedPane());
    pane->setBounds(0, 0, 250, 100);
    rootPane->getContentPane()->add(pane.get());
    auto first = util::Ref<Field>::adopt(new Field("one"));
    auto second = util::Ref<Field>::adopt(new Field("two"));
    pane->add(first.get(), "One");
    pane->add(second.get(), "Two");
    pane->getLayout()->layoutContainer(*pane);
    ui::KeyboardFocusManager& focus = tree.global().focus();
    focus.setFocusOwner(first.get());
    ASSERT_TRUE(first->hasFocus());

    pane->setSelectedIndex(0);
    EXPECT_TRUE(first->hasFocus()) << "no change, no loss";
    pane->setSelectedIndex(1);
    EXPECT_EQ(focus.getFocusOwner(), nullptr);
    EXPECT_FALSE(first->hasFocus());

    focus.setFocusOwner(second.get());
    pane->setSelectedIndex(7);
    EXPECT_EQ(focus.getFocusOwner(), nullptr) << "an index past the tabs hides them all";
    pane->setSelectedIndex(1);
    focus.setFocusOwner(second.get());
    pane->remove(0u);
    EXPECT_TRUE(second->hasFocus()) << "the tab shown stays shown";
}

} // namespace
