#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "TreeHarness.h"
#include "platform/ManualClock.h"
#include "platform/RunLoop.h"
#include "ui/document/Document.h"
#include "util/Log.h"

// A document over a headless test panel, a run loop on a manual clock for its timers, and the
// log lines written meanwhile. The harness outlives the document, which holds its root.
class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_lines.clear();
        m_previousSink = util::Log::setSink(&DocumentFixture::capture);
        document = std::make_unique<ui::Document>(ui::NATIVE_PEER_TYPE_NSVIEW, &harness.root());
        ASSERT_NE(document->getState(), nullptr);
    }

    void TearDown() override
    {
        document.reset();
        util::Log::setSink(m_previousSink);
    }

    // Runs the chunk; a failing chunk fails the test with its logged error.
    void run(const std::string& chunk)
    {
        const size_t before = s_lines.size();
        EXPECT_TRUE(document->runScript(chunk.c_str())) << (s_lines.size() > before ? s_lines.back() : chunk);
    }

    // Runs a test script after the binding tests' prelude; the script fails by raising an error.
    void runFile(const std::string& name)
    {
        std::string prelude = VANTOR_SOURCE_DIR;
        prelude += "/tests/bindings/scripts/prelude.lua";
        ASSERT_TRUE(document->runScriptFromFile(prelude.c_str())) << lastMessage();
        std::string script = SCRIPT_DIR;
        script += "/";
        script += name;
        EXPECT_TRUE(document->runScriptFromFile(script.c_str())) << lastMessage();
    }

    // The number of a global, or -1 when it is no number.
    double number(const char* name)
    {
        lua_State* L = document->getState();
        lua_getglobal(L, name);
        const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1.0;
        lua_pop(L, 1);
        return value;
    }

    void runAt(double time)
    {
        clock.setTime(time);
        loop.runDue();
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

    static size_t countLines(const std::string& part)
    {
        size_t n = 0;
        for (const std::string& line : s_lines) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    platform::ManualClock clock;
    platform::RunLoop loop{&clock};
    test::TreeHarness harness;
    std::unique_ptr<ui::Document> document;
    util::Log::Sink m_previousSink = nullptr;
    static inline std::vector<std::string> s_lines;
};
