# Lua 5.1 from Debian's source package (unpacked into deps/lua5.1 by scripts/setup.sh), compiled
# into a static, position-independent library whose symbols stay hidden in the module: a host
# process may export a Lua of its own, which must never take our calls.
set(LUA_SOURCE_DIR ${PROJECT_SOURCE_DIR}/deps/lua5.1)
if(NOT EXISTS ${LUA_SOURCE_DIR}/src/lapi.c OR NOT EXISTS ${LUA_SOURCE_DIR}/etc/lua.hpp)
  message(FATAL_ERROR "Lua 5.1 source not found in ${LUA_SOURCE_DIR}: run scripts/setup.sh")
endif()

# The library's sources: everything but the interpreter, the compiler and its listing.
set(lua_names lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
  lstring ltable ltm lundump lvm lzio lauxlib lbaselib ldblib liolib lmathlib loslib ltablib
  lstrlib loadlib linit)
list(TRANSFORM lua_names PREPEND ${LUA_SOURCE_DIR}/src/ OUTPUT_VARIABLE lua_sources)
list(TRANSFORM lua_sources APPEND .c)

# Debian's luaconf.h takes the multiarch folder of its C module path from a header that Debian's
# build writes; every unit that includes Lua needs it, so the folder goes with the target.
set(lua_generated ${PROJECT_BINARY_DIR}/deps/lua5.1)
set(lua_multiarch ${CMAKE_LIBRARY_ARCHITECTURE})
if(NOT lua_multiarch)
  set(lua_multiarch ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
endif()
file(CONFIGURE OUTPUT ${lua_generated}/lua5.1-deb-multiarch.h CONTENT
  "#ifndef _LUA_DEB_MULTIARCH_\n#define _LUA_DEB_MULTIARCH_\n#define DEB_HOST_MULTIARCH \"${lua_multiarch}\"\n#endif\n")

add_library(lua5.1 STATIC ${lua_sources})
set_target_properties(lua5.1 PROPERTIES
  POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_definitions(lua5.1 PRIVATE LUA_USE_LINUX)
# Not our code: its warnings are its own, and it relies on what C leaves undefined (out-of-range
# numbers cast to integers), so the undefined-behaviour checks stay out of it; the address and
# thread checks stay in.
target_compile_options(lua5.1 PRIVATE -w -fno-sanitize=undefined)
target_include_directories(lua5.1 SYSTEM PUBLIC ${LUA_SOURCE_DIR}/src ${LUA_SOURCE_DIR}/etc
  ${lua_generated})
target_link_libraries(lua5.1 PRIVATE ${CMAKE_DL_LIBS} m)
