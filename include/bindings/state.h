#pragma once

#include <cstddef>
#include <lua.hpp>

#include "util/ByteBudget.h"

struct swig_type_info;

// Lua states for scripts and the calls into them. Main thread.
namespace bindings {

// How long one protected call may run before it is stopped with an error, in seconds.
constexpr double DEFAULT_TIME_LIMIT = 5.0;
// How much memory one Lua state may hold, in bytes.
constexpr size_t DEFAULT_MEMORY_LIMIT = size_t(256) << 20;

// A new Lua state whose allocations stop at the limit (an allocation beyond it fails as out of
// memory); null when it cannot be made. Close it with closeState. The time limit of
// protectedCall holds in states made here.
// With a shared budget (retained), what the state holds is also reserved in it, so that states
// and whatever else its owner charges to it stay within one limit together.
lua_State* newState(size_t memoryLimit = DEFAULT_MEMORY_LIMIT, util::ByteBudget* shared = nullptr);
void closeState(lua_State* L);

// Opens base (with coroutine), io, math, os, string and table, each through a protected call;
// os.exit is replaced by a function that raises an error, since it would end the host, and
// newproxy is left out (a finalizer of a script's making would run unlimited). The pattern
// functions are bounded (pattern.h), and pcall, xpcall and coroutine.resume pass on the error of
// a time limit that has run out. False, logged, when one fails. The stack is left as found.
bool openStandardLibraries(lua_State* L);

// Opens a script module (luaopen_util, ...) through a protected call and leaves the stack as
// found. False, logged, when opening fails.
bool openModule(lua_State* L, lua_CFunction opener);

// Calls the function below its nargs arguments in protected mode. A call that runs longer than
// timeLimit seconds (or than the protected call around it) is stopped with an error; from then
// on until it returns, every look at the limit raises that error again and allocations that grow
// fail, so that a script catching the error cannot go on. On failure the error is logged at
// level 1 and popped, and the result is false; otherwise nresults results are left on the stack.
// The call is a lease scope (runtime.h): objects lent to the script during it expire when it
// returns.
bool protectedCall(lua_State* L, int nargs, int nresults, double timeLimit = DEFAULT_TIME_LIMIT);

// A modal run starts (true) or ends (false) on the calling thread: the innermost protected call
// running on it waits for a user, which does not count against its time limit. Calls made
// meanwhile (timers) get limits of their own; when the run ends the call's deadline moves by
// the time it waited. For ui::Dialog's modal-run hook.
void onModalRun(bool starting);

// The state whose protected call runs innermost on the calling thread; null when none runs.
lua_State* runningState();

// Raises the time limit's error when the running protected call has passed its limit; for C
// functions that may run long without running Lua code.
void checkTimeLimit(lua_State* L);

// Whether the running protected call has passed its limit: if so, it is stopped from now on and
// the time limit's error is pushed, for the caller to raise once it has freed what it holds.
// One look at the clock; every wrapped function asks it on entry (runtime.i), so that a loop of
// slow bound calls ends at the limit plus one call.
bool pushStopWhenPastLimit(lua_State* L);

// Whether the last protectedCall on the state that has returned was stopped by its time limit
// (false for a null state or a state not made by newState).
bool stoppedByTimeLimit(lua_State* L);

// Logs the error value on top of the stack at level 1 and pops it. A value without a text form
// is reported by its type.
void reportError(lua_State* L);

// The type record of a script type name ("_p_ui__Button"), or else of a type text
// ("ui::Button *", blanks ignored), in the state's shared type list; null when none matches.
swig_type_info* findType(lua_State* L, const char* name);
// The script type name of pointers to the class ("ui::Button": "_p_ui__Button"), as the state's
// opened modules bind it; null when none binds it.
const char* findClassTypeName(lua_State* L, const char* className);

// Pushes the object as a wrapped object of the named type (nil for null). False, with nothing
// pushed, when the type is unknown.
bool pushObject(lua_State* L, void* object, const char* typeName, bool own);

// Calls the global function with the object (an event) lent to it: the wrapper the function
// gets, and any copy of it the script keeps, stop working when the call returns (runtime.h).
// Everything that may allocate runs protected. False, with nothing called, when the type is
// unknown; otherwise the result of the call as protectedCall gives it (failures logged).
bool callLending(lua_State* L, const char* function, void* object, const char* typeName);

// Sets the global to the object as a non-owning wrapped object of the type. Refused, logged,
// for a missing name, an unknown type and a type that is not a bound class (a plain or function
// pointer, which a script could then hand to functions as if it were real).
bool bindGlobal(lua_State* L, const char* name, const char* typeName, void* object);

} // namespace bindings
