#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "RecordingClient.h"
#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "util/LogCapture.h"

// Single-threaded, and outside the ThreadSanitizer run: after a lost connection Xlib unlocks its
// display lock once more than it locked it, which that run reports against Xlib.

namespace {

using platform::X11ErrorTrap;
using platform::X11PeerView;

bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The server goes away under an attached view: the view reports that its window is gone, and the
// process lives on.
TEST(X11LostConnectionTest, ALostConnectionIsSurvived)
{
    testsupport::LogCapture log;
    XvfbServer server;
    ASSERT_FALSE(server.name().empty());
    platform::RunLoop loop;
    Display* host = X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(host, nullptr);
    const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 100, 100, 0, 0, 0);
    XSync(host, False);
    RecordingClient client;
    X11PeerView view(server.name().c_str());
    view.setClient(&client);
    ASSERT_TRUE(view.attach(parent));

    const platform::PeerView::X11Drawable drawable = view.getX11Drawable();
    server.stop();
    // The drawing connection meets the loss first, as a display link's frame would.
    XSync(drawable.display, False);
    EXPECT_TRUE(X11ErrorTrap::isBroken(drawable.display));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.detaching == 0 && std::chrono::steady_clock::now() < deadline) {
        loop.runOnce(0.05);
    }
    EXPECT_EQ(client.detaching, 1);
    EXPECT_FALSE(view.isAttached());
    XSync(host, False); // the host's connection is ours here too: also survived
    EXPECT_TRUE(X11ErrorTrap::isBroken(host));
    X11ErrorTrap::close(host);
    EXPECT_EQ(X11ErrorTrap::getOpenCount(), 0);
    EXPECT_TRUE(contains(log.lines(), "X11: connection to the X server lost."));
}

} // namespace
