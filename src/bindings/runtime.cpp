// Run-time support for the generated script modules.
//
// Sections: known types and wrapped objects; conversions and pushes; error texts, numbers and
// collector pressure; wide texts; metamethods and namespace handlers; module finishing; script references;
// lent objects.

#include "bindings/runtime.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "swigluarun.h"
#include "util/RefCount.h"

namespace bindings {
namespace {

// --- Known types and wrapped objects --------------------------------------------------------

// Every type record of every opened module; process-wide, written only while a module opens.
std::unordered_set<const swig_type_info*>& knownTypes()
{
    static std::unordered_set<const swig_type_info*> types;
    return types;
}

swig_type_info* g_refCountType = nullptr;
swig_type_info* g_weakRefType = nullptr;

// How deep a search through ".bases" may go: scripts can edit those tables into cycles.
constexpr int MAX_BASE_DEPTH = 64;

// The wrapped object at index, or null for anything else (foreign userdata included): a wrapper
// has exactly SWIG's size and a type record of an opened module.
swig_lua_userdata* toWrapper(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(swig_lua_userdata)) {
        return nullptr;
    }
    auto* wrapper = static_cast<swig_lua_userdata*>(lua_touserdata(L, index));
    if (knownTypes().count(wrapper->type) == 0) {
        return nullptr;
    }
    return wrapper;
}

// The address of the type's base `to` within the object at address, or null when the type does
// not derive from it.
void* castTo(swig_type_info* type, void* address, swig_type_info* to)
{
    if (to == nullptr || type == nullptr || address == nullptr) {
        return nullptr;
    }
    if (type == to) {
        return address;
    }
    swig_cast_info* cast = SWIG_TypeCheckStruct(type, to);
    if (cast == nullptr) {
        return nullptr;
    }
    int newMemory = 0;
    return SWIG_TypeCast(cast, address, &newMemory);
}

// The reference-counted object at address of the type, or null when the type does not derive
// from util::RefCount.
util::RefCount* asRefCount(swig_type_info* type, void* address)
{
    return static_cast<util::RefCount*>(castTo(type, address, g_refCountType));
}

// The reference count of the object at address: asRefCount, or for a weakly referenced type (a
// listener, an action) the count of an object that has one besides, such as a document's script
// hook. The second case asks the object itself, which must therefore be alive: at its push, or
// while its wrapper holds a reference.
util::RefCount* findRefCount(swig_type_info* type, void* address)
{
    if (g_weakRefType == nullptr) {
        return asRefCount(type, address);
    }
    // Every reference-counted type is weakly referenced too: a plain type costs one search.
    auto* weak = static_cast<util::WeakRef*>(castTo(type, address, g_weakRefType));
    if (weak == nullptr) {
        return nullptr;
    }
    if (util::RefCount* object = asRefCount(type, address)) {
        return object;
    }
    return dynamic_cast<util::RefCount*>(weak);
}

// The reference count that a wrapper holds, or null when it holds none.
util::RefCount* heldRefCount(const swig_lua_userdata* wrapper)
{
    return (wrapper->own & HOLDS_REFERENCE) != 0 ? findRefCount(wrapper->type, wrapper->ptr) : nullptr;
}

// The address that identifies the object: its reference-counted part where it has one, so that
// wrappers of one object through different classes compare equal.
void* identity(const swig_lua_userdata* wrapper)
{
    if (util::RefCount* object = heldRefCount(wrapper)) {
        return object;
    }
    if (util::RefCount* object = asRefCount(wrapper->type, wrapper->ptr)) {
        return object;
    }
    return wrapper->ptr;
}

// Raises "Error in <function> (arg 1), expected 'userdata' got '<type>'" for a metamethod called
// by hand with something that is not a wrapped object.
int raiseNotWrapper(lua_State* L, const char* function, int argument)
{
    pushErrorFormat(L, "Error in %s (arg %d), expected '%s' got '%s'", function, argument, "userdata",
                    typeName(L, argument));
    return lua_error(L);
}

// --- Objects in use ---------------------------------------------------------------------------

// Registry key of the table of objects with a call running on them (address -> count).
char g_inUseKey;

bool isInUse(lua_State* L, void* address)
{
    if (address == nullptr) {
        return false;
    }
    lua_pushlightuserdata(L, &g_inUseKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool inUse = false;
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, address);
        lua_rawget(L, -2);
        inUse = lua_tonumber(L, -1) > 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return inUse;
}

// --- Error positions --------------------------------------------------------------------------

// Pushes "chunk:line: " of the innermost Lua function on the call stack, or "" when there is none.
void pushWhere(lua_State* L)
{
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar) != 0; ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushliteral(L, "");
}

} // namespace

// --- Conversions and pushes -------------------------------------------------------------------

