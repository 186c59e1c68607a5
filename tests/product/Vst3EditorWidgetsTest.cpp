// The editor's widgets as a host shows them: an interface file with a label, a button, a toggle
// button, a check box, a dial, a list, a combo box and a popup menu, opened through the bundle
// into an X11 window, pressed, dragged and typed at through the X server and the host's key
// calls. Its script paints a strip at the bottom in a colour of its own for each action and focus
// change; the test reads the pixels back.

#include <cmath>
#include <string>
#include <utility>

#include "EditorInputFixture.h"
#include "vst3/KeyCodes.h"

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_WIDGETS_BUNDLE "/Contents/x86_64-linux/WidgetsKMeter.so");

// Where interface.xml puts things, in the editor's coordinates.
constexpr Area CAPTION{10, 10, 200, 30};
constexpr Area BUTTON{10, 60, 120, 30};
constexpr Area TOGGLE{150, 60, 120, 30};
constexpr Area CHECK{290, 60, 150, 30};
constexpr Area DIAL{500, 40, 80, 80};
constexpr Area STRIP{0, 250, 700, 50};
constexpr Area SCROLL{10, 130, 200, 100};
constexpr Area COMBO{250, 150, 150, 26};
constexpr Area TARGET{450, 140, 240, 100};
// The list's selection background and row height (scripts/widgets.lua).
constexpr Colour SELECTION{94, 135, 250};
constexpr int ROW = 20;
constexpr unsigned long PANEL = 0x202020;

// The strip's colours (scripts/widgets.lua): a channel of 0.75 is 191, of 0.5 is 127 or 128.
constexpr Colour BUTTON_ACTION{0, 191, 0};
constexpr Colour TOGGLE_ON{0, 0, 191};
constexpr Colour TOGGLE_OFF{191, 0, 0};
constexpr Colour CHECK_ON{191, 191, 0};
constexpr Colour CHECK_FOCUSED{0, 191, 191};
constexpr Colour DIAL_TICK_1{0, 127, 0};
// The combo box's choices Low, Mid and High, and the popup menu's items Red, Green and Blue.
constexpr Colour COMBO_CHOICE[3] = {{64, 64, 128}, {64, 128, 128}, {64, 191, 128}};
constexpr Colour MENU_GREEN{64, 128, 0};
// The popup's face, the target under it, and an armed item's highlight (blue over red).
constexpr Colour POPUP_FACE{250, 250, 250};
constexpr Colour TARGET_GREY{64, 64, 64};

class Vst3EditorWidgetsTest : public EditorInputFixture {
protected:
    Vst3EditorWidgetsTest() : EditorInputFixture(VANTOR_WIDGETS_BUNDLE) {}

    // Whether the strip shows the colour, waiting while the host's loop runs.
    bool stripShows(const Colour& colour) { return shows(STRIP, colour); }

    // The rows of the scroll pane's column at x that show the list's selection: first and end.
    std::pair<int, int> selectedRows(int x)
    {
        const std::vector<unsigned long> pixels = capture(Area{x, SCROLL.y, 1, SCROLL.height});
        int first = -1;
        int end = -1;
        for (int row = 0; row < static_cast<int>(pixels.size()); ++row) {
            if (near(pixels[static_cast<size_t>(row)], SELECTION)) {
                first = first < 0 ? SCROLL.y + row : first;
                end = SCROLL.y + row + 1;
            }
        }
        return {first, end};
    }

    void wheel(bool down)
    {
        const unsigned int button = down ? 5 : 4;
        XTestFakeButtonEvent(host, button, True, 0);
        XTestFakeButtonEvent(host, button, False, 0);
        XSync(host, False);
        runLoop->pump(0.02);
    }

    // A press and a release that reach the editor together: a combo box's popup takes a release
    // that comes later than 0.2 s after the press that opened it for a choice.
    void quickClick(const Area& area)
    {
        moveTo(area.middleX(), area.middleY());
        XTestFakeButtonEvent(host, 1, True, 0);
        XTestFakeButtonEvent(host, 1, False, 0);
        XSync(host, False);
        runLoop->pump(0.02);
    }

