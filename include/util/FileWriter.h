#pragma once

#include <cstdint>
#include <type_traits>

#include "util/FileBase.h"

namespace util {

// Writes a binary file field by field in a fixed byte order. Not shared between threads.
class FileWriter : public FileBase {
public:
    // Creates or truncates the file; a new writer owned by the caller, or null when the file cannot
    // be opened for writing or the byte order is not one of the two.
    static FileWriter* open(const char* path, Endianness endianness);

    using FileBase::FileBase;

    // The number of bytes written; 0 for a bad argument.
    int writeBytes(int count, const void* data);

    // Walks the format ("%1", "%2", "%4", "%8" values, ".N" skips) and writes the low bytes of the
    // next integer value for each field in the file's byte order; a skip moves forward (the gap
    // reads as zeros once the file is written past it). A failed write or seek, a missing value or
    // an unknown token ends the walk. Answers the number of tokens completed.
    template <typename... T>
    unsigned writeFields(const char* format, T... values)
    {
        static_assert(((std::is_integral_v<T> || std::is_enum_v<T>) && ...), "fields are integers");
        const uint64_t array[] = {static_cast<uint64_t>(values)..., 0};
        return writeFieldArray(format, array, sizeof...(T));
    }
    unsigned writeFieldArray(const char* format, const uint64_t* values, size_t count);

    // Writes the text and its NUL; the number of bytes written (0 for null).
    int writeString(const char* text);
};

} // namespace util
