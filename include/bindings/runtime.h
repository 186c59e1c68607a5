#pragma once

#include <cstdint>
#include <lua.hpp>

struct swig_type_info;

namespace util {
class RefCount;
}

// Run-time support for the generated script modules: their code calls these in place of SWIG's
// own conversions, pushes and error texts. Main thread, with the Lua state of the call.
//
// A wrapped object is SWIG's three-field userdata (type record, own flag, address). Its own
// flag holds OWN when the wrapper owns a plain object, and HOLDS_REFERENCE when it holds one
// reference on a reference-counted object, which its collection releases.
namespace bindings {

// The largest index map a script may make (its bits live outside Lua's memory limit).
constexpr uint32_t MAX_INDEX_MAP_CAPACITY = uint32_t(1) << 20;

constexpr int OWN = 1;
constexpr int HOLDS_REFERENCE = 2;
// The wrapper of a lent object whose lease has ended: its address is cleared.
constexpr int EXPIRED = 4;
// The wrapper of a lent object whose lease runs.
constexpr int LENT = 8;

// SWIG's conversion of the value at index to a pointer of the type: nil gives null (refused with
// SWIG_POINTER_NO_NULL), a light userdata its address, a wrapped object its address cast to the
// type. Anything else, a foreign userdata or a released wrapper fails with SWIG's error code.
int convertPointer(lua_State* L, int index, void** pointer, swig_type_info* type, int flags);
// Pushes nil for null, or a new wrapped object of the type. A reference-counted object is
// retained unless own is set, in which case the wrapper takes over the caller's reference.
void pushPointer(lua_State* L, void* pointer, swig_type_info* type, int own);
// convertPointer, raising the untyped-pointer error on failure.
void* mustGetPointer(lua_State* L, int index, swig_type_info* type, int flags, int argument, const char* function);
// An untyped pointer argument: nil, a light userdata or a wrapped untyped pointer; the address
// of a typed object raises the untyped-pointer error.
void* toUntypedPointer(lua_State* L, int index, int argument, const char* function);
// What "swig_type" answers for the value at index.
const char* typeName(lua_State* L, int index);

// Push an error text prefixed with the position of the innermost Lua caller. The format is
// printf's (formatted in C++), not lua_pushfstring's.
void pushErrorText(lua_State* L, const char* text);
void pushErrorFormat(lua_State* L, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The number at index as the bits of a 64-bit integer, truncated toward zero. NaN, infinities,
// values beyond 64 bits, and negative values where isUnsigned is set push an error and fail.
bool toInteger64(lua_State* L, int index, bool isUnsigned, uint64_t* bits);
template <typename T>
bool toInteger(lua_State* L, int index, bool isUnsigned, T* value)
{
    uint64_t bits = 0;
    if (!toInteger64(L, index, isUnsigned, &bits)) {
        return false;
    }
    *value = static_cast<T>(bits);
    return true;
}

// After a call that was handed the string at index: a long one counts for the collector as if
// Lua had allocated it again, since the system may hold a copy in memory Lua does not see.
void notePressure(lua_State* L, int index);

// Wide texts as UTF-8 strings. toWide gives a new text (std::free), null for nil.
wchar_t* toWide(lua_State* L, int index);
wchar_t toWideCharacter(lua_State* L, int index);
bool isOneCharacter(lua_State* L, int index);
void pushWide(lua_State* L, const wchar_t* text);

// Called by each module's opening function with the module table on top of the stack: makes
// the module's metatables use the checked handlers, and gives each static function one closure
// under its class table name and its flat module name.
void finishModule(lua_State* L, swig_type_info** types, lua_CFunction immutableSetter, lua_CFunction metamethodProxy);

// Notes the finalizer ("__gc") of the metatable at index as the one it keeps: scripts reach the
// metatables of wrapped objects and files, and could set one of their own. Call in protected
// mode.
void keepFinalizer(lua_State* L, int index);
// Puts the noted finalizers back, so that closing the state runs none of a script's making.
void restoreFinalizers(lua_State* L);
// Hides the metatable at index from scripts behind a read-only stand-in that getmetatable
// answers: reading through it works (a protected metatable read through it, and the bases'
// list's entries, come as their stand-ins), writing raises an error, so no script code can
// become a finalizer that the collector runs with the time limit's hook off. Call in protected
// mode.
void protectMetatable(lua_State* L, int index);

// The references a script takes and drops by hand ("retain", "release", incrRef, decrRef).
// A script drops only references it took, so that no wrapper is left with a freed object.
void scriptRetain(lua_State* L, util::RefCount* object);
void scriptRelease(lua_State* L, util::RefCount* object);
int32_t scriptDecrement(lua_State* L, util::RefCount* object);

// Marks a call running on an object a script owns (one that runs scripts, which could reach
// its wrapper): while marked, freeing it by hand ("__gc") raises an error. Each mark is undone
// by one unmark.
void markInUse(lua_State* L, void* object, bool inUse);

// --- Lent objects ---
// Some objects are lent to scripts only for the call into Lua that handed them out (a graphics
// lives for one paint). Each protected call is a lease scope; an object lent in it is pushed as
// a wrapper that expires when the scope ends, and conversions of an expired wrapper fail with an
// error that says so. Objects lent while no call runs stay lent until the state closes.
void beginLeaseScope(lua_State* L);
void endLeaseScope(lua_State* L);
// Pushes a non-owning wrapper of the object that expires with the innermost scope (nil for
// null).
void pushLent(lua_State* L, void* object, swig_type_info* type);
// A slot kept under the key until the innermost scope ends (or the state closes), when release
// is called with the object the caller stored in it (nothing when it stored none). The caller
// looks first (findKeptForScope): a slot replaced under its key is released when collected.
void** keepForScope(lua_State* L, const void* key, void (*release)(void*));
// The object kept under the key in the innermost scope, or null.
void* findKeptForScope(lua_State* L, const void* key);
// Whether the value at index is the wrapper of a lent object (its lease running or ended):
// such an object must not be stored where it would outlive its lease.
bool isLent(lua_State* L, int index);
// The own flags (OWN, HOLDS_REFERENCE, LENT, EXPIRED) of the wrapper at index; 0 for anything
// else.
int ownership(lua_State* L, int index);
// For choosing among overloads: whether the value at index converts to the type, or is an
// expired wrapper of a type that converted, so that the call itself reports the expiry.
bool isPointerArgument(lua_State* L, int index, swig_type_info* type);
// Pushes the error of an argument that did not convert: the expiry of an expired wrapper, else
// "Error in <function> (arg <n>), expected '<type>' got '<type>'".
void pushArgumentError(lua_State* L, const char* function, int argument, const char* expected);

} // namespace bindings
