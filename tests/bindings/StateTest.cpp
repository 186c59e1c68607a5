// The state helpers: library opening, protected calls, error reports, type lookup and globals.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ScriptFixture.h"
#include "bindings/runtime.h"
#include "util/ByteBudget.h"
#include "util/Ref.h"
#include "util/RefCount.h"

namespace {

using StateTest = ScriptFixture;

TEST_F(StateTest, OpensLibrariesAndModulesLeavingTheStackAsFound)
{
    lua_pushinteger(L, 42);
    EXPECT_TRUE(bindings::openStandardLibraries(L));
    EXPECT_TRUE(bindings::openModule(L, luaopen_util));
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tointeger(L, 1), 42);
    EXPECT_TRUE(run("assert(type(string.format) == 'function' and type(coroutine.wrap) == 'function')"));
    EXPECT_TRUE(run("assert(type(io.write) == 'function' and math.pi and table.concat and os.time)"));
}

TEST_F(StateTest, OsExitIsRefused)
{
    EXPECT_FALSE(run("os.exit(1)"));
    EXPECT_EQ(lastMessage(), "test:1: os.exit is not available to scripts");
}

TEST_F(StateTest, ErrorsArePoppedAndReportedWhateverTheirValue)
{
    const struct {
        const char* chunk;
        const char* message;
    } cases[] = {
        {"error('plain')", "test:1: plain"},
        {"error({})", "(error object is a table value)"},
        {"error(nil)", "(error object is a nil value)"},
        {"error(true)", "(error object is a boolean value)"},
        {"error(7)", "test:1: 7"},
        {"x = ", "test:1: unexpected symbol near '<eof>'"},
    };
    for (const auto& c : cases) {
        s_lines.clear();
        EXPECT_FALSE(run(c.chunk)) << c.chunk;
        EXPECT_EQ(lastMessage(), c.message) << c.chunk;
        EXPECT_EQ(lua_gettop(L), 0) << c.chunk;
    }
}

TEST_F(StateTest, ARunawayScriptIsStopped)
{
    luaL_loadstring(L, "while true do end");
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.05));
    EXPECT_NE(lastMessage().find("ran longer than its time limit"), std::string::npos) << lastMessage();
    // Also inside a coroutine, and the state stays usable.
    luaL_loadstring(L, "coroutine.wrap(function() while true do end end)()");
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.05));
    EXPECT_TRUE(run("x = 1 + 1"));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(StateTest, ACaughtTimeLimitGoesOnFailingUntilTheCallReturns)
{
    const char* const chunks[] = {
        "while true do pcall(function() while true do end end) end",
        // Nothing allocated on the way out of the catching call.
        "local f = function() while true do end end while true do pcall(f) end",
        "local f, h = function() while true do end end, function(e) return e end while true do xpcall(f, h) end",
        "local f = function() while true do end end while true do pcall(pcall, f) end",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "while true do pcall(pcall, pcall, function() while true do end end) end",
        "coroutine.wrap(function() while true do pcall(function() while true do end end) end end)()",
        "while true do pcall(function() local t = {} while true do t[#t + 1] = {} end end) end",
        "while true do pcall(string.rep, 'x', 2^24) end",
    };
    for (const char* chunk : chunks) {
        s_lines.clear();
        ASSERT_EQ(luaL_loadstring(L, chunk), 0) << chunk;
        EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.05)) << chunk;
        EXPECT_NE(lastMessage().find("ran longer than its time limit"), std::string::npos) << chunk << ": " << lastMessage();
        // The limit ended with the call that reached it.
        EXPECT_TRUE(run("local t = {} for i = 1, 100000 do t[i] = {} end assert(not pcall(error, 'x'))"))
            << chunk << ": " << lastMessage();
    }
}

TEST_F(StateTest, AnInnerCallsLimitEndsWithIt)
{
    lua_pushcfunction(L, [](lua_State* L) -> int {
        luaL_loadstring(L, "while true do end");
        lua_pushboolean(L, bindings::protectedCall(L, 0, 0, 0.05));
        return 1;
    });
    lua_setglobal(L, "inner");
    EXPECT_TRUE(run("assert(inner() == false)\n"
                    "local t = {} for i = 1, 100000 do t[i] = {} end\n"
                    "assert(select(2, pcall(error, 'caught')) == 'caught')"))
        << lastMessage();
}

TEST_F(StateTest, ScriptsMakeNoFinalizers)
{
    EXPECT_TRUE(run("assert(newproxy == nil)"));
}

