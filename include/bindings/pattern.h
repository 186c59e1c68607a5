#pragma once

#include <lua.hpp>

// Lua 5.1's pattern functions, bounded. Main thread.
namespace bindings {

// How deep the matcher may recurse (one level per choice: an optional item, a repetition, a
// capture); beyond it a call raises "pattern too complex".
constexpr int MAX_PATTERN_DEPTH = 200;
// How many steps one call may take: this many, plus the per-byte allowance for each byte of the
// subject; beyond it a call raises "pattern too complex".
constexpr unsigned long MAX_PATTERN_STEPS = 10'000'000;
constexpr unsigned long PATTERN_STEPS_PER_BYTE = 100;

// Replaces find, match, gmatch and gsub (and gfind where it is gmatch) in the global string
// table with functions of the same results that stop at the limits above and at the running
// protected call's time limit (state.h). Call through lua_cpcall after the string library is
// open.
int openPatterns(lua_State* L);

} // namespace bindings
