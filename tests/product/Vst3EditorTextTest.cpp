// A text field in a tabbed pane as a host shows it: an interface file opened through the bundle
// into an X11 window on the test's own Xvfb. A person's clicks, drags and keys go through the X
// server, the host's keys through IPlugView::onKeyDown, and another X client copies from and
// pastes into the field over the CLIPBOARD selection. The interface's script shows the field's
// text, selection and actions in strips whose colours the test computes (text/scripts/text.lua).

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "EditorInputFixture.h"
#include "platform/Clipboard.h"
#include "vst3/KeyCodes.h"


extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_TEXT_BUNDLE "/Contents/x86_64-linux/TextKMeter.so");

// Where interface.xml puts things, in the editor's coordinates. The tab row is 15 high and
// each tab 50 wide; the field stands at (10, 10) of its tab's area.
constexpr Area TABS{10, 10, 400, 100};
constexpr int TAB_ROW = 15;
constexpr int TAB_WIDTH = 50;
constexpr Area FIELD{TABS.x + 10, TABS.y + TAB_ROW + 10, 300, 24};
constexpr Area CONTENT{0, 200, 600, 25};
constexpr Area SELECTION{0, 230, 600, 25};
constexpr Area EVENTS{0, 260, 600, 25};
// The tabs' panels.
constexpr unsigned long FIRST_PANEL = 0x303030;
constexpr unsigned long SECOND_PANEL = 0x404040;

// The content strip for a text: byte sum, position-weighted byte sum, length (modulo 256).
Colour contentOf(const std::string& text)
{
    int plain = 0;
    int weighted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int byte = static_cast<unsigned char>(text[i]);
        plain = (plain + byte) % 256;
        weighted = (weighted + static_cast<int>(i + 1) * byte) % 256;
    }
    return {plain, weighted, static_cast<int>(text.size()) % 256};
}

// Another program on the display: its own connection and clipboard, served on a thread of its
// own so that it answers while the host's loop runs on the test's thread.
class OtherClient {
public:
    explicit OtherClient(const std::string& display) : m_thread([this, display] { serve(display); }) {}
    ~OtherClient()
    {
        m_stop = true;
        m_thread.join();
    }

    // Runs the call on the client's thread and waits for it, running `pump` meanwhile.
    void call(const std::function<void(platform::Clipboard&)>& work, const std::function<void()>& pump)
    {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work = [&](platform::Clipboard& clipboard) {
                work(clipboard);
                done = true;
            };
        }
        while (!done) {
            pump();
        }
    }

