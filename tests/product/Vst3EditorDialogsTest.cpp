// An option pane asked from a script in the editor, as a host shows it: the editor opened
// through the bundle into an X11 window, its "Ask" button pressed through the X server; the
// script's question opens a dialog window of its own over the host's window, answered by a
// press on its button or closed by the window manager's protocol, from a second X client while
// the script waits in the dialog's modal run. The script paints a strip by the answer; the test
// reads the pixels back.

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <thread>
#include <utility>
#include <vector>

#include "EditorInputFixture.h"

// After the product's headers: X.h defines Complex.
#include "../platform/X11TopLevels.h"

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_DIALOGS_BUNDLE "/Contents/x86_64-linux/DialogsKMeter.so");

// Where interface.xml puts things, in the editor's coordinates.
constexpr Area ASK{10, 60, 120, 30};
constexpr Area CONFIRM{150, 60, 120, 30};
constexpr Area STRIP{0, 250, 700, 50};
constexpr unsigned long EDITOR_PANEL = 0x202020;
// The strip's colours (scripts/dialogs.lua).
constexpr Colour ANSWER_YES{0, 191, 0};
constexpr Colour ANSWER_NO{191, 0, 0};
constexpr Colour NO_ANSWER{0, 0, 191};

// A second client of the server, on a thread of its own, that answers the dialog while the
// editor's thread runs the dialog's modal loop: a press on one of the buttons whose centres the
// script wrote to the geometry file, or the window manager's close.
class Answerer {
public:
    enum How { PRESS_FIRST_BUTTON, PRESS_SECOND_BUTTON, CLOSE };

    Answerer(const std::string& display, const std::string& geometry, How how)
        : m_display(display), m_geometry(geometry), m_how(how)
    {
        std::remove(m_geometry.c_str());
        m_thread = std::thread([this] { run(); });
    }
    ~Answerer() { join(); }
    void join()
    {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    // What went wrong, empty when the dialog was found and answered.
    std::string failure;
    // The buttons the script wrote.
    std::vector<std::pair<int, int>> buttons;

private:
    void run()
    {
        Display* display = XOpenDisplay(m_display.c_str());
        if (display == nullptr) {
            failure = "no display";
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Window dialog = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            dialog = testsupport::findTopLevel(display, "Question");
            XWindowAttributes attributes{};
            if (dialog != 0 && XGetWindowAttributes(display, dialog, &attributes) != 0
                && attributes.map_state == IsViewable && (m_how == CLOSE || readButtons())
                && drawn(display, dialog, attributes)) {
                break;
            }
            dialog = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const size_t index = m_how == PRESS_FIRST_BUTTON ? 0 : 1;
        if (dialog == 0) {
            failure = "no dialog window drawn";
            // A dialog that came up undrawn, or late, still runs: closed, so that the editor's
            // modal run ends and the test fails instead of hanging.
            const auto last = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (dialog == 0 && std::chrono::steady_clock::now() < last) {
                dialog = testsupport::findTopLevel(display, "Question");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (dialog != 0) {
                testsupport::sendWindowDelete(display, dialog);
            }
        } else if (m_how == CLOSE) {
            testsupport::sendWindowDelete(display, dialog);
        } else if (index >= buttons.size()) {
            failure = "too few buttons";
            testsupport::sendWindowDelete(display, dialog);
        } else {
            int rootX = 0;
            int rootY = 0;
            Window child = 0;
            XTranslateCoordinates(display, dialog, DefaultRootWindow(display), buttons[index].first,
                buttons[index].second, &rootX, &rootY, &child);
            XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, 0);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            XTestFakeButtonEvent(display, 1, True, 0);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            XTestFakeButtonEvent(display, 1, False, 0);
            XSync(display, False);
        }
        XCloseDisplay(display);
    }

    // Whether the dialog shows the pane: its corner no longer the editor's panel that lay under
    // the new window, and each button's face unlike the pane's background.
    bool drawn(Display* display, Window dialog, const XWindowAttributes& attributes)
    {
        XImage* image = XGetImage(display, dialog, 0, 0, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const unsigned long background = XGetPixel(image, 2, 2) & 0xffffffu;
        bool shown = background != EDITOR_PANEL;
        for (const auto& centre : buttons) {
            shown = shown && centre.first >= 0 && centre.first < attributes.width && centre.second >= 0
                && centre.second < attributes.height
                && (XGetPixel(image, centre.first, centre.second - 6) & 0xffffffu) != background;
        }
        XDestroyImage(image);
        return shown;
    }

    bool readButtons()
    {
        buttons.clear();
        std::FILE* file = std::fopen(m_geometry.c_str(), "r");
        if (file == nullptr) {
            return false;
        }
        int x = 0;
        int y = 0;
        while (std::fscanf(file, "%d %d", &x, &y) == 2) {
            buttons.emplace_back(x, y);
        }
        std::fclose(file);
        return buttons.size() >= 2;
    }

    std::string m_display;
    std::string m_geometry;
    How m_how;
    std::thread m_thread;
};

class Vst3EditorDialogsTest : public EditorInputFixture {
protected:
    Vst3EditorDialogsTest() : EditorInputFixture(VANTOR_DIALOGS_BUNDLE) {}

    std::string geometryFile = std::string(::testing::TempDir()) + "dialog-buttons-" + std::to_string(::getpid());
};

TEST_F(Vst3EditorDialogsTest, AScriptsQuestionIsAnsweredThroughTheXServer)
{
    view = open();
    ASSERT_NE(view, nullptr);
    editor = onlyChild();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(waitUntil([&] { return filled(editor, STRIP.x, STRIP.y, STRIP.width, STRIP.height, 0x000000); }));

    setenv("DIALOG_GEOMETRY_FILE", geometryFile.c_str(), 1);
    struct Case {
        Area button;
        Answerer::How how;
        Colour strip;
        const char* what;
    } const cases[] = {
        {ASK, Answerer::PRESS_SECOND_BUTTON, ANSWER_NO, "No"},
        {CONFIRM, Answerer::CLOSE, NO_ANSWER, "confirmation closed"},
        {ASK, Answerer::PRESS_FIRST_BUTTON, ANSWER_YES, "Yes"},
        {ASK, Answerer::CLOSE, NO_ANSWER, "question closed"},
    };
    for (const Case& c : cases) {
        Answerer answerer(server.name(), geometryFile, c.how);
        // The host's loop runs (and the script's modal run inside it) until the dialog is
        // answered and the strip shows the answer.
        click(c.button);
        EXPECT_TRUE(shows(STRIP, c.strip)) << c.what;
        answerer.join();
        EXPECT_EQ(answerer.failure, "") << c.what;
        if (c.how != Answerer::CLOSE) {
            EXPECT_EQ(answerer.buttons.size(), 2u) << c.what;
        }
    }
    std::remove(geometryFile.c_str());
    unsetenv("DIALOG_GEOMETRY_FILE");
}

} // namespace
