#pragma once

// Conversions between 8-bit (UTF-8) and 16-bit (UTF-16) texts in fixed-size fields.
// Every function writes a terminated text, cut to the field, and fills the rest with zeros.

#include "vst3/FUnknown.h"

namespace Steinberg {

// Length in 16-bit units; a null text has length 0.
int32 strlen16(const char16* text);
// Copies at most capacity - 1 units; a null source gives an empty text.
void strncpy16(char16* dest, const char16* src, int32 capacity);
// Copies at most capacity - 1 bytes; a null source gives an empty text.
void strncpy8(char8* dest, const char8* src, int32 capacity);
// Decodes UTF-8 (plain ASCII widens byte by byte); a malformed sequence becomes U+FFFD.
// A surrogate pair is never cut in half.
void utf8ToUtf16(char16* dest, const char8* src, int32 capacity);
// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD. A sequence is never cut.
void utf16ToUtf8(char8* dest, const char16* src, int32 capacity);

} // namespace Steinberg
