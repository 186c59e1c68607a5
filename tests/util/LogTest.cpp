#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "util/Log.h"

namespace {

std::mutex g_linesMutex;
std::vector<std::string> g_lines;

void capture(int32_t, const char* text, size_t length)
{
    std::lock_guard<std::mutex> lock(g_linesMutex);
    g_lines.emplace_back(text, length);
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_lines.clear();
        m_previousSink = util::Log::setSink(capture);
        m_previousLevel = util::Log::getReportingLevel();
    }
    void TearDown() override
    {
        util::Log::setSink(m_previousSink);
        util::Log::setReportingLevel(m_previousLevel);
    }
    util::Log::Sink m_previousSink = nullptr;
    int32_t m_previousLevel = 0;
};

TEST_F(LogTest, ReportingLevelIsTwoAtLoad)
{
    EXPECT_EQ(m_previousLevel, util::LOG_LEVEL_INFO);
}

TEST_F(LogTest, LineFormatPerLevel)
{
    struct Case {
        int32_t level;
        const char* text;
        const char* tabs;
    };
    const Case cases[] = {
        {-1, "ERROR", ""},  {0, "ERROR", ""},   {1, "WARNING", ""},        {2, "INFO", ""},
        {3, "DEBUG", ""},   {4, "DEBUG", "\t"}, {7, "DEBUG", "\t\t\t\t"}, {9, "ERROR", "\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g_lines.clear();
        util::Log(c.level).getOutputStream() << "Reader: value " << 1.5 << " (" << 42 << ").";
        ASSERT_EQ(g_lines.size(), 1u);
        const std::regex form(std::string("- ") + c.text + " [0-2][0-9]:[0-5][0-9]:[0-6][0-9]: " + c.tabs +
                              "Reader: value 1\\.5 \\(42\\)\\.\n");
        EXPECT_TRUE(std::regex_match(g_lines[0], form)) << g_lines[0];
    }
}

TEST_F(LogTest, ReportingLevelFilters)
{
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    util::Log::log(util::LOG_LEVEL_INFO, "hidden");
    UTIL_LOG(util::LOG_LEVEL_INFO) << "hidden too";
    EXPECT_TRUE(g_lines.empty());

    util::Log::log(util::LOG_LEVEL_WARNING, "shown");
    UTIL_LOG(util::LOG_LEVEL_ERROR) << "shown too";
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0].substr(0, 9), "- WARNING");
    EXPECT_EQ(g_lines[0].substr(g_lines[0].size() - 6), "shown\n");
    EXPECT_EQ(g_lines[1].substr(0, 7), "- ERROR");
}

TEST_F(LogTest, SuppressedLineIsNeverBuilt)
{
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    int evaluated = 0;
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << ++evaluated;
    EXPECT_EQ(evaluated, 0);
}

TEST_F(LogTest, SetFileDoesNotRedirectLines)
{
    FILE* previous = util::Log::getFile();
    FILE* file = ::tmpfile();
    ASSERT_NE(file, nullptr);
    util::Log::setFile(file);
    util::Log::log(util::LOG_LEVEL_WARNING, "to the sink");
    util::Log::setFile(previous);
    EXPECT_EQ(::ftell(file), 0);
    ::fclose(file);
    EXPECT_EQ(g_lines.size(), 1u);
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole)
{
    constexpr int THREADS = 6;
    constexpr int LINES = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) {
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "thread " << t << " line " << i;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(g_lines.size(), static_cast<size_t>(THREADS * LINES));
    const std::regex form("- WARNING [0-9:]{8}: thread [0-9]+ line [0-9]+\n");
    for (const std::string& line : g_lines) {
        ASSERT_TRUE(std::regex_match(line, form)) << line;
    }
}

} // namespace

namespace {

TEST(LogSystemSink, DefaultSinkWritesTheLineToStandardError)
{
    ::testing::internal::CaptureStderr();
    util::Log::log(util::LOG_LEVEL_WARNING, "Sink: reached standard error.");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(err, std::regex("- WARNING [0-9:]{8}: Sink: reached standard error\\.\n"))) << err;
}

} // namespace
