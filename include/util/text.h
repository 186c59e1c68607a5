#pragma once

#include <string>
#include <vector>

namespace util {

// Text helpers over NUL-terminated texts and their wide twins ("_w", 32-bit wchar_t).
//
// Every text these functions make is a new heap buffer (std::malloc) that the caller frees
// with std::free. Only append consumes its first argument. Whitespace is 9 to 13 and 32.
// Positions out of range and null texts where a text is required are failures: the function
// logs a warning and answers null. Any thread; never on the audio thread.

// t + u as a new text; t is freed. A null t or u counts as "".
char* append(char* t, const char* u);
wchar_t* append_w(wchar_t* t, const wchar_t* u);

// The first position characters, the insertion, then the rest.
char* insert(const char* text, int position, const char* insertion);
char* insert(const char* text, int position, char c);
wchar_t* insert_w(const wchar_t* text, int position, const wchar_t* insertion);
wchar_t* insert_w(const wchar_t* text, int position, wchar_t c);

// The first position characters, the replacement, then the characters from position + length on.
char* replace(const char* text, int position, int length, const char* replacement);
char* replace(const char* text, int position, int length, char c);
wchar_t* replace_w(const wchar_t* text, int position, int length, const wchar_t* replacement);
wchar_t* replace_w(const wchar_t* text, int position, int length, wchar_t c);

// join(explode(text, delimiters), replacement): inner runs of delimiters become the replacement,
// runs at either end vanish.
char* replace(const char* text, const char* delimiters, const char* replacement);
char* replace(const char* text, const char* delimiters, char c);
wchar_t* replace_w(const wchar_t* text, const wchar_t* delimiters, const wchar_t* replacement);
wchar_t* replace_w(const wchar_t* text, const wchar_t* delimiters, wchar_t c);

// Appends a new copy of every maximal run of non-delimiter characters; never an empty token.
// A null text appends nothing. The caller frees the copies.
void explode(const char* text, const char* delimiters, std::vector<char*>& list);
void explode(const char* text, char delimiter, std::vector<char*>& list);
void explode_s(const char* text, const char* delimiters, std::vector<std::string>& list);
void explode_s(const char* text, char delimiter, std::vector<std::string>& list);
void explode_w(const wchar_t* text, const wchar_t* delimiters, std::vector<wchar_t*>& list);
void explode_w(const wchar_t* text, wchar_t delimiter, std::vector<wchar_t*>& list);

// The parts with the separator between them; no separator while the text built so far is
// empty. An empty list gives "". Null parts count as "".
char* join(const std::vector<char*>& list, const char* separator);
char* join(const std::vector<char*>& list, char separator);
wchar_t* join_w(const std::vector<wchar_t*>& list, const wchar_t* separator);
wchar_t* join_w(const std::vector<wchar_t*>& list, wchar_t separator);

// Without leading and trailing whitespace; an empty or all-whitespace text comes back as an
// unchanged copy. Null gives null.
char* trim(const char* text);
wchar_t* trim_w(const wchar_t* text);

// True when every character is whitespace (so also for "" and null).
bool is_empty(const char* text);
bool is_empty_w(const wchar_t* text);

bool is_whitespace(char c);
bool is_whitespace_w(wchar_t c);

// "\n", "\r\n" or "\r", judged from the first line feed and the first carriage return;
// defaultEnding when the text is null or holds neither. The result is a constant text.
const char* get_line_ending(const char* text, const char* defaultEnding = nullptr);
const wchar_t* get_line_ending_w(const wchar_t* text, const wchar_t* defaultEnding = nullptr);

// A new copy, or null for null.
wchar_t* strdup_w(const wchar_t* text);

} // namespace util
