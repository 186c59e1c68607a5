#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "util/Log.h"

namespace testsupport {

// Collects the log lines written while it lives, from any thread, with the reporting level set to
// WARNING (a test may lower it). One at a time. A line is kept as its message: after the line
// header, without the line feed; lines of other levels than WARNING are prefixed with their level.
class LogCapture {
public:
    LogCapture() : m_previousSink(util::Log::setSink(&LogCapture::sink)), m_previousLevel(util::Log::getReportingLevel())
    {
        clear();
        util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    }
    ~LogCapture()
    {
        util::Log::setSink(m_previousSink);
        util::Log::setReportingLevel(m_previousLevel);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages so far, in order.
    static std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return captured();
    }
    // The messages so far, forgotten.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex());
        std::vector<std::string> result;
        result.swap(captured());
        return result;
    }
    void clear() { take(); }
    // The only message taken; "" unless exactly one was logged.
    std::string single()
    {
        std::vector<std::string> taken = take();
        return taken.size() == 1 ? taken[0] : std::string();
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
    static void sink(int32_t level, const char* text, size_t length)
    {
        std::string line(text, length);
        const std::string::size_type header = line.find(": ");
        if (header != std::string::npos) {
            line.erase(0, header + 2);
        }
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        if (level != util::LOG_LEVEL_WARNING) {
            line.insert(0, "(level " + std::to_string(level) + ") ");
        }
        std::lock_guard<std::mutex> lock(mutex());
        captured().push_back(std::move(line));
    }

    util::Log::Sink m_previousSink;
    int32_t m_previousLevel;
};

} // namespace testsupport
