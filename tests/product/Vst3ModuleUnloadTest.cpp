// The shipped module loaded, its editor opened and closed, and unloaded, again and again, as a
// host does when it rescans or reopens a session: nothing the module made stays behind.

#include <gtest/gtest.h>

#include <dlfcn.h>
#if defined(VANTOR_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "../platform/XvfbServer.h"
#include "EditorHostFixture.h"
#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "platform/X11ErrorTrap.h"
#include "vst3/IPlugView.h"

#include <X11/Xlib.h>

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace Steinberg;

namespace {

// Mesa's driver stays loaded, so that the leak checker can name what it keeps; the module does
// not.
const bool s_driverKept = [] {
    for (const char* name : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
    }
    return true;
}();

constexpr int CYCLES = 3;

} // namespace

TEST(Vst3ModuleUnloadTest, LoadingOpeningAnEditorAndUnloadingLeavesNothingBehind)
{
    XvfbServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    Display* host = platform::X11ErrorTrap::open(server.name().c_str());
    ASSERT_NE(host, nullptr);
    const Window parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 800, 400, 0, 0, 0);
    XMapWindow(host, parent);
    XSync(host, False);
    for (int cycle = 0; cycle < CYCLES; ++cycle) {
        SCOPED_TRACE(cycle);
        vst3host::PluginModule module;
        ASSERT_TRUE(module.load(VANTOR_BUNDLE)) << module.getError();
        {
            vst3host::PluginInstance instance;
            TUID cid;
            std::memcpy(cid, producttest::CLASS_ID, 16);
            ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();
            auto* loop = new vst3host::HostRunLoop;
            auto* frame = new vst3host::PlugFrame(loop);
            IPlugView* view = instance.getController()->createView("editor");
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->setFrame(frame), kResultOk);
            EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
            loop->runFor(0.3);
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            EXPECT_EQ(loop->getTimerCount(), 0u);
            frame->release();
            loop->release();
            instance.destroy();
        }
        EXPECT_TRUE(module.unload());
    }
    XDestroyWindow(host, parent);
    platform::X11ErrorTrap::close(host);
#if defined(VANTOR_ADDRESS_SANITIZER)
    // What an unloaded module still held is now out of reach: a leak. Only the sanitized build
    // links the leak checker; elsewhere the cycles run without the count.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
