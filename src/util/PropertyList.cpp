/*
 * Keeps named lists of values as text and converts them on the way in and out. The typed setters
 * turn a value into text and pass it to store; the getters look the text up with find and convert
 * it on each read, so a value may be written as one type and read as another. A default is
 * returned for an absent value, not for one that fails to convert. The indices of a name have no
 * gaps, because store either overwrites an existing value or appends right after the last.
 * Conversions don't follow the host's locale.
 */
#include "util/PropertyList.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include <locale.h>

#include "util/Log.h"

namespace util {

namespace {

// The C locale, so that "0.5" reads as one half also in a host running under a locale whose
// decimal separator is a comma.
locale_t cLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The word must be given in lower case, because folding is applied to the text alone: "TRUE"
// matches "true", but a word with capitals could not match a letter there.
bool equalsIgnoringCase(const std::string& text, const char* word)
{
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size()) {
            return false;
        }
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    // Text that goes on after the word is refused here: "trueish" leaves the loop with i = 4 while
    // its size is 7.
    return i == text.size();
}

// atoi, clamped to the range of int instead of wrapping.
int toInt(const std::string& text)
{
    // Parsing stops at the first character that is no digit, so "12px" gives 12 and "abc" gives 0.
    // "3000000000" fits long long and is clamped to 2147483647; a number too big even for long
    // long is already saturated by strtoll_l.
    const long long value = ::strtoll_l(text.c_str(), nullptr, 10, cLocale());
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

std::string formatReal(real value)
{
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so to_chars can't run out of room.
    char buffer[400];
    // Six decimals are kept: 0.1 is stored as "0.100000", while 0.0000001 becomes "0.000000" and
    // reads back as zero.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

} // namespace

// The result points into the stored list, so it must be used before the list is changed: an append
// may move the strings.
const std::string* PropertyList::find(const char* name, int index) const
{
    if (name == nullptr || index < 0) {
        return nullptr;
    }
    const auto found = m_properties.find(name);
    if (found == m_properties.end() || static_cast<size_t>(index) >= found->second.size()) {
        return nullptr;
    }
    return &found->second[static_cast<size_t>(index)];
}

bool PropertyList::getBool(const char* name, bool defaultValue, int index) const
{
    const std::string* value = find(name, index);
    if (value == nullptr) {
        return defaultValue;
    }
    if (equalsIgnoringCase(*value, "true")) {
        return true;
    }
    if (equalsIgnoringCase(*value, "false")) {
        return false;
    }
    // Text that is neither word counts as a number: "2" is true, while "yes" parses as 0 and gives
    // false, not the default.
    return toInt(*value) != 0;
}

int PropertyList::getInt(const char* name, int defaultValue, int index) const
{
    const std::string* value = find(name, index);
    return value != nullptr ? toInt(*value) : defaultValue;
}

real PropertyList::getReal(const char* name, real defaultValue, int index) const
{
    const std::string* value = find(name, index);
    return value != nullptr ? static_cast<real>(::strtod_l(value->c_str(), nullptr, cLocale())) : defaultValue;
}

// The text still belongs to the list and shares the short life of find's result; callers that keep
// it need a copy.
const char* PropertyList::getString(const char* name, const char* defaultValue, int index) const
{
    const std::string* value = find(name, index);
    return value != nullptr ? value->c_str() : defaultValue;
}

bool PropertyList::setProperty(const char* name, bool value, int index)
{
    return store(name, value ? "true" : "false", index);
}

bool PropertyList::setProperty(const char* name, int value, int index)
{
    return store(name, std::to_string(value), index);
}

bool PropertyList::setProperty(const char* name, real value, int index)
{
    return store(name, formatReal(value), index);
}

// Without this overload a string literal would convert to bool and be stored as "true".
bool PropertyList::setProperty(const char* name, const char* value, int index)
{
    if (value == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyList::setProperty: null value for \"" << (name ? name : "") << "\".";
        return false;
    }
    return store(name, value, index);
}

bool PropertyList::setProperty(const char* name, const bool* values, int count)
{
    return storeAll(name, values, count);
}

bool PropertyList::setProperty(const char* name, const int* values, int count)
{
    return storeAll(name, values, count);
}

bool PropertyList::setProperty(const char* name, const real* values, int count)
{
    return storeAll(name, values, count);
}

bool PropertyList::setProperty(const char* name, const char* const* values, int count)
{
    return storeAll(name, values, count);
}

// Each element goes through the setProperty overload for its type. A count of 0 succeeds without
// creating the name, values already stored beyond count stay, and a null string in the array stops
// the loop with the earlier elements already stored.
template <typename T>
bool PropertyList::storeAll(const char* name, const T* values, int count)
{
    if (count < 0 || (values == nullptr && count > 0)) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyList::setProperty: bad value array of count " << count << ".";
        return false;
    }
    // The order must be ascending, since store refuses an index that would leave a gap.
    for (int i = 0; i < count; ++i) {
        if (!setProperty(name, values[i], i)) {
            return false;
        }
    }
    return true;
}

bool PropertyList::store(const char* name, std::string value, int index)
{
    if (name == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyList::setProperty: null name.";
        return false;
    }
    const auto found = m_properties.find(name);
    const size_t count = found != m_properties.end() ? found->second.size() : 0;
    // An index equal to count is allowed and appends. With two values stored, 0 and 1 overwrite, 2
    // appends and 3 is refused.
    if (index < 0 || static_cast<size_t>(index) > count) {
        UTIL_LOG(LOG_LEVEL_WARNING) << "PropertyList::setProperty: index " << index << " of \"" << name
                                    << "\" is out of range (" << count << " values).";
        return false;
    }
    // A new name enters the map only after the index check, so a refused call leaves no empty list
    // behind.
    std::vector<std::string>& values = found != m_properties.end() ? found->second : m_properties[name];
    if (static_cast<size_t>(index) == count) {
        values.push_back(std::move(value));
    } else {
        values[static_cast<size_t>(index)] = std::move(value);
    }
    return true;
}

} // namespace util