int convertPointer(lua_State* L, int index, void** pointer, swig_type_info* type, int flags)
{
    *pointer = nullptr;
    if (lua_isnil(L, index)) {
        return (flags & SWIG_POINTER_NO_NULL) != 0 ? SWIG_NullReferenceError : SWIG_OK;
    }
    if (lua_islightuserdata(L, index)) {
        *pointer = lua_touserdata(L, index);
        return (*pointer == nullptr && (flags & SWIG_POINTER_NO_NULL) != 0) ? SWIG_NullReferenceError : SWIG_OK;
    }
    swig_lua_userdata* wrapper = toWrapper(L, index);
    if (wrapper == nullptr || wrapper->ptr == nullptr) {
        return SWIG_ERROR;
    }
    void* address = wrapper->ptr;
    if (type != nullptr) {
        swig_cast_info* cast = SWIG_TypeCheckStruct(wrapper->type, type);
        if (cast == nullptr) {
            return SWIG_ERROR;
        }
        int newMemory = 0;
        address = SWIG_TypeCast(cast, address, &newMemory);
    }
    if ((flags & SWIG_POINTER_RELEASE) == SWIG_POINTER_RELEASE && (wrapper->own & OWN) == 0) {
        return SWIG_ERROR_RELEASE_NOT_OWNED;
    }
    if ((flags & SWIG_POINTER_DISOWN) != 0) {
        wrapper->own &= ~OWN;
    }
    *pointer = address;
    return SWIG_OK;
}

void pushPointer(lua_State* L, void* pointer, swig_type_info* type, int own)
{
    if (pointer == nullptr) {
        lua_pushnil(L);
        return;
    }
    // The userdata first: a failed allocation must not leave a reference taken.
    auto* wrapper = static_cast<swig_lua_userdata*>(lua_newuserdata(L, sizeof(swig_lua_userdata)));
    wrapper->type = type;
    wrapper->own = 0;
    wrapper->ptr = pointer;
    if (util::RefCount* object = findRefCount(type, pointer)) {
        if (own == 0) {
            util::retain(object);
        }
        wrapper->own = HOLDS_REFERENCE | (own != 0 ? OWN : 0);
    } else {
        wrapper->own = own != 0 ? OWN : 0;
    }
    if (type != nullptr && type->clientdata != nullptr) {
        // stack: wrapper
        lua_pushstring(L, "SWIG");
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_istable(L, -1)) {
            lua_pushstring(L, static_cast<swig_lua_class*>(type->clientdata)->fqname);
            lua_rawget(L, -2);
            if (lua_istable(L, -1)) {
                lua_setmetatable(L, -3);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
}

void* mustGetPointer(lua_State* L, int index, swig_type_info* type, int flags, int argument, const char* function)
{
    void* result = nullptr;
    if (!SWIG_IsOK(convertPointer(L, index, &result, type, flags))) {
        pushErrorFormat(L, "Error in %s, expected a %s at argument number %d\n", function,
                        (type != nullptr && type->str != nullptr) ? type->str : "void*", argument);
        lua_error(L);
    }
    return result;
}

void* toUntypedPointer(lua_State* L, int index, int argument, const char* function)
{
    if (lua_isnil(L, index)) {
        return nullptr;
    }
    if (lua_islightuserdata(L, index)) {
        return lua_touserdata(L, index);
    }
    swig_lua_userdata* wrapper = toWrapper(L, index);
    if (wrapper != nullptr && wrapper->ptr != nullptr && std::strcmp(wrapper->type->name, "_p_void") == 0) {
        return wrapper->ptr;
    }
    pushErrorFormat(L, "Error in %s, expected a %s at argument number %d\n", function, "void*", argument);
    lua_error(L);
    return nullptr;
}

const char* typeName(lua_State* L, int index)
{
    if (lua_isuserdata(L, index)) {
        swig_lua_userdata* wrapper = toWrapper(L, index);
        if (wrapper != nullptr && wrapper->type->str != nullptr) {
            return wrapper->type->str;
        }
        return "userdata (unknown type)";
    }
    return lua_typename(L, lua_type(L, index));
}

// --- Error texts and numbers ------------------------------------------------------------------

void pushErrorText(lua_State* L, const char* text)
{
    pushWhere(L);
    lua_pushstring(L, text);
    lua_concat(L, 2);
}

// Formatted here, not by lua_pushfstring, which knows only %d %s %f %p %c and %% and would drop
// the numbers of any other conversion. A text longer than the stack's buffer is formatted again
// into memory the collector owns, so that an error on the way leaks nothing.
void pushErrorFormat(lua_State* L, const char* format, ...)
{
    pushWhere(L);
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0) {
        lua_pushstring(L, format);
    } else if (static_cast<size_t>(length) < sizeof text) {
        lua_pushlstring(L, text, static_cast<size_t>(length));
    } else {
        auto* longer = static_cast<char*>(lua_newuserdata(L, static_cast<size_t>(length) + 1));
        std::vsnprintf(longer, static_cast<size_t>(length) + 1, format, again);
        lua_pushlstring(L, longer, static_cast<size_t>(length));
        lua_remove(L, -2);
    }
    va_end(again);
    lua_concat(L, 2);
}

bool toInteger64(lua_State* L, int index, bool isUnsigned, uint64_t* bits)
{
    const double value = lua_tonumber(L, index);
    constexpr double TWO_TO_63 = 9223372036854775808.0;
    if (isUnsigned && value < 0.0) {
        pushErrorText(L, "number must not be negative");
        return false;
    }
    if (!std::isfinite(value) || value < -TWO_TO_63 || value >= 2.0 * TWO_TO_63) {
        pushErrorText(L, "number out of range");
        return false;
    }
    if (value >= TWO_TO_63) {
        *bits = static_cast<uint64_t>(value);
    } else {
        *bits = static_cast<uint64_t>(static_cast<int64_t>(value));
    }
    return true;
}

void notePressure(lua_State* L, int index)
{
    constexpr size_t MIN_PRESSURE = 4096;
    if (lua_type(L, index) != LUA_TSTRING) {
        return;
    }
    const size_t length = lua_objlen(L, index);
    if (length >= MIN_PRESSURE) {
        lua_gc(L, LUA_GCSTEP, static_cast<int>(std::min<size_t>(length >> 10, INT32_MAX)));
    }
}

// --- Wide texts -------------------------------------------------------------------------------

namespace {

// Decodes UTF-8; a byte that starts no valid sequence stands for itself.
std::wstring decodeUtf8(const char* text, size_t length)
{
    std::wstring result;
    result.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        const int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
        bool valid = extra > 0 && i + extra < length;
        uint32_t code = lead & (0x3F >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
            } else {
                code = (code << 6) | (bytes[i + k] & 0x3F);
            }
        }
        if (valid) {
            result.push_back(static_cast<wchar_t>(code));
            i += extra + 1;
        } else {
            result.push_back(static_cast<wchar_t>(lead));
            ++i;
        }
    }
    return result;
}