// A finalizer of a script's making would run inside the collector with the hooks off, for ever:
// the metatables of wrapped objects and files read through, and refuse every change.
TEST_F(StateTest, MetatablesOfWrappedObjectsAndFilesAreReadOnly)
{
    const char* const writes[] = {
        "getmetatable(probe.Label()).__gc = function() end",
        "getmetatable(io.stdout).__gc = function() end",
        "getmetatable(probe.Label())['.bases'][1].__gc = function() end",
        "getmetatable(probe.Label)['.instance'].__gc = function() end",
        "getmetatable(util.RefCount)['.instance']['.bases'] = {}",
    };
    for (const char* write : writes) {
        s_lines.clear();
        EXPECT_FALSE(run(write)) << write;
        EXPECT_NE(lastMessage().find("the metatables of wrapped objects and files cannot be changed"), std::string::npos)
            << write << ": " << lastMessage();
    }
    EXPECT_TRUE(run("local label = probe.Label()\n"
                    "assert(type(getmetatable(label).__gc) == 'function')\n"
                    "assert(getmetatable(probe.Label)['.instance'] == getmetatable(label))\n"
                    "assert(getmetatable(label).__tostring(label) == tostring(label))\n"
                    "assert(getmetatable(io.stdout).write == io.stdout.write)"))
        << lastMessage();
}

// Nothing a script reaches, walking tables, their metatables and the metatables' known fields,
// is the metatable of a wrapped object or a file itself.
TEST_F(StateTest, NoScriptReachesARealMetatable)
{
    ASSERT_TRUE(run(R"(
        label = probe.Label()
        reached = {}
        local seen = {}
        local function walk(v)
          if type(v) ~= "table" or seen[v] then return end
          seen[v] = true
          reached[#reached + 1] = v
          for k, x in pairs(v) do walk(k) walk(x) end
          walk(getmetatable(v))
          for _, key in ipairs({".bases", ".instance", ".static", ".fn", ".get", ".set"}) do walk(v[key]) end
          for i = 1, 4 do walk(v[i]) end
        end
        walk(_G)
        walk(getmetatable(label))
        walk(getmetatable(io.stdout))
        walk(getmetatable(probe.Button_create()))
    )")) << lastMessage();
    // stack: reached
    lua_getglobal(L, "reached");
    const int reached = lua_gettop(L);
    auto reachedHas = [&](int index) {
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, reached)); ++i) {
            lua_rawgeti(L, reached, i);
            const bool same = lua_rawequal(L, -1, index) != 0;
            lua_pop(L, 1);
            if (same) {
                return true;
            }
        }
        return false;
    };
    lua_getglobal(L, "label");
    ASSERT_NE(lua_getmetatable(L, -1), 0);
    EXPECT_FALSE(reachedHas(lua_gettop(L))) << "a wrapper's metatable";
    lua_pushliteral(L, ".bases");
    lua_rawget(L, -2);
    ASSERT_TRUE(lua_istable(L, -1));
    lua_rawgeti(L, -1, 1);
    ASSERT_TRUE(lua_istable(L, -1));
    EXPECT_FALSE(reachedHas(lua_gettop(L))) << "a base's metatable";
    lua_settop(L, reached);
    luaL_getmetatable(L, LUA_FILEHANDLE);
    EXPECT_FALSE(reachedHas(lua_gettop(L))) << "the files' metatable";
    lua_settop(L, 0);
}

// Stands for a modal dialog: waits for the "user" longer than the caller's limit, while a timer's
// call (the chunk in argument 1) runs inside the wait with a limit of its own.
int waitForUser(lua_State* L)
{
    bindings::onModalRun(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    luaL_loadstring(L, lua_tostring(L, 1));
    const bool timerRan = bindings::protectedCall(L, 0, 0, 0.2);
    bindings::onModalRun(false);
    lua_pushboolean(L, timerRan);
    return 1;
}

TEST_F(StateTest, TheUsersTimeInAModalRunIsNotTheScripts)
{
    lua_register(L, "waitForUser", waitForUser);
    luaL_loadstring(L, "local t = {} for i = 1, 1000 do t[i] = {} end\n"
                       "timerRan = waitForUser('local u = {} for i = 1, 1000 do u[i] = {} end ticked = true')\n"
                       "local v = {} for i = 1, 1000 do v[i] = {} end answered = true");
    EXPECT_TRUE(bindings::protectedCall(L, 0, 0, 0.2)) << lastMessage();
    EXPECT_TRUE(run("assert(timerRan and ticked and answered)")) << lastMessage();
    // A call that really runs past its limit is still stopped.
    luaL_loadstring(L, "waitForUser('') while true do end");
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.2));
}

