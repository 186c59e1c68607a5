// The string library's pattern functions (find, match, gmatch, gsub) with the results of Lua
// 5.1's, bounded: the matcher's recursion depth and steps are limited, and it looks at the
// protected call's time limit as it goes.
//
// Sections: the matcher; captures and replacements; the library functions; opening.
//
// Lua errors leave these functions by a long jump: nothing here has a destructor.

#include "bindings/pattern.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "bindings/state.h"

namespace bindings {
namespace {

// --- The matcher ----------------------------------------------------------------------------

constexpr int MAX_CAPTURES = 32;
constexpr ptrdiff_t CAPTURE_OPEN = -1;
constexpr ptrdiff_t CAPTURE_POSITION = -2;
constexpr char ESCAPE = '%';
// A pattern without any of these is searched for as plain text by find.
constexpr const char* SPECIALS = "^$*+?.([%-";
// Steps between two looks at the time limit.
constexpr unsigned long CLOCK_STEPS = 4096;

struct Capture {
    const char* start;
    ptrdiff_t length;
};

struct Matcher {
    lua_State* L;
    const char* subject;
    const char* end;
    int level;
    int depth;
    unsigned long steps;
    unsigned long maxSteps;
    Capture captures[MAX_CAPTURES];
};

// Raises the error as the library's functions do (no position: they are C functions).
[[noreturn]] void raise(lua_State* L, const char* text)
{
    luaL_error(L, "%s", text);
    __builtin_unreachable();
}

void initMatcher(Matcher& m, lua_State* L, const char* subject, size_t length)
{
    m.L = L;
    m.subject = subject;
    m.end = subject + length;
    m.level = 0;
    m.depth = 0;
    m.steps = 0;
    m.maxSteps = MAX_PATTERN_STEPS + PATTERN_STEPS_PER_BYTE * static_cast<unsigned long>(length);
}

// One unit of work: the step limit, and now and then the time limit.
void step(Matcher& m)
{
    if (++m.steps > m.maxSteps) {
        raise(m.L, "pattern too complex");
    }
    if (m.steps % CLOCK_STEPS == 0) {
        checkTimeLimit(m.L);
    }
}

int uchar(char c)
{
    return static_cast<unsigned char>(c);
}

// The end of the single-character class at p.
const char* classEnd(Matcher& m, const char* p)
{
    const char c = *p++;
    if (c == ESCAPE) {
        if (*p == '\0') {
            raise(m.L, "malformed pattern (ends with '%')");
        }
        return p + 1;
    }
    if (c == '[') {
        if (*p == '^') {
            ++p;
        }
        // The first character is a member even when it is ']'.
        do {
            if (*p == '\0') {
                raise(m.L, "malformed pattern (missing ']')");
            }
            if (*p++ == ESCAPE && *p != '\0') {
                ++p;
            }
        } while (*p != ']');
        return p + 1;
    }
    return p;
}

bool matchClass(int c, int letter)
{
    bool result;
    switch (std::tolower(letter)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    case 'z': result = c == 0; break;
    default: return letter == c;
    }
    // An upper-case letter is the complement.
    return std::islower(letter) ? result : !result;
}

// The set from '[' at p to its ']' at last.
bool matchSet(int c, const char* p, const char* last)
{
    bool member = true;
    if (p[1] == '^') {
        member = false;
        ++p;
    }
    while (++p < last) {
        if (*p == ESCAPE) {
            ++p;
            if (matchClass(c, uchar(*p))) {
                return member;
            }
        } else if (p[1] == '-' && p + 2 < last) {
            p += 2;
            if (uchar(p[-2]) <= c && c <= uchar(*p)) {
                return member;
            }
        } else if (uchar(*p) == c) {
            return member;
        }
    }
    return !member;
}

// Whether the subject character at s matches the class from p to classEnd.
bool matchOne(const Matcher& m, const char* s, const char* p, const char* classEndAt)
{
    if (s >= m.end) {
        return false;
    }
    const int c = uchar(*s);
    switch (*p) {
    case '.': return true;
    case ESCAPE: return matchClass(c, uchar(p[1]));
    case '[': return matchSet(c, p, classEndAt - 1);
    default: return uchar(*p) == c;
    }
}

const char* match(Matcher& m, const char* s, const char* p);

// "%bxy" at p: the balanced text from s, or null.
const char* matchBalance(Matcher& m, const char* s, const char* p)
{
    if (p[0] == '\0' || p[1] == '\0') {
        raise(m.L, "unbalanced pattern");
    }
    if (s >= m.end || *s != p[0]) {
        return nullptr;
    }
    int open = 1;
    while (++s < m.end) {
        step(m);
        if (*s == p[1]) {
            if (--open == 0) {
                return s + 1;
            }
        } else if (*s == p[0]) {
            ++open;
        }
    }
    return nullptr;
}

// The longest run of the class, then shorter ones, each with the rest of the pattern.
const char* expandMost(Matcher& m, const char* s, const char* p, const char* classEndAt)
{
    ptrdiff_t count = 0;
    while (matchOne(m, s + count, p, classEndAt)) {
        step(m);
        ++count;
    }
    for (; count >= 0; --count) {
        if (const char* result = match(m, s + count, classEndAt + 1)) {
            return result;
        }
    }
    return nullptr;
}

// The shortest run of the class that lets the rest of the pattern match.
const char* expandLeast(Matcher& m, const char* s, const char* p, const char* classEndAt)
{
    for (;;) {
        if (const char* result = match(m, s, classEndAt + 1)) {
            return result;
        }
        if (!matchOne(m, s, p, classEndAt)) {
            return nullptr;
        }
        ++s;
    }
}

const char* startCapture(Matcher& m, const char* s, const char* p, ptrdiff_t what)
{
    if (m.level >= MAX_CAPTURES) {
        raise(m.L, "too many captures");
    }
    m.captures[m.level].start = s;
    m.captures[m.level].length = what;
    ++m.level;
    const char* result = match(m, s, p);
    if (result == nullptr) {
        --m.level;
    }
    return result;
}

const char* endCapture(Matcher& m, const char* s, const char* p)
{
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != CAPTURE_OPEN) {
        --open;
    }
    if (open < 0) {
        raise(m.L, "invalid pattern capture");
    }
    m.captures[open].length = s - m.captures[open].start;
    const char* result = match(m, s, p);
    if (result == nullptr) {
        m.captures[open].length = CAPTURE_OPEN;
    }
    return result;
}

// "%1" to "%9": the text of a closed capture again.
const char* matchCaptured(Matcher& m, const char* s, int digit)
{
    const int index = digit - '1';
    if (index < 0 || index >= m.level || m.captures[index].length == CAPTURE_OPEN) {
        raise(m.L, "invalid capture index");
    }
    const size_t length = static_cast<size_t>(m.captures[index].length);
    if (static_cast<size_t>(m.end - s) >= length && std::memcmp(m.captures[index].start, s, length) == 0) {
        return s + length;
    }
    return nullptr;
}

// The pattern from p against the subject from s: the end of the match, or null. Items that
// need no choice loop here; each choice recurses, one level of depth.
const char* matchItems(Matcher& m, const char* s, const char* p)
{
    for (;;) {
        step(m);
        switch (*p) {
        case '\0':
            return s;
        case '(':
            if (p[1] == ')') {
                return startCapture(m, s, p + 2, CAPTURE_POSITION);
            }
            return startCapture(m, s, p + 1, CAPTURE_OPEN);
        case ')':
            return endCapture(m, s, p + 1);
        case '$':
            if (p[1] == '\0') {
                return s == m.end ? s : nullptr;
            }
            break;
        case ESCAPE:
            if (p[1] == 'b') {
                s = matchBalance(m, s, p + 2);
                if (s == nullptr) {
                    return nullptr;
                }
                p += 4;
                continue;
            }
            if (p[1] == 'f') {
                p += 2;
                if (*p != '[') {
                    raise(m.L, "missing '[' after '%f' in pattern");
                }
                const char* next = classEnd(m, p);
                const int previous = s == m.subject ? 0 : uchar(s[-1]);
                const int current = s < m.end ? uchar(*s) : 0;
                if (matchSet(previous, p, next - 1) || !matchSet(current, p, next - 1)) {
                    return nullptr;
                }
                p = next;
                continue;
            }
            if (std::isdigit(uchar(p[1]))) {
                s = matchCaptured(m, s, uchar(p[1]));
                if (s == nullptr) {
                    return nullptr;
                }
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        // A single-character class, perhaps with a repetition.
        const char* next = classEnd(m, p);
        const bool matched = matchOne(m, s, p, next);
        switch (*next) {
        case '?':
            if (matched) {
                if (const char* result = match(m, s + 1, next + 1)) {
                    return result;
                }
            }
            p = next + 1;
            continue;
        case '*':
            return expandMost(m, s, p, next);
        case '+':
            return matched ? expandMost(m, s + 1, p, next) : nullptr;
        case '-':
            return expandLeast(m, s, p, next);
        default:
            if (!matched) {
                return nullptr;
            }
            ++s;
            p = next;
            continue;
        }
    }
}

const char* match(Matcher& m, const char* s, const char* p)
{
    if (++m.depth > MAX_PATTERN_DEPTH) {
        raise(m.L, "pattern too complex");
    }
    const char* result = matchItems(m, s, p);
    --m.depth;
    return result;
}

// --- Captures and replacements --------------------------------------------------------------

// Capture i of the match from s to e; the whole match for capture 0 of a pattern without any.
void pushCapture(Matcher& m, int i, const char* s, const char* e)
{
    if (i >= m.level) {
        if (i != 0) {
            luaL_error(m.L, "invalid capture index");
        }
        lua_pushlstring(m.L, s, static_cast<size_t>(e - s));
        return;
    }
    const ptrdiff_t length = m.captures[i].length;
    if (length == CAPTURE_OPEN) {
        luaL_error(m.L, "unfinished capture");
    }
    if (length == CAPTURE_POSITION) {
        lua_pushinteger(m.L, m.captures[i].start - m.subject + 1);
    } else {
        lua_pushlstring(m.L, m.captures[i].start, static_cast<size_t>(length));
    }
}

// Pushes every capture (the whole match when there are none and s is given); their count.
int pushCaptures(Matcher& m, const char* s, const char* e)
{
    const int count = (m.level == 0 && s != nullptr) ? 1 : m.level;
    luaL_checkstack(m.L, count, "too many captures");
    for (int i = 0; i < count; ++i) {
        pushCapture(m, i, s, e);
    }
    return count;
}

// The replacement text (argument 3) with "%0" to "%9" filled in.
void addText(Matcher& m, luaL_Buffer* buffer, const char* s, const char* e)
{
    size_t length = 0;
    const char* text = lua_tolstring(m.L, 3, &length);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != ESCAPE) {
            luaL_addchar(buffer, text[i]);
            continue;
        }
        // A lone '%' at the end takes the text's terminating zero, as Lua 5.1 does.
        ++i;
        if (!std::isdigit(uchar(text[i]))) {
            luaL_addchar(buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(buffer, s, static_cast<size_t>(e - s));
        } else {
            pushCapture(m, text[i] - '1', s, e);
            luaL_addvalue(buffer);
        }
    }
}

// The replacement of one match by argument 3: a text, a function's result or a table's entry;
// false or nil keeps the match.
void addReplacement(Matcher& m, luaL_Buffer* buffer, const char* s, const char* e)
{
    lua_State* L = m.L;
    switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
        addText(m, buffer, s, e);
        return;
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int count = pushCaptures(m, s, e);
        lua_call(L, count, 1);
        break;
    }
    default:
        pushCapture(m, 0, s, e);
        lua_gettable(L, 3);
        break;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(buffer);
}

// --- The library functions ------------------------------------------------------------------

// A start position from the end for negative values, as string.sub counts.
ptrdiff_t relativePosition(ptrdiff_t position, size_t length)
{
    if (position < 0) {
        position += static_cast<ptrdiff_t>(length) + 1;
    }
    return position >= 0 ? position : 0;
}

// The plain text needle in the haystack, or null.
const char* findText(const char* haystack, size_t haystackLength, const char* needle, size_t needleLength)
{
    if (needleLength == 0) {
        return haystack;
    }
    if (needleLength > haystackLength) {
        return nullptr;
    }
    const char* last = haystack + (haystackLength - needleLength);
    for (const char* at = haystack; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, needle[0], static_cast<size_t>(last - at) + 1));
        if (at == nullptr) {
            return nullptr;
        }
        if (std::memcmp(at + 1, needle + 1, needleLength - 1) == 0) {
            return at;
        }
    }
    return nullptr;
}