    // The X input focus.
    Window xFocus()
    {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(host, &window, &revert);
        return window;
    }

    // The first and end rows of the column at x, from y on, whose pixels are an armed menu item's
    // blue highlight; (-1, -1) when none.
    std::pair<int, int> highlightedRows(int x, int y, int height)
    {
        const std::vector<unsigned long> pixels = capture(Area{x, y, 1, height});
        int first = -1;
        int end = -1;
        for (int row = 0; row < static_cast<int>(pixels.size()); ++row) {
            const unsigned long p = pixels[static_cast<size_t>(row)];
            const int r = static_cast<int>(p >> 16 & 0xff);
            const int b = static_cast<int>(p & 0xff);
            if (b > 180 && r < 120) {
                first = first < 0 ? y + row : first;
                end = y + row + 1;
            }
        }
        return {first, end};
    }
};

TEST_F(Vst3EditorWidgetsTest, PressesDragsAndKeysReachTheWidgets)
{
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);

    // Drawn: the dial shows its selected tick's red picture, the strip is black, the caption's
    // white text stands on the panel, the buttons' faces differ from the panel.
    ASSERT_TRUE(waitUntil([&] { return filled(editor, DIAL.x + 2, DIAL.y + 2, DIAL.width - 4, DIAL.height - 4, 0xff0000); }));
    EXPECT_TRUE(filled(editor, STRIP.x, STRIP.y, STRIP.width, STRIP.height, 0x000000));
    int bright = 0;
    for (int y = CAPTION.y; y < CAPTION.y + CAPTION.height; ++y) {
        for (int x = CAPTION.x; x < CAPTION.x + 100; ++x) {
            bright += (pixel(x, y) & 0xff) > 0xc0;
        }
    }
    EXPECT_GT(bright, 20) << "the caption's text";
    EXPECT_NE(pixel(BUTTON.middleX(), BUTTON.y + 3), PANEL) << "the button's face";

    // A click on the push button is its action.
    click(BUTTON);
    EXPECT_TRUE(stripShows(BUTTON_ACTION)) << "button";

    // The toggle button selects and deselects.
    click(TOGGLE);
    EXPECT_TRUE(stripShows(TOGGLE_ON)) << "toggle on";
    click(TOGGLE);
    EXPECT_TRUE(stripShows(TOGGLE_OFF)) << "toggle off";

    // A press on the check box takes the focus, the release selects it.
    click(CHECK);
    EXPECT_TRUE(stripShows(CHECK_ON)) << "check box";

    // Shift+Tab moves the focus back to the toggle, Tab on to the check box again.
    key(XK_Tab, XK_Shift_L);
    key(XK_Tab);
    EXPECT_TRUE(stripShows(CHECK_FOCUSED)) << "focus by the keys";

    // Resting over the dial shows its tool tip a second later, under its middle.
    moveTo(DIAL.middleX(), DIAL.middleY());
    const int tipX = DIAL.middleX() + 6;
    const int tipY = DIAL.y + DIAL.height + 10 + 3;
    EXPECT_TRUE(waitUntil([&] {
        const unsigned long p = pixel(tipX, tipY);
        return (p >> 16 & 0xff) > 0xf0 && (p >> 8 & 0xff) > 0xe8 && (p & 0xff) > 0xb0 && (p & 0xff) < 0xd8;
    })) << "tool tip";

    // Grabbed at its right (0 degrees) and turned a quarter counter-clockwise: tick 1 (90 degrees).
    moveTo(DIAL.x + DIAL.width - 5, DIAL.middleY());
    button(true);
    for (int step = 1; step <= 8; ++step) {
        const double a = step * 3.14159265358979 / 16.0;
        moveTo(DIAL.middleX() + static_cast<int>(35 * std::cos(a)), DIAL.middleY() - static_cast<int>(35 * std::sin(a)));
    }
    button(false);
    EXPECT_TRUE(stripShows(DIAL_TICK_1)) << "dial";
    EXPECT_TRUE(waitUntil([&] { return filled(editor, DIAL.x + 2, DIAL.y + 2, DIAL.width - 4, DIAL.height - 4, 0x00ff00); }));
}

