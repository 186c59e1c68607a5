#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "util/Log.h"

// Collects the log lines written while it exists, from any thread, with the reporting level set
// to WARNING. One at a time.
class LogCapture {
public:
    LogCapture() : m_previousSink(util::Log::setSink(capture)), m_previousLevel(util::Log::getReportingLevel())
    {
        std::lock_guard<std::mutex> lock(mutex());
        captured().clear();
        util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    }
    ~LogCapture()
    {
        util::Log::setSink(m_previousSink);
        util::Log::setReportingLevel(m_previousLevel);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages so far (after the line header, without the line feed), in order; lines of
    // other levels than WARNING are prefixed with their level.
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return captured();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<std::string>& captured()
    {
        static std::vector<std::string> instance;
        return instance;
    }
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
        std::lock_guard<std::mutex> lock(mutex());
        captured().push_back(level == util::LOG_LEVEL_WARNING ? line : "(level " + std::to_string(level) + ") " + line);
    }

    util::Log::Sink m_previousSink;
    int32_t m_previousLevel;
};
