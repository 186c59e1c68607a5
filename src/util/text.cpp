/*
 * Edits, splits, joins, trims and inspects null-terminated char and wchar_t strings. The logic is
 * written once as templates in the unnamed namespace, and the exported functions forward to them,
 * with the _w names for wchar_t. String results are built in new malloc buffers from allocate that
 * the caller must free, except that explode_s fills std::string objects and the line-ending
 * functions return pointers that must not be freed. Splitting and delimiter replacement share one
 * scanner, tokens, while positional insert and replace share splice.
 */
#include "util/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "util/Log.h"
#include "util/MallocText.h"

namespace util {

namespace {

// Sections: allocation, edits, explode and join, trim and tests, line endings.

template <typename C>
size_t length(const C* text)
{
    return text != nullptr ? std::char_traits<C>::length(text) : 0;
}

// A new buffer for n characters plus the terminator; null when it cannot be had.
template <typename C>
C* allocate(size_t n)
{
    // Refuses sizes for which (n + 1) * sizeof(C) would wrap. With one-byte characters only n ==
    // SIZE_MAX is refused, since n + 1 would then be 0.
    if (n >= SIZE_MAX / sizeof(C)) {
        return nullptr;
    }
    C* text = static_cast<C*>(std::malloc((n + 1) * sizeof(C)));
    if (text != nullptr) {
        // Only the terminator is written; the n characters before it are uninitialised until the
        // caller fills them.
        text[n] = C(0);
    }
    return text;
}

// Reads exactly n characters, so text may be a slice of a longer string and needs no terminator of
// its own. With n == 0 it is not read at all and the result is an empty string.
template <typename C>
C* copy(const C* text, size_t n)
{
    C* result = allocate<C>(n);
    if (result != nullptr && n > 0) {
        std::memcpy(result, text, n * sizeof(C));
    }
    return result;
}

// The first p characters of text, the middle, then text from q on.
template <typename C>
C* splice(const C* text, size_t textLength, size_t p, size_t q, const C* middle, size_t middleLength)
{
    // Needs p <= q <= textLength, or the subtraction wraps; insertT and replaceT check this first.
    // For "abcdef" with p = 1, q = 3 and middle "XY", rest is 3 and the result is "aXYdef".
    const size_t rest = textLength - q;
    C* result = allocate<C>(p + middleLength + rest);
    if (result == nullptr) {
        return nullptr;
    }
    std::memcpy(result, text, p * sizeof(C));
    std::memcpy(result + p, middle, middleLength * sizeof(C));
    std::memcpy(result + p + middleLength, text + q, rest * sizeof(C));
    return result;
}

// Null counts as empty on either side, so two nulls give an empty string, not null. Because t is
// freed only on return, after the copying, u may point into t.
template <typename C>
C* appendT(C* t, const C* u)
{
    const size_t tl = length(t);
    const size_t ul = length(u);
    // The first argument is consumed, whatever happens.
    const std::unique_ptr<C, FreeDeleter> consumed(t);
    C* result = allocate<C>(tl + ul);
    if (result != nullptr) {
        if (tl > 0) {
            std::memcpy(result, t, tl * sizeof(C));
        }
        if (ul > 0) {
            std::memcpy(result + tl, u, ul * sizeof(C));
        }
    }
    return result;
}

template <typename C>
C* insertT(const char* name, const C* text, int position, const C* insertion, size_t insertionLength)
{
    if (text == nullptr || insertion == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << name << ": null text.";
        return nullptr;
    }
    const size_t n = length(text);
    // A position equal to n is valid and appends.
    if (position < 0 || static_cast<size_t>(position) > n) {
        UTIL_LOG(LOG_LEVEL_WARNING) << name << ": position " << position << " is out of range (length " << n
                                    << ").";
        return nullptr;
    }
    const size_t p = static_cast<size_t>(position);
    // Passing p as both ends of the cut drops nothing from text.
    return splice(text, n, p, p, insertion, insertionLength);
}

template <typename C>
C* replaceT(const char* name, const C* text, int position, int count, const C* replacement,
            size_t replacementLength)
{
    if (text == nullptr || replacement == nullptr) {
        UTIL_LOG(LOG_LEVEL_WARNING) << name << ": null text.";
        return nullptr;
    }
    const size_t n = length(text);
    // Summed in 64 bits, because position 2147483647 plus count 1 would overflow an int. Here it
    // gives 2147483648, which the range test can then reject.
    const int64_t end = static_cast<int64_t>(position) + count;
    if (position < 0 || count < 0 || end > static_cast<int64_t>(n)) {
        UTIL_LOG(LOG_LEVEL_WARNING) << name << ": range " << position << "+" << count
                                    << " is out of range (length " << n << ").";
        return nullptr;
    }
    return splice(text, n, static_cast<size_t>(position), static_cast<size_t>(end), replacement,
                  replacementLength);
}

template <typename C>
bool isDelimiter(C c, const C* delimiters)
{
    for (const C* d = delimiters; *d != C(0); ++d) {
        if (*d == c) {
            return true;
        }
    }
    return false;
}

// Calls emit(start, length) for every maximal run of non-delimiter characters.
template <typename C, typename Emit>
void tokens(const C* text, const C* delimiters, Emit emit)
{
    if (text == nullptr) {
        return;
    }
    static const C none[1] = {C(0)};
    // Null delimiters act as an empty set, so the whole text becomes one token.
    if (delimiters == nullptr) {
        delimiters = none;
    }
    const C* p = text;
    while (*p != C(0)) {
        while (*p != C(0) && isDelimiter(*p, delimiters)) {
            ++p;
        }
        const C* start = p;
        while (*p != C(0) && !isDelimiter(*p, delimiters)) {
            ++p;
        }
        // Trailing delimiters leave start on the terminator with an empty run, which must not be
        // emitted. For ",a,,b," the calls are "a" and "b" only.
        if (p > start) {
            emit(start, static_cast<size_t>(p - start));
        }
    }
}

// Appends to list without clearing it, and the caller frees each token. A token that cannot be
// allocated is left out, so the list may be short without any other sign.
template <typename C>
void explodeT(const C* text, const C* delimiters, std::vector<C*>& list)
{
    tokens(text, delimiters, [&list](const C* start, size_t n) {
        if (C* token = copy(start, n)) {
            list.push_back(token);
        }
    });
}

template <typename C>
C* joinT(const std::vector<C*>& list, const C* separator, size_t separatorLength)
{
    std::basic_string<C> result;
    for (size_t i = 0; i < list.size(); ++i) {
        // The test on result keeps separators away from the front when the first entries are null
        // or empty. Later empty entries still get one: "", "a", "", "b" joined with "," gives
        // "a,,b".
        if (i > 0 && !result.empty()) {
            result.append(separator, separatorLength);
        }
        if (list[i] != nullptr) {
            result.append(list[i]);
        }
    }
    return copy(result.data(), result.size());
}

// Each run of delimiters becomes one replacement, and runs at either end vanish: "--a--b-" with
// delimiter "-" and replacement "+" gives "a+b". Text made only of delimiters gives an empty
// string, while null text gives null.
template <typename C>
C* replaceDelimitersT(const C* text, const C* delimiters, const C* replacement, size_t replacementLength)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::basic_string<C> result;
    tokens(text, delimiters, [&](const C* start, size_t n) {
        if (!result.empty()) {
            result.append(replacement, replacementLength);
        }
        result.append(start, n);
    });
    return copy(result.data(), result.size());
}

// Matches the codes 9 to 13 (tab, line feed, vertical tab, form feed, carriage return) and the
// space, whatever the locale.
template <typename C>
bool isSpace(C c)
{
    return (c >= C(9) && c <= C(13)) || c == C(32);
}

template <typename C>
C* trimT(const C* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    const size_t n = length(text);
    size_t first = 0;
    while (first < n && isSpace(text[first])) {
        ++first;
    }
    // Text that is empty or all whitespace is copied whole, not cut down to nothing.
    if (first == n) {
        return copy(text, n);
    }
    size_t last = n;
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    // For " ab " first is 1 and last is 3, so two characters are copied.
    return copy(text + first, last - first);
}

// Null, empty and whitespace-only text all count as empty.
template <typename C>
bool isEmptyT(const C* text)
{
    if (text == nullptr) {
        return true;
    }
    for (; *text != C(0); ++text) {
        if (!isSpace(*text)) {
            return false;
        }
    }
    return true;
}

// 0 "\n", 1 "\r\n", 2 "\r", -1 neither.
template <typename C>
int lineEnding(const C* text)
{
    if (text == nullptr) {
        return -1;
    }
    const C* lf = nullptr;
    const C* cr = nullptr;
    // Only the first line feed and the first carriage return matter, so the scan stops once both
    // are found.
    for (const C* p = text; *p != C(0) && (lf == nullptr || cr == nullptr); ++p) {
        if (*p == C('\n') && lf == nullptr) {
            lf = p;
        } else if (*p == C('\r') && cr == nullptr) {
            cr = p;
        }
    }
    if (lf == nullptr && cr == nullptr) {
        return -1;
    }
    // The earlier character decides: in "a\nb\r" the line feed comes first and the answer is 0.
    if (cr == nullptr || (lf != nullptr && lf < cr)) {
        return 0;
    }
    // Here the carriage return came first. A line feed right behind it makes a pair, as in
    // "a\r\n"; one further on, as in "a\rb\n", does not, and the answer is 2.
    if (lf == cr + 1) {
        return 1;
    }
    return 2;
}

} // namespace