void appendUtf8(std::string& out, uint32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
        code = '?';
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

wchar_t* toWide(lua_State* L, int index)
{
    if (lua_isnil(L, index)) {
        return nullptr;
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    const std::wstring wide = decodeUtf8(text, length);
    auto* copy = static_cast<wchar_t*>(std::malloc((wide.size() + 1) * sizeof(wchar_t)));
    if (copy != nullptr) {
        std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    return copy;
}

wchar_t toWideCharacter(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    const std::wstring wide = decodeUtf8(text, length);
    return wide.empty() ? L'\0' : wide[0];
}

bool isOneCharacter(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text != nullptr && decodeUtf8(text, length).size() == 1;
}

void pushWide(lua_State* L, const wchar_t* text)
{
    if (text == nullptr) {
        lua_pushnil(L);
        return;
    }
    std::string out;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        appendUtf8(out, static_cast<uint32_t>(*c));
    }
    lua_pushlstring(L, out.data(), out.size());
}

// --- Metamethods and namespace handlers -------------------------------------------------------

namespace {

// Walks the ".bases" of the metatable at mtIndex (a pseudo-index, or -1 for the top), in order:
// calls search with each base on top (stack: .bases, base). search answers true having pushed
// `results` values (0 or 1), or false having pushed nothing. On true the results are left where
// ".bases" was; on false the stack is as found.
template <class Search>
bool searchBases(lua_State* L, int mtIndex, int results, Search&& search)
{
    lua_pushliteral(L, ".bases");
    lua_rawget(L, mtIndex == -1 ? -2 : mtIndex);
    // stack: .bases
    if (lua_istable(L, -1)) {
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            // stack: .bases, base
            if (search()) {
                // stack: .bases, base, results
                if (results == 1) {
                    lua_replace(L, -3);
                    lua_pop(L, 1);
                } else {
                    lua_pop(L, 2);
                }
                return true;
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return false;
}

// Looks key (at keyIndex) up in the instance metatable on top of the stack and its bases, depth
// first: a getter in ".get" is called with the object, a method in ".fn" is returned. Leaves the
// result on top and answers true, or leaves nothing and answers false.
bool findMember(lua_State* L, int objectIndex, int keyIndex, int depth)
{
    if (depth > MAX_BASE_DEPTH || !lua_istable(L, -1)) {
        return false;
    }
    lua_checkstack(L, 6);
    // stack: mt
    lua_pushliteral(L, ".get");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, keyIndex);
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1)) {
            // stack: mt, .get, getter
            lua_pushvalue(L, objectIndex);
            lua_call(L, 1, 1);
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushliteral(L, ".fn");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, keyIndex);
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            lua_remove(L, -2);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return searchBases(L, -1, 1, [&] { return findMember(L, objectIndex, keyIndex, depth + 1); });
}

// Finds a raw field (the name at nameIndex) in the metatable on top of the stack or its bases,
// skipping values for which skip answers true. Pushes it and answers true, or pushes nothing.
bool findInBases(lua_State* L, int nameIndex, int depth, bool (*skip)(lua_State*, int))
{
    if (depth > MAX_BASE_DEPTH || !lua_istable(L, -1)) {
        return false;
    }
    lua_checkstack(L, 4);
    lua_pushvalue(L, nameIndex);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1) && (skip == nullptr || !skip(L, -1))) {
        return true;
    }
    lua_pop(L, 1);
    return searchBases(L, -1, 1, [&] { return findInBases(L, nameIndex, depth + 1, skip); });
}

int instanceIndex(lua_State* L)
{
    if (toWrapper(L, 1) == nullptr) {
        return raiseNotWrapper(L, "__index", 1);
    }
    lua_settop(L, 2);
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
    }
    // stack: object, key, mt
    if (findMember(L, 1, 2, 0)) {
        return 1;
    }
    lua_pushliteral(L, "__getitem");
    const int nameIndex = lua_gettop(L);
    lua_pushvalue(L, 3);
    if (findInBases(L, nameIndex, 0, nullptr) && lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

// Calls a setter in ".set" of the metatable on top of the stack or its bases.
bool callSetter(lua_State* L, int depth)
{
    if (depth > MAX_BASE_DEPTH || !lua_istable(L, -1)) {
        return false;
    }
    lua_checkstack(L, 6);
    lua_pushliteral(L, ".set");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1)) {
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 3);
            lua_call(L, 2, 0);
            lua_pop(L, 1);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return searchBases(L, -1, 0, [&] { return callSetter(L, depth + 1); });
}

