/*
 * Checks the log's line format, level filter and behaviour under threads through a replaced sink,
 * then its default output on standard error, where repeated lines are held back and summarised.
 * LogTest gathers lines in g_lines by way of capture, while SystemLogTest selects the default
 * output with a null sink and reads the captured standard error. The sink and the level outlive a
 * test, so the fixtures put back what they change. The tests of repeats depend on real time:
 * bursts must fit into one second, and sleeps of 1050 ms step past it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "util/Log.h"
#include "util/LogRepeats.h"

namespace {

// Whether the line is "- LEVEL HH:MM:SS: " + tabs + message + line feed.
bool isLogLine(const std::string& line, const std::string& level, const std::string& tabs, const std::string& message)
{
    const std::string head = "- " + level + " ";
    // The length test guarantees the eight characters of the clock, so the substr calls below stay
    // within the line.
    if (line.compare(0, head.size(), head) != 0 || line.size() < head.size() + 8) {
        return false;
    }
    const std::string clock = line.substr(head.size(), 8);
    for (size_t i = 0; i < clock.size(); ++i) {
        // The time is unknown to the test, so only its shape is checked: colons at 2 and 5, digits
        // elsewhere, as in 12:34:56.
        const bool colon = i == 2 || i == 5;
        if (colon ? clock[i] != ':' : (clock[i] < '0' || clock[i] > '9')) {
            return false;
        }
    }
    return line.substr(head.size() + 8) == ": " + tabs + message + "\n";
}

// Guards g_lines while several threads log. The tests themselves read the vector without it, which
// is sound only when no other thread is logging, as after the joins below.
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
        // g_lines is global and still holds the lines of an earlier test, so it is emptied before
        // the sink starts to fill it.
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
    // SetUp read this value before the test body ran. It is the level at load only as long as
    // tests run earlier in the same process restore what they set.
    EXPECT_EQ(m_previousLevel, util::LOG_LEVEL_INFO);
}

TEST_F(LogTest, LineFormatPerLevel)
{
    struct Case {
        int32_t level;
        const char* text;
        const char* tabs;
    };
    // There is one tab for each level above 3: 4 gives one, 7 gives four and 9 gives six. The
    // values -1 and 9 show that a level without a name of its own is written as ERROR.
    const Case cases[] = {
        {-1, "ERROR", ""},  {0, "ERROR", ""},   {1, "WARNING", ""},        {2, "INFO", ""},
        {3, "DEBUG", ""},   {4, "DEBUG", "\t"}, {7, "DEBUG", "\t\t\t\t"}, {9, "ERROR", "\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g_lines.clear();
        // The temporary Log writes its line when it is destroyed at the end of this statement, so
        // g_lines can be checked right after. Used directly, it is not filtered: levels above the
        // reporting level appear too, unlike with log or UTIL_LOG.
        util::Log(c.level).getOutputStream() << "Reader: value " << 1.5 << " (" << 42 << ").";
        ASSERT_EQ(g_lines.size(), 1u);
        EXPECT_TRUE(isLogLine(g_lines[0], c.text, c.tabs, "Reader: value 1.5 (42).")) << g_lines[0];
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
    // Six characters: the five of "shown" and the line feed.
    EXPECT_EQ(g_lines[0].substr(g_lines[0].size() - 6), "shown\n");
    EXPECT_EQ(g_lines[1].substr(0, 7), "- ERROR");
}

TEST_F(LogTest, SuppressedLineIsNeverBuilt)
{
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    int evaluated = 0;
    // The macro skips the whole stream expression when the level is suppressed, so the increment
    // does not run. Code must not rely on side effects inside a log statement.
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
    // The former file is put back before this one is closed, so the log does not keep a closed
    // FILE.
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
        // t is captured by value, because the loop changes it while the threads are already
        // running.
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
    // The next index expected from each thread. Lines of different threads may mix freely, but
    // those of one thread must arrive in order.
    std::vector<int> nextLine(THREADS, 0);
    for (const std::string& line : g_lines) {
        int thread = -1;
        int index = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + line.find("thread"), "thread %d line %d", &thread, &index), 2) << line;
        ASSERT_TRUE(thread >= 0 && thread < THREADS) << line;
        // The message is rebuilt from the parsed numbers and compared in full, so a line with a
        // piece of another in it fails even if sscanf accepted its start.
        ASSERT_TRUE(isLogLine(line, "WARNING", "", "thread " + std::to_string(thread) + " line " + std::to_string(index)))
            << line;
        // Together with the total of 1200 lines, this rules out a lost, doubled or reordered line.
        EXPECT_EQ(index, nextLine[static_cast<size_t>(thread)]++);
    }
}

} // namespace

namespace {

// Uses no fixture, so the sink is the one in force at load, which the fixtures of other tests put
// back after use.
TEST(LogSystemSink, DefaultSinkWritesTheLineToStandardError)
{
    ::testing::internal::CaptureStderr();
    util::Log::log(util::LOG_LEVEL_WARNING, "Sink: reached standard error.");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(isLogLine(err, "WARNING", "", "Sink: reached standard error.")) << err;
}

} // namespace

namespace {

// The system log's lines written meanwhile (standard error; syslog gets the same), one a line.
class SystemLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousSink = util::Log::setSink(nullptr);
        // Writes out counts left by earlier tests before the capture begins, so that their
        // summaries do not turn up among this test's lines.
        util::flushRepeatedLogLines();
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        // A capture may be ended only once; after stop() there is none left to end.
        if (m_capturing) {
            ::testing::internal::GetCapturedStderr();
        }
        util::Log::setSink(m_previousSink);
    }
    // The lines written since the last call.
    std::vector<std::string> lines()
    {
        // Fetching the text ends the capture, so a new one is started before returning, and the
        // next call sees only later lines.
        const std::string text = ::testing::internal::GetCapturedStderr();
        std::vector<std::string> result;
        size_t start = 0;
        // The line feed stays on the line because isLogLine expects it. Text after the last line
        // feed is dropped.
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            result.push_back(text.substr(start, end + 1 - start));
            start = end + 1;
        }
        ::testing::internal::CaptureStderr();
        return result;
    }
    // For a test that installs its own sink and has no further use for standard error.
    void stop()
    {
        m_capturing = false;
        ::testing::internal::GetCapturedStderr();
    }

    util::Log::Sink m_previousSink = nullptr;
    bool m_capturing = true;
};

TEST_F(SystemLogTest, ALineRepeatedWithinASecondIsWrittenOnceThenSummarisedBeforeTheNextOtherLine)
{
    // The first line is written at once; the other 99 are only counted and leave no trace in the
    // output yet.
    for (int i = 0; i < 100; ++i) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Timer: tick failed.";
    }
    std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(isLogLine(written[0], "WARNING", "", "Timer: tick failed.")) << written[0];
    // The same text at another level is another line.
    util::Log::log(util::LOG_LEVEL_INFO, "Timer: tick failed.");
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Reader: done.";
    written = lines();
    ASSERT_EQ(written.size(), 3u);
    // The summary comes before the line that triggered it and keeps the level of the repeated one:
    // 1 written + 99 counted = 100.
    EXPECT_TRUE(isLogLine(written[0], "WARNING", "", "Timer: tick failed. (repeated 99 times)")) << written[0];
    EXPECT_TRUE(isLogLine(written[1], "INFO", "", "Timer: tick failed.")) << written[1];
    EXPECT_TRUE(isLogLine(written[2], "WARNING", "", "Reader: done.")) << written[2];
    // The summary has used up the count and the two later lines came once each, so a flush has
    // nothing to write.
    util::flushRepeatedLogLines();
    EXPECT_TRUE(lines().empty());
}

TEST_F(SystemLogTest, LinesRepeatingSideBySideAreSummarisedOnceASecondEach)
{
    // A timer's eight readings, twenty times in well under a second.
    const auto readAll = [] {
        for (int id = 1024; id < 1032; ++id) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Delegate: no plug-in for property " << id << ".";
        }
    };
    // 160 calls give eight lines. The readings alternate, yet a line that is already being counted
    // does not force out the summaries of its neighbours, as a new line does in the test above.
    for (int tick = 0; tick < 20; ++tick) {
        readAll();
    }
    EXPECT_EQ(lines().size(), 8u);
    // A second later the next round writes one summary for each and counts itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    readAll();
    std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 8u);
    for (int id = 1024; id < 1032; ++id) {
        const std::string message = "Delegate: no plug-in for property " + std::to_string(id) + ".";
        const std::string& line = written[static_cast<size_t>(id - 1024)];
        // Twenty rounds less the one written make 19. The reading that triggers the summary is not
        // included; it starts the next count.
        EXPECT_TRUE(isLogLine(line, "WARNING", "", message + " (repeated 19 times)")) << line;
    }
    // A flush writes what was counted since.
    util::flushRepeatedLogLines();
    written = lines();
    ASSERT_EQ(written.size(), 8u);
    // This one repeat is the reading made after the pause, which was counted but not written by
    // itself.
    EXPECT_TRUE(isLogLine(written[0], "WARNING", "", "Delegate: no plug-in for property 1024. (repeated 1 times)"))
        << written[0];
}

TEST_F(SystemLogTest, ALineThatComesBackAfterAQuietSecondIsWrittenAgain)
{
    util::Log::log(util::LOG_LEVEL_WARNING, "Reader: retry.");
    // Nothing is repeated during the pause, so no count is pending and the line returns in its
    // plain form, without a summary.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    util::Log::log(util::LOG_LEVEL_WARNING, "Reader: retry.");
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(isLogLine(written[1], "WARNING", "", "Reader: retry.")) << written[1];
}

TEST_F(SystemLogTest, ACallersSinkGetsEveryLine)
{
    // Ends the capture before the sink is replaced; TearDown then leaves standard error alone and
    // only restores the sink.
    stop();
    g_lines.clear();
    util::Log::setSink(capture);
    for (int i = 0; i < 5; ++i) {
        util::Log::log(util::LOG_LEVEL_WARNING, "Reader: retry.");
    }
    // Holding back repeats belongs to the default output: a sink set by the caller receives five
    // identical lines as five calls.
    EXPECT_EQ(g_lines.size(), 5u);
}

} // namespace
