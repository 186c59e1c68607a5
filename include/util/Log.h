#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace util {

enum LogLevel : int32_t {
    LOG_LEVEL_ERROR = 0,
    LOG_LEVEL_WARNING = 1,
    LOG_LEVEL_INFO = 2,
    LOG_LEVEL_DEBUG = 3,
    LOG_LEVEL_DEBUG1 = 4,
    LOG_LEVEL_DEBUG2 = 5,
    LOG_LEVEL_DEBUG3 = 6,
    LOG_LEVEL_DEBUG4 = 7,
};

// One log line, built like a string stream and emitted as one message when destroyed.
// Callers test the reporting level first (see UTIL_LOG), so a suppressed line is never built.
// Never on the audio thread.
class Log {
public:
    // Receives each finished line (header, message, line feed) as one piece of text.
    using Sink = void (*)(int32_t level, const char* text, size_t length);

    explicit Log(int32_t level);
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    // Writes the line header and returns the stream for the message.
    std::ostream& getOutputStream();

    // Emits the text as one line when the level is at most the reporting level.
    static void log(int32_t level, const char* text);
    static int32_t getReportingLevel();
    static void setReportingLevel(int32_t level);
    // Kept for callers that set it; lines always go to the sink.
    static void setFile(FILE* file);
    static FILE* getFile();
    // Replaces where lines go; null restores standard error plus syslog. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Level text: "WARNING" (1), "INFO" (2), "DEBUG" (3 to 7), "ERROR" otherwise.
    static const char* getLevelText(int32_t level);

private:
    std::ostringstream m_stream;
    int32_t m_level;
    const char* m_levelText;
};

} // namespace util

// Starts a log line of the given level, or builds nothing when the level is not reported:
//   UTIL_LOG(util::LOG_LEVEL_WARNING) << "Reader: failed to open '" << path << "'.";
#define UTIL_LOG(level) \
    if (::util::Log::getReportingLevel() < (level)) { \
    } else \
        ::util::Log(level).getOutputStream()