// A list of forty rows in a scroll pane: drawn with its first row selected at the top, scrolled
// by the wheel, and a press on a row selects that row.
TEST_F(Vst3EditorWidgetsTest, AListInAScrollPaneScrollsAndSelects)
{
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);
    const int column = SCROLL.x + 30;

    std::pair<int, int> rows;
    ASSERT_TRUE(settles(rows, [&] { return selectedRows(column); }, [](const auto& now) { return now.first >= 0; }))
        << "no selected row shown";
    EXPECT_LE(rows.first, SCROLL.y + 2) << "the first row stands at the top of the pane";
    EXPECT_EQ(rows.second - rows.first, ROW);

    // The wheel scrolls the rows up: the selected first row leaves the top.
    moveTo(SCROLL.middleX(), SCROLL.middleY());
    wheel(true);
    EXPECT_TRUE(waitUntil([&] {
        const std::pair<int, int> now = selectedRows(column);
        return now.first < 0 || now.second < rows.second;
    })) << "the wheel did not scroll";
    EXPECT_EQ(selectedRows(SCROLL.x + SCROLL.width - 6).first, -1) << "rows stay left of the bar";

    // A press and release on a row in view selects it: its band holds the pressed point.
    const int pressY = SCROLL.y + 50;
    moveTo(column, pressY);
    button(true);
    button(false);
    EXPECT_TRUE(waitUntil([&] {
        const std::pair<int, int> now = selectedRows(column);
        return now.first <= pressY && pressY < now.second && now.second - now.first == ROW;
    })) << "the pressed row is not selected";

    // Back to the top: the first row is no longer selected.
    for (int notch = 0; notch < 10; ++notch) {
        wheel(false);
    }
    EXPECT_TRUE(waitUntil([&] { return selectedRows(column).first > SCROLL.y + 2; }));
}

// A press on the combo box takes the X keyboard focus and opens its popup; Down moves the
// highlight, Enter chooses, Escape closes without choosing. A right press on the target opens
// the script's popup menu there; the arrows move through its items, Enter performs one, Escape
// and a press outside close it.
TEST_F(Vst3EditorWidgetsTest, TheComboBoxAndAPopupMenuAnswerPressesAndKeys)
{
    // The keyboard focus starts on another window of the host.
    const Window other = XCreateSimpleWindow(host, DefaultRootWindow(host), 900, 400, 50, 50, 0, 0, 0);
    XMapWindow(host, other);
    XSync(host, False);
    XSetInputFocus(host, other, RevertToParent, CurrentTime);
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(waitUntil([&] { return filled(editor, TARGET.x, TARGET.y, TARGET.width, TARGET.height, 0x404040); }));
    ASSERT_EQ(xFocus(), other);
    const Area value{COMBO.x + 4, COMBO.y + 4, COMBO.width - 24, COMBO.height - 8};
    std::vector<unsigned long> empty;
    ASSERT_TRUE(settles(empty, [&] { return capture(value); }, [](const auto& now) { return !now.empty(); }));

    // The click opens the popup and takes the focus; keys come to the editor from now on.
    quickClick(COMBO);
    EXPECT_TRUE(waitUntil([&] { return xFocus() == editor; })) << "the press took no X focus";
    key(XK_Down);
    key(XK_Down);
    key(XK_Return);
    EXPECT_TRUE(stripShows(COMBO_CHOICE[1])) << "Mid chosen";
    std::vector<unsigned long> mid;
    EXPECT_TRUE(settles(mid, [&] { return capture(value); }, [&](const auto& now) { return now != empty; }))
        << "the box shows its choice";

    // Space opens it on Mid; Down, then Escape: the choice stays.
    key(XK_space);
    key(XK_Down);
    key(XK_Escape);
    EXPECT_TRUE(waitUntil([&] { return capture(value) == mid; })) << "the box still shows Mid";
    EXPECT_TRUE(stripShows(COMBO_CHOICE[1]));
    // Down opens it, Down highlights High, Enter chooses it.
    key(XK_Down);
    key(XK_Down);
    key(XK_Return);
    EXPECT_TRUE(stripShows(COMBO_CHOICE[2])) << "High chosen";
    EXPECT_TRUE(waitUntil([&] { const auto now = capture(value); return now != mid && now != empty; }));

    // The right button opens the menu at the pointer, over the target; the pointer then leaves it,
    // so that the keys start from no selection.
    const int atX = TARGET.x + 20;
    const int atY = TARGET.y + 10;
    auto menuShown = [&] { return near(pixel(atX + 4, atY + 2), POPUP_FACE); };
    auto menuClosed = [&] { return near(pixel(atX + 4, atY + 2), TARGET_GREY); };
    auto openMenu = [&] {
        moveTo(atX, atY);
        button(true, 3);
        button(false, 3);
        const bool shown = waitUntil(menuShown);
        moveTo(TARGET.x + TARGET.width - 10, TARGET.y + TARGET.height - 10);
        return shown;
    };
    ASSERT_TRUE(openMenu()) << "the right button opened no menu";
    auto highlight = [&] { return highlightedRows(atX + 4, atY, 90); };
    std::pair<int, int> none;
    EXPECT_TRUE(settles(none, highlight, [](const auto& rows) { return rows.first == -1; })) << "nothing selected";
    key(XK_Down);
    std::pair<int, int> first;
    ASSERT_TRUE(settles(first, highlight, [](const auto& rows) { return rows.first >= 0; }));
    EXPECT_LE(first.first, atY + 8) << "the first item";
    key(XK_Down);
    std::pair<int, int> second;
    EXPECT_TRUE(settles(second, highlight, [&](const auto& rows) { return rows.first == first.second; }))
        << "the second item, just below the first";
    EXPECT_EQ(second.second - second.first, first.second - first.first);
    key(XK_Return);
    EXPECT_TRUE(stripShows(MENU_GREEN)) << "Green performed";
    EXPECT_TRUE(waitUntil(menuClosed));

    // Escape closes it; so does a press outside it, which reaches nothing else.
    ASSERT_TRUE(openMenu());
    key(XK_Down);
    key(XK_Escape);
    EXPECT_TRUE(waitUntil(menuClosed)) << "Escape";
    ASSERT_TRUE(openMenu());
    key(XK_Down);
    click(Area{TARGET.x + TARGET.width - 20, TARGET.y + TARGET.height - 20, 2, 2});
    EXPECT_TRUE(waitUntil(menuClosed)) << "a press outside";
    EXPECT_TRUE(stripShows(MENU_GREEN)) << "nothing performed";
}

