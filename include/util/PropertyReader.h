#pragma once

#include "util/PropertyList.h"

namespace util {

// Reads property files: plain text, one property per line, a name (a letter, then letters,
// digits and "_") followed by values separated by spaces or tabs.
class PropertyReader {
public:
    // A new list owned by the caller, or null (with a warning) when the file cannot be read or
    // holds an invalid name.
    static PropertyList* parse(const char* path);
};

} // namespace util