private:
    void serve(const std::string& display)
    {
        platform::Clipboard clipboard(display.c_str());
        while (!m_stop) {
            std::function<void(platform::Clipboard&)> work;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                work.swap(m_work);
            }
            if (work) {
                work(clipboard);
            }
            clipboard.processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::mutex m_mutex;
    std::function<void(platform::Clipboard&)> m_work;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class Vst3EditorTextTest : public EditorInputFixture {
protected:
    Vst3EditorTextTest() : EditorInputFixture(VANTOR_TEXT_BUNDLE) {}

    void openEditor()
    {
        view = open();
        ASSERT_NE(view, nullptr);
        editor = onlyChild();
        ASSERT_NE(editor, 0u);
        ASSERT_TRUE(shows(CONTENT, contentOf("abc"))) << "the interface's text";
    }

    bool showsText(const std::string& text) { return shows(CONTENT, contentOf(text)); }
    bool showsSelection(int start, int end, int caret) { return shows(SELECTION, {8 * start, 8 * end, 8 * caret}); }

    void pump() { runLoop->pump(0.01); }

    // What the other client reads from the clipboard.
    std::string readByOther(OtherClient& other)
    {
        std::string text;
        other.call([&](platform::Clipboard& clipboard) { text = clipboard.getText(); }, [this] { pump(); });
        return text;
    }

    // A key of the host: down then up.
    tresult hostKey(char16 character, int16 keyCode, int16 modifiers = 0)
    {
        const tresult down = view->onKeyDown(character, keyCode, modifiers);
        view->onKeyUp(character, keyCode, modifiers);
        return down;
    }
};

// Typing, selecting with keys and the mouse, copy, cut and paste with Ctrl+C/X/V to and from
// another program, Return, and switching tabs by presses and keys, all through the X server.
TEST_F(Vst3EditorTextTest, TypingSelectingAndTheClipboardThroughTheXServer)
{
    openEditor();
    OtherClient other(server.name());

    // A click into the field takes the focus; Right leaves the caret at the end.
    click(FIELD.x + FIELD.width - 20, FIELD.y + FIELD.height / 2);
    key(XK_Right);
    EXPECT_TRUE(showsSelection(3, 3, 3)) << "the caret at the end";

    key(XK_x);
    key(XK_Y, XK_Shift_L);
    EXPECT_TRUE(showsText("abcxY")) << "typed";
    EXPECT_TRUE(showsSelection(5, 5, 5));

    // Shift+Left twice selects the two letters; Ctrl+C gives them to the other program.
    key(XK_Left, XK_Shift_L);
    key(XK_Left, XK_Shift_L);
    EXPECT_TRUE(showsSelection(3, 5, 3)) << "selected by the keys";
    key(XK_c, XK_Control_L);
    EXPECT_EQ(readByOther(other), "xY") << "copied";
    EXPECT_TRUE(showsText("abcxY")) << "a copy leaves the text";

    // Left collapses the selection; Ctrl+V pastes our own clipboard; Backspace deletes a byte.
    key(XK_Left);
    key(XK_v, XK_Control_L);
    EXPECT_TRUE(showsText("abcxYxY")) << "pasted";
    EXPECT_TRUE(showsSelection(5, 5, 5));
    key(XK_BackSpace);
    EXPECT_TRUE(showsText("abcxxY")) << "backspace";

    // The other program's text, up to its line break, pastes at the caret.
    other.call([](platform::Clipboard& clipboard) { clipboard.setText("Zq\nrest"); }, [this] { pump(); });
    key(XK_v, XK_Control_L);
    EXPECT_TRUE(showsText("abcxZqxY")) << "pasted from another program";
    EXPECT_TRUE(showsSelection(6, 6, 6));

    // Ctrl+X cuts the selection to the other program.
    key(XK_Left, XK_Shift_L);
    key(XK_Left, XK_Shift_L);
    key(XK_x, XK_Control_L);
    EXPECT_TRUE(showsText("abcxxY")) << "cut";
    EXPECT_EQ(readByOther(other), "Zq") << "the cut text on the clipboard";

    // Return posts the text once and selects it all.
    key(XK_Return);
    EXPECT_TRUE(shows(EVENTS, {0, 30, contentOf("abcxxY").red})) << "one action with the text";
    EXPECT_TRUE(showsSelection(0, 6, 6));

    // A press at the text's start and a drag past its end select it from the start.
    moveTo(FIELD.x + 3, FIELD.y + FIELD.height / 2);
    button(true);
    EXPECT_TRUE(showsSelection(0, 0, 0)) << "the press puts the caret before the text";
    moveTo(FIELD.x + FIELD.width - 30, FIELD.y + FIELD.height / 2);
    button(false);
    EXPECT_TRUE(showsSelection(0, 6, 6)) << "dragged";

    // The second tab by a press on it shows its own panel; the first one again.
    click(TABS.x + TAB_WIDTH + TAB_WIDTH / 2, TABS.y + TAB_ROW / 2);
    EXPECT_TRUE(shows(EVENTS, {100, 30, contentOf("abcxxY").red})) << "the second tab";
    EXPECT_TRUE(waitUntil([&] { return pixel(TABS.x + 350, TABS.y + 70) == SECOND_PANEL; }));
    // The press gave the tabs the keys: Left and Right switch back and forth.
    key(XK_Left);
    EXPECT_TRUE(waitUntil([&] { return pixel(TABS.x + 350, TABS.y + 70) == FIRST_PANEL; })) << "Left";
    key(XK_Right);
    EXPECT_TRUE(waitUntil([&] { return pixel(TABS.x + 350, TABS.y + 70) == SECOND_PANEL; })) << "Right";
    click(TABS.x + TAB_WIDTH / 2, TABS.y + TAB_ROW / 2);
    EXPECT_TRUE(shows(EVENTS, {0, 30, contentOf("abcxxY").red})) << "the first tab";
    EXPECT_TRUE(waitUntil([&] { return pixel(TABS.x + 350, TABS.y + 70) == FIRST_PANEL; }));
    EXPECT_TRUE(showsText("abcxxY")) << "the field kept its text";
}

// The host's key calls give the same editing: characters, Backspace, Shift+Left, Return; a
// character beyond ASCII stays the host's; Ctrl+X and Ctrl+V by their characters cut and paste.
TEST_F(Vst3EditorTextTest, TheHostsKeysEditTheField)
{
    openEditor();
    click(FIELD.x + FIELD.width - 20, FIELD.y + FIELD.height / 2);
    EXPECT_EQ(hostKey(0, Steinberg::KEY_RIGHT), kResultTrue);
    EXPECT_TRUE(showsSelection(3, 3, 3));

    EXPECT_EQ(hostKey('k', 0), kResultTrue);
    EXPECT_EQ(hostKey('Z', 0, Steinberg::kShiftKey), kResultTrue);
    EXPECT_TRUE(showsText("abckZ")) << "typed by the host";
    EXPECT_EQ(hostKey(0, Steinberg::KEY_BACK), kResultTrue);
    EXPECT_TRUE(showsText("abck"));
    EXPECT_EQ(hostKey(0, Steinberg::KEY_LEFT, Steinberg::kShiftKey), kResultTrue);
    EXPECT_TRUE(showsSelection(3, 4, 3));
    EXPECT_EQ(hostKey('-', 0), kResultTrue);
    EXPECT_TRUE(showsText("abc-"));

    // U+0161 would be "a" by its low byte: it is no character here and the host keeps it.
    EXPECT_EQ(hostKey(0x161, 0), kResultFalse);
    EXPECT_EQ(hostKey(0x7f, 0), kResultFalse) << "a control character";
    EXPECT_TRUE(showsText("abc-"));

    EXPECT_EQ(hostKey('\r', Steinberg::KEY_RETURN), kResultTrue);
    EXPECT_TRUE(shows(EVENTS, {0, 30, contentOf("abc-").red})) << "one action";
    EXPECT_TRUE(showsSelection(0, 4, 4));

    // Ctrl comes as the Command key and a letter without a key code: Ctrl+X cuts the selection,
    // Ctrl+V pastes it twice.
    EXPECT_EQ(hostKey('x', 0, Steinberg::kCommandKey), kResultTrue);
    EXPECT_TRUE(showsText(""));
    EXPECT_EQ(hostKey('v', 0, Steinberg::kCommandKey), kResultTrue);
    EXPECT_EQ(hostKey('v', 0, Steinberg::kCommandKey), kResultTrue);
    EXPECT_TRUE(showsText("abc-abc-")) << "cut and pasted through the host's keys";
}

} // namespace
