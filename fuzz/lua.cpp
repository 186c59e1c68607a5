// Arbitrary Lua text run against the util, plg and ui script modules, in a state limited to 64 MiB
// and half a second per run, without io, os, print, the util functions that reach the network,
// the browser, files or folders, and the ui classes that make states, read fonts or images
// from files or start display-link threads; the global "panel" is a windowless panel whose
// graphics scripts are lent.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bindings/modules.h"
#include "bindings/state.h"
#include "ui/graphics/MeasuringGraphics.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Ref.h"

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

// The same for ui.
const char* const UI_UNSAFE[][2] = {
    {"Document", nullptr}, {"Font_createFont", "Font"}, {"VideoTimer_create", "VideoTimer"},
    {"ImageReader_createImageReader", "ImageReader"},
};

// The global "panel": a windowless panel with a graphics, so that scripts are lent graphics.
class FuzzPanel : public ui::NativePanel {
public:
    ui::Graphics* getGraphics() const override { return const_cast<ui::MeasuringGraphics*>(&m_graphics); }
    ui::Graphics* getGraphics() override { return &m_graphics; }

private:
    ui::MeasuringGraphics m_graphics{ui::GraphicsConfiguration()};
};

void removeFunctions(lua_State* L, const char* module, const char* const (*entries)[2], size_t count)
{
    lua_getglobal(L, module);
    for (size_t i = 0; i < count; ++i) {
        // stack: module
        const char* name = entries[i][0];
        lua_pushnil(L);
        lua_setfield(L, -2, name);
        if (entries[i][1] != nullptr) {
            lua_getfield(L, -1, entries[i][1]);
            lua_pushnil(L);
            lua_setfield(L, -2, name + std::strlen(entries[i][1]) + 1);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}

} // namespace

extern "C" int luaopen_ui(lua_State* L);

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
    bindings::openModule(L, luaopen_ui);
    removeFunctions(L, "util", UNSAFE, sizeof(UNSAFE) / sizeof(UNSAFE[0]));
    removeFunctions(L, "ui", UI_UNSAFE, sizeof(UI_UNSAFE) / sizeof(UI_UNSAFE[0]));
    const auto panel = util::Ref<FuzzPanel>::adopt(new FuzzPanel());
    bindings::bindGlobal(L, "panel", bindings::findClassTypeName(L, "ui::NativePanel"), panel.get());
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(data), size, "=fuzz") == 0) {
        bindings::protectedCall(L, 0, 0, 0.5);
    } else {
        lua_pop(L, 1);
    }
    bindings::closeState(L);
    return 0;
}
