/*
 * Splits a private copy of a text by writing terminators into it, so the tokens are writable and
 * last as long as the Tokenizer. next calls scan, which leaves m_cursor behind the delimiter it
 * found, or null once the text is used up. Delimiters may differ from call to call.
 */
#include "util/Tokenizer.h"

#include <cstdlib>
#include <cstring>

namespace util {

Tokenizer::Tokenizer(const char* text, bool skipEmpty, bool delimiterIsString)
    : m_text(text != nullptr ? ::strdup(text) : nullptr), m_skipEmpty(skipEmpty), m_delimiterIsString(delimiterIsString)
{
}

Tokenizer::~Tokenizer() = default;

char* Tokenizer::next(const char* delimiters)
{
    char* token = scan(delimiters);
    while (m_skipEmpty && token != nullptr && token[0] == '\0') {
        token = scan(delimiters);
    }
    return token;
}

char* Tokenizer::scan(const char* delimiters)
{
    // A null cursor means the end, so the start needs a flag of its own.
    if (m_first) {
        m_first = false;
        m_cursor = m_text.get();
    }
    char* token = m_cursor;
    if (token == nullptr) {
        return nullptr;
    }
    // Null delimiters ask for the whole remainder as one token.
    if (delimiters == nullptr) {
        m_cursor = nullptr;
        return token;
    }
    if (m_delimiterIsString) {
        // An empty delimiter would be found at the token's start without advancing the cursor, so
        // it takes the remainder instead.
        char* found = delimiters[0] != '\0' ? std::strstr(token, delimiters) : nullptr;
        if (found == nullptr) {
            m_cursor = nullptr;
        } else {
            *found = '\0';
            m_cursor = found + std::strlen(delimiters);
        }
        return token;
    }
    // For "a,b" and "," n is 1: the comma becomes the terminator and the cursor moves to "b". For
    // "a," the next token is empty.
    const size_t n = std::strcspn(token, delimiters);
    if (token[n] == '\0') {
        m_cursor = nullptr;
    } else {
        token[n] = '\0';
        m_cursor = token + n + 1;
    }
    return token;
}

} // namespace util
