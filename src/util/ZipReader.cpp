/*
 * Looks up, lists and extracts the entries of a zip archive through minizip, with one handle held
 * from constructor to destructor. The handle has a single current entry, which lookups and
 * listings move, so calls on one object must not overlap. If the archive can't be opened the
 * handle is null, and the methods then report failure or list nothing.
 */
#include "util/ZipReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unzip.h>

namespace util {

ZipReader::ZipReader(const char* path) : m_archive(path != nullptr ? unzOpen64(path) : nullptr) {}

ZipReader::~ZipReader()
{
    if (m_archive != nullptr) {
        unzClose(m_archive);
    }
}

// The 1 asks for a case-sensitive match. A hit also makes the entry current, which getFileSize
// relies on.
bool ZipReader::hasFile(const char* name)
{
    return m_archive != nullptr && name != nullptr && unzLocateFile(m_archive, name, 1) == UNZ_OK;
}

bool ZipReader::getFileSize(const char* name, uint64_t* size)
{
    if (size == nullptr || !hasFile(name)) {
        return false;
    }
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    *size = info.uncompressed_size;
    return true;
}

// Names are appended to what the list already holds, and the caller must release each with free.
// An error ends the listing but keeps the names added so far.
void ZipReader::listFiles(std::vector<char*>& list)
{
    if (m_archive == nullptr) {
        return;
    }
    for (int status = unzGoToFirstFile(m_archive); status == UNZ_OK; status = unzGoToNextFile(m_archive)) {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return;
        }
        // Names are at most 65535 bytes (a 16-bit field).
        std::string name(info.size_filename, '\0');
        // The first query gave the length; this one fills the name. The buffer needs no terminator
        // because strndup is given the size.
        if (unzGetCurrentFileInfo64(m_archive, nullptr, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            return;
        }
        if (char* copy = ::strndup(name.data(), name.size())) {
            list.push_back(copy);
        }
    }
}

// On success the caller owns a buffer to release with free. It has one zero byte more than size
// tells, so text can be used as a C string. A failed lookup leaves both outputs untouched and a
// failed open resets only the size, so go by the result.
bool ZipReader::readFile(const char* name, char** data, size_t* size)
{
    if (data == nullptr || size == nullptr) {
        return false;
    }
    // 1.
    if (m_archive == nullptr) {
        *data = nullptr;
        *size = 0;
        return false;
    }
    // 2.
    if (name == nullptr || unzLocateFile(m_archive, name, 1) != UNZ_OK) {
        return false;
    }
    // 3.
    if (unzOpenCurrentFile(m_archive) != UNZ_OK) {
        *size = 0;
        return false;
    }
    // 4. Read in steps, so that a claimed size larger than the data costs nothing.
    unz_file_info64 info {};
    // An entry over the limit skips the loop but still reaches the close below, as the entry is
    // open by now.
    bool ok = unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
              info.uncompressed_size <= MAX_ENTRY_SIZE;
    const size_t claimed = ok ? static_cast<size_t>(info.uncompressed_size) : 0;
    std::string bytes;
    while (ok && bytes.size() < claimed) {
        // A claimed size of 150000 is asked for in steps of 65536, 65536 and 18928 bytes when each
        // read is full.
        const size_t step = std::min<size_t>(claimed - bytes.size(), 1u << 16);
        const size_t done = bytes.size();
        bytes.resize(done + step);
        const int read = unzReadCurrentFile(m_archive, bytes.data() + done, static_cast<unsigned>(step));
        // Zero here means the data ended before the claimed size, which is a failure just like a
        // negative error code.
        if (read <= 0) {
            ok = false;
        }
        // A read may return less than the step, so the unused tail is cut off before the next
        // round.
        bytes.resize(done + static_cast<size_t>(read > 0 ? read : 0));
    }
    // 5. Closing verifies the CRC over everything read.
    const int closed = unzCloseCurrentFile(m_archive);
    // The extra byte also gives an empty entry a real buffer, so null can stand for failure.
    char* buffer = ok && closed == UNZ_OK ? static_cast<char*>(std::calloc(bytes.size() + 1, 1)) : nullptr;
    if (buffer == nullptr) {
        *data = nullptr;
        *size = 0;
        return false;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    *data = buffer;
    *size = bytes.size();
    return true;
}

} // namespace util
