#pragma once

#include <cstdlib>
#include <memory>

namespace util {

// Frees what malloc gave (the texts of util/text.h and util/path.h, strdup's copies).
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// Owns a text from malloc, or null; frees it on destruction. For util::append, which consumes
// its first argument: text.reset(util::append(text.release(), "more")).
using MallocText = std::unique_ptr<char, FreeDeleter>;

} // namespace util
