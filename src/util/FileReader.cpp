/*
 * Reads raw bytes, formatted fields and zero-terminated strings from a binary file. For fields it
 * walks the format, reads each value into a small buffer, converts it to host order and copies it
 * to the next target. The calls share one file position, so each continues where the previous one
 * stopped.
 */
#include "util/FileReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "util/Log.h"

namespace util {

FileReader* FileReader::open(const char* path, Endianness endianness)
{
    FILE* file = openFile("FileReader::open", path, "rb", endianness);
    return file != nullptr ? new FileReader(file, endianness) : nullptr;
}

// Reaching the end of the file is not an error: the count is then just smaller than asked,
// possibly 0. Bad arguments and read errors give -1.
int FileReader::readBytes(int count, void* buffer)
{
    if (m_file == nullptr || count < 0 || (buffer == nullptr && count > 0)) {
        return -1;
    }
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(count), m_file);
    if (n < static_cast<size_t>(count) && std::ferror(m_file)) {
        return -1;
    }
    return static_cast<int>(n);
}

unsigned FileReader::readFieldArray(const char* format, void* const* targets, const size_t* sizes, size_t count)
{
    if (m_file == nullptr) {
        return 0;
    }
    unsigned done = 0;
    size_t next = 0;
    FormatToken token {};
    while (nextToken(format, token)) {
        if (token.size == 0) {
            if (!skip(token.skip)) {
                break;
            }
        } else {
            // The sizes must match exactly, since a larger field would overrun its target and a
            // smaller one would fill only part of it.
            if (next >= count || sizes[next] != static_cast<size_t>(token.size)) {
                UTIL_LOG(LOG_LEVEL_WARNING) << "FileReader::readFields: field " << done + 1
                                            << " has no target of " << token.size << " bytes.";
                break;
            }
            unsigned char value[8];
            const size_t size = static_cast<size_t>(token.size);
            // A field cut off by the end of the file leaves its target untouched, though the file
            // position has moved.
            if (std::fread(value, 1, size, m_file) != size) {
                break;
            }
            convert(value, token.size);
            std::memcpy(targets[next++], value, size);
        }
        // Skips count as well, so a complete "%4.2%2" returns 3.
        ++done;
    }
    return done;
}

char* FileReader::readString()
{
    if (m_file == nullptr) {
        return nullptr;
    }
    std::string text;
    for (;;) {
        const int c = std::getc(m_file);
        if (c == EOF) {
            // Text that reaches the end of the file without its zero byte is discarded.
            return nullptr;
        }
        if (c == 0) {
            return ::strdup(text.c_str());
        }
        text.push_back(static_cast<char>(c));
    }
}

bool FileReader::skip(long count)
{
    const long position = std::ftell(m_file);
    struct stat info {};
    if (position < 0 || ::fstat(::fileno(m_file), &info) != 0) {
        return false;
    }
    // fseek accepts positions past the end, so the size is checked first: at position 90 of 100
    // bytes, a skip of 10 passes and 11 fails.
    if (S_ISREG(info.st_mode) && static_cast<int64_t>(count) > static_cast<int64_t>(info.st_size) - position) {
        return false;
    }
    return std::fseek(m_file, count, SEEK_CUR) == 0;
}

} // namespace util
