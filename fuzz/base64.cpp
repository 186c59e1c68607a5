// Base64 decoding of any text, exactly as long as the input (no terminating NUL to lean on);
// and the input's own encoding decodes back to it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/Base64.h"
#include "util/MallocText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        const util::MallocText text(static_cast<char*>(std::malloc(size == 0 ? 1 : size)));
        if (size > 0) {
            std::memcpy(text.get(), data, size);
        }
        size_t length = size;
        const util::MallocText decoded(util::Base64::decode(text.get(), &length));
    }

    size_t length = size;
    const util::MallocText encoded(util::Base64::encode(data, &length));
    if (encoded) {
        size_t decodedLength = length;
        const util::MallocText decoded(util::Base64::decode(encoded.get(), &decodedLength));
        if (size > 0 && (!decoded || decodedLength != size || std::memcmp(decoded.get(), data, size) != 0)) {
            __builtin_trap();
        }
    }
    return 0;
}
