// Arbitrary Lua text run against the util and plg script modules, in a state limited to 64 MiB
// and half a second per run, without io, os, print and the util functions that reach the
// network, the browser, files or folders.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bindings/modules.h"
#include "bindings/state.h"

namespace {

int ignore(lua_State*)
{
    return 0;
}

// Functions that reach outside the process or block: the network, the browser, files, folders
// and the log file. Each also has its class-table name where it is a static method.
const char* const UNSAFE[][2] = {
    {"launch_browser", nullptr}, {"get_url_contents", nullptr}, {"create_directory", nullptr},
    {"get_temp_file_name", nullptr}, {"get_user_application_data_path", nullptr}, {"get_file_contents", nullptr},
    {"FileWriter_open", "FileWriter"}, {"FileReader_open", "FileReader"}, {"PropertyReader_parse", "PropertyReader"},
    {"IffReader_parse", "IffReader"}, {"Log_setFile", "Log"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lua_State* L = bindings::newState(size_t(64) << 20);
    if (L == nullptr) {
        return 0;
    }
    bindings::openStandardLibraries(L);
    // No files, processes or clocks of the host: io and os stay closed.
    lua_pushnil(L);
    lua_setglobal(L, "io");
    lua_pushnil(L);
    lua_setglobal(L, "os");
    bindings::openModule(L, luaopen_util);
    bindings::openModule(L, luaopen_plg);
    lua_pushcfunction(L, ignore);
    lua_setglobal(L, "print");
    lua_getglobal(L, "util");
    for (const auto& entry : UNSAFE) {
        // stack: util
        const char* name = entry[0];
        lua_pushnil(L);
        lua_setfield(L, -2, name);
        if (entry[1] != nullptr) {
            lua_getfield(L, -1, entry[1]);
            lua_pushnil(L);
            lua_setfield(L, -2, name + std::strlen(entry[1]) + 1);
            lua_pop(L, 1);
        }
    }
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(data), size, "=fuzz") == 0) {
        bindings::protectedCall(L, 0, 0, 0.5);
    } else {
        lua_pop(L, 1);
    }
    bindings::closeState(L);
    return 0;
}
