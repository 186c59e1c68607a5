#pragma once

// The log lines a loaded module wrote, for hosts that hand the module a log sink of their own.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vst3host {

// The messages (after the line header, without the line feed) in order.
inline std::vector<std::string>& moduleLog()
{
    static std::vector<std::string> lines;
    return lines;
}

// A log sink for the module: keeps each line's message in moduleLog(). Lines may come from
// several threads; read moduleLog() once they are done.
inline void captureModuleLog(int32_t, const char* text, size_t length)
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    std::string line(text, length);
    const std::string::size_type header = line.find(": ");
    if (header != std::string::npos) {
        line.erase(0, header + 2);
    }
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    moduleLog().push_back(line);
}

} // namespace vst3host
