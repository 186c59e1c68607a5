#pragma once

#include <lua.hpp>

// The opening functions of the script modules, generated from src/bindings. Each pushes the
// globals table and the module table and answers 1; open them with bindings::openModule, which
// leaves the stack as found. Open util before plg: plg's classes derive from util's.
extern "C" {
int luaopen_util(lua_State* L);
int luaopen_plg(lua_State* L);
}
