/*
 * Writes raw bytes, formatted fields and zero-terminated strings to a binary file, which opening
 * creates or empties. Field values arrive as 64-bit integers, and the format decides how many low
 * bytes of each are stored and in which order they follow each other.
 */
#include "util/FileWriter.h"

#include <cstring>

#include "util/Log.h"

namespace util {

FileWriter* FileWriter::open(const char* path, Endianness endianness)
{
    FILE* file = openFile("FileWriter::open", path, "wb", endianness);
    return file != nullptr ? new FileWriter(file, endianness) : nullptr;
}

int FileWriter::writeBytes(int count, const void* data)
{
    if (m_file == nullptr || count <= 0 || data == nullptr) {
        return 0;
    }
    return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(count), m_file));
}

unsigned FileWriter::writeFieldArray(const char* format, const uint64_t* values, size_t count)
{
    if (m_file == nullptr) {
        return 0;
    }
    unsigned done = 0;
    size_t next = 0;
    FormatToken token {};
    while (nextToken(format, token)) {
        if (token.size == 0) {
            // Only moves the position. A gap left beyond the end of the file reads as zeros once
            // something is written after it.
            if (std::fseek(m_file, token.skip, SEEK_CUR) != 0) {
                break;
            }
        } else {
            if (next >= count) {
                UTIL_LOG(LOG_LEVEL_WARNING) << "FileWriter::writeFields: field " << done + 1 << " has no value.";
                break;
            }
            // The low bytes of the value, host (little-endian) order, then the file's order.
            unsigned char value[8];
            std::memcpy(value, &values[next++], 8);
            // For "%2" the value 0x11223344 starts with the bytes 44 33, which a big-endian file
            // gets as 33 44.
            convert(value, token.size);
            const size_t size = static_cast<size_t>(token.size);
            if (std::fwrite(value, 1, size, m_file) != size) {
                break;
            }
        }
        ++done;
    }
    return done;
}

int FileWriter::writeString(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // The terminator is written too, as FileReader::readString needs it to find the end: "ab"
    // returns 3 and an empty text 1.
    return writeBytes(static_cast<int>(std::strlen(text) + 1), text);
}

} // namespace util