// string.find (find set) and string.match.
int findOrMatch(lua_State* L, bool find)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    ptrdiff_t start = relativePosition(luaL_optinteger(L, 3, 1), length) - 1;
    if (start < 0) {
        start = 0;
    } else if (static_cast<size_t>(start) > length) {
        start = static_cast<ptrdiff_t>(length);
    }
    if (find && (lua_toboolean(L, 4) || std::strpbrk(pattern, SPECIALS) == nullptr)) {
        const char* found = findText(subject + start, length - static_cast<size_t>(start), pattern, patternLength);
        if (found == nullptr) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, found - subject + 1);
        lua_pushinteger(L, static_cast<lua_Integer>(found - subject + patternLength));
        return 2;
    }
    Matcher m;
    initMatcher(m, L, subject, length);
    const bool anchored = *pattern == '^';
    if (anchored) {
        ++pattern;
    }
    for (const char* from = subject + start;; ++from) {
        m.level = 0;
        if (const char* e = match(m, from, pattern)) {
            if (find) {
                lua_pushinteger(L, from - subject + 1);
                lua_pushinteger(L, e - subject);
                return pushCaptures(m, nullptr, nullptr) + 2;
            }
            return pushCaptures(m, from, e);
        }
        if (anchored || from == m.end) {
            break;
        }
    }
    lua_pushnil(L);
    return 1;
}