// The host's key calls answer whether the editor took the key: a key that nothing takes stays
// the host's; the focused combo box takes Down, its open popup Escape and Enter.
TEST_F(Vst3EditorWidgetsTest, HostKeysAreHandledOnlyWhenTheEditorTakesThem)
{
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(waitUntil([&] { return filled(editor, TARGET.x, TARGET.y, TARGET.width, TARGET.height, 0x404040); }));
    EXPECT_EQ(view->onKeyDown(0, KEY_DOWN, 0), kResultFalse) << "nothing focused";
    EXPECT_EQ(view->onKeyDown(' ', KEY_SPACE, 0), kResultFalse);

    // The click focuses the box and opens it; the host's Escape closes it.
    quickClick(COMBO);
    EXPECT_EQ(view->onKeyDown(0, KEY_ESCAPE, 0), kResultTrue) << "the open popup took Escape";
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse) << "the focused box leaves F1";
    EXPECT_EQ(view->onKeyUp(0, KEY_F1, 0), kResultFalse);
    EXPECT_EQ(view->onKeyDown('a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onKeyDown(0, KEY_DOWN, 0), kResultTrue) << "Down opens the box";
    EXPECT_EQ(view->onKeyUp(0, KEY_DOWN, 0), kResultTrue) << "the popup takes its release";
    EXPECT_EQ(view->onKeyDown(0, KEY_F1, 0), kResultFalse) << "the open popup leaves F1";
    EXPECT_EQ(view->onKeyDown(0, KEY_DOWN, 0), kResultTrue);
    EXPECT_EQ(view->onKeyDown(0, KEY_RETURN, 0), kResultTrue);
    EXPECT_TRUE(stripShows(COMBO_CHOICE[0])) << "Low chosen through the host's keys";
}

} // namespace
