// Lua states for scripts: making and opening them, protected calls with a time limit, error
// reports, type lookup and global bindings.

#include "bindings/state.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bindings/runtime.h"
#include "swigluarun.h"
#include "util/Log.h"

namespace bindings {
namespace {

// --- Memory limit ---------------------------------------------------------------------------

struct MemoryBudget {
    size_t used = 0;
    size_t limit = 0;
};

void* limitedAllocate(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<MemoryBudget*>(ud);
    if (newSize == 0) {
        std::free(block);
        budget->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget->used - oldSize + newSize > budget->limit) {
        return nullptr;
    }
    void* result = std::realloc(block, newSize);
    if (result != nullptr) {
        budget->used = budget->used - oldSize + newSize;
    }
    return result;
}

// --- Time limit -----------------------------------------------------------------------------

// Registry key of the deadline of the running protected call (seconds on the steady clock;
// absent when no call is limited).
char g_deadlineKey;
// Registry key of whether the time limit stopped the last protected call that returned.
char g_stoppedKey;
// Instructions between two looks at the clock.
constexpr int HOOK_INSTRUCTIONS = 10000;

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double getDeadline(lua_State* L)
{
    lua_pushlightuserdata(L, &g_deadlineKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const double deadline = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return deadline;
}

void setStopped(lua_State* L, bool stopped)
{
    // Kept as false rather than removed, so that setting it in the hook allocates nothing.
    lua_pushlightuserdata(L, &g_stoppedKey);
    lua_pushboolean(L, stopped ? 1 : 0);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

bool getStopped(lua_State* L)
{
    lua_pushlightuserdata(L, &g_stoppedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool stopped = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return stopped;
}

void setDeadline(lua_State* L, double deadline)
{
    lua_pushlightuserdata(L, &g_deadlineKey);
    if (deadline > 0.0) {
        lua_pushnumber(L, deadline);
    } else {
        lua_pushnil(L);
    }
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Coroutines inherit the hook from the state that made them, so they are limited as well.
void timeHook(lua_State* L, lua_Debug*)
{
    const double deadline = getDeadline(L);
    if (deadline > 0.0 && now() > deadline) {
        setStopped(L, true);
        pushErrorText(L, "script stopped: it ran longer than its time limit");
        lua_error(L);
    }
}

int exitRefused(lua_State* L)
{
    pushErrorText(L, "os.exit is not available to scripts");
    return lua_error(L);
}

struct Lending {
    const char* function;
    void* object;
    swig_type_info* type;
    bool called;
};

int callLendingProtected(lua_State* L)
{
    auto* lending = static_cast<Lending*>(lua_touserdata(L, 1));
    lua_getglobal(L, lending->function);
    pushLent(L, lending->object, lending->type);
    lending->called = protectedCall(L, 1, 0);
    return 0;
}

struct Library {
    const char* name;
    lua_CFunction open;
};

} // namespace

lua_State* newState(size_t memoryLimit)
{
    auto* budget = new MemoryBudget;
    budget->limit = memoryLimit;
    lua_State* L = lua_newstate(limitedAllocate, budget);
    if (L == nullptr) {
        delete budget;
    }
    return L;
}

void closeState(lua_State* L)
{
    if (L == nullptr) {
        return;
    }
    void* ud = nullptr;
    const lua_Alloc allocate = lua_getallocf(L, &ud);
    lua_close(L);
    if (allocate == limitedAllocate) {
        delete static_cast<MemoryBudget*>(ud);
    }
}

bool openStandardLibraries(lua_State* L)
{
    static const Library libraries[] = {
        {"base", luaopen_base},   {"io", luaopen_io},         {"math", luaopen_math},
        {"os", luaopen_os},       {"string", luaopen_string}, {"table", luaopen_table},
    };
    const int top = lua_gettop(L);
    for (const Library& library : libraries) {
        if (lua_cpcall(L, library.open, nullptr) != 0) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lua: failed to open the " << library.name << " library.";
            lua_settop(L, top);
            return false;
        }
    }
    // stack: (as found)
    lua_getglobal(L, "os");
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, exitRefused);
        lua_setfield(L, -2, "exit");
    }
    lua_settop(L, top);
    return true;
}

bool openModule(lua_State* L, lua_CFunction opener)
{
    const int top = lua_gettop(L);
    const int status = lua_cpcall(L, opener, nullptr);
    if (status != 0) {
        reportError(L);
    }
    lua_settop(L, top);
    return status == 0;
}

bool protectedCall(lua_State* L, int nargs, int nresults, double timeLimit)
{
    const double outer = getDeadline(L);
    double deadline = now() + timeLimit;
    if (outer > 0.0 && outer < deadline) {
        deadline = outer;
    }
    setDeadline(L, deadline);
    lua_sethook(L, timeHook, LUA_MASKCOUNT, HOOK_INSTRUCTIONS);
    // What the call lends to the script (a graphics) is valid only until it returns.
    beginLeaseScope(L);
    setStopped(L, false);
    const int status = lua_pcall(L, nargs, nresults, 0);
    // A nested call stopped by its own limit does not count when this one ended well.
    const bool stopped = status != 0 && getStopped(L);
    endLeaseScope(L);
    setDeadline(L, outer);
    setStopped(L, stopped);
    if (status != 0) {
        reportError(L);
        return false;
    }
    return true;
}

bool stoppedByTimeLimit(lua_State* L)
{
    return L != nullptr && getStopped(L);
}

void reportError(lua_State* L)
{
    if (lua_gettop(L) == 0) {
        return;
    }
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << lua_tostring(L, -1);
    } else {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "(error object is a " << luaL_typename(L, -1) << " value)";
    }
    lua_pop(L, 1);
}

swig_type_info* findType(lua_State* L, const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    swig_module_info* module = SWIG_Lua_GetModule(L);
    if (module == nullptr) {
        return nullptr;
    }
    return SWIG_TypeQueryModule(module, module, name);
}

bool pushObject(lua_State* L, void* object, const char* typeName, bool own)
{
    swig_type_info* type = findType(L, typeName);
    if (type == nullptr) {
        return false;
    }
    pushPointer(L, object, type, own ? 1 : 0);
    return true;
}

bool callLending(lua_State* L, const char* function, void* object, const char* typeName)
{
    swig_type_info* type = findType(L, typeName);
    if (type == nullptr || function == nullptr) {
        return false;
    }
    // The object belongs to a scope around the call's own, which ends after it.
    beginLeaseScope(L);
    Lending lending{function, object, type, false};
    if (lua_cpcall(L, callLendingProtected, &lending) != 0) {
        reportError(L);
    }
    endLeaseScope(L);
    return lending.called;
}

bool bindGlobal(lua_State* L, const char* name, const char* typeName, void* object)
{
    if (name == nullptr || name[0] == '\0') {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lua: a global needs a name.";
        return false;
    }
    swig_type_info* type = findType(L, typeName);
    if (type == nullptr) {
        return false;
    }
    if (type->clientdata == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lua: global \"" << name << "\" refused: \"" << typeName
                                          << "\" is not a bound class.";
        return false;
    }
    pushPointer(L, object, type, 0);
    lua_setglobal(L, name);
    return true;
}

} // namespace bindings
