// The zip reader over any file: every listed entry is looked up and read whole; what is read
// ends in its NUL.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzFile.h"
#include "util/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::writeFile("zip", data, size);
    if (path == nullptr) {
        return 0;
    }
    util::ZipReader reader(path);
    std::vector<char*> names;
    reader.listFiles(names);
    for (char* name : names) {
        // Names that minizip cannot look up (too long, or holding a NUL) are not found.
        reader.hasFile(name);
        char* bytes = nullptr;
        size_t length = 0;
        if (reader.readFile(name, &bytes, &length) && (bytes == nullptr || bytes[length] != '\0')) {
            __builtin_trap();
        }
        std::free(bytes);
        std::free(name);
    }
    reader.hasFile("missing/entry");
    return 0;
}