int instanceNewIndex(lua_State* L)
{
    if (toWrapper(L, 1) == nullptr) {
        return raiseNotWrapper(L, "__newindex", 1);
    }
    lua_settop(L, 3);
    if (!lua_getmetatable(L, 1)) {
        lua_pushnil(L);
    }
    // stack: object, key, value, mt
    if (callSetter(L, 0)) {
        return 0;
    }
    lua_pushliteral(L, "__setitem");
    const int nameIndex = lua_gettop(L);
    lua_pushvalue(L, 4);
    if (findInBases(L, nameIndex, 0, nullptr) && lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
        return 0;
    }
    pushErrorText(L, "Assignment not possible. No setter/member with this name. For custom assignments implement "
                     "__setitem method.");
    return lua_error(L);
}

// Releases what the wrapper holds, once: the reference it holds, or the plain object it owns.
// The wrapper is empty afterwards, so a second call (by hand, or the collector after one by
// hand) does nothing and methods called on it fail as for a missing object.
int instanceGc(lua_State* L)
{
    swig_lua_userdata* wrapper = toWrapper(L, 1);
    if (wrapper == nullptr) {
        return raiseNotWrapper(L, "__gc", 1);
    }
    if ((wrapper->own & OWN) != 0 && isInUse(L, wrapper->ptr)) {
        pushErrorText(L, "Error in __gc, the object is in use: a call on it has not returned");
        return lua_error(L);
    }
    void* address = wrapper->ptr;
    const int own = wrapper->own;
    swig_type_info* type = wrapper->type;
    util::RefCount* held = heldRefCount(wrapper);
    wrapper->ptr = nullptr;
    wrapper->own = 0;
    if (address == nullptr) {
        return 0;
    }
    if ((own & HOLDS_REFERENCE) != 0) {
        util::release(held);
    } else if ((own & OWN) != 0) {
        auto* cls = static_cast<swig_lua_class*>(type->clientdata);
        if (cls != nullptr && cls->destructor != nullptr) {
            cls->destructor(address);
        }
    }
    return 0;
}

int instanceToString(lua_State* L)
{
    swig_lua_userdata* wrapper = toWrapper(L, 1);
    if (wrapper == nullptr) {
        return raiseNotWrapper(L, "__tostring", 1);
    }
    lua_pushfstring(L, "<userdata of type '%s' at %p>", wrapper->type->str, wrapper->ptr);
    return 1;
}

int instanceDisown(lua_State* L)
{
    swig_lua_userdata* wrapper = toWrapper(L, 1);
    if (wrapper == nullptr) {
        return raiseNotWrapper(L, "__disown", 1);
    }
    wrapper->own &= ~OWN;
    return 0;
}

// The one "__eq" of every class without an equality of its own (Lua 5.1 calls "__eq" only when
// both operands hold the same one).
int sharedEqual(lua_State* L)
{
    swig_lua_userdata* a = toWrapper(L, 1);
    swig_lua_userdata* b = toWrapper(L, 2);
    lua_pushboolean(L, a != nullptr && b != nullptr && identity(a) == identity(b));
    return 1;
}

int swigEquals(lua_State* L)
{
    swig_lua_userdata* a = toWrapper(L, 1);
    swig_lua_userdata* b = toWrapper(L, 2);
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    lua_pushboolean(L, identity(a) == identity(b));
    return 1;
}

int swigType(lua_State* L)
{
    lua_settop(L, 1);
    lua_pushstring(L, typeName(L, 1));
    return 1;
}

int metamethodProxy(lua_State* L);

bool isProxy(lua_State* L, int index)
{
    return lua_tocfunction(L, index) == metamethodProxy;
}

// An inherited metamethod: upvalue 1 is its name, upvalue 2 the instance metatable it sits in.
// The bases are searched at call time.
int metamethodProxy(lua_State* L)
{
    const int count = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    const int nameIndex = lua_gettop(L);
    const bool found =
        searchBases(L, lua_upvalueindex(2), 1, [&] { return findInBases(L, nameIndex, 1, isProxy); });
    if (!found || !lua_isfunction(L, -1)) {
        pushErrorText(L, "The metamethod proxy is set, but it failed to find actual metamethod. Memory corruption is "
                         "most likely explanation.");
        return lua_error(L);
    }
    // stack: arguments..., name, method
    lua_remove(L, nameIndex);
    lua_insert(L, 1);
    lua_call(L, count, LUA_MULTRET);
    return lua_gettop(L);
}

// The namespace's metatable with its three tables, or an error for anything else.
bool namespaceTable(lua_State* L, const char* function, const char* table)
{
    if (!lua_istable(L, 1) || !lua_getmetatable(L, 1)) {
        pushErrorFormat(L, "Error in %s (arg %d), expected '%s' got '%s'", function, 1, "table", typeName(L, 1));
        return false;
    }
    lua_pushstring(L, table);
    lua_rawget(L, -2);
    return true;
}

int namespaceIndex(lua_State* L)
{
    lua_settop(L, 2);
    if (!namespaceTable(L, "__index", ".get")) {
        return lua_error(L);
    }
    // stack: table, key, mt, .get
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1)) {
            lua_call(L, 0, 1);
            return 1;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushliteral(L, ".fn");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

int namespaceNewIndex(lua_State* L)
{
    lua_settop(L, 3);
    if (!namespaceTable(L, "__newindex", ".set")) {
        return lua_error(L);
    }
    // stack: table, key, value, mt, .set
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_iscfunction(L, -1)) {
            lua_pushvalue(L, 3);
            lua_call(L, 1, 0);
            return 0;
        }
    }
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

