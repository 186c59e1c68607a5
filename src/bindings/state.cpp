// Lua states for scripts: making and opening them, protected calls with a time limit, error
// reports, type lookup and global bindings.

#include "bindings/state.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bindings/pattern.h"
#include "bindings/runtime.h"
#include "swigluarun.h"
#include "util/CallDeadline.h"
#include "util/Log.h"
#include "util/path.h"

namespace bindings {
namespace {

// --- Limits -----------------------------------------------------------------------------------

// A state's limits, kept with its allocator. Once the running protected call has passed its time
// limit it stays stopped until that call returns: the hook raises again at every look, the
// catching functions pass the error on, and allocations that grow fail.
struct Limits {
    size_t used = 0;
    size_t limit = 0;
    // Retained; null without one.
    util::ByteBudget* shared = nullptr;
    // Seconds on the steady clock; 0 while no call is limited.
    double deadline = 0.0;
    bool stopped = false;
    // Whether the time limit stopped the last protected call that returned.
    bool lastStopped = false;
    // Allocations since the allocator last looked at the clock.
    unsigned allocationsUnchecked = 0;
};

// Allocations between two looks at the clock, and the size from which every one looks.
constexpr unsigned CLOCK_ALLOCATIONS = 1024;
constexpr size_t CLOCK_ALLOCATION_SIZE = size_t(64) << 10;

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool pastDeadline(Limits& limits)
{
    if (!limits.stopped && limits.deadline > 0.0 && now() > limits.deadline) {
        limits.stopped = true;
    }
    return limits.stopped;
}

void* limitedAllocate(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* limits = static_cast<Limits*>(ud);
    if (newSize == 0) {
        std::free(block);
        limits->used -= oldSize;
        if (limits->shared != nullptr) {
            limits->shared->giveBack(oldSize);
        }
        return nullptr;
    }
    if (newSize > oldSize) {
        if (limits->used - oldSize + newSize > limits->limit) {
            return nullptr;
        }
        // A script that allocates in C functions (string.rep) may run few instructions.
        const bool look = newSize >= CLOCK_ALLOCATION_SIZE || ++limits->allocationsUnchecked >= CLOCK_ALLOCATIONS;
        if (look) {
            limits->allocationsUnchecked = 0;
        }
        if (look ? pastDeadline(*limits) : limits->stopped) {
            return nullptr;
        }
    }
    if (newSize > oldSize && limits->shared != nullptr && !limits->shared->reserve(newSize - oldSize)) {
        return nullptr;
    }
    void* result = std::realloc(block, newSize);
    if (result != nullptr) {
        limits->used = limits->used - oldSize + newSize;
        if (newSize < oldSize && limits->shared != nullptr) {
            limits->shared->giveBack(oldSize - newSize);
        }
    } else if (newSize > oldSize && limits->shared != nullptr) {
        limits->shared->giveBack(newSize - oldSize);
    }
    return result;
}

Limits* getLimits(lua_State* L)
{
    void* ud = nullptr;
    return lua_getallocf(L, &ud) == limitedAllocate ? static_cast<Limits*>(ud) : nullptr;
}

// --- Time limit -----------------------------------------------------------------------------

// Registry keys: the time limit's message as the running call raises it, and its plain form.
char g_stopMessageKey;
char g_plainStopMessageKey;
constexpr const char* STOP_MESSAGE = "script stopped: it ran longer than its time limit";
// Instructions between two looks at the clock.
constexpr int HOOK_INSTRUCTIONS = 10000;

// Makes the registry's entries for the message, so that raising it later allocates nothing.
int prepareStopMessage(lua_State* L)
{
    lua_pushlightuserdata(L, &g_plainStopMessageKey);
    lua_pushstring(L, STOP_MESSAGE);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &g_stopMessageKey);
    lua_pushstring(L, STOP_MESSAGE);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

void setStopMessage(lua_State* L)
{
    // stack: message
    lua_pushlightuserdata(L, &g_stopMessageKey);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

[[noreturn]] void raiseStopped(lua_State* L)
{
    lua_pushlightuserdata(L, &g_stopMessageKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_error(L);
    __builtin_unreachable();
}

// Coroutines inherit the hook from the state that made them, so they are limited as well.
void timeHook(lua_State* L, lua_Debug*)
{
    Limits* limits = getLimits(L);
    if (limits == nullptr || limits->deadline <= 0.0) {
        return;
    }
    if (!limits->stopped && now() > limits->deadline) {
        // The first time, the message names where the script was.
        pushErrorText(L, STOP_MESSAGE);
        setStopMessage(L);
        limits->stopped = true;
    }
    if (limits->stopped) {
        raiseStopped(L);
    }
}

bool isStopped(lua_State* L)
{
    const Limits* limits = getLimits(L);
    return limits != nullptr && limits->stopped;
}

// pcall and xpcall as the base library has them, except that an error of the time limit goes on.
int limitedPcall(lua_State* L)
{
    luaL_checkany(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    if (isStopped(L)) {
        raiseStopped(L);
    }
    lua_pushboolean(L, status == 0);
    lua_insert(L, 1);
    return lua_gettop(L);
}

int limitedXpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    // stack: function, handler
    lua_insert(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    if (isStopped(L)) {
        raiseStopped(L);
    }
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

// coroutine.resume: the library's function (upvalue 1), after which an error of the time limit
// goes on. The coroutine's own stack is its own, so the extra call level shows nowhere.
int limitedResume(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (isStopped(L)) {
        raiseStopped(L);
    }
    return lua_gettop(L);
}

void limitCatchers(lua_State* L)
{
    const int top = lua_gettop(L);
    lua_pushcfunction(L, limitedPcall);
    lua_setglobal(L, "pcall");
    lua_pushcfunction(L, limitedXpcall);
    lua_setglobal(L, "xpcall");
    lua_getglobal(L, "coroutine");
    if (lua_istable(L, -1)) {
        // stack: coroutine
        lua_getfield(L, -1, "resume");
        lua_pushcclosure(L, limitedResume, 1);
        lua_setfield(L, -2, "resume");
    }
    lua_settop(L, top);
}

int exitRefused(lua_State* L)
{
    pushErrorText(L, "os.exit is not available to scripts");
    return lua_error(L);
}

struct GlobalBinding {
    const char* name;
    void* object;
    swig_type_info* type;
};

int bindGlobalProtected(lua_State* L)
{
    const auto* binding = static_cast<const GlobalBinding*>(lua_touserdata(L, 1));
    pushPointer(L, binding->object, binding->type, 0);
    lua_setglobal(L, binding->name);
    return 0;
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

// The io library's files share one metatable, which scripts reach.
int keepFileFinalizer(lua_State* L)
{
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1)) {
        keepFinalizer(L, -1);
        protectMetatable(L, -1);
    }
    return 0;
}

// --- Files -----------------------------------------------------------------------------------

// The file a function's first argument names, when it is one that opening could block on (a
// FIFO, a device): logged, with the message for the script pushed.
bool refusedFile(lua_State* L)
{
    const char* path = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : nullptr;
    if (path == nullptr || !util::is_special_file(path)) {
        return false;
    }
    lua_pushfstring(L, "%s: not a regular file", path);
    return true;
}

// io.open and loadfile: the library's function (upvalue 1), or nil and the message.
int guardedOpen(lua_State* L)
{
    if (refusedFile(L)) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// io.lines and dofile: the library's function (upvalue 1), or an error with the message.
int guardedRead(lua_State* L)
{
    if (refusedFile(L)) {
        return lua_error(L);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// loadfile and dofile without a name would read the standard input: it reads as empty.
int guardedLoadfile(lua_State* L)
{
    if (lua_isnoneornil(L, 1)) {
        luaL_loadstring(L, "");
        return 1;
    }
    return guardedOpen(L);
}

int guardedDofile(lua_State* L)
{
    if (lua_isnoneornil(L, 1)) {
        return 0;
    }
    return guardedRead(L);
}

void guardFunction(lua_State* L, int table, const char* name, lua_CFunction guard)
{
    lua_getfield(L, table, name);
    if (lua_isfunction(L, -1)) {
        lua_pushcclosure(L, guard, 1);
        lua_setfield(L, table, name);
    } else {
        lua_pop(L, 1);
    }
}

// Scripts open files as the resources are opened: FIFOs and devices are refused, since opening
// or reading one could wait for ever, and the standard input (the host's) reads as empty.
int guardFiles(lua_State* L)
{
    lua_getglobal(L, "io");
    const int io = lua_gettop(L);
    // stack: io
    lua_getfield(L, io, "open");
    lua_pushliteral(L, "/dev/null");
    lua_call(L, 1, 1);
    if (!lua_isnil(L, -1)) {
        // stack: io, empty
        lua_pushvalue(L, -1);
        lua_setfield(L, io, "stdin");
        lua_getfield(L, io, "input");
        lua_insert(L, -2);
        lua_call(L, 1, 0);
    }
    lua_settop(L, io);
    guardFunction(L, io, "open", guardedOpen);
    guardFunction(L, io, "lines", guardedRead);
    guardFunction(L, io, "input", guardedRead);
    guardFunction(L, io, "output", guardedRead);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    guardFunction(L, io + 1, "loadfile", guardedLoadfile);
    guardFunction(L, io + 1, "dofile", guardedDofile);
    return 0;
}

struct Library {
    const char* name;
    lua_CFunction open;
};

// --- Modal runs -------------------------------------------------------------------------------

// The states whose protected calls run on this thread, the innermost last.
thread_local std::vector<lua_State*> t_running;

// A call's limit set aside while a modal run waits for the user.
struct Pause {
    Limits* limits;
    double deadline;
    bool stopped;
    double start;
    double serviceDeadline;
};
thread_local std::vector<Pause> t_pauses;

} // namespace

lua_State* newState(size_t memoryLimit, util::ByteBudget* shared)
{
    auto* limits = new Limits;
    limits->limit = memoryLimit;
    limits->shared = shared;
    util::retain(shared);
    lua_State* L = lua_newstate(limitedAllocate, limits);
    if (L == nullptr) {
        util::release(limits->shared);
        delete limits;
        return nullptr;
    }
    if (lua_cpcall(L, prepareStopMessage, nullptr) != 0) {
        lua_close(L);
        util::release(limits->shared);
        delete limits;
        return nullptr;
    }
    return L;
}

void closeState(lua_State* L)
{
    if (L == nullptr) {
        return;
    }
    Limits* limits = getLimits(L);
    restoreFinalizers(L);
    lua_close(L);
    // A modal run that outlives the state gives back nothing to it.
    for (Pause& pause : t_pauses) {
        if (pause.limits == limits) {
            pause.limits = nullptr;
        }
    }
    if (limits != nullptr) {
        util::release(limits->shared);
    }
    delete limits;
}

bool pushStopWhenPastLimit(lua_State* L)
{
    Limits* limits = getLimits(L);
    if (limits == nullptr || limits->deadline <= 0.0) {
        return false;
    }
    if (!limits->stopped) {
        if (now() <= limits->deadline) {
            return false;
        }
        // As the hook does: the first time, the message names where the script was.
        pushErrorText(L, STOP_MESSAGE);
        setStopMessage(L);
        limits->stopped = true;
    }
    lua_pushlightuserdata(L, &g_stopMessageKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    return true;
}

void checkTimeLimit(lua_State* L)
{
    Limits* limits = getLimits(L);
    if (limits == nullptr || !pastDeadline(*limits)) {
        return;
    }
    raiseStopped(L);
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
    if (lua_cpcall(L, keepFileFinalizer, nullptr) != 0 || lua_cpcall(L, openPatterns, nullptr) != 0 ||
        lua_cpcall(L, guardFiles, nullptr) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lua: failed to guard the standard libraries.";
        lua_settop(L, top);
        return false;
    }
    // stack: (as found)
    lua_getglobal(L, "os");
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, exitRefused);
        lua_setfield(L, -2, "exit");
    }
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    lua_settop(L, top);
    limitCatchers(L);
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
    Limits* limits = getLimits(L);
    double outer = 0.0;
    bool outerStopped = false;
    if (limits != nullptr) {
        outer = limits->deadline;
        outerStopped = limits->stopped;
        double deadline = now() + timeLimit;
        if (outer > 0.0 && outer < deadline) {
            deadline = outer;
        }
        // A call into another state (a document a script made) ends with the call that made it.
        const double running = util::CallDeadline::get();
        if (running > 0.0 && running < deadline) {
            deadline = running;
        }
        limits->deadline = deadline;
    }
    lua_sethook(L, timeHook, LUA_MASKCOUNT, HOOK_INSTRUCTIONS);
    // What the call lends to the script (a graphics) is valid only until it returns.
    beginLeaseScope(L);
    t_running.push_back(L);
    const double outerServiceDeadline = util::CallDeadline::get();
    util::CallDeadline::set(limits != nullptr ? limits->deadline : 0.0);
    const int status = lua_pcall(L, nargs, nresults, 0);
    util::CallDeadline::set(outerServiceDeadline);
    t_running.pop_back();
    if (limits != nullptr) {
        // A nested call stopped by its own limit does not count when this one ended well.
        limits->lastStopped = status != 0 && limits->stopped && !outerStopped;
        // Back in our code: a limit this call reached ends with it, and is what it reports
        // (whatever the script's handlers made of it).
        if (status != 0 && limits->stopped && !outerStopped) {
            lua_pop(L, 1);
            lua_pushlightuserdata(L, &g_stopMessageKey);
            lua_rawget(L, LUA_REGISTRYINDEX);
        }
        limits->deadline = outer;
        limits->stopped = outerStopped;
        if (!outerStopped) {
            lua_pushlightuserdata(L, &g_plainStopMessageKey);
            lua_rawget(L, LUA_REGISTRYINDEX);
            setStopMessage(L);
        }
    }
    endLeaseScope(L);
    if (status != 0) {
        reportError(L);
        return false;
    }
    return true;
}

lua_State* runningState() { return t_running.empty() ? nullptr : t_running.back(); }

void onModalRun(bool starting)
{
    if (starting) {
        Limits* limits = t_running.empty() ? nullptr : getLimits(t_running.back());
        Pause pause{limits, 0.0, false, now(), util::CallDeadline::get()};
        // Services called while the user decides wait as long as their own timeouts allow.
        util::CallDeadline::set(0.0);
        if (limits != nullptr) {
            pause.deadline = limits->deadline;
            pause.stopped = limits->stopped;
            limits->deadline = 0.0;
            limits->stopped = false;
        }
        t_pauses.push_back(pause);
        return;
    }
    if (t_pauses.empty()) {
        return;
    }
    const Pause pause = t_pauses.back();
    t_pauses.pop_back();
    util::CallDeadline::set(pause.serviceDeadline > 0.0 ? pause.serviceDeadline + (now() - pause.start) : 0.0);
    if (pause.limits != nullptr) {
        pause.limits->deadline = pause.deadline > 0.0 ? pause.deadline + (now() - pause.start) : 0.0;
        pause.limits->stopped = pause.stopped;
    }
}

bool stoppedByTimeLimit(lua_State* L)
{
    const Limits* limits = L != nullptr ? getLimits(L) : nullptr;
    return limits != nullptr && limits->lastStopped;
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

const char* findClassTypeName(lua_State* L, const char* className)
{
    if (className == nullptr) {
        return nullptr;
    }
    const swig_type_info* type = findType(L, (std::string(className) + " *").c_str());
    return type != nullptr ? type->name : nullptr;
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
    // Protected: with the memory budget spent, the wrapper's allocation raises, and outside a
    // protected call that would end the host's process.
    GlobalBinding binding{name, object, type};
    if (lua_cpcall(L, bindGlobalProtected, &binding) != 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Lua: global \"" << name << "\" not bound.";
        reportError(L);
        return false;
    }
    return true;
}

} // namespace bindings
