#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "util/Log.h"

namespace testsupport {

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) {
            m_path = name;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // Writes the bytes to a file in the folder and answers its path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string m_path;
};

inline std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects the log lines written while it lives, at reporting level WARNING.
class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        m_previousSink = util::Log::setSink(&LogCapture::sink);
        m_previousLevel = util::Log::getReportingLevel();
        util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    }
    ~LogCapture()
    {
        util::Log::setSink(m_previousSink);
        util::Log::setReportingLevel(m_previousLevel);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex());
        std::vector<std::string> result;
        result.swap(lines());
        return result;
    }
    // The message of the only line taken, without header and line feed; "" unless there is one line.
    std::string single()
    {
        const std::vector<std::string> taken = take();
        if (taken.size() != 1) {
            return std::string();
        }
        const std::string& line = taken[0];
        const size_t start = line.find(": ");
        return line.substr(start + 2, line.size() - start - 3);
    }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static void sink(int32_t, const char* text, size_t length)
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().emplace_back(text, length);
    }

    util::Log::Sink m_previousSink = nullptr;
    int32_t m_previousLevel = 0;
};

} // namespace testsupport
