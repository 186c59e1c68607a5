#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/Log.h"

// Collects the log lines written while it exists, with the reporting level set to WARNING.
class LogCapture {
public:
    LogCapture() : m_previousSink(util::Log::setSink(capture)), m_previousLevel(util::Log::getReportingLevel())
    {
        lines().clear();
        util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    }
    ~LogCapture()
    {
        util::Log::setSink(m_previousSink);
        util::Log::setReportingLevel(m_previousLevel);
    }

    // The messages (after the line header, without the line feed) in order.
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    static void capture(int32_t level, const char* text, size_t length)
    {
        std::string line(text, length);
        const std::string::size_type header = line.find(": ");
        if (header != std::string::npos) {
            line.erase(0, header + 2);
        }
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        lines().push_back(level == util::LOG_LEVEL_WARNING ? line : "(level " + std::to_string(level) + ") " + line);
    }

    util::Log::Sink m_previousSink;
    int32_t m_previousLevel;
};
