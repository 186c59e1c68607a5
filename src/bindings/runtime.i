/* Shared by every script module: our run-time hooks over SWIG's Lua run time, and the typemaps
   that make argument conversion safe. Included first by each module's interface file. */

%{
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "bindings/runtime.h"
#include "bindings/state.h"
%}

/* After SWIG's run time: its conversions, pushes and error texts go through ours, which check
   foreign userdata, keep reference counts and give errors the script position. */
%runtime %{
#undef SWIG_ConvertPtr
#define SWIG_ConvertPtr(L, idx, ptr, type, flags) bindings::convertPointer(L, idx, ptr, type, flags)
#undef SWIG_NewPointerObj
#define SWIG_NewPointerObj(L, ptr, type, owner) bindings::pushPointer(L, (void*)(ptr), type, owner)
#undef SWIG_MustGetPtr
#define SWIG_MustGetPtr(L, idx, type, flags, argnum, fnname) bindings::mustGetPointer(L, idx, type, flags, argnum, fnname)
#define SWIG_Lua_pusherrstring bindings::pushErrorText
#define SWIG_Lua_pushferrstring bindings::pushErrorFormat
#define SWIG_Lua_typename bindings::typeName
/* Every wrapper starts by counting its arguments: there it also stops a script whose call has
   passed its time limit, before the function runs. */
#undef SWIG_check_num_args
#define SWIG_check_num_args(func_name, a, b) \
  if (lua_gettop(L) < a || lua_gettop(L) > b) { \
    SWIG_Lua_pushferrstring(L, "Error in %s expected %d..%d args, got %d", func_name, a, b, lua_gettop(L)); \
    goto fail; \
  } \
  if (bindings::pushStopWhenPastLimit(L)) goto fail;
#undef SWIG_fail_arg
#define SWIG_fail_arg(func_name, argnum, type) \
  { bindings::pushArgumentError(L, func_name, argnum, type); goto fail; }
%}

/* Replaces SWIG's metamethods and namespace handlers, which trust their arguments, with ours,
   and gives static functions one closure under both of their names. */
%init %{
  bindings::finishModule(L, swig_types, SWIG_Lua_set_immutable, SWIG_Lua_resolve_metamethod);
%}

/* No exception leaves a wrapper: Lua's frames in between are C. An allocation that fails
   becomes a Lua error. */
%exception {
  try {
    $action
  } catch (const std::bad_alloc&) {
    SWIG_Lua_pusherrstring(L, "not enough memory");
    SWIG_fail;
  } catch (const std::exception& e) {
    SWIG_Lua_pushferrstring(L, "%s", e.what());
    SWIG_fail;
  }
}

/* Numbers: NaN, infinities and values beyond 64 bits are refused; others wrap to the width. */
%define BINDINGS_INTEGER(TYPE, UNSIGNED)
%typemap(in, checkfn="lua_isnumber") TYPE
%{ if (!bindings::toInteger(L, $input, UNSIGNED, &$1)) SWIG_fail; %}
%typemap(in, checkfn="lua_isnumber") const TYPE& ($*1_ltype temp)
%{ if (!bindings::toInteger(L, $input, UNSIGNED, &temp)) SWIG_fail; $1 = &temp; %}
%enddef
BINDINGS_INTEGER(int, false)
BINDINGS_INTEGER(short, false)
BINDINGS_INTEGER(long, false)
BINDINGS_INTEGER(long long, false)
BINDINGS_INTEGER(signed char, false)
BINDINGS_INTEGER(unsigned int, true)
BINDINGS_INTEGER(unsigned short, true)
BINDINGS_INTEGER(unsigned long, true)
BINDINGS_INTEGER(unsigned long long, true)
BINDINGS_INTEGER(unsigned char, true)
BINDINGS_INTEGER(size_t, true)

%typemap(in, checkfn="lua_isnumber") enum SWIGTYPE (long long temp)
%{ if (!bindings::toInteger(L, $input, false, &temp)) SWIG_fail; $1 = ($1_ltype)(int)temp; %}
%typemap(in, checkfn="lua_isnumber") const enum SWIGTYPE& ($basetype temp, long long value)
%{ if (!bindings::toInteger(L, $input, false, &value)) SWIG_fail; temp = ($basetype)(int)value; $1 = &temp; %}

/* A long text handed to the system may be copied into memory that Lua's collector does not see:
   the collector is told, so that the wrappers of objects holding such copies are collected in
   step with them. */
%typemap(freearg) const char*, char* %{ bindings::notePressure(L, $argnum); %}

/* A character needs a text: nil has no first character. */
%typemap(in, checkfn="lua_isstring") char
%{ $1 = lua_tostring(L, $input)[0]; %}
%typemap(in, checkfn="lua_isstring") const char& (char temp)
%{ temp = lua_tostring(L, $input)[0]; $1 = &temp; %}
%typecheck(SWIG_TYPECHECK_CHAR) char, const char&
%{ $1 = lua_isstring(L, $input) && lua_objlen(L, $input) == 1; %}

/* The object of a method, and objects passed by reference or by value, must exist. */
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE* self
%{ if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, SWIG_POINTER_NO_NULL))) {
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  } %}
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE&
%{ if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, SWIG_POINTER_NO_NULL | $disown))) {
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  } %}
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE ($&ltype argp)
%{ if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&argp, $&descriptor, SWIG_POINTER_NO_NULL))) {
    SWIG_fail_ptr("$symname", $argnum, $&descriptor);
  }
  $1 = *argp; %}

/* An array (the enumeration arrays' setters copy from it) must exist. */
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE [ANY]
%{ if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&$1, $descriptor, SWIG_POINTER_NO_NULL))) {
    SWIG_fail_ptr("$symname", $argnum, $descriptor);
  } %}

/* An untyped pointer takes nil, a light userdata or an untyped pointer the system handed out,
   never the address of a typed object, which a function would then overwrite or overread. */
%typemap(in, checkfn="SWIG_isptrtype") void*, const void*
%{ $1 = ($1_ltype)bindings::toUntypedPointer(L, $input, $argnum, "$symname"); %}

/* Texts made for the caller are freed once pushed. */
%typemap(newfree) char* "std::free($1);"

/* Wide texts travel as UTF-8 strings. */
%typemap(in, checkfn="SWIG_lua_isnilstring", fragment="SWIG_lua_isnilstring") wchar_t*, const wchar_t*
%{ $1 = bindings::toWide(L, $input); %}
%typemap(freearg) wchar_t*, const wchar_t* "std::free($1);"
%typemap(out) wchar_t*, const wchar_t* %{ bindings::pushWide(L, $1); SWIG_arg++; %}
%typemap(newfree) wchar_t* "std::free($1);"
%typemap(in, checkfn="lua_isstring") wchar_t
%{ $1 = bindings::toWideCharacter(L, $input); %}
%typemap(out) wchar_t %{ { wchar_t text[2] = {$1, 0}; bindings::pushWide(L, text); SWIG_arg++; } %}
%typecheck(SWIG_TYPECHECK_CHAR) wchar_t
%{ $1 = lua_isstring(L, $input) && bindings::isOneCharacter(L, $input); %}
%typecheck(SWIG_TYPECHECK_STRING, fragment="SWIG_lua_isnilstring") wchar_t*, const wchar_t*
%{ $1 = SWIG_lua_isnilstring(L, $input); %}
