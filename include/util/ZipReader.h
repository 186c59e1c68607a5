#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace util {

// Reads whole entries of a zip archive. Not shared between threads. Never logs.
class ZipReader {
public:
    // Opens the archive; when that fails every later call fails.
    explicit ZipReader(const char* path);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    // Whether the archive has the entry; names compare with case.
    bool hasFile(const char* name);

    // The uncompressed size the entry claims (its central-directory record, not checked against
    // the data); false, with the output untouched, when there is no archive or no such entry.
    bool getFileSize(const char* name, uint64_t* size);

    // Appends a new copy (std::free) of every entry's name, folders included, in archive order.
    void listFiles(std::vector<char*>& list);

    // Reads the entry whole into a new zero-filled buffer (std::free) of size + 1 bytes, the last
    // a NUL not counted in the size. False when there is no archive (data null, size 0), no such
    // entry (outputs untouched), the entry cannot be opened (size 0), or its data is short, longer
    // than MAX_ENTRY_SIZE or fails its CRC (data null, size 0). Memory grows with the data that
    // actually arrives, never with the size the entry claims.
    bool readFile(const char* name, char** data, size_t* size);

    static constexpr size_t MAX_ENTRY_SIZE = size_t(1) << 30;

private:
    void* m_archive;
};

} // namespace util
