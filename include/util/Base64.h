#pragma once

#include <cstddef>

namespace util {

// Base64 over OpenSSL. Any thread.
class Base64 {
public:
    // The text of length bytes of data, with a line feed after every 64 characters and after the
    // last line, as a new NUL-terminated buffer (std::free); length becomes the text's length.
    // Null (length 0) on failure.
    static char* encode(const void* data, size_t* length);

    // Decodes length characters of text, with or without line breaks, into a new zero-filled
    // buffer (std::free); length becomes the number of bytes decoded. Text that is not Base64 gives
    // null and length 0, with a warning.
    static char* decode(const char* text, size_t* length);
};

} // namespace util
