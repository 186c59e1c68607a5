/*
 * Loads a text file of properties into a PropertyList, where each line holds a name and then its
 * values, separated by spaces or tabs. The file is read whole, one Tokenizer cuts it into lines
 * and a second cuts each line into words. An unreadable file or an invalid name gives null instead
 * of a partial list. The caller owns the list returned.
 */
#include "util/PropertyReader.h"

#include <cstdio>
#include <memory>
#include <string>

#include "util/Log.h"
#include "util/Tokenizer.h"
#include "util/path.h"
#include "util/text.h"

namespace util {

namespace {

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "size_2" passes and "2size" does not. An empty name fails the first test, so the loop never
// starts beyond the terminator.
bool isValidName(const char* name)
{
    if (!isLetter(name[0])) {
        return false;
    }
    for (const char* p = name + 1; *p != '\0'; ++p) {
        if (!isLetter(*p) && !(*p >= '0' && *p <= '9') && *p != '_') {
            return false;
        }
    }
    return true;
}

// Reads the whole file; logs and answers false when it cannot.
bool readText(const char* path, std::string& text)
{
    FILE* file = open_regular_file(path);
    if (file == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyReader::parse: failed to open file \"" << path << "\".";
        return false;
    }
    bool ok = false;
    long size = -1;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (std::fseek(file, 0, SEEK_END) == 0 && (size = std::ftell(file)) >= 0 &&
        static_cast<unsigned long>(size) <= MAX_FILE_SIZE && std::fseek(file, 0, SEEK_SET) == 0) {
        text.resize(static_cast<size_t>(size));
        ok = std::fread(text.data(), 1, text.size(), file) == text.size() && !std::ferror(file);
    }
    std::fclose(file);
    if (!ok) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyReader::parse: failed to read file \"" << path << "\".";
    }
    return ok;
}

} // namespace

PropertyList* PropertyReader::parse(const char* path)
{
    if (path == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyReader::parse: failed to open file \"\".";
        return nullptr;
    }
    std::string text;
    if (!readText(path, text)) {
        return nullptr;
    }
    auto list = std::make_unique<PropertyList>();
    // Empty lines are not skipped here, so that lineNumber counts them and the warning names the
    // right line.
    Tokenizer lines(text.c_str(), false, true);
    const char* ending = get_line_ending(text.c_str(), "\n");
    int lineNumber = 0;
    while (char* line = lines.next(ending)) {
        ++lineNumber;
        // Skipping empty words lets a run of spaces or tabs act as one separator.
        Tokenizer words(line, true, false);
        const char* name = words.next(" \t");
        if (name == nullptr) {
            continue;
        }
        if (!isValidName(name)) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyReader::parse: invalid property name \"" << name << "\" at line "
                                        << lineNumber << ".";
            return nullptr;
        }
        int index = 0;
        // The line "size 3 4" stores "3" at index 0 and "4" at index 1. A name repeated on a later
        // line starts at 0 again and overwrites; a name without values adds nothing.
        while (const char* value = words.next(" \t")) {
            list->setProperty(name, value, index++);
        }
    }
    return list.release();
}

} // namespace util
