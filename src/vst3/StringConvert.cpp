/*
 * Copies and converts terminated UTF-8 and UTF-16 text into buffers of fixed size. The converters
 * turn one character at a time into a code point, encode it, and stop before one that would not
 * fit whole. Capacity counts code units including the terminator, and the unused rest is zeroed. A
 * null source gives an empty string, and malformed input becomes a replacement character instead
 * of an error.
 */
#include "vst3/StringConvert.h"

namespace Steinberg {

namespace {

// Unicode's replacement character takes one UTF-16 unit or three UTF-8 bytes.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text; advances text past it (one byte when malformed).
char32_t decodeUtf8(const unsigned char*& text)
{
    // The caller must have ruled out the terminator, because this step would move past it.
    const unsigned char lead = *text++;
    if (lead < 0x80) {
        return lead;
    }
    int32 length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // Here length counts the continuation bytes, and minimum is the smallest code that needs a
    // sequence this long.
    if ((lead & 0xE0) == 0xC0) {
        length = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int32 i = 0; i < length; ++i) {
        // A terminator fails this test too, so a sequence cut off by the end of the text is not
        // read beyond it.
        if ((text[i] & 0xC0) != 0x80) {
            return kReplacement; // the byte that broke the sequence is decoded next
        }
    }
    for (int32 i = 0; i < length; ++i) {
        // Each byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
        code = (code << 6) | (text[i] & 0x3F);
    }
    text += length;
    // Overlong forms, surrogates and codes beyond Unicode are refused once text is past the whole
    // sequence, so each gives one replacement. C0 AF decodes to 0x2F, which is below 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    return code;
}

// Copies src up to its terminator or capacity - 1 characters and fills the rest with zeros.
template <class Char>
void copyTerminated(Char* dest, const Char* src, int32 capacity)
{
    if (dest == nullptr || capacity <= 0) {
        return;
    }
    int32 i = 0;
    for (; src != nullptr && i < capacity - 1 && src[i] != 0; ++i) {
        dest[i] = src[i];
    }
    for (; i < capacity; ++i) {
        dest[i] = 0;
    }
}

} // namespace

int32 strlen16(const char16* text)
{
    // Code units are counted, so a surrogate pair adds two; null gives 0.
    int32 length = 0;
    while (text != nullptr && text[length] != 0) {
        ++length;
    }
    return length;
}

void strncpy16(char16* dest, const char16* src, int32 capacity)
{
    copyTerminated(dest, src, capacity);
}

void strncpy8(char8* dest, const char8* src, int32 capacity)
{
    copyTerminated(dest, src, capacity);
}

void utf8ToUtf16(char16* dest, const char8* src, int32 capacity)
{
    if (dest == nullptr || capacity <= 0) {
        return;
    }
    int32 count = 0;
    const auto* text = reinterpret_cast<const unsigned char*>(src);
    while (text != nullptr && *text != 0) {
        const char32_t code = decodeUtf8(text);
        if (code >= 0x10000) {
            // A pair is written whole or not at all.
            if (count + 2 > capacity - 1) {
                break;
            }
            // For 0x1F600 the offset is 0xF600: its upper bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            dest[count++] = static_cast<char16>(0xD800 + ((code - 0x10000) >> 10));
            dest[count++] = static_cast<char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            if (count + 1 > capacity - 1) {
                break;
            }
            dest[count++] = static_cast<char16>(code);
        }
    }
    for (; count < capacity; ++count) {
        dest[count] = 0;
    }
}

void utf16ToUtf8(char8* dest, const char16* src, int32 capacity)
{
    if (dest == nullptr || capacity <= 0) {
        return;
    }
    int32 count = 0;
    for (int32 i = 0; src != nullptr && src[i] != 0; ++i) {
        char32_t code = src[i];
        // Reading src[i + 1] stays within the text because src[i] is not the terminator. A
        // terminator there fails the range test, and the lone surrogate is replaced below.
        if (code >= 0xD800 && code <= 0xDBFF && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (src[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        unsigned char bytes[4];
        int32 length = 0;
        if (code < 0x80) {
            bytes[length++] = static_cast<unsigned char>(code);
        } else if (code < 0x800) {
            bytes[length++] = static_cast<unsigned char>(0xC0 | (code >> 6));
            bytes[length++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes[length++] = static_cast<unsigned char>(0xE0 | (code >> 12));
            bytes[length++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            bytes[length++] = static_cast<unsigned char>(0xF0 | (code >> 18));
            bytes[length++] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            bytes[length++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
        // The bytes are built aside so that their number is known before dest is touched: a
        // three-byte character needs a capacity of at least 4.
        if (count + length > capacity - 1) {
            break;
        }
        for (int32 k = 0; k < length; ++k) {
            dest[count++] = static_cast<char8>(bytes[k]);
        }
    }
    for (; count < capacity; ++count) {
        dest[count] = 0;
    }
}

} // namespace Steinberg
