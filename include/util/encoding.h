#pragma once

#include <cstddef>
#include <cstdint>

namespace util {

// Digests and escaping. Text results are new buffers (std::free). Any thread.

// SHA-256 of the text's bytes (without the NUL) as 64 lower-case hexadecimal digits; null for null.
char* sha256(const char* text);

// CRC-32 (zlib, from the initial value) of the texts' bytes in turn, without their NULs: the CRC
// of their concatenation. 0 for no texts; null texts count as "".
uint32_t crc32(const char* const* texts, size_t count);

// Every byte except letters, digits, "-", ".", "_" and "~" as "%" and two upper-case hexadecimal
// digits. Null for null, or after a warning for a text longer than INT_MAX / 3 bytes.
char* url_encode(const char* text);

// The value of a hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char c);

} // namespace util