// A server that takes connections and never answers: each fetch would wait its 30 s.
class SilentServer {
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 16) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~SilentServer()
    {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Blocking services called in a loop share the call's time: four fetches from a server that
// never answers end with the call's limit, not after four timeouts of their own.
TEST_F(StateTest, ABlockingServiceGetsWhatIsLeftOfTheCallsLimit)
{
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const std::string chunk = "for i = 1, 4 do util.get_url_contents('http://127.0.0.1:" +
                              std::to_string(server.port()) + "/') end";
    ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 1.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The limit plus a second at most; each fetch alone would take 30 s.
    EXPECT_LT(took, 2.0);
    EXPECT_TRUE(run("x = 1"));
}

// Runs the chunk (argument 1) in a second state, as a script-made document runs its scripts.
int runInOtherState(lua_State* L)
{
    lua_State* other = bindings::newState();
    luaL_loadstring(other, lua_tostring(L, 1));
    const bool ran = bindings::protectedCall(other, 0, 0);
    bindings::closeState(other);
    lua_pushboolean(L, ran);
    return 1;
}

// Calls into other states share the time of the call that makes them: twelve of them, each
// running until stopped, end with the outer call's limit, not after twelve limits of their own.
TEST_F(StateTest, ACallIntoAnotherStateEndsWithTheCallThatMadeIt)
{
    lua_register(L, "runInOtherState", runInOtherState);
    ASSERT_EQ(luaL_loadstring(L, "for i = 1, 12 do runInOtherState('while true do end') end while true do end"), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.5));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 1.5);
}

TEST_F(StateTest, MemoryIsBounded)
{
    // The memory limit stops the loop, not the time limit, however busy the machine.
    ASSERT_EQ(luaL_loadstring(L, "local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 2^20) .. i end"), 0);
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 600.0));
    EXPECT_NE(lastMessage().find("not enough memory"), std::string::npos) << lastMessage();
    EXPECT_TRUE(run("collectgarbage() x = 1"));
}

TEST_F(StateTest, FindsTypesByScriptNameAndByText)
{
    EXPECT_NE(bindings::findType(L, "_p_util__RefCount"), nullptr);
    EXPECT_EQ(bindings::findType(L, "util::RefCount*"), bindings::findType(L, "_p_util__RefCount"));
    EXPECT_EQ(bindings::findType(L, "_p_plg__Controller"), bindings::findType(L, "plg :: Controller *"));
    EXPECT_EQ(bindings::findType(L, "_p_ui__Nothing"), nullptr);
}

TEST_F(StateTest, BindsGlobalsOfBoundClassesOnly)
{
    auto* object = new util::RefCount;
    EXPECT_TRUE(bindings::bindGlobal(L, "shared", "_p_util__RefCount", object));
    EXPECT_EQ(object->getRefCount(), 2) << "the wrapper holds a reference";
    EXPECT_TRUE(run("assert(shared:getRefCount() == 2 and swig_type(shared) == 'util::RefCount *')"));

    EXPECT_FALSE(bindings::bindGlobal(L, "bad", "_p_unknown", object));
    EXPECT_FALSE(bindings::bindGlobal(L, "bad", "_p_f_unsigned_int_p_q_const__void_unsigned_int_p_void__int", object));
    EXPECT_FALSE(bindings::bindGlobal(L, "", "_p_util__RefCount", object));
    EXPECT_FALSE(bindings::bindGlobal(L, nullptr, "_p_util__RefCount", object));
    EXPECT_TRUE(run("assert(bad == nil)"));

    EXPECT_TRUE(bindings::bindGlobal(L, "missing", "_p_util__RefCount", nullptr));
    EXPECT_TRUE(run("assert(missing == nil)"));

    EXPECT_TRUE(run("shared = nil collectgarbage()"));
    EXPECT_EQ(object->getRefCount(), 1) << "collection released the wrapper's reference";
    util::release(object);
}

