#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/modules.h"
#include "bindings/state.h"
#include "util/Log.h"

// The test module over toolkit-shaped classes.
extern "C" int luaopen_probe(lua_State* L);

// A Lua state with the standard libraries, the util and plg modules and the test module, and the log lines
// written meanwhile.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_lines.clear();
        m_previousSink = util::Log::setSink(&ScriptFixture::capture);
        L = bindings::newState();
        ASSERT_NE(L, nullptr);
        ASSERT_TRUE(bindings::openStandardLibraries(L));
        ASSERT_TRUE(bindings::openModule(L, luaopen_util));
        ASSERT_TRUE(bindings::openModule(L, luaopen_plg));
        ASSERT_TRUE(bindings::openModule(L, luaopen_probe));
        ASSERT_EQ(lua_gettop(L), 0);
    }

    void TearDown() override
    {
        bindings::closeState(L);
        util::Log::setSink(m_previousSink);
    }

    // Runs the chunk under the name; true when it ran without error (errors are logged).
    bool run(const std::string& chunk, const char* name = "=test")
    {
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name) != 0) {
            bindings::reportError(L);
            return false;
        }
        return bindings::protectedCall(L, 0, 0);
    }

    static void capture(int32_t, const char* text, size_t length) { s_lines.emplace_back(text, length); }

    // The last log line's message, without its header and line feed.
    static std::string lastMessage()
    {
        if (s_lines.empty()) {
            return "";
        }
        std::string line = s_lines.back();
        const size_t colon = line.find(": ");
        line = colon == std::string::npos ? line : line.substr(colon + 2);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\t')) {
            line.pop_back();
        }
        return line;
    }

    lua_State* L = nullptr;
    util::Log::Sink m_previousSink = nullptr;
    static inline std::vector<std::string> s_lines;
};
