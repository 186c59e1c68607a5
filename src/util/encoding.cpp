/*
 * Hashes text with OpenSSL, computes checksums with zlib, percent-encodes text and reads hex
 * digits. The functions keep no state between calls. Those returning char* hand over memory from
 * malloc that the caller must free, or null for null input or a failure.
 */
#include "util/encoding.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <openssl/evp.h>
#include <zlib.h>

#include "util/Log.h"

namespace util {

char* sha256(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, text, std::strlen(text)) == 1 &&
                    EVP_DigestFinal_ex(context, digest, &digestLength) == 1 && digestLength == 32;
    // Freeing a null context is allowed, so success and failure share this path.
    EVP_MD_CTX_free(context);
    if (!ok) {
        return nullptr;
    }
    static const char hex[] = "0123456789abcdef";
    // Two hex digits for each of 32 bytes, plus the terminator. The high half comes first: byte
    // 0xAF is written as "af".
    char* result = static_cast<char*>(std::malloc(65));
    if (result != nullptr) {
        for (unsigned i = 0; i < 32; ++i) {
            result[2 * i] = hex[digest[i] >> 4];
            result[2 * i + 1] = hex[digest[i] & 15];
        }
        result[64] = '\0';
    }
    return result;
}

// The texts are summed as if joined, so "ab" and "c" give the same result as "abc". Null entries
// are skipped, and a null array or a count of 0 gives 0.
uint32_t crc32(const char* const* texts, size_t count)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    for (size_t i = 0; texts != nullptr && i < count; ++i) {
        if (texts[i] != nullptr) {
            // crc32_z takes a size_t length, where crc32 would cut a very long one to unsigned
            // int.
            crc = ::crc32_z(crc, reinterpret_cast<const Bytef*>(texts[i]), std::strlen(texts[i]));
        }
    }
    return static_cast<uint32_t>(crc);
}

char* url_encode(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    // A byte can grow to three characters, so this bound keeps the size computed for malloc from
    // overflowing.
    if (length > static_cast<size_t>(INT_MAX) / 3) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "url_encode: text of " << length << " bytes is too long.";
        return nullptr;
    }
    static const char hex[] = "0123456789ABCDEF";
    char* result = static_cast<char*>(std::malloc(3 * length + 1));
    if (result == nullptr) {
        return nullptr;
    }
    char* out = result;
    for (size_t i = 0; i < length; ++i) {
        // Where char is signed, bytes above 127 would be negative and index hex out of bounds.
        // With the cast, "é" in UTF-8 becomes "%C3%A9".
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // These are the unreserved characters of RFC 3986; a space therefore becomes "%20", not
        // "+".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            *out++ = static_cast<char>(c);
        } else {
            *out++ = '%';
            *out++ = hex[c >> 4];
            *out++ = hex[c & 15];
        }
    }
    *out = '\0';
    return result;
}

// Returns 0 to 15, or -1 for a character that is no hex digit; 'b' gives 11.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace util
