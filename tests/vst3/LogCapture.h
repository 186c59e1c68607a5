#pragma once

#include <string>
#include <vector>

#include "util/Log.h"

// Captures log lines while it lives (one at a time).
class LogCapture {
public:
    LogCapture() : m_previous(util::Log::setSink(&LogCapture::capture)) { lines().clear(); }
    ~LogCapture() { util::Log::setSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    // True when exactly one line was logged, at WARNING, ending with the message.
    static bool hasOneWarning(const std::string& message)
    {
        if (lines().size() != 1) {
            return false;
        }
        const std::string& line = lines()[0];
        const std::string ending = message + "\n";
        return line.find("- WARNING ") == 0 && line.size() >= ending.size() &&
            line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
    }

private:
    static void capture(int32_t, const char* text, size_t length) { lines().emplace_back(text, length); }

    util::Log::Sink m_previous;
};
