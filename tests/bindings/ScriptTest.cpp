// Runs each Lua test script against the util and plg modules. A script fails by raising an error.

#include <fstream>
#include <sstream>

#include "ScriptFixture.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LuaScript : public ScriptFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LuaScript, Passes)
{
    // Built by appending: GCC 12's Release -Warray-bounds misreads `std::string(...) + "..."`.
    const std::string dir = SCRIPT_DIR;
    std::string path = dir;
    path += "/";
    path += GetParam();
    std::string prelude = dir;
    prelude += "/prelude.lua";
    ASSERT_TRUE(run(readFile(prelude), "=prelude")) << lastMessage();
    std::string name = "=";
    name += GetParam();
    EXPECT_TRUE(run(readFile(path), name.c_str())) << lastMessage();
}

INSTANTIATE_TEST_SUITE_P(Scripts, LuaScript,
                         ::testing::Values("names.lua", "errors.lua", "ownership.lua", "conversions.lua", "probe.lua"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