int setImmutable(lua_State* L)
{
    pushErrorText(L, "This variable is immutable");
    return lua_error(L);
}

// "__call" of a class table: SWIG's constructor proxy (upvalue 1) replaces its first argument,
// the class table, and so needs one.
int constructorCall(lua_State* L)
{
    if (!lua_istable(L, 1)) {
        pushErrorFormat(L, "Error in %s (arg %d), expected '%s' got '%s'", "__call", 1, "table", typeName(L, 1));
        return lua_error(L);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Replaces SWIG's immutable setters in the ".set" table of the metatable on top of the stack.
void replaceImmutableSetters(lua_State* L, lua_CFunction immutableSetter)
{
    lua_pushliteral(L, ".set");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // stack: mt, .set, key, setter
            if (lua_tocfunction(L, -1) == immutableSetter) {
                lua_pop(L, 1);
                lua_pushvalue(L, -1);
                lua_pushcfunction(L, setImmutable);
                lua_rawset(L, -4);
            } else {
                lua_pop(L, 1);
            }
        }
    }
    lua_pop(L, 1);
}

// --- Module finishing ---------------------------------------------------------------------

// A key of our own in the registry for the shared "__eq".
char g_equalKey;

void pushSharedEqual(lua_State* L)
{
    lua_pushlightuserdata(L, &g_equalKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        lua_pushcfunction(L, sharedEqual);
        lua_pushlightuserdata(L, &g_equalKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

void setFunction(lua_State* L, int table, const char* name, lua_CFunction function)
{
    table = (table < 0 && table > LUA_REGISTRYINDEX) ? lua_gettop(L) + table + 1 : table;
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_rawset(L, table);
}

// Replaces the handlers of the namespace table at index and its immutable setters.
void finishNamespace(lua_State* L, int index, lua_CFunction immutableSetter)
{
    if (!lua_getmetatable(L, index)) {
        return;
    }
    // stack: mt
    setFunction(L, -1, "__index", namespaceIndex);
    setFunction(L, -1, "__newindex", namespaceNewIndex);
    replaceImmutableSetters(L, immutableSetter);
    lua_pushliteral(L, "__call");
    lua_rawget(L, -2);
    if (lua_iscfunction(L, -1) && lua_tocfunction(L, -1) != constructorCall) {
        // stack: mt, SWIG's proxy
        lua_pushcclosure(L, constructorCall, 1);
        lua_pushliteral(L, "__call");
        lua_insert(L, -2);
        lua_rawset(L, -3);
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Whether the class or one of its bases defines the metamethod itself.
bool definesMetamethod(const swig_lua_class* cls, const char* name, int depth)
{
    if (cls == nullptr || depth > MAX_BASE_DEPTH) {
        return false;
    }
    for (int i = 0; cls->metatable != nullptr && cls->metatable[i].name != nullptr; ++i) {
        if (std::strcmp(cls->metatable[i].name, name) == 0) {
            return true;
        }
    }
    for (int i = 0; cls->bases != nullptr && cls->bases[i] != nullptr; ++i) {
        if (definesMetamethod(cls->bases[i], name, depth + 1)) {
            return true;
        }
    }
    return false;
}

// Replaces the handlers of one class's instance metatable (on top of the stack).
void finishInstanceMetatable(lua_State* L, const swig_lua_class* cls, lua_CFunction swigProxy,
                             lua_CFunction immutableSetter)
{
    const int mt = lua_gettop(L);
    replaceImmutableSetters(L, immutableSetter);
    setFunction(L, mt, "__index", instanceIndex);
    setFunction(L, mt, "__newindex", instanceNewIndex);
    setFunction(L, mt, "__gc", instanceGc);
    keepFinalizer(L, mt);
    protectMetatable(L, mt);
    setFunction(L, mt, "__disown", instanceDisown);
    lua_pushliteral(L, ".fn");
    lua_rawget(L, mt);
    if (lua_istable(L, -1)) {
        lua_pushliteral(L, "__disown");
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    if (!definesMetamethod(cls, "__tostring", 0)) {
        setFunction(L, mt, "__tostring", instanceToString);
    }
    if (!definesMetamethod(cls, "__eq", 0)) {
        lua_pushliteral(L, "__eq");
        pushSharedEqual(L);
        lua_rawset(L, mt);
    }
    // SWIG's proxies for inherited metamethods become ours.
    lua_pushnil(L);
    while (lua_next(L, mt) != 0) {
        // stack: mt, key, value
        if (lua_tocfunction(L, -1) == swigProxy) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            lua_pushvalue(L, -1);
            lua_pushvalue(L, mt);
            lua_pushcclosure(L, metamethodProxy, 2);
            lua_rawset(L, mt);
        } else {
            lua_pop(L, 1);
        }
    }
}

} // namespace

void finishModule(lua_State* L, swig_type_info** types, lua_CFunction immutableSetter, lua_CFunction metamethodProxySwig)
{
    const int module = lua_gettop(L);
    lua_checkstack(L, 10);
    for (int i = 0; types[i] != nullptr; ++i) {
        knownTypes().insert(types[i]);
        if (std::strcmp(types[i]->name, "_p_util__RefCount") == 0) {
            g_refCountType = types[i];
        } else if (std::strcmp(types[i]->name, "_p_util__WeakRef") == 0) {
            g_weakRefType = types[i];
        }
    }

    setFunction(L, LUA_GLOBALSINDEX, "swig_type", swigType);
    setFunction(L, LUA_GLOBALSINDEX, "swig_equals", swigEquals);
    finishNamespace(L, module, immutableSetter);

    lua_pushliteral(L, "SWIG");
    lua_rawget(L, LUA_REGISTRYINDEX);
    const int registry = lua_gettop(L);
    for (int i = 0; types[i] != nullptr; ++i) {
        auto* cls = static_cast<const swig_lua_class*>(types[i]->clientdata);
        if (cls == nullptr || !lua_istable(L, registry)) {
            continue;
        }
        lua_pushstring(L, cls->fqname);
        lua_rawget(L, registry);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        finishInstanceMetatable(L, cls, metamethodProxySwig, immutableSetter);
        const int instance = lua_gettop(L);
        // The class table of this module's own classes: SWIG links its metatable as ".static";
        // the table itself belongs there. Its flat module names take the table's closures.
        lua_pushstring(L, cls->name);
        lua_rawget(L, module);
        const int statics = lua_gettop(L);
        bool ownClass = false;
        if (lua_istable(L, statics) && lua_getmetatable(L, statics)) {
            lua_pushliteral(L, ".instance");
            lua_rawget(L, -2);
            ownClass = lua_rawequal(L, -1, instance) != 0;
            lua_pop(L, 2);
        }
        if (ownClass) {
            lua_pushliteral(L, ".static");
            lua_pushvalue(L, statics);
            lua_rawset(L, instance);
            finishNamespace(L, statics, immutableSetter);
            lua_pushnil(L);
            while (lua_next(L, statics) != 0) {
                // stack: ..., mt, static, key, value
                if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) {
                    const std::string flat = std::string(cls->name) + "_" + lua_tostring(L, -2);
                    lua_pushlstring(L, flat.data(), flat.size());
                    lua_rawget(L, module);
                    const bool present = lua_isfunction(L, -1);
                    lua_pop(L, 1);
                    if (present) {
                        lua_pushlstring(L, flat.data(), flat.size());
                        lua_pushvalue(L, -2);
                        lua_rawset(L, module);
                    }
                }
                lua_pop(L, 1);
            }
        }
        // The class table's metatable leads to the instances' one.
        if (lua_istable(L, statics) && lua_getmetatable(L, statics)) {
            protectMetatable(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
    }
    lua_settop(L, module);
}

// --- Finalizers -------------------------------------------------------------------------------

namespace {

// Registry key of the table of kept finalizers: metatable to its own "__gc".
char g_finalizersKey;

int restoreFinalizersProtected(lua_State* L)
{
    lua_pushlightuserdata(L, &g_finalizersKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        return 0;
    }
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // stack: finalizers, metatable, finalizer
        lua_pushliteral(L, "__gc");
        lua_insert(L, -2);
        lua_rawset(L, -3);
    }
    return 0;
}

} // namespace

void keepFinalizer(lua_State* L, int index)
{
    index = (index < 0 && index > LUA_REGISTRYINDEX) ? lua_gettop(L) + index + 1 : index;
    lua_pushlightuserdata(L, &g_finalizersKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &g_finalizersKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // stack: finalizers
    lua_pushvalue(L, index);
    lua_pushliteral(L, "__gc");
    lua_rawget(L, index);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

namespace {

// Registry key of the table of stand-ins: protected table to its stand-in.
char g_standInsKey;

void pushStandIns(lua_State* L)
{
    lua_pushlightuserdata(L, &g_standInsKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &g_standInsKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

// A stand-in's __index: the protected table's value (upvalue 1), or that value's stand-in; the
// bases' list, which SWIG reads itself, as a copy that lists the bases' stand-ins.
int standInIndex(lua_State* L)
{
    lua_settop(L, 2);
    const bool bases = lua_type(L, 2) == LUA_TSTRING && std::strcmp(lua_tostring(L, 2), ".bases") == 0;
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_istable(L, -1)) {
        return 1;
    }
    // stack: stand-in, value
    pushStandIns(L);
    if (bases) {
        lua_newtable(L);
        // stack: stand-in, value, stand-ins, copy
        for (int i = 1;; ++i) {
            lua_rawgeti(L, 2, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            lua_pushvalue(L, -1);
            lua_rawget(L, 3);
            if (!lua_isnil(L, -1)) {
                lua_replace(L, -2);
            } else {
                lua_pop(L, 1);
            }
            lua_rawseti(L, 4, i);
        }
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        return 1;
    }
    lua_pop(L, 2);
    return 1;
}

int standInNewIndex(lua_State* L)
{
    pushErrorText(L, "the metatables of wrapped objects and files cannot be changed");
    return lua_error(L);
}

} // namespace

void protectMetatable(lua_State* L, int index)
{
    index = (index < 0 && index > LUA_REGISTRYINDEX) ? lua_gettop(L) + index + 1 : index;
    pushStandIns(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const bool done = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (done) {
        lua_pop(L, 1);
        return;
    }
    // stack: stand-ins
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, index);
    lua_pushcclosure(L, standInIndex, 1);
    lua_rawset(L, -3);
    lua_pushliteral(L, "__newindex");
    lua_pushcfunction(L, standInNewIndex);
    lua_rawset(L, -3);
    lua_pushliteral(L, "__metatable");
    lua_pushboolean(L, 0);
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    // stack: stand-ins, stand-in
    lua_pushvalue(L, index);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_pushliteral(L, "__metatable");
    lua_insert(L, -2);
    lua_rawset(L, index);
    lua_pop(L, 1);
}

void restoreFinalizers(lua_State* L)
{
    if (lua_cpcall(L, restoreFinalizersProtected, nullptr) != 0) {
        lua_pop(L, 1);
    }
}

// --- Script references ------------------------------------------------------------------------

namespace {

// Registry keys: the references table at the first byte, its closer at the second.
char g_scriptReferencesKey[2];

// When the state closes, drops the references that scripts took and never dropped. Upvalue 1
// is the table of those references.
int releaseScriptReferences(lua_State* L)
{
    lua_pushnil(L);
    while (lua_next(L, lua_upvalueindex(1)) != 0) {
        // stack: key, count
        auto* object = static_cast<util::RefCount*>(lua_touserdata(L, -2));
        for (lua_Number count = lua_tonumber(L, -1); count > 0; --count) {
            util::release(object);
        }
        lua_pop(L, 1);
    }
    return 0;
}

// Pushes the table of references that scripts took by hand, per object address. A userdata kept
// in the registry beside it releases them when the state closes.
void pushScriptReferences(lua_State* L)
{
    lua_pushlightuserdata(L, &g_scriptReferencesKey[0]);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &g_scriptReferencesKey[0]);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
        // stack: references
        lua_newuserdata(L, 1);
        lua_newtable(L);
        lua_pushliteral(L, "__gc");
        lua_pushvalue(L, -4);
        lua_pushcclosure(L, releaseScriptReferences, 1);
        lua_rawset(L, -3);
        lua_setmetatable(L, -2);
        // stack: references, closer
        lua_pushlightuserdata(L, &g_scriptReferencesKey[1]);
        lua_insert(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

// Adds delta to the script's count for the object; false (nothing changed) when that would go
// below zero.
bool addScriptReferences(lua_State* L, util::RefCount* object, int delta)
{
    pushScriptReferences(L);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    const lua_Number count = lua_tonumber(L, -1) + delta;
    lua_pop(L, 1);
    if (count < 0) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushlightuserdata(L, object);
    if (count == 0) {
        lua_pushnil(L);
    } else {
        lua_pushnumber(L, count);
    }
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return true;
}

int raiseUnbalanced(lua_State* L, const char* function)
{
    pushErrorFormat(L, "Error in %s, the script holds no reference of its own on this object", function);
    return lua_error(L);
}

} // namespace

void scriptRetain(lua_State* L, util::RefCount* object)
{
    if (object == nullptr) {
        return;
    }
    addScriptReferences(L, object, 1);
    util::retain(object);
}

void scriptRelease(lua_State* L, util::RefCount* object)
{
    if (object == nullptr) {
        return;
    }
    if (!addScriptReferences(L, object, -1)) {
        raiseUnbalanced(L, "release");
        return;
    }
    util::release(object);
}

int32_t scriptDecrement(lua_State* L, util::RefCount* object)
{
    if (!addScriptReferences(L, object, -1)) {
        raiseUnbalanced(L, "RefCount::decrRef");
        return 0;
    }
    // A reference of the script's own and the wrapper's: this never drops the last one.
    return object->decrRef();
}

// --- Objects in use ---------------------------------------------------------------------------

void markInUse(lua_State* L, void* object, bool inUse)
{
    lua_pushlightuserdata(L, &g_inUseKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        if (!inUse) {
            return;
        }
        lua_newtable(L);
        lua_pushlightuserdata(L, &g_inUseKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    const lua_Number count = lua_tonumber(L, -1) + (inUse ? 1 : -1);
    lua_pop(L, 1);
    lua_pushlightuserdata(L, object);
    if (count > 0) {
        lua_pushnumber(L, count);
    } else {
        lua_pushnil(L);
    }
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// --- Lent objects -----------------------------------------------------------------------------

namespace {

// Registry keys: the table of lease scopes, and the metatable of kept-object holders.
char g_leaseScopesKey;
char g_keptMetatableKey;

// An object kept until its scope ends.
struct Kept {
    void* object;
    void (*release)(void*);
};

void releaseKept(Kept* kept)
{
    void* object = kept->object;
    kept->object = nullptr;
    if (object != nullptr && kept->release != nullptr) {
        kept->release(object);
    }
}

// A holder collected before its scope ended (the state closes) releases what it keeps.
int keptGc(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_objlen(L, 1) == sizeof(Kept)) {
        releaseKept(static_cast<Kept*>(lua_touserdata(L, 1)));
    }
    return 0;
}

// Pushes the table of scopes: field "n" is the depth, [d] the table of scope d (made when
// something is lent in it; scope 0 is the one outside every call).
void pushScopes(lua_State* L)
{
    lua_pushlightuserdata(L, &g_leaseScopesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, &g_leaseScopesKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

int scopeDepth(lua_State* L, int scopes)
{
    lua_getfield(L, scopes, "n");
    const int depth = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return depth > 0 ? depth : 0;
}

// Pushes the innermost scope's table, made when missing, with its lists "lent" (wrappers) and
// "kept" (holders by key).
void pushInnermostScope(lua_State* L)
{
    pushScopes(L);
    const int scopes = lua_gettop(L);
    const int depth = scopeDepth(L, scopes);
    lua_rawgeti(L, scopes, depth);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 2);
        lua_newtable(L);
        lua_setfield(L, -2, "lent");
        lua_newtable(L);
        lua_setfield(L, -2, "kept");
        lua_pushvalue(L, -1);
        lua_rawseti(L, scopes, depth);
    }
    lua_remove(L, scopes);
}

// Ends the scope whose table is at index: its wrappers expire (dropping the references they
// held), then what it kept is released, so no wrapper ever reaches a released object.
void endScope(lua_State* L, int scope)
{
    lua_getfield(L, scope, "lent");
    if (lua_istable(L, -1)) {
        const int count = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, -1, i);
            if (swig_lua_userdata* wrapper = toWrapper(L, -1)) {
                util::RefCount* held = wrapper->ptr != nullptr ? heldRefCount(wrapper) : nullptr;
                wrapper->ptr = nullptr;
                wrapper->own = EXPIRED;
                util::release(held);
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    lua_getfield(L, scope, "kept");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(Kept)) {
                releaseKept(static_cast<Kept*>(lua_touserdata(L, -1)));
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

int beginScopeProtected(lua_State* L)
{
    pushScopes(L);
    lua_pushinteger(L, scopeDepth(L, -1) + 1);
    lua_setfield(L, -2, "n");
    return 0;
}

int endScopeProtected(lua_State* L)
{
    pushScopes(L);
    const int scopes = lua_gettop(L);
    const int depth = scopeDepth(L, scopes);
    if (depth == 0) {
        return 0;
    }
    lua_rawgeti(L, scopes, depth);
    if (lua_istable(L, -1)) {
        endScope(L, lua_gettop(L));
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, scopes, depth);
    lua_pushinteger(L, depth - 1);
    lua_setfield(L, scopes, "n");
    return 0;
}

} // namespace

// Both run protected: a failure (out of memory) leaves the scope open, so that what it lent
// stays valid and is released when the state closes.
void beginLeaseScope(lua_State* L)
{
    if (lua_cpcall(L, beginScopeProtected, nullptr) != 0) {
        lua_pop(L, 1);
    }
}

void endLeaseScope(lua_State* L)
{
    if (lua_cpcall(L, endScopeProtected, nullptr) != 0) {
        lua_pop(L, 1);
    }
}

void pushLent(lua_State* L, void* object, swig_type_info* type)
{
    if (object == nullptr) {
        lua_pushnil(L);
        return;
    }
    pushInnermostScope(L);
    lua_getfield(L, -1, "lent");
    pushPointer(L, object, type, 0);
    toWrapper(L, -1)->own |= LENT;
    // stack: scope, lent, wrapper
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, static_cast<int>(lua_objlen(L, -3)) + 1);
    lua_replace(L, -3);
    lua_pop(L, 1);
}

void** keepForScope(lua_State* L, const void* key, void (*release)(void*))
{
    pushInnermostScope(L);
    lua_getfield(L, -1, "kept");
    lua_pushlightuserdata(L, const_cast<void*>(key));
    auto* kept = static_cast<Kept*>(lua_newuserdata(L, sizeof(Kept)));
    kept->object = nullptr;
    kept->release = release;
    lua_pushlightuserdata(L, &g_keptMetatableKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushcfunction(L, keptGc);
        lua_setfield(L, -2, "__gc");
        lua_pushlightuserdata(L, &g_keptMetatableKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_setmetatable(L, -2);
    // stack: scope, kept, key, holder
    lua_rawset(L, -3);
    lua_pop(L, 2);
    return &kept->object;
}

void* findKeptForScope(lua_State* L, const void* key)
{
    pushScopes(L);
    lua_rawgeti(L, -1, scopeDepth(L, -1));
    void* object = nullptr;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "kept");
        if (lua_istable(L, -1)) {
            lua_pushlightuserdata(L, const_cast<void*>(key));
            lua_rawget(L, -2);
            if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(Kept)) {
                object = static_cast<Kept*>(lua_touserdata(L, -1))->object;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return object;
}

bool isLent(lua_State* L, int index)
{
    const swig_lua_userdata* wrapper = toWrapper(L, index);
    return wrapper != nullptr && (wrapper->own & (LENT | EXPIRED)) != 0;
}

int ownership(lua_State* L, int index)
{
    const swig_lua_userdata* wrapper = toWrapper(L, index);
    return wrapper != nullptr ? wrapper->own : 0;
}

bool isPointerArgument(lua_State* L, int index, swig_type_info* type)
{
    if (!lua_isuserdata(L, index) && !lua_isnil(L, index)) {
        return false;
    }
    void* pointer = nullptr;
    if (SWIG_IsOK(convertPointer(L, index, &pointer, type, 0))) {
        return true;
    }
    const swig_lua_userdata* wrapper = toWrapper(L, index);
    return wrapper != nullptr && (wrapper->own & EXPIRED) != 0 && SWIG_TypeCheckStruct(wrapper->type, type) != nullptr;
}

void pushArgumentError(lua_State* L, const char* function, int argument, const char* expected)
{
    const swig_lua_userdata* wrapper = toWrapper(L, argument);
    if (wrapper != nullptr && (wrapper->own & EXPIRED) != 0) {
        pushErrorFormat(L,
                        "Error in %s (arg %d), this '%s' is no longer valid: it was lent to the script only for "
                        "the call that handed it out, which has returned",
                        function, argument, wrapper->type->str);
        return;
    }
    pushErrorFormat(L, "Error in %s (arg %d), expected '%s' got '%s'", function, argument, expected,
                    typeName(L, argument));
}

} // namespace bindings
