/*
 * Holds what binary file readers and writers share: opening, positioning, byte order and the
 * parsing of field formats. A format is a run of tokens, where %1, %2, %4 and %8 stand for a field
 * of that many bytes and .N for N bytes to skip. Callers take the tokens one at a time and pass
 * each field through convert, which works in both directions because a byte swap is its own
 * inverse. The object owns its FILE and closes it on destruction.
 */
#include "util/FileBase.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "util/Log.h"
#include "util/path.h"

namespace util {

FILE* FileBase::openFile(const char* caller, const char* path, const char* mode, Endianness endianness)
{
    // Checked before anything is opened, so that a bad byte order in a write mode does not
    // truncate an existing file.
    if (endianness != Endianness_Big && endianness != Endianness_Little) {
        UTIL_LOG(LOG_LEVEL_WARNING) << caller << ": unknown byte order " << static_cast<int32_t>(endianness) << ".";
        return nullptr;
    }
    if (path == nullptr) {
        return nullptr;
    }
    // Files are read only when regular, so that a FIFO cannot block the reader.
    return mode[0] == 'r' ? open_regular_file(path) : std::fopen(path, mode);
}

namespace {

uint16_t same16(uint16_t v) { return v; }
uint32_t same32(uint32_t v) { return v; }
uint64_t same64(uint64_t v) { return v; }
uint16_t swap16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t swap32(uint32_t v) { return __builtin_bswap32(v); }
uint64_t swap64(uint64_t v) { return __builtin_bswap64(v); }

} // namespace

FileBase::FileBase(FILE* file, Endianness endianness)
    : m_file(file), m_endianness(endianness == Endianness_Little ? Endianness_Little : Endianness_Big)
{
    // The choice assumes a little-endian host: little-endian files need no change, while for
    // big-endian ones 0x1234 becomes 0x3412.
    const bool little = m_endianness == Endianness_Little;
    m_convert16 = little ? same16 : swap16;
    m_convert32 = little ? same32 : swap32;
    m_convert64 = little ? same64 : swap64;
}

FileBase::~FileBase()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

long FileBase::getPosition() const
{
    return m_file != nullptr ? std::ftell(m_file) : -1;
}

bool FileBase::seek(long offset, SeekOrigin origin)
{
    // Indexed by the origin, so the order must follow the SeekOrigin values; the range check below
    // guards the access.
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (m_file == nullptr || origin < SeekOrigin_Beginning || origin > SeekOrigin_End) {
        return false;
    }
    return std::fseek(m_file, offset, origins[origin]) == 0;
}

// Moves format past the token it returns: ".12%4" gives a skip of 12, then a field of 4 bytes.
// False means either the end or an unknown token, and only the latter is logged; format then stays
// where it was.
bool FileBase::nextToken(const char*& format, FormatToken& token)
{
    if (format == nullptr || format[0] == '\0') {
        return false;
    }
    const char* p = format;
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2' || p[1] == '4' || p[1] == '8')) {
        token.size = p[1] - '0';
        token.skip = 0;
        format = p + 2;
        return true;
    }
    if (p[0] == '.' && p[1] >= '0' && p[1] <= '9') {
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number.
        errno = 0;
        const long n = std::strtol(p + 1, &end, 10);
        if (errno != ERANGE) {
            token.size = 0;
            token.skip = n;
            format = end;
            return true;
        }
    }
    UTIL_LOG(LOG_LEVEL_WARNING) << "FileBase: unknown field format \"" << p << "\".";
    return false;
}

void FileBase::convert(void* value, int size) const
{
    switch (size) {
    case 2: {
        // Copied through a local because value may not be aligned for the wider type.
        uint16_t v;
        std::memcpy(&v, value, 2);
        v = m_convert16(v);
        std::memcpy(value, &v, 2);
        break;
    }
    case 4: {
        uint32_t v;
        std::memcpy(&v, value, 4);
        v = m_convert32(v);
        std::memcpy(value, &v, 4);
        break;
    }
    case 8: {
        uint64_t v;
        std::memcpy(&v, value, 8);
        v = m_convert64(v);
        std::memcpy(value, &v, 8);
        break;
    }
    // A single byte has no order, so it stays as it is.
    default:
        break;
    }
}

} // namespace util