// The caller must drop its old pointer t and use the result, even when that is null.
char* append(char* t, const char* u)
{
    return appendT(t, u);
}

wchar_t* append_w(wchar_t* t, const wchar_t* u)
{
    return appendT(t, u);
}

char* insert(const char* text, int position, const char* insertion)
{
    return insertT("insert", text, position, insertion, length(insertion));
}

char* insert(const char* text, int position, char c)
{
    return insertT("insert", text, position, &c, 1);
}

wchar_t* insert_w(const wchar_t* text, int position, const wchar_t* insertion)
{
    return insertT("insert_w", text, position, insertion, length(insertion));
}

wchar_t* insert_w(const wchar_t* text, int position, wchar_t c)
{
    return insertT("insert_w", text, position, &c, 1);
}

char* replace(const char* text, int position, int length, const char* replacement)
{
    // The parameter named length hides the function template, hence the qualified call.
    return replaceT("replace", text, position, length, replacement, util::length(replacement));
}

char* replace(const char* text, int position, int length, char c)
{
    return replaceT("replace", text, position, length, &c, 1);
}

wchar_t* replace_w(const wchar_t* text, int position, int length, const wchar_t* replacement)
{
    return replaceT("replace_w", text, position, length, replacement, util::length(replacement));
}

wchar_t* replace_w(const wchar_t* text, int position, int length, wchar_t c)
{
    return replaceT("replace_w", text, position, length, &c, 1);
}

