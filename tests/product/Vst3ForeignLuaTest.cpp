// The shipped bundle's editor in a host process whose global scope already holds another Lua (as
// a host that exports its own Lua has): the module's scripts must run on its own Lua and never
// reach the other, whose every function aborts. The other Lua is loaded before the bundle.

#include <dlfcn.h>

#include <chrono>

#include "EditorHostFixture.h"

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

// Before the bundle: the host's own libraries come first.
void* const s_foreign = dlopen(VANTOR_FOREIGN_LUA, RTLD_NOW | RTLD_GLOBAL);
const bool s_kept = keepLoaded(VANTOR_BUNDLE "/Contents/x86_64-linux/VantorKMeter.so");

class Vst3ForeignLuaTest : public EditorHostFixture {
protected:
    Vst3ForeignLuaTest()
    {
        bundlePath = VANTOR_BUNDLE;
        probed = false;
    }
};

} // namespace

TEST_F(Vst3ForeignLuaTest, TheGlobalScopeFindsTheOtherLua)
{
    ASSERT_NE(s_foreign, nullptr) << dlerror();
    const char* names[] = {"lua_newstate", "lua_gettop", "lua_pcall", "luaL_newstate", "luaL_openlibs",
        "luaopen_base", "luaopen_util"};
    for (const char* name : names) {
        void* mine = dlsym(s_foreign, name);
        EXPECT_NE(mine, nullptr) << name;
        EXPECT_EQ(dlsym(RTLD_DEFAULT, name), mine) << name;
    }
}

TEST_F(Vst3ForeignLuaTest, TheEditorRunsItsScriptsThroughASecondOfAudioAndCloses)
{
    ASSERT_NE(s_foreign, nullptr) << dlerror();
    start(2);
    IPlugView* view = open();
    ASSERT_NE(view, nullptr);
    const Window child = onlyChild();
    ASSERT_NE(child, 0u);
    // A second of a -10 dBFS sine in 10 ms blocks as they come, the host's loop running the
    // scripts' timer between.
    const auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(1)) {
        EXPECT_TRUE(run([](int32, int64_t n) { return sine(0.316, 1000.0, 48000.0, n); }, 480));
        runLoop->pump(0.01);
    }
    // The script made the meters and lit them to the level.
    EXPECT_TRUE(waitUntil([&] { return meterPixels(child, 640) > 1000; }));
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(view->release(), 0u);
}
