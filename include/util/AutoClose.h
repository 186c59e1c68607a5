#pragma once

#include <cstdio>

namespace util {

// Closes a standard file when it goes. Not shared between threads.
class AutoClose {
public:
    explicit AutoClose(FILE* file = nullptr) : m_file(file) {}
    AutoClose(const AutoClose&) = delete;
    AutoClose& operator=(const AutoClose&) = delete;
    ~AutoClose()
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }

    FILE* getFile() const { return m_file; }

private:
    FILE* m_file;
};

} // namespace util
