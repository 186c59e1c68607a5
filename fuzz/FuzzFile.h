#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Linking this file also sends the process's log lines nowhere.

// Writes the bytes to this process's own file for the named target and answers its path (valid
// until the next call); null when the file cannot be written.
const char* writeFile(const char* name, const uint8_t* data, size_t size);

} // namespace fuzz
