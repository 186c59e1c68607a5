#pragma once

#include <cstddef>
#include <type_traits>

#include "util/FileBase.h"

namespace util {

// Reads a binary file field by field in a fixed byte order. Not shared between threads.
class FileReader : public FileBase {
public:
    // A new reader owned by the caller, or null when the file cannot be opened for reading or
    // the byte order is not one of the two.
    static FileReader* open(const char* path, Endianness endianness);

    using FileBase::FileBase;

    // Reads until count bytes have arrived or the file ends; the number read, or -1 on a read
    // error or a bad argument.
    int readBytes(int count, void* buffer);

    // Walks the format ("%1", "%2", "%4", "%8" values, ".N" skips) and stores each value, in host
    // byte order, through the next target, which must be exactly as wide as the field. A short read,
    // a skip past the end of the file, a missing or mis-sized target, or an unknown token ends the
    // walk; a value that could not be read whole leaves its target untouched. Answers the number of
    // tokens completed.
    //   uint32_t id, size;
    //   if (reader->readFields("%4%4", &id, &size) != 2) { ... }
    template <typename... T>
    unsigned readFields(const char* format, T*... targets)
    {
        static_assert((std::is_trivially_copyable_v<T> && ...), "fields are read into plain values");
        void* const pointers[] = {static_cast<void*>(targets)..., nullptr};
        const size_t sizes[] = {sizeof(T)..., 0};
        return readFieldArray(format, pointers, sizes, sizeof...(T));
    }
    unsigned readFieldArray(const char* format, void* const* targets, const size_t* sizes, size_t count);

    // The bytes up to the next NUL (which is consumed) as a new text (std::free); null when the
    // file ends before a NUL or cannot be read.
    char* readString();

private:
    // Moves count bytes forward; fails, without moving, when that passes the end of the file.
    bool skip(long count);
};

} // namespace util
