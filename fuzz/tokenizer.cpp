// The tokenizer over any text: the first byte picks the modes, the text up to the first NUL after
// it is the delimiter argument, and the rest is the text.

#include <cstdint>
#include <cstring>
#include <string>

#include "util/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool skipEmpty = (data[0] & 1) != 0;
    const bool delimiterIsString = (data[0] & 2) != 0;
    const bool nullDelimiter = (data[0] & 4) != 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string delimiters = rest.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : rest.substr(split + 1);
    util::Tokenizer tokenizer(text.c_str(), skipEmpty, delimiterIsString);
    // Every call moves on: no more tokens than the text has characters, and one more.
    for (size_t count = 0;; ++count) {
        const char* token = tokenizer.next(nullDelimiter ? nullptr : delimiters.c_str());
        if (token == nullptr) {
            break;
        }
        if (count > text.size() + 1 || std::strlen(token) > text.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