char* replace(const char* text, const char* delimiters, const char* replacement)
{
    // A null replacement is taken as empty here, so the tokens run together; the overloads that
    // take a position reject null instead.
    return replaceDelimitersT(text, delimiters, replacement != nullptr ? replacement : "", length(replacement));
}

char* replace(const char* text, const char* delimiters, char c)
{
    return replaceDelimitersT(text, delimiters, &c, 1);
}

wchar_t* replace_w(const wchar_t* text, const wchar_t* delimiters, const wchar_t* replacement)
{
    return replaceDelimitersT(text, delimiters, replacement != nullptr ? replacement : L"", length(replacement));
}

wchar_t* replace_w(const wchar_t* text, const wchar_t* delimiters, wchar_t c)
{
    return replaceDelimitersT(text, delimiters, &c, 1);
}

void explode(const char* text, const char* delimiters, std::vector<char*>& list)
{
    explodeT(text, delimiters, list);
}

void explode(const char* text, char delimiter, std::vector<char*>& list)
{
    // isDelimiter needs a terminated set. A delimiter of '\0' makes the set empty, and the text is
    // then not split.
    const char delimiters[2] = {delimiter, '\0'};
    explodeT(text, delimiters, list);
}

void explode_s(const char* text, const char* delimiters, std::vector<std::string>& list)
{
    tokens(text, delimiters, [&list](const char* start, size_t n) { list.emplace_back(start, n); });
}

void explode_s(const char* text, char delimiter, std::vector<std::string>& list)
{
    const char delimiters[2] = {delimiter, '\0'};
    explode_s(text, delimiters, list);
}

void explode_w(const wchar_t* text, const wchar_t* delimiters, std::vector<wchar_t*>& list)
{
    explodeT(text, delimiters, list);
}

void explode_w(const wchar_t* text, wchar_t delimiter, std::vector<wchar_t*>& list)
{
    const wchar_t delimiters[2] = {delimiter, L'\0'};
    explodeT(text, delimiters, list);
}

char* join(const std::vector<char*>& list, const char* separator)
{
    return joinT(list, separator != nullptr ? separator : "", length(separator));
}

char* join(const std::vector<char*>& list, char separator)
{
    return joinT(list, &separator, 1);
}

wchar_t* join_w(const std::vector<wchar_t*>& list, const wchar_t* separator)
{
    return joinT(list, separator != nullptr ? separator : L"", length(separator));
}

wchar_t* join_w(const std::vector<wchar_t*>& list, wchar_t separator)
{
    return joinT(list, &separator, 1);
}

char* trim(const char* text)
{
    return trimT(text);
}

wchar_t* trim_w(const wchar_t* text)
{
    return trimT(text);
}

bool is_empty(const char* text)
{
    return isEmptyT(text);
}

bool is_empty_w(const wchar_t* text)
{
    return isEmptyT(text);
}

bool is_whitespace(char c)
{
    return isSpace(c);
}

bool is_whitespace_w(wchar_t c)
{
    return isSpace(c);
}

// The order of endings must match the codes returned by lineEnding. The result is a static literal
// or the caller's own defaultEnding.
const char* get_line_ending(const char* text, const char* defaultEnding)
{
    static const char* const endings[] = {"\n", "\r\n", "\r"};
    const int ending = lineEnding(text);
    return ending < 0 ? defaultEnding : endings[ending];
}

const wchar_t* get_line_ending_w(const wchar_t* text, const wchar_t* defaultEnding)
{
    static const wchar_t* const endings[] = {L"\n", L"\r\n", L"\r"};
    const int ending = lineEnding(text);
    return ending < 0 ? defaultEnding : endings[ending];
}

wchar_t* strdup_w(const wchar_t* text)
{
    return text != nullptr ? copy(text, length(text)) : nullptr;
}

} // namespace util
