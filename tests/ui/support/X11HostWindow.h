#pragma once

// A host on an Xvfb of the test's own, without a window manager: its top-level window holds the
// editor's native panel in a child window (or directly), and the test pumps the run loop with a
// bound. Header only: the X11 tests of the windows and dialogs include it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "XvfbServer.h"
#include "platform/RunLoop.h"
#include "platform/X11ErrorTrap.h"
#include "platform/X11PeerView.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

#include <X11/Xlib.h>

namespace testsupport {

struct X11HostWindow {
    struct Frame {
        int x;
        int y;
        unsigned width;
        unsigned height;
    };

    XvfbServer server;
    platform::RunLoop loop;
    Display* host = nullptr;
    Window hostWindow = 0;
    // The window the panel's view is attached to: the host window, or a child of it.
    Window editorParent = 0;
    ui::NativePanel* panel = nullptr;
    platform::X11PeerView* peer = nullptr;

    // Opens the display and maps the host's top-level window at `hostFrame` (root coordinates)
    // and, unless `withChild` is false, the editor's parent window at `childFrame` in it; makes
    // the panel with its view at `viewFrame`, not yet attached.
    void openHost(Frame hostFrame, bool withChild, Frame childFrame, const platform::PeerRect& viewFrame)
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        host = platform::X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(host, nullptr);
        hostWindow = XCreateSimpleWindow(host, DefaultRootWindow(host), hostFrame.x, hostFrame.y, hostFrame.width,
                                         hostFrame.height, 0, 0, 0);
        XMapWindow(host, hostWindow);
        editorParent = hostWindow;
        if (withChild) {
            editorParent = XCreateSimpleWindow(host, hostWindow, childFrame.x, childFrame.y, childFrame.width,
                                               childFrame.height, 0, 0, 0);
            XMapWindow(host, editorParent);
        }
        XSync(host, False);
        panel = ui::NativePanel::create();
        auto view = std::make_unique<platform::X11PeerView>(server.name().c_str());
        peer = view.get();
        peer->setFrame(viewFrame);
        panel->getView()->setPeerView(std::move(view));
    }

    // Attaches the panel's view to the editor's parent window.
    bool attachPanel() { return peer->attach(editorParent); }

    // Disposes of the panel, if any is left.
    void closePanel()
    {
        if (panel != nullptr) {
            panel->dispose();
            util::release(panel);
            panel = nullptr;
        }
    }

    void closeHost()
    {
        if (host != nullptr) {
            platform::X11ErrorTrap::close(host);
            host = nullptr;
        }
    }

    // Runs the loop until the condition holds; false after ten seconds.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            loop.runOnce(0.02);
        }
        return true;
    }
};

} // namespace testsupport
