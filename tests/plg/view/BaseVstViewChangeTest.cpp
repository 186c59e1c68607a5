// A change that the host makes reaches the open editor's script once per turn of its loop, from
// whatever thread the host told the delegate on; a closed editor hears nothing.

#include <gtest/gtest.h>

#include <thread>

#include "platform/RunLoop.h"
#include "platform/TopLevelWindow.h"
#include "plg/ControllerDelegate.h"
#include "plg/view/BaseVstView.h"
#include "plg/view/ViewFactory.h"
#include "ui/document/Document.h"

#include <lua.hpp>

namespace {

class Delegate : public plg::ControllerDelegate {
public:
    bool getParameterValue(uint32_t, double*) override { return false; }
    bool getPropertyValue(uint32_t, void*, uint32_t*) override { return false; }
    void setParameterValue(uint32_t, double) override {}
    void setPropertyValue(uint32_t, const void*, uint32_t) override {}
};

// A document whose script counts the calls of its hook.
class Factory : public plg::ViewFactory {
public:
    ui::Document* createDocument(ui::NativePeerType peerType, plg::ControllerDelegate*) override
    {
        auto* document = new ui::Document(peerType);
        document->runScript("calls = 0 function controllerChanged() calls = calls + 1 end");
        return document;
    }
    ui::Dimension getPreferredSize() override { return ui::Dimension(100, 80); }
};

class View : public plg::BaseVstView {
public:
    View(plg::ControllerDelegate* delegate, plg::ViewFactory* factory) : BaseVstView(delegate, factory) {}
    void requestResize(int32_t, int32_t) override {}
};

int calls(const View& view)
{
    lua_State* L = view.getDocument()->getState();
    lua_getglobal(L, "calls"); // stack: calls
    const auto n = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1); // stack: (empty)
    return n;
}

TEST(BaseVstViewChangeTest, HostChangesRunTheScriptsHookOncePerTurnOfTheLoopUntilTheEditorCloses)
{
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
    platform::RunLoop loop;
    auto* delegate = new Delegate();
    auto* factory = new Factory();
    View view(delegate, factory);
    View other(delegate, factory);
    util::release(factory);
    ASSERT_TRUE(view.open(reinterpret_cast<void*>(1), ui::NATIVE_PEER_TYPE_NSVIEW, false));
    ASSERT_TRUE(other.open(reinterpret_cast<void*>(1), ui::NATIVE_PEER_TYPE_NSVIEW, false));

    // Nothing runs inside the host's call: the hook waits for the loop.
    delegate->notifyChanged();
    delegate->notifyChanged();
    EXPECT_EQ(calls(view), 0);
    loop.runOnce(0.0);
    EXPECT_EQ(calls(view), 1) << "two changes before the loop turned: one run";
    EXPECT_EQ(calls(other), 1) << "every open editor of the instance";

    // From another thread (a host's own thread for automation).
    std::thread host([&] { delegate->notifyChanged(); });
    host.join();
    loop.runOnce(0.0);
    EXPECT_EQ(calls(view), 2);

    // A notice posted before the editor closed finds it closed; later changes post nothing.
    delegate->notifyChanged();
    other.close();
    loop.runOnce(0.0);
    EXPECT_EQ(calls(view), 3);
    delegate->notifyChanged();
    view.close();
    delegate->notifyChanged();
    loop.runOnce(0.0);
    EXPECT_FALSE(view.isOpen());
    util::release(delegate);
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_X11);
}

} // namespace
