// Base64 decoding of any text, exactly as long as the input (no terminating NUL to lean on);
// and the input's own encoding decodes back to it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* text = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    if (size > 0) {
        std::memcpy(text, data, size);
    }
    size_t length = size;
    std::free(util::Base64::decode(text, &length));
    std::free(text);

    length = size;
    char* encoded = util::Base64::encode(data, &length);
    if (encoded != nullptr) {
        size_t decodedLength = length;
        char* decoded = util::Base64::decode(encoded, &decodedLength);
        if (size > 0 && (decoded == nullptr || decodedLength != size || std::memcmp(decoded, data, size) != 0)) {
            __builtin_trap();
        }
        std::free(decoded);
        std::free(encoded);
    }
    return 0;
}