// A global bound when the state's memory is spent is refused and logged: its wrapper's
// allocation fails inside a protected call, never outside one, which would end the process.
TEST(StateMemory, AGlobalBoundWithTheMemorySpentIsRefused)
{
    std::vector<std::string> lines;
    static std::vector<std::string>* s_sink = nullptr;
    s_sink = &lines;
    const util::Log::Sink previous =
        util::Log::setSink([](int32_t, const char* text, size_t length) { s_sink->emplace_back(text, length); });
    auto budget = util::Ref<util::ByteBudget>::adopt(new util::ByteBudget(size_t(8) << 20));
    lua_State* L = bindings::newState(bindings::DEFAULT_MEMORY_LIMIT, budget.get());
    ASSERT_NE(L, nullptr);
    ASSERT_TRUE(bindings::openModule(L, luaopen_util));
    const uint64_t rest = budget->getLimit() - budget->getUsed();
    ASSERT_TRUE(budget->reserve(rest));
    auto* object = new util::RefCount;
    EXPECT_FALSE(bindings::bindGlobal(L, "shared", "_p_util__RefCount", object));
    EXPECT_EQ(object->getRefCount(), 1) << "no reference left behind";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("Lua: global \"shared\" not bound.") != std::string::npos; }));
    budget->giveBack(rest);
    EXPECT_TRUE(bindings::bindGlobal(L, "shared", "_p_util__RefCount", object));
    bindings::closeState(L);
    EXPECT_EQ(object->getRefCount(), 1);
    util::release(object);
    util::Log::setSink(previous);
}

TEST_F(StateTest, ClosingTheStateDropsTheReferencesAScriptKept)
{
    auto* object = new util::RefCount;
    ASSERT_TRUE(bindings::bindGlobal(L, "shared", "_p_util__RefCount", object));
    EXPECT_TRUE(run("util.retain(shared) shared:incrRef()"));
    EXPECT_EQ(object->getRefCount(), 4);
    bindings::closeState(L);
    L = nullptr;
    EXPECT_EQ(object->getRefCount(), 1);
    util::release(object);
}

TEST_F(StateTest, WrappersOfOneObjectThroughDifferentTypesAreEqual)
{
    auto* object = new util::RefCount;
    ASSERT_TRUE(bindings::pushObject(L, object, "_p_util__RefCount", false));
    lua_setglobal(L, "a");
    ASSERT_TRUE(bindings::pushObject(L, object, "_p_util__WeakRef", false));
    lua_setglobal(L, "b");
    EXPECT_TRUE(run("assert(a == b and swig_equals(a, b) and swig_type(b) == 'util::WeakRef *')"));
    EXPECT_TRUE(run("a = nil b = nil collectgarbage()"));
    EXPECT_EQ(object->getRefCount(), 1);
    util::release(object);
}

} // namespace

// --- Lease scopes ---

namespace {

std::vector<int>* g_released = nullptr;

void noteRelease(void* object)
{
    g_released->push_back(*static_cast<int*>(object));
}

// A Lua function that keeps the integer at the upvalue's address under that address.
int keepInteger(lua_State* L)
{
    void* object = lua_touserdata(L, lua_upvalueindex(1));
    if (bindings::findKeptForScope(L, object) == nullptr) {
        *bindings::keepForScope(L, object, &noteRelease) = object;
    }
    return 0;
}

} // namespace

TEST_F(StateTest, WhatACallKeepsIsReleasedWhenItReturnsAndNestedCallsKeepTheirOwn)
{
    std::vector<int> released;
    g_released = &released;
    int outer = 1;
    int inner = 2;
    lua_pushlightuserdata(L, &outer);
    lua_pushcclosure(L, keepInteger, 1);
    lua_setglobal(L, "keepOuter");
    lua_pushlightuserdata(L, &inner);
    lua_pushcclosure(L, keepInteger, 1);
    lua_setglobal(L, "keepInner");
    // The inner call runs as a protected call of its own, as the document's nested scripts do.
    lua_pushcfunction(L, [](lua_State* L) -> int {
        lua_getglobal(L, "keepInner");
        bindings::protectedCall(L, 0, 0);
        return 0;
    });
    lua_setglobal(L, "nested");
    // Kept once under its key, however often asked; the inner call's first.
    EXPECT_TRUE(run("keepOuter(); keepOuter(); nested()"));
    EXPECT_EQ(released, (std::vector<int>{2, 1}));
    // Outside any call, kept until the state closes.
    lua_getglobal(L, "keepOuter");
    lua_call(L, 0, 0);
    EXPECT_EQ(released.size(), 2u);
    bindings::closeState(L);
    L = nullptr;
    EXPECT_EQ(released, (std::vector<int>{2, 1, 1}));
    g_released = nullptr;
}
