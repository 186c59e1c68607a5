// Property files of any content.

#include <cstdint>

#include "FuzzFile.h"
#include "util/PropertyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::writeFile("properties", data, size);
    if (path != nullptr) {
        // The reader returned is owned here; deleting null does nothing, so the result needs no
        // check.
        delete util::PropertyReader::parse(path);
    }
    return 0;
}
