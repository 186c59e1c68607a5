/*
 * Checks how X11ErrorTrap shares Xlib's one process-wide error handler with other code. Each test
 * starts its own Xvfb, provokes errors with requests on a window that does not exist, then reads
 * the trap's counts, the captured log or the handler in force. Handlers are process state, so the
 * order of installing, opening and closing is what the tests vary.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "XvfbServer.h"
#include "platform/X11ErrorTrap.h"
#include "util/LogCapture.h"

namespace {

using platform::X11ErrorTrap;

// A window id that no client made.
constexpr Window NO_WINDOW = 0x7654321;

std::vector<Display*> g_seen;

int recordError(Display* display, XErrorEvent*)
{
    g_seen.push_back(display);
    return 0;
}

int otherHandler(Display*, XErrorEvent*)
{
    return 0;
}

struct X11ErrorTrapTest : testing::Test {
    XvfbServer server;

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        // The list is global and would otherwise carry displays over from an earlier test in the
        // same process.
        g_seen.clear();
    }

    // Makes `count` requests that fail with BadWindow, and waits for their errors.
    static void fail(Display* display, int count)
    {
        for (int i = 0; i < count; ++i) {
            XMapWindow(display, NO_WINDOW);
        }
        // XMapWindow has no reply and is only buffered; the round trip makes Xlib dispatch the
        // errors before this returns.
        XSync(display, False);
    }
};

TEST_F(X11ErrorTrapTest, ErrorsOnOurConnectionsAreCountedAndTheFirstLogged)
{
    testsupport::LogCapture log;
    Display* ours = X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(ours, nullptr);
    fail(ours, 25);
    EXPECT_EQ(X11ErrorTrap::getErrorCount(ours), 25u);
    EXPECT_EQ(X11ErrorTrap::getLastErrorCode(ours), BadWindow);
    EXPECT_FALSE(X11ErrorTrap::isBroken(ours));
    const auto lines = log.lines();
    // Of the 25 errors the first ten get a line each, the eleventh line is the closing notice, and
    // the other 15 only raise the count.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].rfind("X11: request 8.0 failed with error 3 (BadWindow", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("on resource 0x7654321."), std::string::npos) << lines[0];
    EXPECT_EQ(lines[10], "X11: further errors on this connection are counted, not logged.");
    X11ErrorTrap::close(ours);
    EXPECT_EQ(X11ErrorTrap::getOpenCount(), 0);
}

TEST_F(X11ErrorTrapTest, OtherConnectionsKeepTheHandlerThatWasThere)
{
    XSetErrorHandler(recordError);
    Display* foreign = XOpenDisplay(server.name().c_str());
    ASSERT_NE(foreign, nullptr);
    Display* ours = X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(ours, nullptr);

    fail(foreign, 1);
    fail(ours, 1);
    // Exactly one entry: the error on our own connection must not reach the earlier handler as
    // well.
    EXPECT_EQ(g_seen, std::vector<Display*>{foreign});
    EXPECT_EQ(X11ErrorTrap::getErrorCount(ours), 1u);
    EXPECT_EQ(X11ErrorTrap::getErrorCount(foreign), 0u);

    // The last close puts the previous handler back.
    X11ErrorTrap::close(ours);
    // XSetErrorHandler returns the handler it replaces, so this reads the one in force and also
    // resets Xlib to its default.
    EXPECT_EQ(XSetErrorHandler(nullptr), recordError);
    XCloseDisplay(foreign);
}

TEST_F(X11ErrorTrapTest, AConnectionThatFailsNamesTheDisplay)
{
    testsupport::LogCapture log;
    const char* previous = getenv("DISPLAY");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("DISPLAY", ":32761", 1);
    // With a null name Xlib takes the display from DISPLAY, and the log must show that resolved
    // name.
    EXPECT_EQ(X11ErrorTrap::open(nullptr), nullptr);
    if (previous != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{"X11: cannot open display ':32761'."});
    EXPECT_EQ(X11ErrorTrap::getOpenCount(), 0);
}

TEST_F(X11ErrorTrapTest, AHandlerInstalledAfterOursStays)
{
    Display* ours = X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(ours, nullptr);
    XSetErrorHandler(otherHandler);
    X11ErrorTrap::close(ours);
    EXPECT_EQ(XSetErrorHandler(nullptr), otherHandler);
}

} // namespace
