#pragma once

#include <cstdint>
#include <cstdio>

namespace util {

// Byte order of the multi-byte fields in a file.
enum Endianness : int32_t {
    Endianness_Big = 0,
    Endianness_Little = 1,
};

// An open file with a byte order: the common part of FileReader and FileWriter.
// Not shared between threads.
class FileBase {
public:
    enum SeekOrigin : int32_t {
        SeekOrigin_Beginning = 0,
        SeekOrigin_Current = 1,
        SeekOrigin_End = 2,
    };

    // Takes ownership of the file. Any byte order other than Endianness_Little reads as big-endian.
    FileBase(FILE* file, Endianness endianness);
    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;
    // Closes the file.
    virtual ~FileBase();

    long getPosition() const;
    // False for an unknown origin or when the file cannot be positioned there.
    bool seek(long offset, SeekOrigin origin);

    Endianness getEndianness() const { return m_endianness; }
    FILE* getFile() const { return m_file; }

protected:
    // Opens path in the mode for a reader or writer of the byte order; null for an unknown byte
    // order (logged under the caller's name), a null path or a file that cannot be opened.
    static FILE* openFile(const char* caller, const char* path, const char* mode, Endianness endianness);

    // Field format tokens: "%1", "%2", "%4", "%8" (a value of that many bytes) and ".N" (skip N).
    struct FormatToken {
        int size;  // 1, 2, 4 or 8 for a value; 0 for a skip
        long skip; // bytes to skip
    };
    // Parses the token at *format and moves past it; false at the end of the format or at a token
    // it does not know, which ends the walk.
    static bool nextToken(const char*& format, FormatToken& token);

    // Reorders the bytes of a value of 2, 4 or 8 bytes between file and host order.
    void convert(void* value, int size) const;

    FILE* m_file;
    Endianness m_endianness;
    uint16_t (*m_convert16)(uint16_t);
    uint32_t (*m_convert32)(uint32_t);
    uint64_t (*m_convert64)(uint64_t);
};

} // namespace util
