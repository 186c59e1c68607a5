// The zip reader over any file: every listed entry is looked up and read whole; what is read
// ends in its NUL.

#include <cstdint>
#include <vector>

#include "FuzzFile.h"
#include "util/MallocText.h"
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
    for (char* listed : names) {
        const util::MallocText name(listed);
        // Names that minizip cannot look up (too long, or holding a NUL) are not found.
        reader.hasFile(name.get());
        char* read = nullptr;
        size_t length = 0;
        const bool found = reader.readFile(name.get(), &read, &length);
        const util::MallocText bytes(read);
        if (found && (!bytes || bytes.get()[length] != '\0')) {
            __builtin_trap();
        }
    }
    reader.hasFile("missing/entry");
    return 0;
}
