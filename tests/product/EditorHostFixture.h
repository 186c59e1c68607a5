#pragma once

// The editor opened through the bundle as a Linux host opens it: a child window of the host's X11
// window on the test's own Xvfb, run from the host's run loop through its frame. Helpers open the
// editor into the window, list the window's children, wait while the loop runs and read the
// painted pixels back.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "../platform/XvfbServer.h"
#include "GlDriver.h"
#include "ProductBundleFixture.h"
#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"
#include "platform/X11ErrorTrap.h"
#include "vst3/IPlugView.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace producttest {

// What Mesa's GL driver and the X libraries keep for the process's life: the suppressions of a
// test program's __lsan_default_suppressions.
inline constexpr const char* GL_DRIVER_LEAKS = testsupport::GL_DRIVER_LEAKS;

// The shipped interface's panel, around and below its meters and controls.
inline constexpr unsigned long PANEL_BACKGROUND = 0x141814;

// Mesa's driver and the module stay loaded for the program's life, so that the leak checker can
// name what they keep after the last connection closes and the fixture unloads the module (the
// toolkit's process-wide registrations stay reachable). For a static's initializer.
inline bool keepLoaded(const char* module) { return testsupport::keepGlDriverLoaded(module); }

class EditorHostFixture : public ProductBundleFixture {
protected:
    XvfbServer server;
    Display* host = nullptr;
    Window parent = 0;
    vst3host::HostRunLoop* runLoop = nullptr;
    vst3host::PlugFrame* frame = nullptr;

    EditorHostFixture() = default;
    // An Xvfb screen of the geometry ("WIDTHxHEIGHTxDEPTH").
    explicit EditorHostFixture(const char* screen) : server(screen) {}

    void SetUp() override
    {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.name().c_str(), 1);
        ProductBundleFixture::SetUp();
        host = platform::X11ErrorTrap::open(server.name().c_str());
        ASSERT_NE(host, nullptr);
        parent = makeParent();
        makeFrame();
    }

    void TearDown() override
    {
        if (frame != nullptr) {
            frame->release();
            frame = nullptr;
        }
        ProductBundleFixture::TearDown();
        if (runLoop != nullptr) {
            EXPECT_EQ(runLoop->getTimerCount(), 0u);
            EXPECT_EQ(runLoop->getEventHandlerCount(), 0u);
            runLoop->release();
            runLoop = nullptr;
        }
        if (host != nullptr) {
            platform::X11ErrorTrap::close(host);
        }
    }

    // The host's run loop and a frame that offers it.
    virtual void makeFrame()
    {
        runLoop = new vst3host::HostRunLoop;
        frame = new vst3host::PlugFrame(runLoop);
    }

    // A mapped top-level window of the host, 800 x 400.
    virtual Window makeParent()
    {
        const Window window = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 800, 400, 0, 0, 0);
        XMapWindow(host, window);
        XSync(host, False);
        return window;
    }

    // A new editor view attached to the parent, with the frame set first as hosts do.
    IPlugView* open()
    {
        IPlugView* view = instance.getController()->createView("editor");
        EXPECT_NE(view, nullptr);
        if (view == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
        EXPECT_EQ(view->setFrame(frame), kResultOk);
        EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
        return view;
    }

    std::vector<Window> children()
    {
        XSync(host, False);
        Window root = 0;
        Window up = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(host, parent, &root, &up, &list, &count) != 0) {
            result.assign(list, list + count);
        }
        if (list != nullptr) {
            XFree(list);
        }
        return result;
    }

    // The parent's one child window, the editor's; 0 (a failure) when there are none or several.
    Window onlyChild()
    {
        const std::vector<Window> windows = children();
        EXPECT_EQ(windows.size(), 1u);
        return windows.size() == 1 ? windows[0] : 0;
    }

    // Waits for the condition, running the host's loop meanwhile when there is one.
    bool waitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            if (runLoop != nullptr) {
                runLoop->pump(0.01);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return true;
    }

    // Whether every seventh pixel of the area of the window is the colour.
    bool filled(Window window, int x, int y, int width, int height, unsigned long colour)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, window, x, y, static_cast<unsigned int>(width),
            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        bool all = true;
        for (int j = 0; j < height && all; j += 7) {
            for (int i = 0; i < width && all; i += 7) {
                all = (XGetPixel(image, i, j) & 0xffffffu) == colour;
            }
        }
        XDestroyImage(image);
        return all;
    }

    // How many of every third pixel of the window's top 100 rows, `width` wide, are neither the
    // panel's background nor black: the meters.
    int meterPixels(Window window, int width)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, window, 0, 0, static_cast<unsigned int>(width), 100, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        int count = 0;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < width; x += 3) {
                const unsigned long pixel = XGetPixel(image, x, y) & 0xffffffu;
                count += pixel != PANEL_BACKGROUND && pixel != 0;
            }
        }
        XDestroyImage(image);
        return count;
    }
};

} // namespace producttest