int find(lua_State* L)
{
    return findOrMatch(L, true);
}

int matchFunction(lua_State* L)
{
    return findOrMatch(L, false);
}

// The iterator of gmatch; upvalues: the subject, the pattern, the position to go on from.
int nextMatch(lua_State* L)
{
    size_t length = 0;
    const char* subject = lua_tolstring(L, lua_upvalueindex(1), &length);
    const char* pattern = lua_tostring(L, lua_upvalueindex(2));
    Matcher m;
    initMatcher(m, L, subject, length);
    const auto start = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3)));
    for (size_t position = start; position <= length; ++position) {
        const char* from = subject + position;
        m.level = 0;
        if (const char* e = match(m, from, pattern)) {
            // An empty match moves on by one.
            lua_pushinteger(L, e == from ? e - subject + 1 : e - subject);
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(m, from, e);
        }
    }
    return 0;
}

int gmatch(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, nextMatch, 3);
    return 1;
}

int gsub(lua_State* L)
{
    size_t length = 0;
    const char* subject = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checkstring(L, 2);
    const int replacement = lua_type(L, 3);
    const int maxCount = luaL_optint(L, 4, static_cast<int>(length + 1));
    luaL_argcheck(L,
                  replacement == LUA_TNUMBER || replacement == LUA_TSTRING || replacement == LUA_TFUNCTION ||
                      replacement == LUA_TTABLE,
                  3, "string/function/table expected");
    const bool anchored = *pattern == '^';
    if (anchored) {
        ++pattern;
    }
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    Matcher m;
    initMatcher(m, L, subject, length);
    const char* from = subject;
    int count = 0;
    while (count < maxCount) {
        m.level = 0;
        const char* e = match(m, from, pattern);
        if (e != nullptr) {
            ++count;
            addReplacement(m, &buffer, from, e);
        }
        if (e != nullptr && e > from) {
            from = e;
        } else if (from < m.end) {
            luaL_addchar(&buffer, *from++);
        } else {
            break;
        }
        if (anchored) {
            break;
        }
    }
    luaL_addlstring(&buffer, from, static_cast<size_t>(m.end - from));
    luaL_pushresult(&buffer);
    lua_pushinteger(L, count);
    return 2;
}

} // namespace

// --- Opening --------------------------------------------------------------------------------

int openPatterns(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"find", find}, {"match", matchFunction}, {"gmatch", gmatch}, {"gsub", gsub}, {nullptr, nullptr},
    };
    lua_getglobal(L, "string");
    if (!lua_istable(L, -1)) {
        return luaL_error(L, "no string library to bound");
    }
    // stack: string
    lua_getfield(L, -1, "gmatch");
    lua_getfield(L, -2, "gfind");
    // stack: string, gmatch, gfind
    const bool gfindIsGmatch = lua_iscfunction(L, -1) && lua_tocfunction(L, -1) == lua_tocfunction(L, -2);
    lua_pop(L, 2);
    for (const luaL_Reg* entry = functions; entry->name != nullptr; ++entry) {
        lua_pushcfunction(L, entry->func);
        lua_setfield(L, -2, entry->name);
    }
    // The old name of gmatch, where the library keeps it.
    if (gfindIsGmatch) {
        lua_pushcfunction(L, gmatch);
        lua_setfield(L, -2, "gfind");
    }
    lua_pop(L, 1);
    return 0;
}

} // namespace bindings
