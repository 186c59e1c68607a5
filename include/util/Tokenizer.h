#pragma once

#include "util/MallocText.h"

namespace util {

// Splits its own copy of a text into tokens, one per call of next. Not shared between threads.
class Tokenizer {
public:
    // Copies the text (null allowed: no tokens). With skipEmpty, empty tokens are passed over;
    // with delimiterIsString, the delimiter argument of next is one whole string, otherwise a set
    // of single characters.
    explicit Tokenizer(const char* text, bool skipEmpty = true, bool delimiterIsString = false);
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;
    ~Tokenizer();

    // The next token, inside the tokenizer's copy (valid while the tokenizer lives); null when the
    // text is used up. A null delimiter makes the rest of the text one token.
    char* next(const char* delimiters);

    bool isSkipEmpty() const { return m_skipEmpty; }
    bool isDelimiterString() const { return m_delimiterIsString; }

private:
    char* scan(const char* delimiters);

    MallocText m_text;
    char* m_cursor = nullptr;
    bool m_first = true;
    bool m_skipEmpty;
    bool m_delimiterIsString;
};

} // namespace util
